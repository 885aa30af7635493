#include "QueryCheck.h"

#include "platform/SysUtils.h"

#include <set>
#include <string>
#include <vector>

namespace vondrel {

// The statement is one SELECT and names nothing that changes data. The database enforces
// read-only as well; this check gives the clear reason and stops a second statement.
void CheckSimpleSqlStatement(std::string_view statement, TDatabaseKind /*kind*/) {
    static const std::set<std::string, std::less<>> kForbidden = {
        "ALTER",     "ATTACH",     "BACKUP",   "BEGIN",    "CALL",    "COMMIT", "COPY",
        "CREATE",    "DBCC",       "DECLARE",  "DELETE",   "DETACH",  "DROP",   "EXEC",
        "EXECUTE",   "GRANT",      "INSERT",   "INTO",     "LOCK",    "MERGE",  "OPENDATASOURCE",
        "OPENQUERY", "OPENROWSET", "PRAGMA",   "REINDEX",  "RESTORE", "REVOKE", "ROLLBACK",
        "SAVEPOINT", "SET",        "SHUTDOWN", "TRUNCATE", "UPDATE",  "VACUUM",
    };
    std::vector<SqlToken> tokens;
    for (SqlToken& token : TokenizeSql(statement))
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
        if (token.Kind == SqlTokenKind::String && i > 0 && tokens[i - 1].Kind == SqlTokenKind::Word &&
            SameText(tokens[i - 1].Text, "E") && tokens[i - 1].Offset + 1 == token.Offset)
            throw Exception("SimpleSql does not accept escape strings (E'...')");
        if (token.Kind == SqlTokenKind::Word && kForbidden.count(UpperCase(token.Text)))
            throw Exception("SimpleSql runs queries only: \"" + token.Text + "\" is not allowed");
    }
}

} // namespace vondrel
