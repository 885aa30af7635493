#include "QueryCheck.h"

#include "platform/SysUtils.h"

#include <set>
#include <string>
#include <vector>

namespace vondrel {

namespace {

// Far more than any statement of the suite (the longest preview query has a few thousand
// characters), far less than what would keep the rewriter busy.
constexpr std::size_t kMaxStatementBytes = 64 * 1024;

} // namespace

// The statement is one SELECT and names nothing that changes data. The database enforces
// read-only as well; this check gives the clear reason and stops a second statement. It
// reads the statement by the target's rules, as the rewriter does, which leaves the
// comments out: what it passes is what the database receives.
void CheckSimpleSqlStatement(std::string_view statement, TDatabaseKind kind) {
    if (statement.size() > kMaxStatementBytes)
        throw Exception("SimpleSql refuses a statement longer than " + std::to_string(kMaxStatementBytes) +
                        " bytes");
    static const std::set<std::string, std::less<>> kForbidden = {
        "ALTER",     "ATTACH",     "BACKUP",   "BEGIN",    "CALL",    "COMMIT", "COPY",
        "CREATE",    "DBCC",       "DECLARE",  "DELETE",   "DETACH",  "DROP",   "EXEC",
        "EXECUTE",   "GRANT",      "INSERT",   "INTO",     "LOCK",    "MERGE",  "OPENDATASOURCE",
        "OPENQUERY", "OPENROWSET", "PRAGMA",   "REINDEX",  "RESTORE", "REVOKE", "ROLLBACK",
        "SAVEPOINT", "SET",        "SHUTDOWN", "TRUNCATE", "UPDATE",  "VACUUM",
    };
    std::vector<SqlToken> tokens;
    for (SqlToken& token : TokenizeSql(statement, kind))
        if (IsSignificant(token))
            tokens.push_back(std::move(token));
    while (!tokens.empty() && tokens.back().Kind == SqlTokenKind::Symbol && tokens.back().Text == ";")
        tokens.pop_back();
    if (tokens.empty())
        throw Exception("SimpleSql refused an empty statement");
    if (tokens.front().Kind != SqlTokenKind::Word || !SameText(tokens.front().Text, "SELECT"))
        throw Exception("SimpleSql runs queries only: the statement must begin with SELECT");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.Kind == SqlTokenKind::Symbol && token.Text == ";")
            throw Exception("SimpleSql runs one statement at a time");
        // PostgreSQL also quotes between dollar tags ($q$...$q$) and reads backslash escapes
        // in E'...': the check would read such a statement otherwise than the database does,
        // and a quote it takes for the end of a text could hide a second statement.
        if (token.Kind == SqlTokenKind::Symbol && token.Text == "$")
            throw Exception("SimpleSql does not accept \"$\" outside a text or the company prefix $$");
        // ODBC escapes, which the driver would rewrite after this check.
        if (token.Kind == SqlTokenKind::Symbol && (token.Text == "{" || token.Text == "}"))
            throw Exception("SimpleSql does not accept braces (ODBC escapes)");
        if (token.Kind == SqlTokenKind::String && i > 0 && tokens[i - 1].Kind == SqlTokenKind::Word &&
            SameText(tokens[i - 1].Text, "E") && tokens[i - 1].Offset + 1 == token.Offset)
            throw Exception("SimpleSql does not accept escape strings (E'...')");
        if (token.Kind == SqlTokenKind::Word && kForbidden.count(UpperCase(token.Text)))
            throw Exception("SimpleSql runs queries only: \"" + token.Text + "\" is not allowed");
    }
}

} // namespace vondrel
