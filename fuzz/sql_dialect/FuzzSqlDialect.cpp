// The rewriter turns the T-SQL that clients send into SQLite's and PostgreSQL's dialects
// (SQL Server's passes through). Whatever the statement, it gives a translation or raises
// one of the platform's exceptions, and the translation can be read and holds no statement
// or comment that the statement did not, so nothing a client wrote inside a name or a text
// comes out as SQL of its own.

#include "FuzzSupport.h"

#include "platform/SqlDialect.h"

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

// Part of the demo company's tables, so that "+" and comparisons take their typed paths:
// texts that join, numbers that add, texts compared with numbers.
const TSqlSchema& Schema() {
    static const TSqlSchema schema = [] {
        TSqlSchema s;
        const auto text = TSqlType::Text;
        const auto number = TSqlType::Number;
        for (const char* column : {"MA001", "MA003", "MA006", "MA020", "MA027", "MA028"})
            s.AddColumn("ACTMA", column, text);
        s.AddColumn("ACTMA", "MA008", number);
        for (const char* column : {"LE001", "LE002", "LE003", "LE004", "LE006", "LE007", "LE010", "LE034"})
            s.AddColumn("ACTLE", column, text);
        for (const char* column : {"LE012", "LE013", "LE014", "LE016", "LE017"})
            s.AddColumn("ACTLE", column, number);
        for (const char* column : {"MH001", "MH002", "MH003", "MH004"})
            s.AddColumn("ACTMH", column, text);
        for (const char* column : {"TA001", "TA002", "TA003", "TA010", "TA011"})
            s.AddColumn("ACTTA", column, text);
        s.AddColumn("CMSMG", "MG001", text);
        s.AddColumn("CMSMG", "MG002", text);
        s.AddColumn("CMSMG", "MG007", number);
        // A column whose type depends on its table.
        s.AddColumn("CMSNO", "NO001", text);
        s.AddColumn("ADMTC", "NO001", number);
        return s;
    }();
    return schema;
}

struct TShape {
    int Statements = 0; // ";" outside texts, names and comments
    int Comments = 0;
    bool Read = false;
};

TShape ShapeOf(std::string_view sql) {
    TShape shape;
    try {
        for (const SqlToken& token : TokenizeSql(sql)) {
            shape.Statements += token.Kind == SqlTokenKind::Symbol && token.Text == ";";
            shape.Comments += token.Kind == SqlTokenKind::Comment;
        }
        shape.Read = true;
    } catch (const ESqlError&) {
    }
    return shape;
}

void Check(const TSqlDialect& dialect, std::string_view sql, const TShape& shape) {
    TSqlTranslation translation;
    try {
        translation = dialect.Translate(sql);
    } catch (const Exception&) {
        return;
    }
    const std::string detail =
        std::string(DatabaseKindName(dialect.Kind)) + "\n" + std::string(sql) + "\n=> " + translation.Sql;
    const TShape out = ShapeOf(translation.Sql);
    Require(out.Read, "the translation cannot be read as SQL", detail);
    // The rewriter may drop what it has no use for (the type of a CONVERT with a date
    // style), never add.
    Require(out.Statements <= shape.Statements, "the translation has more statements than the statement",
            detail);
    Require(out.Comments <= shape.Comments, "the translation has more comments than the statement", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    const TShape shape = ShapeOf(sql);
    if (!shape.Read)
        return 0; // the rewriter refuses what the tokenizer refuses

    TSqlDialect sqlite(TDatabaseKind::SQLite);
    sqlite.CompanyDatabase = "DEMO";
    sqlite.Schema = &Schema();
    // The company database is the connection's own; others are attached under their names.
    sqlite.DatabaseQualifier = [](const std::string& database) {
        return database == "DEMO" || database == "main" ? std::string() : database;
    };
    Check(sqlite, sql, shape);

    TSqlDialect postgres(TDatabaseKind::PostgreSQL);
    postgres.CompanyDatabase = "DEMO";
    postgres.Schema = &Schema();
    Check(postgres, sql, shape);

    TSqlDialect sqlServer(TDatabaseKind::SqlServer);
    sqlServer.CompanyDatabase = "DEMO";
    Check(sqlServer, sql, shape);
    return 0;
}
