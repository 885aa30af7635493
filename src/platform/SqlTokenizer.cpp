/*
 * Cuts SQL text into tokens by the lexical rules of a database kind, and undoes the quoting of
 * string and name tokens. TokenizeSql walks the text once, choosing a branch by the first one or
 * two characters; each branch finds where its token ends, with QuotedEnd and NumberEnd doing so
 * for quoted runs and numbers, and the add lambda records the token and moves the cursor there.
 * SplitSqlStatements builds on TokenizeSql, so a semicolon inside a string, name or comment never
 * splits a script.
 */
#include "platform/SqlTokenizer.h"

#include "platform/SysUtils.h"

#include <cctype>

namespace vondrel {

namespace {

bool IsWordStart(char c) noexcept {
    const auto u = static_cast<unsigned char>(c);
    // Any byte from 0x80 up counts as a letter, so every byte of a multi-byte UTF-8 character
    // stays inside one word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '@' || c == '#' || u >= 0x80;
}

bool IsWordPart(char c) noexcept {
    // A word may go on with a digit or "$" but cannot start with one, which leaves "$$" to the
    // DbPrefix branch and digits to the Number branch.
    return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$';
}

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The end of a quoted run that starts at begin with the opening character; a doubled
// closing character stands for itself.
std::size_t QuotedEnd(std::string_view sql, std::size_t begin, char close, const char* what) {
    // begin is the opening character. For 'it''s' the doubled quote is stepped over as a pair and
    // the result is the index just past the final quote; the position in the error is counted from
    // 1.
    std::size_t i = begin + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    throw ESqlError(std::string("Unterminated ") + what + " starting at position " +
                    std::to_string(begin + 1));
}

std::size_t NumberEnd(std::string_view sql, std::size_t i) {
    // "0x1F" ends after the hex digits; otherwise digits, an optional fraction and an exponent,
    // which is only taken when a digit follows: "1.5e-3" is one number, while "1e" stops before
    // the "e".
    if (sql[i] == '0' && i + 1 < sql.size() && (sql[i + 1] == 'x' || sql[i + 1] == 'X')) {
        i += 2;
        while (i < sql.size() && std::isxdigit(static_cast<unsigned char>(sql[i])))
            ++i;
        return i;
    }
    while (i < sql.size() && IsDigit(sql[i]))
        ++i;
    if (i < sql.size() && sql[i] == '.') {
        ++i;
        while (i < sql.size() && IsDigit(sql[i]))
            ++i;
    }
    if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < sql.size() && (sql[j] == '+' || sql[j] == '-'))
            ++j;
        if (j < sql.size() && IsDigit(sql[j])) {
            i = j;
            while (i < sql.size() && IsDigit(sql[i]))
                ++i;
        }
    }
    return i;
}

} // namespace

