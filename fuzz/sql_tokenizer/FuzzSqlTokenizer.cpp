// The tokenizer reads every statement that reaches the server, by the rules of the
// database it goes to. Whatever the text, it gives tokens that put together give the text
// back, or raises ESqlError; splitting a script reads it the same way and leaves no ";"
// inside a statement.

#include "FuzzSupport.h"

#include "platform/SqlTokenizer.h"

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

// Tokens that put together give the statement back, as the kind's database reads it.
void CheckTokens(std::string_view sql, TDatabaseKind kind) {
    std::vector<SqlToken> tokens;
    try {
        tokens = TokenizeSql(sql, kind);
    } catch (const ESqlError&) {
        return;
    }
    std::size_t offset = 0;
    for (const SqlToken& token : tokens) {
        Require(!token.Text.empty(), "an empty token", sql);
        Require(token.Offset == offset, "a token does not start where the one before it ended", sql);
        Require(sql.substr(offset, token.Text.size()) == token.Text, "a token's text is not the statement's",
                sql);
        offset += token.Text.size();
        if (token.Kind == SqlTokenKind::String)
            Require(StringLiteralValue(token).size() + 2 <= token.Text.size(), "a string's value outgrows it",
                    token.Text);
        if (token.Kind == SqlTokenKind::QuotedName)
            Require(DoubleQuotedName(QuotedNameValue(token)).size() >= 2, "a name that cannot be quoted",
                    token.Text);
    }
    Require(offset == sql.size(), "the tokens stop before the end of the statement", sql);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    for (const TDatabaseKind kind :
         {TDatabaseKind::Other, TDatabaseKind::SqlServer, TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL})
        CheckTokens(sql, kind);

    std::vector<std::string> statements;
    try {
        statements = SplitSqlStatements(sql);
    } catch (const ESqlError&) {
        return 0;
    }
    for (const std::string& statement : statements) {
        std::vector<SqlToken> inner;
        try {
            inner = TokenizeSql(statement);
        } catch (const ESqlError&) {
            continue; // dropping a comment may join what stood on either side of it
        }
        for (const SqlToken& token : inner)
            Require(!(token.Kind == SqlTokenKind::Symbol && token.Text == ";"),
                    "a statement of a split script holds a \";\"", statement);
    }
    return 0;
}
