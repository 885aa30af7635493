// The rewriter turns the T-SQL that clients send into SQLite's and PostgreSQL's dialects
// (SQL Server's passes through). Whatever the statement, it gives a translation or raises
// one of the platform's exceptions, and the translation can be read and holds no statement,
// comment or word that neither the statement nor the rewriter gave it: nothing a client
// wrote inside a name or a text comes out as SQL of its own, and no two words run together.

#include "FuzzDialects.h"
#include "FuzzSupport.h"

#include "platform/SqlDialect.h"
#include "platform/SysUtils.h"

#include <set>

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

// What the rewriter writes of its own: functions, type names, LIMIT.
const std::set<std::string, std::less<>> kRewriterWords = {
    "AS",     "BOOLEAN",        "CAST",      "CHAR",    "COALESCE", "LENGTH",
    "LIMIT",  "LOCALTIMESTAMP", "NUMERIC",   "PRINTF",  "SMALLINT", "STRFTIME",
    "SUBSTR", "TEXT",           "TIMESTAMP", "TO_CHAR", "VARCHAR",  "RTRIM",
};

struct TShape {
    int Statements = 0; // ";" outside texts, names and comments
    int Comments = 0;
    std::set<std::string, std::less<>> Words; // upper-cased, quoted names without their quotes
    bool Read = false;
};

TShape ShapeOf(std::string_view sql, TDatabaseKind kind) {
    TShape shape;
    try {
        for (const SqlToken& token : TokenizeSql(sql, kind)) {
            shape.Statements += token.Kind == SqlTokenKind::Symbol && token.Text == ";";
            shape.Comments += token.Kind == SqlTokenKind::Comment;
            if (token.Kind == SqlTokenKind::Word)
                shape.Words.insert(UpperCase(token.Text));
            else if (token.Kind == SqlTokenKind::QuotedName)
                shape.Words.insert(UpperCase(QuotedNameValue(token)));
            else if (token.Kind == SqlTokenKind::DbPrefix)
                shape.Words.insert("DEMO"); // the company database of the dialects
        }
        shape.Read = true;
    } catch (const ESqlError&) {
    }
    return shape;
}

void Check(const TSqlDialect& dialect, std::string_view sql) {
    // Both read as the target reads them: its comments and bracketed names.
    const TShape shape = ShapeOf(sql, dialect.Kind);
    if (!shape.Read)
        return; // the rewriter refuses what the tokenizer refuses
    TSqlTranslation translation;
    try {
        translation = dialect.Translate(sql);
    } catch (const Exception&) {
        return;
    }
    const std::string detail =
        std::string(DatabaseKindName(dialect.Kind)) + "\n" + std::string(sql) + "\n=> " + translation.Sql;
    const TShape out = ShapeOf(translation.Sql, dialect.Kind);
    Require(out.Read, "the translation cannot be read as SQL", detail);
    // The rewriter may drop what it has no use for (the type of a CONVERT with a date
    // style), never add.
    Require(out.Statements <= shape.Statements, "the translation has more statements than the statement",
            detail);
    Require(out.Comments <= shape.Comments, "the translation has more comments than the statement", detail);
    for (const std::string& word : out.Words)
        Require(shape.Words.count(word) || kRewriterWords.count(word),
                "the translation has a word that neither the statement nor the rewriter gave it",
                word + "\n" + detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    for (const TDatabaseKind kind :
         {TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL, TDatabaseKind::SqlServer})
        Check(vondrel::fuzz::ServerDialect(kind), sql);
    return 0;
}
