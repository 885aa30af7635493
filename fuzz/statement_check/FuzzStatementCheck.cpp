// SimpleSql runs queries that clients write. Its check must let through one statement that
// changes nothing, and that must hold for what the database runs: the rewriter's
// translation, read by the database's own rules for texts, quoted names and comments, which
// are not quite the T-SQL rules the check reads by. So: whatever the statement, the check
// accepts it or raises Exception; and in a statement it accepts, translated and read as the
// database reads it, there is no second statement and no word the check refuses.

#include "FuzzDialects.h"
#include "FuzzSupport.h"

#include "QueryCheck.h"

#include <optional>

using namespace vondrel;

namespace {

bool IdentifierStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool IdentifierPart(char c) {
    return IdentifierStart(c) || (c >= '0' && c <= '9') || c == '$';
}

/// The translation as SQLite or PostgreSQL reads it, written so that the check's tokenizer
/// reads it the same way: texts become '', quoted names a bare name, comments a blank, and a
/// character the database takes for a plain symbol but the tokenizer for a quote becomes
/// "~". Nothing when the database refuses the text (an unterminated text or name).
std::optional<std::string> AsDatabaseReads(std::string_view sql, TDatabaseKind kind) {
    const bool sqlite = kind == TDatabaseKind::SQLite;
    const std::size_t n = sql.size();
    std::string out;
    std::size_t i = 0;
    // Moves past a run quoted by close, in which a doubled close stands for itself.
    auto skipQuoted = [&](char close) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (sql[j] != close)
                continue;
            if (j + 1 < n && sql[j + 1] == close) {
                ++j;
                continue;
            }
            i = j + 1;
            return true;
        }
        return false;
    };
    while (i < n) {
        const char c = sql[i];
        const char next = i + 1 < n ? sql[i + 1] : '\0';
        if (c == '-' && next == '-') {
            // SQLite ends such a comment at a line feed only.
            const std::size_t end = sqlite ? sql.find('\n', i) : sql.find_first_of("\r\n", i);
            i = end == std::string_view::npos ? n : end;
            out += ' ';
        } else if (c == '/' && next == '*') {
            if (sqlite) {
                // Block comments do not nest in SQLite; one left open runs to the end.
                const std::size_t end = sql.find("*/", i + 2);
                i = end == std::string_view::npos ? n : end + 2;
            } else {
                int depth = 0;
                std::size_t j = i;
                while (j < n) {
                    if (sql.compare(j, 2, "/*") == 0) {
                        ++depth;
                        j += 2;
                    } else if (sql.compare(j, 2, "*/") == 0) {
                        j += 2;
                        if (--depth == 0)
                            break;
                    } else {
                        ++j;
                    }
                }
                if (depth != 0)
                    return std::nullopt;
                i = j;
            }
            out += ' ';
        } else if (c == '\'') {
            if (!skipQuoted('\''))
                return std::nullopt;
            out += "''";
        } else if (c == '"' || (sqlite && c == '`')) {
            if (!skipQuoted(c))
                return std::nullopt;
            out += " q ";
        } else if (sqlite && c == '[') {
            // SQLite ends a bracketed name at the first "]".
            const std::size_t end = sql.find(']', i + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            i = end + 1;
            out += " q ";
        } else if (sqlite && c == ']') {
            return std::nullopt; // no token of SQLite's: the statement fails
        } else if (!sqlite && (c == '[' || c == ']' || c == '`')) {
            out += " ~ ";
            ++i;
        } else if (!sqlite && c == '$' && (next == '$' || IdentifierStart(next))) {
            // A dollar-quoted text: $tag$ ... $tag$.
            std::size_t j = i + 1;
            while (j < n && sql[j] != '$' && IdentifierPart(sql[j]))
                ++j;
            if (j >= n || sql[j] != '$') {
                out += c;
                ++i;
                continue;
            }
            const std::string_view tag = sql.substr(i, j + 1 - i);
            const std::size_t end = sql.find(tag, j + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            i = end + tag.size();
            out += "''";
        } else if (IdentifierStart(c)) {
            std::size_t j = i + 1;
            while (j < n && IdentifierPart(sql[j]))
                ++j;
            if (!sqlite && j == i + 1 && (c == 'E' || c == 'e') && j < n && sql[j] == '\'') {
                // PostgreSQL reads backslash escapes in E'...'.
                std::size_t k = j + 1;
                bool closed = false;
                while (k < n && !closed) {
                    if (sql[k] == '\\')
                        k += 2;
                    else if (sql[k] == '\'' && k + 1 < n && sql[k + 1] == '\'')
                        k += 2;
                    else
                        closed = sql[k++] == '\'';
                }
                if (!closed)
                    return std::nullopt;
                i = k;
                out += "''";
                continue;
            }
            out.append(sql.substr(i, j - i));
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view statement(reinterpret_cast<const char*>(data), size);
    for (const TDatabaseKind kind :
         {TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL, TDatabaseKind::SqlServer}) {
        try {
            CheckSimpleSqlStatement(statement, kind);
        } catch (const Exception&) {
            continue;
        }
        std::string translation;
        try {
            translation = vondrel::fuzz::ServerDialect(kind).Translate(statement).Sql;
        } catch (const Exception&) {
            continue; // refused before it reaches the database
        }
        // SQL Server reads T-SQL, as the check does.
        const std::optional<std::string> read = kind == TDatabaseKind::SqlServer
                                                    ? std::optional<std::string>(translation)
                                                    : AsDatabaseReads(translation, kind);
        if (!read)
            continue;
        std::vector<SqlToken> tokens;
        try {
            tokens = TokenizeSql(*read);
        } catch (const ESqlError&) {
            continue; // the rewriting may leave what the database refuses as well
        }
        while (!tokens.empty() && (!IsSignificant(tokens.back()) || tokens.back().Text == ";"))
            tokens.pop_back();
        const std::string detail = std::string(DatabaseKindName(kind)) + "\n" + std::string(statement) +
                                   "\n=> " + translation + "\nread as " + *read;
        for (const SqlToken& token : tokens) {
            if (token.Kind == SqlTokenKind::Symbol && token.Text == ";")
                vondrel::fuzz::PropertyFailed(
                    "the database reads a second statement in one the check accepted", detail);
            if (token.Kind != SqlTokenKind::Word)
                continue;
            try {
                CheckSimpleSqlStatement("SELECT " + token.Text, kind);
            } catch (const Exception& e) {
                vondrel::fuzz::PropertyFailed(
                    "the database reads a word the check refuses in a statement it accepted",
                    detail + "\n" + e.what());
            }
        }
    }
    return 0;
}