std::vector<SqlToken> TokenizeSql(std::string_view sql, TDatabaseKind kind) {
    const bool sqlite = kind == TDatabaseKind::SQLite;
    // Checked before any token is made, so a statement holding a NUL is refused as a whole.
    if (const std::size_t nul = sql.find('\0'); nul != std::string_view::npos)
        throw ESqlError("A NUL character at position " + std::to_string(nul + 1) + " of the statement");
    std::vector<SqlToken> tokens;
    std::size_t i = 0;
    // Every branch passes an end beyond i, which is what keeps the loop moving.
    auto add = [&](SqlTokenKind tokenKind, std::size_t end) {
        tokens.push_back({tokenKind, std::string(sql.substr(i, end - i)), i});
        i = end;
    };
    while (i < sql.size()) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (IsBlank(c)) {
            std::size_t end = i;
            while (end < sql.size() && IsBlank(sql[end]))
                ++end;
            add(SqlTokenKind::Space, end);
        } else if (c == '-' && next == '-') {
            // T-SQL and PostgreSQL read what follows a lone carriage return as the next line;
            // SQLite reads on to the line feed.
            const std::size_t end = sql.find_first_of(sqlite ? "\n" : "\r\n", i);
            // The line break itself is not part of the comment; it becomes the next Space token.
            add(SqlTokenKind::Comment, end == std::string_view::npos ? sql.size() : end);
        } else if (c == '/' && next == '*') {
            // Block comments nest in T-SQL and PostgreSQL, not in SQLite.
            int depth = 0;
            std::size_t j = i;
            while (j < sql.size()) {
                if (sql.compare(j, 2, "/*") == 0 && (depth == 0 || !sqlite)) {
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
                throw ESqlError("Unterminated comment starting at position " + std::to_string(i + 1));
            add(SqlTokenKind::Comment, j);
        } else if (c == '\'') {
            add(SqlTokenKind::String, QuotedEnd(sql, i, '\'', "string"));
        } else if ((c == 'N' || c == 'n') && next == '\'') {
            // Quoting starts at the quote after the N, while the token, begun at i, still keeps
            // the N.
            add(SqlTokenKind::String, QuotedEnd(sql, i + 1, '\'', "string"));
        } else if (c == '"') {
            add(SqlTokenKind::QuotedName, QuotedEnd(sql, i, '"', "quoted name"));
        } else if (c == '`') {
            add(SqlTokenKind::QuotedName, QuotedEnd(sql, i, '`', "quoted name"));
        } else if (c == '[') {
            if (sqlite) {
                // SQLite has no escape inside brackets: the first "]" ends the name.
                const std::size_t close = sql.find(']', i + 1);
                if (close == std::string_view::npos)
                    throw ESqlError("Unterminated quoted name starting at position " + std::to_string(i + 1));
                add(SqlTokenKind::QuotedName, close + 1);
            } else {
                add(SqlTokenKind::QuotedName, QuotedEnd(sql, i, ']', "quoted name"));
            }
        } else if (c == '$' && next == '$') {
            add(SqlTokenKind::DbPrefix, i + 2);
        } else if (IsWordStart(c)) {
            std::size_t end = i + 1;
            while (end < sql.size() && IsWordPart(sql[end]))
                ++end;
            add(SqlTokenKind::Word, end);
        } else if (IsDigit(c) || (c == '.' && IsDigit(next))) {
            add(SqlTokenKind::Number, NumberEnd(sql, i));
        } else if (c == ':' && next != ':' && IsWordStart(next) && (i == 0 || sql[i - 1] != ':')) {
            std::size_t end = i + 1;
            while (end < sql.size() && IsWordPart(sql[end]))
                ++end;
            add(SqlTokenKind::Parameter, end);
        } else {
            static constexpr std::string_view kPairs[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||", "::"};
            std::size_t end = i + 1;
            // A pair from the list makes one two-character token; any other character is a Symbol
            // of its own.
            for (const std::string_view pair : kPairs)
                if (sql.compare(i, 2, pair) == 0)
                    end = i + 2;
            add(SqlTokenKind::Symbol, end);
        }
    }
    return tokens;
}

std::string StringLiteralValue(const SqlToken& token) {
    std::string_view text = token.Text;
    // A token that does not begin with a quote carries the N prefix.
    if (!text.empty() && text.front() != '\'')
        text.remove_prefix(1); // N prefix
    if (text.size() >= 2)
        text = text.substr(1, text.size() - 2);
    std::string value;
    value.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        value += text[i];
        // A doubled quote is kept once: 'it''s' gives it's.
        if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
            ++i;
    }
    return value;
}

std::string QuotedNameValue(const SqlToken& token) {
    const std::string_view text = token.Text;
    if (text.size() < 2)
        return std::string(text);
    const char close = text.front() == '[' ? ']' : text.front();
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        value += text[i];
        // The i + 2 bound keeps the final closing character from being read as the first half of a
        // doubled pair.
        if (text[i] == close && i + 2 < text.size() && text[i + 1] == close)
            ++i;
    }
    return value;
}

std::string DoubleQuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::vector<std::string> SplitSqlStatements(std::string_view script) {
    std::vector<std::string> statements;
    std::string current;
    auto flush = [&] {
        std::string statement = Trim(current);
        if (!statement.empty())
            statements.push_back(std::move(statement));
        current.clear();
    };
    // Uses the default kind, so the T-SQL rules apply: block comments nest and "]]" stays inside a
    // bracketed name.
    for (const SqlToken& token : TokenizeSql(script)) {
        if (token.Kind == SqlTokenKind::Symbol && token.Text == ";")
            flush();
        else if (token.Kind != SqlTokenKind::Comment)
            current += token.Text;
    }
    flush();
    return statements;
}

} // namespace vondrel
