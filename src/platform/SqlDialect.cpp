/*
 * Translates a T-SQL statement for SQLite or PostgreSQL. For SQL Server it mostly keeps the
 * statement as written, adjusting only names, database prefixes and token spacing. TSqlSchema
 * records declared column types per table and across all tables, and the translation uses them to
 * decide where a text must be cast to a number and where "+" becomes "||". Rewriter tokenises
 * once, pairs parentheses with CASE/END, and collects table aliases. It then walks the tokens one
 * parenthesis level at a time: Level splits a range into plain tokens and typed terms, Term,
 * Factor and Primary build each operand with its type, and ApplyComparisons casts text operands
 * that meet numbers. Parameter names and database names found along the way are gathered into the
 * TSqlTranslation that Translate returns.
 */
#include "platform/SqlDialect.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <optional>
#include <set>

namespace vondrel {

TDatabaseKind DatabaseKindFromDbmsName(std::string_view dbmsName) {
    // The first match wins, in the order SQLite, PostgreSQL, SQL Server, and the test ignores
    // case. Example: "PostgreSQL" gives PostgreSQL, and an unrecognised name gives Other.
    const std::string name = UpperCase(dbmsName);
    if (name.find("SQLITE") != std::string::npos)
        return TDatabaseKind::SQLite;
    if (name.find("POSTGRES") != std::string::npos)
        return TDatabaseKind::PostgreSQL;
    if (name.find("SQL SERVER") != std::string::npos || name.find("SQLSERVER") != std::string::npos)
        return TDatabaseKind::SqlServer;
    return TDatabaseKind::Other;
}

const char* DatabaseKindName(TDatabaseKind kind) {
    // Used in error messages. Other falls through to the generic wording.
    switch (kind) {
    case TDatabaseKind::SqlServer:
        return "SQL Server";
    case TDatabaseKind::SQLite:
        return "SQLite";
    case TDatabaseKind::PostgreSQL:
        return "PostgreSQL";
    case TDatabaseKind::Other:
        break;
    }
    return "other database";
}

// ---------------------------------------------------------------------------------------------
// Schema

void TSqlSchema::AddColumn(std::string_view table, std::string_view column, TSqlType type) {
    // A column added by type alone keeps the default width and scale.
    TSqlColumn info;
    info.Type = type;
    Add(table, column, info);
}

void TSqlSchema::AddColumn(std::string_view table, std::string_view column, std::string_view declaration) {
    Add(table, column, ColumnFromDeclaration(declaration));
}

void TSqlSchema::Add(std::string_view table, std::string_view column, const TSqlColumn& info) {
    // The per-table entry is overwritten on a duplicate. columns_ keeps the first info seen for
    // the name across all tables and marks Conflict once another table declares a different info.
    // Conflict is never cleared, and the same info declared twice does not set it.
    const std::string name = UpperCase(column);
    tables_[UpperCase(table)][name] = info;
    auto [entry, added] = columns_.try_emplace(name, AnyTable{info, false});
    if (!added && !(entry->second.Info == info))
        entry->second.Conflict = true;
}

bool TSqlSchema::HasTable(std::string_view table) const {
    return tables_.count(UpperCase(table)) != 0;
}

TSqlType TSqlSchema::ColumnType(std::string_view table, std::string_view column) const {
    // When the table is known, only that table answers, giving Unknown if it lacks the column. An
    // empty or unknown table falls back to the cross-table entry.
    const std::string name = UpperCase(column);
    if (!table.empty()) {
        if (const auto found = tables_.find(UpperCase(table)); found != tables_.end()) {
            const auto col = found->second.find(name);
            return col == found->second.end() ? TSqlType::Unknown : col->second.Type;
        }
    }
    const auto found = columns_.find(name);
    if (found == columns_.end())
        return TSqlType::Unknown;
    // A conflict may only concern size. VARCHAR(4) in one table and VARCHAR(10) in another still
    // give Text, but Text against Number gives Unknown.
    if (found->second.Conflict) {
        // Tables that agree on the kind but not on the size still agree on the kind.
        const TSqlType type = found->second.Info.Type;
        for (const auto& [tableName, tableColumns] : tables_) {
            const auto col = tableColumns.find(name);
            if (col != tableColumns.end() && col->second.Type != type)
                return TSqlType::Unknown;
        }
        return type;
    }
    return found->second.Info.Type;
}

TSqlColumn TSqlSchema::Column(std::string_view table, std::string_view column) const {
    const std::string name = UpperCase(column);
    if (!table.empty()) {
        if (const auto found = tables_.find(UpperCase(table)); found != tables_.end()) {
            const auto col = found->second.find(name);
            return col == found->second.end() ? TSqlColumn{} : col->second;
        }
    }
    const auto found = columns_.find(name);
    // Unlike ColumnType, any conflict yields a default column, because the width or scale differs
    // between tables.
    if (found == columns_.end() || found->second.Conflict)
        return {};
    return found->second.Info;
}

TSqlColumn TSqlSchema::ColumnFromDeclaration(std::string_view declaration) {
    // Sizes come from the comma list after "(", and an item that is not a number, such as MAX, is
    // stored as -1. Example: "NUMERIC(18, 4)" gives base NUMERIC, sizes {18, 4} and Scale 4.
    // "VARCHAR(20)" gives Text with Width 20, and "NVARCHAR(MAX)" gives no width.
    TSqlColumn info;
    info.Type = TypeFromDeclaration(declaration);
    const std::string type = UpperCase(declaration);
    const std::size_t open = type.find('(');
    const std::string base = Trim(type.substr(0, open));
    std::vector<int> sizes;
    if (open != std::string::npos) {
        std::size_t k = open + 1;
        while (k < type.size()) {
            // A missing separator is clamped to the end of the text, so an unclosed list ends
            // there.
            const std::size_t next = std::min(type.find_first_of(",)", k), type.size());
            if (const auto size = TryStrToInt(Trim(type.substr(k, next - k))))
                sizes.push_back(*size);
            else
                sizes.push_back(-1);
            if (next >= type.size() || type[next] == ')')
                break;
            k = next + 1;
        }
    }
    const bool decimal = base == "NUMERIC" || base == "DECIMAL" || base == "DEC";
    if (decimal && sizes.size() == 2 && sizes[1] > 0)
        info.Scale = sizes[1];
    if (base == "MONEY" || base == "SMALLMONEY")
        info.Scale = 4;
    if (info.Type == TSqlType::Text && sizes.size() == 1 && sizes[0] > 0)
        info.Width = sizes[0];
    return info;
}

TSqlType TSqlSchema::TypeFromDeclaration(std::string_view declaration) {
    // Substring tests, with the text group checked first, so "NVARCHAR" and "NCHAR" are Text while
    // "BIGINT" and "DECIMAL" are Number. "DATETIME" matches neither group and is Unknown.
    const std::string type = UpperCase(declaration);
    for (const char* text : {"CHAR", "TEXT", "CLOB", "STRING"})
        if (type.find(text) != std::string::npos)
            return TSqlType::Text;
    for (const char* number : {"INT", "NUM", "DEC", "REAL", "FLOA", "DOUB", "MONEY", "SERIAL"})
        if (type.find(number) != std::string::npos)
            return TSqlType::Number;
    return TSqlType::Unknown;
}

// ---------------------------------------------------------------------------------------------
// Rewriter

namespace {

// Each level of parentheses or CASE is a few calls deeper on the stack.
constexpr std::size_t kMaxSqlNesting = 100;

const std::set<std::string, std::less<>>& Keywords() {
    // Upper-case words that IsName and StartsPrimary never take as names. std::less<> lets a
    // string_view look up an entry without building a string.
    static const std::set<std::string, std::less<>> words = {
        "ALL",       "ALTER",   "AND",        "ANY",        "AS",     "ASC",     "BETWEEN", "BY",
        "CHECK",     "COLLATE", "CONSTRAINT", "CREATE",     "CROSS",  "DEFAULT", "DELETE",  "DESC",
        "DISTINCT",  "DROP",    "ELSE",       "END",        "ESCAPE", "EXCEPT",  "EXISTS",  "FOREIGN",
        "FROM",      "FULL",    "GROUP",      "HAVING",     "IN",     "INDEX",   "INNER",   "INSERT",
        "INTERSECT", "INTO",    "IS",         "JOIN",       "KEY",    "LEFT",    "LIKE",    "LIMIT",
        "NATURAL",   "NOT",     "OFFSET",     "ON",         "OR",     "ORDER",   "OUTER",   "OVER",
        "PARTITION", "PERCENT", "PRIMARY",    "REFERENCES", "RIGHT",  "SELECT",  "SET",     "SOME",
        "TABLE",     "THEN",    "TIES",       "TOP",        "UNION",  "UNIQUE",  "UPDATE",  "USING",
        "VALUES",    "VIEW",    "WHEN",       "WHERE",      "WITH",
    };
    return words;
}

bool IsKeyword(std::string_view upper) {
    return Keywords().count(upper) != 0;
}

// The type of a call result is chosen by the call's last name part: these give Number, the next
// set gives Text.
const std::set<std::string, std::less<>> kNumberFunctions = {
    "ABS",      "ASCII",    "AVG",   "CEILING", "CEIL",  "CHARINDEX", "COUNT",   "COUNT_BIG", "DATALENGTH",
    "DATEDIFF", "DATEPART", "DAY",   "EXP",     "FLOOR", "LEN",       "LENGTH",  "LOG",       "MONTH",
    "PATINDEX", "POWER",    "ROUND", "SIGN",    "SQRT",  "SUM",       "UNICODE", "YEAR",
};
const std::set<std::string, std::less<>> kTextFunctions = {
    "CHAR",    "CONCAT", "DATENAME", "FORMAT", "LEFT", "LOWER", "LTRIM",  "NCHAR",     "REPLACE", "REPLICATE",
    "REVERSE", "RIGHT",  "RTRIM",    "SPACE",  "STR",  "STUFF", "SUBSTR", "SUBSTRING", "TRIM",    "UPPER",
};
// Functions whose result has the type of their first argument (or the next known one).
const std::set<std::string, std::less<>> kArgumentFunctions = {"COALESCE", "ISNULL", "MAX", "MIN", "NULLIF"};

bool IsCompareOperator(std::string_view symbol) {
    // Includes T-SQL's "!<" and "!>", which also count as comparisons for the casting in
    // ApplyComparisons.
    return symbol == "=" || symbol == "<>" || symbol == "!=" || symbol == "<" || symbol == ">" ||
           symbol == "<=" || symbol == ">=" || symbol == "!<" || symbol == "!>";
}

bool IsPlainName(std::string_view name) {
    // A qualifier is written without quotes only when it is ASCII letters, digits and underscore
    // and does not start with a digit.
    if (name.empty() || (name.front() >= '0' && name.front() <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Splits leading blanks from an emitted text so that wrapping keeps the layout.
std::pair<std::string, std::string> SplitLead(const std::string& text) {
    // Every byte up to and including the space counts as a blank, control characters too. Example:
    // "  x" gives ("  ", "x"). Callers wrap only the body, so the blanks stay in front of the
    // wrapper.
    std::size_t n = 0;
    while (n < text.size() && static_cast<unsigned char>(text[n]) <= ' ')
        ++n;
    return {text.substr(0, n), text.substr(n)};
}

// Lead followed by Text reproduces the statement's layout, except that each comment becomes a
// single blank.
struct Token {
    SqlTokenKind Kind;
    std::string Text;
    std::string Lead; // blanks and comments before the token
    std::string Upper;
    std::size_t Offset = 0; // in the statement
};

struct Element {
    // A term is a typed operand. Everything else (keywords, commas, operators) is a plain token,
    // whose Upper and Kind are what ApplyComparisons and FirstKnown test.
    bool IsTerm = false;
    std::string Text;
    TSqlType Type = TSqlType::Unknown;
    bool NumberList = false; // a parenthesised list of numbers, for IN
    bool Decimal = false;    // a number with digits after the point: NUMERIC(p,s), 1.25
    // Text columns of a declared width joined with "+" and nothing else: (name, width).
    std::vector<std::pair<std::string, int>> Joined;
    std::string Upper; // a plain token's upper-cased text
    SqlTokenKind Kind = SqlTokenKind::Symbol;
};

struct NamePart {
    // Text is what gets written for unquoted parts, Name is what alias and schema look-ups use,
    // and Raw is re-quoted for the target.
    std::string Text; // as written (with quotes)
    std::string Name; // unquoted, upper case
    std::string Raw;  // unquoted, as written
    bool Quoted = false;
};

// Single use: Run moves result_ out, so a second call would return an emptied result.
class Rewriter {
public:
    Rewriter(const TSqlDialect& dialect, std::string_view statement) : dialect_(dialect) {
        // SQL Server is not rewritten, yet names, database prefixes and the spacing done by Append
        // still pass through this class for it.
        rewrite_ = dialect.Kind != TDatabaseKind::SqlServer;
        std::string lead;
        for (SqlToken& token : TokenizeSql(statement, dialect.Kind)) {
            // Comments are left out: the database then reads exactly the tokens read here,
            // whatever its own idea of where a comment ends. The blank keeps tokens apart.
            if (token.Kind == SqlTokenKind::Comment) {
                lead += ' ';
                continue;
            }
            if (token.Kind == SqlTokenKind::Space) {
                lead += token.Text;
                continue;
            }
            Refuse(token);
            // Offset is kept only for error messages, which report it one-based.
            tokens_.push_back({token.Kind, std::move(token.Text), std::move(lead), {}, token.Offset});
            tokens_.back().Upper = UpperCase(tokens_.back().Text);
            lead.clear();
        }
        // Blanks after the last token are appended unchanged by Run.
        trailing_ = std::move(lead);
        MatchPairs();
        // Where each run of signs ends, so that every position in a run finds it at once.
        signsEnd_.assign(tokens_.size() + 1, tokens_.size());
        for (std::size_t i = tokens_.size(); i-- > 0;)
            signsEnd_[i] = IsSymbol(i, "-") || IsSymbol(i, "+") ? signsEnd_[i + 1] : i;
        // Runs after MatchPairs, because it skips parenthesised subqueries through match_.
        CollectAliases();
    }

    TSqlTranslation Run() {
        // The whole statement is level 0. Each nested parenthesis or CASE is read by a recursive
        // Level call.
        result_.Sql = Join(Level(0, tokens_.size())) + trailing_;
        return std::move(result_);
    }

private:
    // Tokens the target would read otherwise than T-SQL does: "$" opens a dollar-quoted text
    // on PostgreSQL and names a parameter on SQLite; braces are ODBC escapes that the driver
    // rewrites after this layer.
    void Refuse(const SqlToken& token) const {
        // T-SQL's variables and temporary tables: SQLite reads "@x" and "#x" as parameters,
        // PostgreSQL "@" and "#" as operators, and both end a name at either.
        if (rewrite_ && token.Kind == SqlTokenKind::Word &&
            token.Text.find_first_of("@#") != std::string::npos)
            throw ESqlError("\"" + token.Text + "\" (a variable or temporary table) has no equivalent on " +
                            std::string(DatabaseKindName(dialect_.Kind)) + ": position " +
                            std::to_string(token.Offset + 1));
        // Only symbols remain to be checked. Braces are refused on every target, SQL Server
        // included.
        if (token.Kind != SqlTokenKind::Symbol)
            return;
        // Exclusive or in T-SQL, a power on PostgreSQL.
        if (dialect_.Kind == TDatabaseKind::PostgreSQL && token.Text == "^")
            throw ESqlError("\"^\" has no equivalent on PostgreSQL: position " +
                            std::to_string(token.Offset + 1));
        if (token.Text == "{" || token.Text == "}")
            throw ESqlError("Braces (ODBC escapes) are not passed on to the database: position " +
                            std::to_string(token.Offset + 1));
        if (rewrite_ && token.Text == "$")
            throw ESqlError("\"$\" outside a text or the company prefix \"$$\" has no equivalent on " +
                            std::string(DatabaseKindName(dialect_.Kind)) + ": position " +
                            std::to_string(token.Offset + 1));
    }

    // --- structure -------------------------------------------------------------------------

    bool IsSymbol(std::size_t i, std::string_view symbol) const {
        // Indexes at or past the end give false, so callers can probe ahead without bounds checks.
        return i < tokens_.size() && tokens_[i].Kind == SqlTokenKind::Symbol && tokens_[i].Text == symbol;
    }
    bool IsWord(std::size_t i, std::string_view upper) const {
        return i < tokens_.size() && tokens_[i].Kind == SqlTokenKind::Word && tokens_[i].Upper == upper;
    }
    bool IsName(std::size_t i) const {
        if (i >= tokens_.size())
            return false;
        const Token& t = tokens_[i];
        return t.Kind == SqlTokenKind::QuotedName || (t.Kind == SqlTokenKind::Word && !IsKeyword(t.Upper));
    }

    // Pairs parentheses, and CASE with the first END at its own level of parentheses: an END
    // inside a parenthesis opened after CASE cannot close it, so the rewriting never reads a
    // range that crosses a parenthesis. An END that closes no CASE stays a word. Each level of
    // either is a level of recursion in the rewriting below, so the nesting is limited here,
    // before any recursion.
    void MatchPairs() {
        // match_ holds each opener's closer and stays 0 elsewhere. Example: in "CASE WHEN (a) THEN
        // 1 END", CASE at 0 maps to END at 6 and "(" at 2 maps to ")" at 4.
        match_.assign(tokens_.size(), 0);
        std::vector<std::size_t> open; // "(" and CASE not yet closed, innermost last
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (IsSymbol(i, "(") || IsWord(i, "CASE")) {
                if (open.size() >= kMaxSqlNesting)
                    throw ESqlError("The statement nests parentheses and CASE more than " +
                                    std::to_string(kMaxSqlNesting) + " levels deep");
                open.push_back(i);
            } else if (IsSymbol(i, ")")) {
                if (open.empty())
                    throw ESqlError("Unbalanced \")\" at position " + std::to_string(tokens_[i].Offset + 1) +
                                    " of the statement");
                // A ")" met while a CASE is innermost means the CASE would cross the parenthesis,
                // so the statement is refused.
                if (IsWord(open.back(), "CASE"))
                    throw ESqlError("CASE without END before \")\" in the statement");
                match_[open.back()] = i;
                open.pop_back();
            } else if (IsWord(i, "END") && !open.empty() && IsWord(open.back(), "CASE")) {
                match_[open.back()] = i;
                open.pop_back();
            }
        }
        if (!open.empty())
            throw ESqlError(IsWord(open.back(), "CASE") ? "CASE without END in the statement"
                                                        : "Unbalanced \"(\" in the statement");
    }

    static NamePart Part(const Token& token) {
        // For a quoted name, Raw is the inner text and Name is that text upper-cased. Text keeps
        // the original quotes.
        if (token.Kind == SqlTokenKind::QuotedName) {
            const std::string inner = QuotedNameValue({token.Kind, token.Text, 0});
            return {token.Text, UpperCase(inner), inner, true};
        }
        return {token.Text, token.Upper, token.Text, false};
    }

    // The table names and aliases after FROM and JOIN, so that "ACTMA1.MA006" finds the
    // column of ACTMA.
    void CollectAliases() {
        // FROM takes a comma list, while JOIN, UPDATE and INTO take one table. The last dotted
        // part is the table, so "DB..ACTMA A1" maps both "ACTMA" and "A1" to "ACTMA". A dot
        // followed by another dot just moves on.
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsWord(i, "FROM") && !IsWord(i, "JOIN") && !IsWord(i, "UPDATE") && !IsWord(i, "INTO"))
                continue;
            const bool list = IsWord(i, "FROM");
            std::size_t k = i + 1;
            while (k < tokens_.size()) {
                std::string table;
                if (IsSymbol(k, "(")) {
                    // A subquery is skipped whole and leaves table empty. Its alias then maps to
                    // "", and a column qualified by it falls back to the cross-table look-up.
                    k = match_[k] + 1;
                } else {
                    if (k < tokens_.size() && tokens_[k].Kind == SqlTokenKind::DbPrefix)
                        ++k;
                    if (!IsName(k))
                        break;
                    table = Part(tokens_[k]).Name;
                    ++k;
                    while (IsSymbol(k, ".")) {
                        ++k;
                        if (IsName(k)) {
                            table = Part(tokens_[k]).Name;
                            ++k;
                        }
                    }
                    aliases_[table] = table;
                }
                if (IsWord(k, "AS"))
                    ++k;
                // A name directly followed by "(" is not taken as an alias.
                if (IsName(k) && !IsSymbol(k + 1, "(")) {
                    aliases_[Part(tokens_[k]).Name] = table;
                    ++k;
                }
                if (!list || !IsSymbol(k, ","))
                    break;
                ++k;
            }
        }
    }

    // --- levels: the tokens between a pair of parentheses ---------------------------------

    std::vector<Element> Level(std::size_t begin, std::size_t end) {
        // TOP is removed from its SELECT and written as LIMIT at the end of that statement. The
        // end is the next ";" or the end of this level, which for a subquery is just before its
        // closing parenthesis.
        std::vector<Element> elements;
        std::optional<std::string> limit;
        std::vector<std::string> limitParameters; // the LIMIT comes last, so do its markers
        // A LIMIT at the end of a combined SELECT would limit all of it, where TOP limits its
        // own SELECT.
        bool combined = false;
        std::size_t i = begin;
        while (i < end) {
            const Token& token = tokens_[i];
            // Only when rewriting. On SQL Server, TOP is left where it is written.
            if (rewrite_ && token.Kind == SqlTokenKind::Word && token.Upper == "SELECT") {
                elements.push_back(Plain(i++));
                if (IsWord(i, "ALL") || IsWord(i, "DISTINCT"))
                    elements.push_back(Plain(i++));
                if (i < end && IsWord(i, "TOP")) {
                    if (limit)
                        throw ESqlError("TOP appears twice in one SELECT");
                    if (combined)
                        throw ESqlError(std::string("TOP in a combined SELECT has no equivalent on ") +
                                        DatabaseKindName(dialect_.Kind));
                    // Primary has already appended the parameters found in TOP's count. They are
                    // moved aside so that the parameter list follows the order of the markers in
                    // the output, where LIMIT comes after everything else.
                    const std::size_t before = result_.Parameters.size();
                    limit = ReadTop(i, end);
                    limitParameters.assign(result_.Parameters.begin() + static_cast<std::ptrdiff_t>(before),
                                           result_.Parameters.end());
                    result_.Parameters.resize(before);
                }
                continue;
            }
            if (IsWord(i, "UNION") || IsWord(i, "EXCEPT") || IsWord(i, "INTERSECT")) {
                if (limit)
                    throw ESqlError(std::string("TOP in a combined SELECT has no equivalent on ") +
                                    DatabaseKindName(dialect_.Kind));
                combined = true;
            }
            // ";" ends the statement, so a following SELECT may use TOP again.
            if (IsSymbol(i, ";"))
                combined = false;
            // The LIMIT is placed before the ";" of its own statement, never after it.
            if (limit && IsSymbol(i, ";")) {
                elements.push_back(Raw(" LIMIT " + *limit));
                result_.Parameters.insert(result_.Parameters.end(), limitParameters.begin(),
                                          limitParameters.end());
                limit.reset();
            }
            // An operand is tried first, and anything that does not start one is kept as a plain
            // token.
            if (auto term = Term(i, end)) {
                elements.push_back(std::move(*term));
                continue;
            }
            elements.push_back(Plain(i++));
        }
        if (limit) {
            elements.push_back(Raw(" LIMIT " + *limit));
            result_.Parameters.insert(result_.Parameters.end(), limitParameters.begin(),
                                      limitParameters.end());
        }
        ApplyComparisons(elements);
        return elements;
    }

    std::string ReadTop(std::size_t& i, std::size_t end) {
        // Accepts a bare number or a parenthesised or parameter count. "TOP 10" gives "10", and
        // "TOP (5)" gives "(5)".
        ++i; // TOP
        std::string count;
        if (i < end && tokens_[i].Kind == SqlTokenKind::Number) {
            count = tokens_[i++].Text;
        } else if (i < end && (tokens_[i].Kind == SqlTokenKind::Parameter || IsSymbol(i, "("))) {
            // The count ends with its parenthesis or parameter: "TOP (1) -1 x" selects -1.
            count = Trim(Primary(i, end).Text);
        }
        if (count.empty())
            throw ESqlError("TOP must be followed by a number");
        if (IsWord(i, "PERCENT") || (IsWord(i, "WITH") && IsWord(i + 1, "TIES")))
            throw ESqlError(std::string("TOP with PERCENT or WITH TIES has no equivalent on ") +
                            DatabaseKindName(dialect_.Kind));
        return count;
    }

    Element Plain(std::size_t i) const {
        // The leading blanks travel with the token, so a kept token keeps its layout.
        const Token& token = tokens_[i];
        Element element;
        element.Text = token.Lead + token.Text;
        element.Upper = token.Upper;
        element.Kind = token.Kind;
        return element;
    }
    static Element Raw(std::string text) {
        // Raw text has no Upper and the default Kind, so the comparison logic never takes it for a
        // keyword or an operator.
        Element element;
        element.Text = std::move(text);
        return element;
    }
    std::string Join(const std::vector<Element>& elements) const {
        std::string text;
        for (const Element& element : elements)
            Append(text, element.Text);
        return text;
    }

    // Two tokens the statement has side by side stay two tokens on the target. Rewriting
    // changes the characters at their edges (a dropped "TOP 1", a name in other quotes, a
    // text wrapped in CAST, a company prefix left out, on SQL Server too), and the new
    // neighbours could run together: a blank keeps them apart.
    void Append(std::string& text, const std::string& next) const {
        // Example: appending "b" after "a" gives "a b", and "-1" after "-" gives "- -1", so no
        // comment opener "--" appears.
        if (!text.empty() && !next.empty() && RunTogether(text.back(), next.front()))
            text += ' ';
        text += next;
    }
    bool RunTogether(char before, char after) const {
        auto isWordPart = [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '@' || c == '#' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
        };
        if (isWordPart(before) && isWordPart(after))
            return true;
        // "" and '' stand for a quote inside one name or text; "--" and "/*" open comments.
        if ((before == after && (before == '"' || before == '\'' || before == '-')) ||
            (before == '/' && after == '*'))
            return true;
        // Without rewriting, only the rules above apply, because the SQL Server text keeps its own
        // spacing otherwise.
        if (!rewrite_)
            return false;
        // A text right after a word is a text of its own kind: E'..' (escapes), B'..', X'..'
        // (a blob on SQLite), U&'..' and U&".." (Unicode escapes) on PostgreSQL.
        if ((isWordPart(before) || before == '&') && after == '\'')
            return true;
        if (before == '&' && after == '"')
            return true;
        // "?1" is a numbered parameter on SQLite.
        return before == '?' && after >= '0' && after <= '9';
    }

    // --- comparisons ------------------------------------------------------------------------

    void ApplyComparisons(std::vector<Element>& elements) const {
        // Only when rewriting. T-SQL converts the text itself. Example: "WHERE code = 5", with
        // code a text column, becomes "WHERE CAST(code AS NUMERIC) = 5".
        if (!rewrite_)
            return;
        bool assigning = false;
        auto isTerm = [&](std::size_t k) { return k < elements.size() && elements[k].IsTerm; };
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const Element& element = elements[k];
            if (element.IsTerm)
                continue;
            if (element.Kind == SqlTokenKind::Word) {
                // Inside UPDATE's SET, "=" assigns rather than compares, so nothing is cast until
                // WHERE or FROM.
                if (element.Upper == "SET")
                    assigning = true;
                else if (element.Upper == "WHERE" || element.Upper == "FROM")
                    assigning = false;
            }
            // Both neighbours must be terms. An operator next to a keyword or parenthesis token is
            // left alone.
            if (element.Kind == SqlTokenKind::Symbol && IsCompareOperator(element.Upper) && !assigning &&
                k > 0 && isTerm(k - 1) && isTerm(k + 1)) {
                Element& left = elements[k - 1];
                Element& right = elements[k + 1];
                if (left.Type == TSqlType::Text && right.Type == TSqlType::Number)
                    ToNumber(left);
                else if (right.Type == TSqlType::Text && left.Type == TSqlType::Number)
                    ToNumber(right);
                continue;
            }
            if (element.Kind != SqlTokenKind::Word || (element.Upper != "BETWEEN" && element.Upper != "IN") ||
                k == 0)
                continue;
            // For NOT BETWEEN and NOT IN, the subject stands before the NOT.
            std::size_t subject = k - 1;
            if (!elements[subject].IsTerm && elements[subject].Upper == "NOT" && subject > 0)
                --subject;
            if (!isTerm(subject))
                continue;
            // "code IN (1, 2)" casts code when it is text and the list holds only number terms.
            if (element.Upper == "IN") {
                if (isTerm(k + 1) && elements[k + 1].NumberList && elements[subject].Type == TSqlType::Text)
                    ToNumber(elements[subject]);
                continue;
            }
            // BETWEEN is handled only in the shape term AND term.
            if (!isTerm(k + 1) || !isTerm(k + 3) || elements[k + 2].Upper != "AND")
                continue;
            Element& value = elements[subject];
            Element& low = elements[k + 1];
            Element& high = elements[k + 3];
            if (value.Type == TSqlType::Text &&
                (low.Type == TSqlType::Number || high.Type == TSqlType::Number)) {
                // The index test is added only without NOT, since it is implied only where the
                // range itself holds.
                const std::optional<std::string> leading =
                    subject == k - 1 ? LeadingRange(value, low, high) : std::nullopt;
                ToNumber(value);
                if (leading) {
                    // Example result: "(Y BETWEEN '2026' AND '2026' AND CAST(Y||P AS NUMERIC)
                    // BETWEEN 202600 AND 202612)". The closing parenthesis goes after the high
                    // bound.
                    const auto [lead, body] = SplitLead(value.Text);
                    value.Text = lead + "(" + *leading + " AND " + body;
                    high.Text += ")";
                }
            }
            // A number subject casts any text bound, so both sides compare as numbers.
            if (value.Type == TSqlType::Number) {
                if (low.Type == TSqlType::Text)
                    ToNumber(low);
                if (high.Type == TSqlType::Text)
                    ToNumber(high);
            }
        }
    }

    // "Y+P BETWEEN 202600 AND 202612" of a year VARCHAR(4) and a period VARCHAR(2) holds only
    // where Y||P is six digits from 202600 to 202612, so that Y is "2026": the test the
    // database can answer from an index on Y, written beside the exact one ("Y BETWEEN
    // '2026' AND '2026'"). The concatenation has at most w1 + w2 = W characters (the
    // declared widths); T-SQL reads it as an integer (blanks, a sign, digits), and a
    // value of W digits leaves room for nothing but digits, of which Y holds the first w1.
    // (SQLite and PostgreSQL also read an exponent: "2e5" has fewer significant digits
    // than it has characters, and so stands for a multiple of 1000 at least; the test is
    // written only when the range holds none.) Empty when that does not apply.
    std::optional<std::string> LeadingRange(const Element& value, const Element& low,
                                            const Element& high) const {
        // Worked example: widths 4 and 2 give 6. The bounds "202600" and "202612" are six digits
        // each with no leading zero. step is 10 to the power min(3, 2 + 1), which is 1000. The
        // smallest multiple of 1000 at or above 202600 is 203000, which exceeds 202612. The method
        // therefore returns "Y BETWEEN '2026' AND '2026'".
        if (value.Joined.size() != 2)
            return std::nullopt;
        const std::string from = Trim(low.Text), to = Trim(high.Text);
        const int width = value.Joined[0].second + value.Joined[1].second;
        auto digits = [&](const std::string& bound) {
            return static_cast<int>(bound.size()) == width && bound.front() != '0' &&
                   std::all_of(bound.begin(), bound.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        // A width of at most 18 keeps stoll within long long. For equal-length digit strings,
        // comparing as strings gives the same order as comparing as numbers.
        if (width > 18 || !digits(from) || !digits(to) || from > to)
            return std::nullopt;
        const int lastWidth = value.Joined[1].second;
        long long step = 1;
        for (int n = 0; n < std::min(3, lastWidth + 1); ++n)
            step *= 10;
        const long long lowValue = std::stoll(from), highValue = std::stoll(to);
        // Rounds lowValue up to a multiple of step. If that multiple still lies in the range, the
        // shorter test could miss rows, so none is written.
        if ((lowValue + step - 1) / step * step <= highValue)
            return std::nullopt; // a multiple of step lies in the range
        const std::size_t first = static_cast<std::size_t>(value.Joined[0].second);
        return value.Joined[0].first + " BETWEEN '" + from.substr(0, first) + "' AND '" +
               to.substr(0, first) + "'";
    }

    // T-SQL converts a text to a number when it meets one; the other databases must be told.
    static void ToNumber(Element& element) {
        element.Text = AsNumber(element.Text);
        element.Type = TSqlType::Number;
    }
    static std::string AsNumber(const std::string& text) {
        const auto [lead, body] = SplitLead(text);
        // Example: "  x" becomes "  CAST(x AS NUMERIC)", keeping the lead outside the cast.
        return lead + "CAST(" + body + " AS NUMERIC)";
    }
    static std::string Parenthesised(const std::string& text) {
        const auto [lead, body] = SplitLead(text);
        return lead + "(" + body + ")";
    }

    // --- expressions ------------------------------------------------------------------------

    struct Operand {
        // Width is set only for a text column known from the schema. LeadingRange depends on it
        // through Element::Joined.
        std::string Text;
        TSqlType Type = TSqlType::Unknown;
        bool NumberList = false;
        bool Decimal = false;
        int Width = 0; // a text column of that declared width, named as it is
    };

    bool Exact() const {
        // Only on SQLite with ExactDecimals set are decimal additions, subtractions and sums
        // written as DECIMAL_ADD, DECIMAL_SUB, DECIMAL_SUM or EXACT_SUM calls.
        return rewrite_ && dialect_.ExactDecimals && dialect_.Kind == TDatabaseKind::SQLite;
    }

    bool StartsPrimary(std::size_t i, std::size_t end) const {
        // Keywords start no operand, except CASE, NULL, and LEFT or RIGHT followed by "(". Of the
        // symbols, only "(", "?" and a sign run that leads to an operand do.
        if (i >= end)
            return false;
        const Token& token = tokens_[i];
        switch (token.Kind) {
        case SqlTokenKind::String:
        case SqlTokenKind::Number:
        case SqlTokenKind::Parameter:
        case SqlTokenKind::DbPrefix:
        case SqlTokenKind::QuotedName:
            return true;
        case SqlTokenKind::Word:
            if (token.Upper == "CASE" || token.Upper == "NULL")
                return true;
            if ((token.Upper == "LEFT" || token.Upper == "RIGHT") && IsSymbol(i + 1, "("))
                return true;
            return !IsKeyword(token.Upper);
        case SqlTokenKind::Symbol:
            // Only "(" and "?" start an operand among symbols, apart from sign runs.
            if (token.Text == "(" || token.Text == "?")
                return true;
            if (token.Text != "-" && token.Text != "+")
                return false;
            // A run of signs: look past it at once, a client may send thousands of them.
            return StartsPrimary(std::min(signsEnd_[i], end), end);
        default:
            return false;
        }
    }

    // primary (("*" | "/" | "%") primary)* ("+" | "-") ... : one operand of a comparison.
    std::optional<Element> Term(std::size_t& i, std::size_t end) {
        // Example: "'a' + name", with name a text column, becomes "'a' || name" of type Text.
        // "price + 1" stays an addition of type Number.
        if (!StartsPrimary(i, end))
            return std::nullopt;
        Operand first = Factor(i, end);
        std::string text = first.Text;
        TSqlType type = first.Type;
        bool decimal = first.Decimal;
        std::vector<std::pair<std::string, int>> joinedColumns;
        // A chain of declared-width text columns is tracked for LeadingRange. Any other operand in
        // the chain clears it.
        if (first.Width > 0)
            joinedColumns.emplace_back(Trim(first.Text), first.Width);
        bool joined = false; // text ends in a "||" chain that a following operator must not split
        bool chain = false;
        while (i < end && (IsSymbol(i, "+") || IsSymbol(i, "-")) && StartsPrimary(i + 1, end)) {
            const Token& op = tokens_[i++];
            Operand next = Factor(i, end);
            chain = true;
            // Concatenation needs neither side to be Number and at least one side to be Text.
            // Unknown + Unknown, such as two parameters, stays arithmetic.
            const bool concatenate = op.Text == "+" && JoinsTexts(type, next.Type);
            if (concatenate) {
                if (next.Width > 0 && !joinedColumns.empty())
                    joinedColumns.emplace_back(Trim(next.Text), next.Width);
                else
                    joinedColumns.clear();
                text += op.Lead + (rewrite_ ? "||" : op.Text) + next.Text;
                type = TSqlType::Text;
                joined = rewrite_;
                continue;
            }
            // The "||" chain so far is parenthesised, so the following "+" or "-" applies to the
            // whole chain, as T-SQL's left-to-right reading does.
            if (joined)
                text = Parenthesised(text);
            joined = false;
            joinedColumns.clear();
            if (Exact() && type != TSqlType::Text && next.Type != TSqlType::Text &&
                (decimal || next.Decimal)) {
                // Binary floating point would make 1875.46 - 831.83 differ from 1043.63.
                const auto [lead, body] = SplitLead(text);
                text =
                    lead + (op.Text == "+" ? "DECIMAL_ADD(" : "DECIMAL_SUB(") + body + "," + next.Text + ")";
                type = TSqlType::Number;
                decimal = true;
                continue;
            }
            decimal = false;
            // Text operands of arithmetic are cast on the target, where T-SQL would convert them
            // itself.
            if (rewrite_ && type == TSqlType::Text)
                text = AsNumber(text);
            if (rewrite_ && next.Type == TSqlType::Text)
                next.Text = AsNumber(next.Text);
            text += op.Lead + op.Text + next.Text;
            // The result is Number unless both sides are Unknown. Example: "? - ?" stays Unknown.
            type = (type == TSqlType::Unknown && next.Type == TSqlType::Unknown) ? TSqlType::Unknown
                                                                                 : TSqlType::Number;
        }
        Element element;
        element.IsTerm = true;
        element.Text = std::move(text);
        element.Type = type;
        // Only a lone parenthesised group with no operator keeps NumberList, which IN then tests.
        element.NumberList = !chain && first.NumberList;
        element.Decimal = decimal;
        // Joined is kept only for two or more declared-width columns. LeadingRange uses it only
        // when there are exactly two.
        if (joinedColumns.size() >= 2)
            element.Joined = std::move(joinedColumns);
        return element;
    }

    // T-SQL joins with "+" when both sides are texts; a number on either side makes it an
    // addition.
    static bool JoinsTexts(TSqlType a, TSqlType b) {
        // Unknown + Text counts as a concatenation, while a Number on either side makes it an
        // addition.
        if (a == TSqlType::Number || b == TSqlType::Number)
            return false;
        return a == TSqlType::Text || b == TSqlType::Text;
    }

    Operand Factor(std::size_t& i, std::size_t end) {
        // "*", "/" and "%" always give Number. Text operands are cast on the target, and Decimal
        // is dropped.
        Operand operand = Primary(i, end);
        while (i < end && (IsSymbol(i, "*") || IsSymbol(i, "/") || IsSymbol(i, "%")) &&
               StartsPrimary(i + 1, end)) {
            const Token& op = tokens_[i++];
            Operand next = Primary(i, end);
            if (rewrite_ && operand.Type == TSqlType::Text)
                operand.Text = AsNumber(operand.Text);
            if (rewrite_ && next.Type == TSqlType::Text)
                next.Text = AsNumber(next.Text);
            operand.Text += op.Lead + op.Text + next.Text;
            operand.Type = TSqlType::Number;
            operand.NumberList = false;
            operand.Decimal = false;
        }
        return operand;
    }

    Operand Primary(std::size_t& i, std::size_t end) {
        const Token& token = tokens_[i];
        switch (token.Kind) {
        case SqlTokenKind::String: {
            std::string text = token.Text;
            // A prefix before the opening quote, as in N'...', is dropped when rewriting.
            if (rewrite_ && text.front() != '\'')
                text.erase(0, 1); // N'...'
            ++i;
            return {token.Lead + text, TSqlType::Text};
        }
        case SqlTokenKind::Number: {
            ++i;
            Operand number{token.Lead + token.Text, TSqlType::Number};
            // T-SQL reads 1.25 as NUMERIC(3,2), 1.25E0 as FLOAT.
            number.Decimal = token.Text.find('.') != std::string::npos &&
                             token.Text.find_first_of("eExX") == std::string::npos;
            return number;
        }
        case SqlTokenKind::Parameter:
            ++i;
            // The name is recorded without its first character and written as "?". Parameters are
            // thus listed in the order their markers appear in the output.
            result_.Parameters.push_back(token.Text.substr(1));
            return {token.Lead + "?", TSqlType::Unknown};
        case SqlTokenKind::DbPrefix:
            return Name(i, end, true);
        case SqlTokenKind::QuotedName:
            return Name(i, end, false);
        case SqlTokenKind::Symbol:
            if (token.Text == "(")
                return Group(i);
            // A positional "?" is kept as written and not recorded.
            if (token.Text == "?") {
                ++i;
                return {token.Lead + token.Text, TSqlType::Unknown};
            }
            {
                // Unary signs, read in a loop: a client may send thousands of them.
                std::string signs;
                // The signs are gathered in a loop, so the recursion below happens only once
                // however long the run.
                while (i < end && (IsSymbol(i, "-") || IsSymbol(i, "+"))) {
                    signs += tokens_[i].Lead + tokens_[i].Text;
                    ++i;
                }
                if (i >= end)
                    throw ESqlError("A sign without a value at the end of the statement");
                Operand operand = Primary(i, end);
                if (rewrite_ && operand.Type == TSqlType::Text)
                    operand.Text = AsNumber(operand.Text);
                // A signed operand is always Number, and a text under the signs is cast.
                Operand withSigns{signs + operand.Text, TSqlType::Number};
                withSigns.Decimal = operand.Decimal;
                return withSigns;
            }
        case SqlTokenKind::Word:
            if (token.Upper == "NULL") {
                ++i;
                return {token.Lead + token.Text, TSqlType::Unknown};
            }
            if (token.Upper == "CASE")
                return Case(i);
            return Name(i, end, false);
        default:
            ++i;
            return {token.Lead + token.Text, TSqlType::Unknown};
        }
    }

    Operand Group(std::size_t& i) {
        // The closer comes from match_, so the inner Level never crosses this pair.
        const std::size_t open = i;
        const std::size_t close = match_[open];
        std::vector<Element> inner = Level(open + 1, close);
        i = close + 1;
        Operand operand;
        operand.Text = tokens_[open].Lead + "(" + Join(inner) + tokens_[close].Lead + ")";
        if (inner.size() == 1 && inner.front().IsTerm) {
            operand.Type = inner.front().Type;
            operand.Decimal = inner.front().Decimal;
        }
        // A number list alternates number terms and commas. "(1, 2, 3)" qualifies, while "()" and
        // "(1, x)" with x text do not.
        bool numbers = !inner.empty();
        for (const Element& element : inner)
            if (element.IsTerm ? element.Type != TSqlType::Number : element.Upper != ",")
                numbers = false;
        operand.NumberList = numbers;
        return operand;
    }

    Operand Case(std::size_t& i) {
        // The CASE type comes from the first THEN or ELSE followed by a typed term. In "CASE WHEN
        // a THEN NULL ELSE 1 END", NULL is Unknown, so ELSE 1 gives Number.
        const std::size_t begin = i;
        const std::size_t end = match_[begin];
        std::vector<Element> inner = Level(begin + 1, end);
        i = end + 1;
        Operand operand;
        operand.Text = tokens_[begin].Lead + tokens_[begin].Text;
        // Append keeps CASE and END apart from the neighbouring tokens, whose edges the rewriting
        // may have changed.
        Append(operand.Text, Join(inner));
        Append(operand.Text, tokens_[end].Lead + tokens_[end].Text);
        for (std::size_t k = 0; k + 1 < inner.size(); ++k)
            if (!inner[k].IsTerm && (inner[k].Upper == "THEN" || inner[k].Upper == "ELSE") &&
                inner[k + 1].IsTerm && inner[k + 1].Type != TSqlType::Unknown) {
                operand.Type = inner[k + 1].Type;
                operand.Decimal = inner[k + 1].Decimal;
                break;
            }
        return operand;
    }

    // A dotted name: a column, a table, a database-qualified table, or a function call.
    Operand Name(std::size_t& i, std::size_t end, bool companyPrefix) {
        // With the company prefix, parts start with "$$" (its Raw is CompanyDatabase) and an empty
        // schema part, so "$$T" is read like "DB..T".
        const std::string lead = tokens_[i].Lead;
        std::vector<NamePart> parts;
        if (companyPrefix) {
            ++i;
            if (!IsName(i) && !(i < end && tokens_[i].Kind == SqlTokenKind::Word))
                throw ESqlError("\"$$\" must be followed by a table name");
            parts.push_back({"$$", "$$", dialect_.CompanyDatabase, false});
            parts.push_back({});
        }
        parts.push_back(Part(tokens_[i++]));
        while (i < end && IsSymbol(i, ".")) {
            // ".." inserts an empty part, so parts[1] stands for the omitted schema.
            if (IsSymbol(i + 1, ".")) {
                parts.push_back({});
                ++i;
                continue;
            }
            if (i + 1 < end && (tokens_[i + 1].Kind == SqlTokenKind::Word ||
                                tokens_[i + 1].Kind == SqlTokenKind::QuotedName)) {
                parts.push_back(Part(tokens_[i + 1]));
                i += 2;
                continue;
            }
            if (IsSymbol(i + 1, "*")) {
                parts.push_back({"*", "*", "*", false});
                i += 2;
            }
            break;
        }

        // Database-qualified means three or more parts with an empty or DBO second part and a
        // non-empty first part, as in "DB..T", "DB.dbo.T" and "$$T".
        const bool databaseQualified =
            parts.size() >= 3 && (parts[1].Text.empty() || parts[1].Name == "DBO") && !parts[0].Text.empty();
        if (databaseQualified)
            return {lead + QualifiedName(parts), TSqlType::Unknown};

        // A name followed by "(" is a call, except "t.*".
        if (i < end && IsSymbol(i, "(") && parts.back().Name != "*")
            return Call(i, lead, parts);

        Operand operand;
        std::string text;
        for (std::size_t k = 0; k < parts.size(); ++k)
            text += (k ? "." : "") + NameText(parts[k]);
        operand.Text = lead + text;
        // The part before the column names the table, either directly or through an alias.
        // Example: "A1.MA006" looks up MA006 in ACTMA. A bare column gives an empty table and the
        // cross-table look-up.
        if (dialect_.Schema && parts.back().Name != "*") {
            std::string table;
            if (parts.size() >= 2) {
                const auto alias = aliases_.find(parts[parts.size() - 2].Name);
                table = alias != aliases_.end() ? alias->second : parts[parts.size() - 2].Name;
            }
            operand.Type = dialect_.Schema->ColumnType(table, parts.back().Name);
            const TSqlColumn column = dialect_.Schema->Column(table, parts.back().Name);
            operand.Decimal = column.Scale > 0;
            // A width is recorded only for text columns, so a joined chain never includes numbers.
            if (operand.Type == TSqlType::Text)
                operand.Width = column.Width;
        }
        return operand;
    }

    // A quoted name is written again in the target's own quotes, so that a quote inside it
    // can never close it there.
    std::string NameText(const NamePart& part) const {
        // Unquoted parts, and every part on SQL Server, are written as they stand.
        if (!part.Quoted || !rewrite_)
            return part.Text;
        return QuotedForTarget(part.Raw);
    }
    // PostgreSQL folds bare names to lower case; the suite's quoted names ignore case.
    std::string QuotedForTarget(const std::string& name) const {
        // Example: on PostgreSQL, a quoted "MyCol" is written as "mycol" inside double quotes,
        // matching how that database folds unquoted names.
        return DoubleQuotedName(dialect_.Kind == TDatabaseKind::PostgreSQL ? LowerCase(name) : name);
    }
    std::string QualifierText(const std::string& name) const {
        // Plain names need no quotes on any target.
        if (IsPlainName(name))
            return name;
        if (!rewrite_) {
            // SQL Server brackets the name and doubles "]". Example: "my]db" becomes "[my]]db]".
            std::string quoted = "[";
            for (const char c : name)
                quoted += c == ']' ? std::string("]]") : std::string(1, c);
            return quoted + "]";
        }
        return QuotedForTarget(name);
    }

    std::string QualifiedName(const std::vector<NamePart>& parts) {
        // "$$" without a company database stands for the connection's own database; a name
        // written empty ("[]..T") stands for none, and leaving it out would read another table.
        const std::string database = parts[0].Raw;
        // An empty database is allowed only for "$$". In that case the table is written
        // unqualified and is read from the connection's own database.
        if (database.empty() && parts[0].Text != "$$")
            throw ESqlError("An empty database name in front of a table name: " + parts[0].Text);
        std::string rest;
        for (std::size_t k = 2; k < parts.size(); ++k)
            rest += (k > 2 ? "." : "") + NameText(parts[k]);
        if (database.empty())
            return rest;
        // Each database is listed once, in the order first seen.
        if (std::find(result_.Databases.begin(), result_.Databases.end(), database) ==
            result_.Databases.end())
            result_.Databases.push_back(database);
        if (!rewrite_)
            return (parts[0].Text == "$$" ? QualifierText(database) : parts[0].Text) + ".." + rest;
        // The dialect may map the database to another qualifier. An empty mapping drops the prefix
        // altogether.
        const std::string qualifier =
            dialect_.DatabaseQualifier ? dialect_.DatabaseQualifier(database) : database;
        if (qualifier.empty())
            return rest;
        return QualifierText(qualifier) + "." + rest;
    }

    // --- function calls ---------------------------------------------------------------------

    // The top-level commas of a parenthesised range.
    std::vector<std::size_t> Commas(std::size_t open) const {
        std::vector<std::size_t> commas;
        // Nested parentheses and CASE are skipped through match_. Example: "LEFT(SUBSTRING(a,1,2),
        // 3)" has one top-level comma.
        for (std::size_t k = open + 1; k < match_[open]; ++k) {
            if (IsSymbol(k, "(") || IsWord(k, "CASE"))
                k = match_[k];
            else if (IsSymbol(k, ","))
                commas.push_back(k);
        }
        return commas;
    }

    std::string TokenText(std::size_t begin, std::size_t end) const {
        // Source tokens with their leads, unrewritten, used only for checked type names, styles
        // and error text.
        std::string text;
        for (std::size_t k = begin; k < end; ++k)
            text += tokens_[k].Lead + tokens_[k].Text;
        return text;
    }

    static TSqlType FirstKnown(const std::vector<Element>& args) {
        // atStart marks an element that begins an argument. Example: in "COALESCE(?, x)", the "?"
        // is Unknown, so x's type is taken.
        bool atStart = true;
        for (const Element& element : args) {
            if (!element.IsTerm) {
                atStart = element.Upper == ",";
                continue;
            }
            if (atStart && element.Type != TSqlType::Unknown)
                return element.Type;
            atStart = false;
        }
        return TSqlType::Unknown;
    }

    // Whether the first argument (after DISTINCT or ALL) is a decimal.
    static bool FirstDecimal(const std::vector<Element>& args) {
        // Skips DISTINCT or ALL. Example: "SUM(DISTINCT price)" tests price.
        for (const Element& element : args)
            if (element.IsTerm)
                return element.Decimal;
            else if (element.Upper != "DISTINCT" && element.Upper != "ALL")
                return false;
        return false;
    }

    Operand Call(std::size_t& i, const std::string& lead, const std::vector<NamePart>& parts) {
        const std::size_t open = i;
        const std::size_t close = match_[open];
        i = close + 1;
        const std::string name = parts.back().Name;
        std::string nameText;
        for (std::size_t k = 0; k < parts.size(); ++k)
            nameText += (k ? "." : "") + NameText(parts[k]);
        const std::string openText = tokens_[open].Lead + "(";
        const std::string closeText = tokens_[close].Lead + ")";

        // Only unqualified names are special-cased, and only when rewriting. A qualified name is
        // always a plain call.
        if (rewrite_ && parts.size() == 1) {
            if (name == "CAST")
                return Cast(open, lead);
            if (name == "CONVERT")
                return Convert(open, lead);
            // GETDATE is replaced only with empty parentheses.
            if (name == "GETDATE" && close == open + 1)
                return {lead + CurrentTime(), TSqlType::Unknown};
            if (name == "ISNULL") {
                std::vector<Element> args = Level(open + 1, close);
                Operand operand{lead + "COALESCE" + openText + Join(args) + closeText, FirstKnown(args)};
                operand.Decimal = FirstDecimal(args);
                return operand;
            }
            // (A window's SUM stays SQLite's: the exact sums are plain aggregates.)
            if (name == "SUM" && Exact() && !IsWord(close + 1, "OVER")) {
                // SQLite sums in binary floating point; NUMERIC sums are exact elsewhere. A
                // decimal's sum is a decimal in every row, even where its values are whole.
                std::vector<Element> args = Level(open + 1, close);
                const bool decimal = FirstDecimal(args);
                Operand operand{lead + (decimal ? "DECIMAL_SUM" : "EXACT_SUM") + openText + Join(args) +
                                    closeText,
                                TSqlType::Number};
                operand.Decimal = decimal;
                return operand;
            }
            // T-SQL's LEN ignores trailing blanks, so the text is right-trimmed before LENGTH.
            if (name == "LEN") {
                std::vector<Element> args = Level(open + 1, close);
                return {lead + "LENGTH" + openText + "RTRIM(" + Join(args) + ")" + closeText,
                        TSqlType::Number};
            }
            // PostgreSQL has LEFT and RIGHT itself, so only SQLite needs SUBSTR.
            if ((name == "LEFT" || name == "RIGHT") && dialect_.Kind == TDatabaseKind::SQLite)
                return LeftRight(open, lead, name == "LEFT");
        }

        std::vector<Element> args = Level(open + 1, close);
        Operand operand;
        operand.Text = lead + nameText + openText + Join(args) + closeText;
        // Functions outside the three sets give an Unknown result.
        if (kNumberFunctions.count(name))
            operand.Type = TSqlType::Number;
        else if (kTextFunctions.count(name))
            operand.Type = TSqlType::Text;
        else if (kArgumentFunctions.count(name))
            operand.Type = FirstKnown(args);
        if (kArgumentFunctions.count(name) || name == "SUM" || name == "ABS")
            operand.Decimal = FirstDecimal(args);
        return operand;
    }

    std::string CurrentTime() const {
        // Local time with milliseconds on both targets.
        if (dialect_.Kind == TDatabaseKind::SQLite)
            return "STRFTIME('%Y-%m-%d %H:%M:%f','now','localtime')";
        return "LOCALTIMESTAMP(3)";
    }

    Operand LeftRight(std::size_t open, const std::string& lead, bool left) {
        // Example: "LEFT(name, 3)" gives "SUBSTR(name, 1, 3)", and "RIGHT(name, 3)" gives
        // "SUBSTR(name, -(3))". The count keeps its leading blank.
        const std::vector<std::size_t> commas = Commas(open);
        if (commas.size() != 1)
            throw ESqlError(std::string(left ? "LEFT" : "RIGHT") + " takes two arguments");
        const std::string text = Join(Level(open + 1, commas[0]));
        const std::string count = Join(Level(commas[0] + 1, match_[open]));
        if (left)
            return {lead + "SUBSTR(" + text + ", 1," + count + ")", TSqlType::Text};
        return {lead + "SUBSTR(" + text + ", -(" + Trim(count) + "))", TSqlType::Text};
    }

    Operand Cast(std::size_t open, const std::string& lead) {
        const std::size_t close = match_[open];
        std::size_t as = 0;
        // Takes the last top-level AS, after skipping nested parentheses and CASE. Example:
        // "CAST(x AS VARCHAR(10))" gives "CAST(x AS TEXT)" on SQLite.
        for (std::size_t k = open + 1; k < close; ++k) {
            if (IsSymbol(k, "(") || IsWord(k, "CASE"))
                k = match_[k];
            else if (IsWord(k, "AS"))
                as = k;
        }
        // as stays 0 only when no AS was found, because the CAST token itself comes before the
        // open parenthesis.
        if (as == 0)
            throw ESqlError("CAST without AS");
        const std::string value = Join(Level(open + 1, as));
        const std::string type = TypeName(as + 1, close);
        Operand operand{lead + "CAST" + tokens_[open].Lead + "(" + value + " AS " + TargetType(type) + ")",
                        TypeOfTarget(type)};
        operand.Decimal = TSqlSchema::ColumnFromDeclaration(type).Scale > 0;
        return operand;
    }

    Operand Convert(std::size_t open, const std::string& lead) {
        const std::size_t close = match_[open];
        const std::vector<std::size_t> commas = Commas(open);
        // T-SQL order is type, value, optional style.
        if (commas.empty() || commas.size() > 2)
            throw ESqlError("CONVERT takes a type, a value and an optional style");
        const std::string type = UpperCase(TypeName(open + 1, commas[0]));
        const std::size_t valueEnd = commas.size() == 2 ? commas[1] : close;
        std::vector<Element> valueElements = Level(commas[0] + 1, valueEnd);
        const std::string value = Trim(Join(valueElements));
        const TSqlType valueType =
            valueElements.size() == 1 && valueElements[0].IsTerm ? valueElements[0].Type : TSqlType::Unknown;
        const TSqlType target = TypeOfTarget(type);
        const bool character = target == TSqlType::Text;
        // The style path applies only when the target is text and the value's type is Unknown,
        // such as a date column. Example: "CONVERT(VARCHAR(8), d, 112)" on SQLite gives
        // "STRFTIME('%Y%m%d', d)".
        if (commas.size() == 2 && character && valueType == TSqlType::Unknown) {
            const std::string style = Trim(TokenText(commas[1] + 1, close));
            // The style must be exactly one number token.
            if (commas[1] + 2 != close || tokens_[commas[1] + 1].Kind != SqlTokenKind::Number)
                throw ESqlError("The style of CONVERT must be a number");
            return {lead + FormatDate(value, style), TSqlType::Text};
        }
        const std::string base = type.substr(0, type.find('('));
        const bool fixed = Trim(base) == "CHAR" || Trim(base) == "NCHAR";
        // Example: "CONVERT(CHAR(10), x)" on SQLite becomes "PRINTF('%-10s', x)". Without a
        // numeric size it becomes a plain TEXT cast.
        if (fixed && dialect_.Kind == TDatabaseKind::SQLite) {
            // CHAR(n) pads on the right to n characters.
            const std::string size =
                Trim(type.substr(type.find('(') + 1, type.find(')') - type.find('(') - 1));
            if (type.find('(') == std::string::npos || !TryStrToInt(size))
                return {lead + "CAST(" + value + " AS TEXT)", TSqlType::Text};
            return {lead + "PRINTF('%-" + size + "s', " + value + ")", TSqlType::Text};
        }
        Operand operand{lead + "CAST(" + value + " AS " + TargetType(type) + ")", target};
        operand.Decimal = TSqlSchema::ColumnFromDeclaration(type).Scale > 0;
        return operand;
    }

    std::string FormatDate(const std::string& value, const std::string& style) const {
        struct Style {
            const char* Number;
            const char* SQLite;
            const char* Standard;
        };
        static constexpr Style kStyles[] = {
            {"112", "%Y%m%d", "YYYYMMDD"},
            {"23", "%Y-%m-%d", "YYYY-MM-DD"},
            {"108", "%H:%M:%S", "HH24:MI:SS"},
            {"120", "%Y-%m-%d %H:%M:%S", "YYYY-MM-DD HH24:MI:SS"},
            {"121", "%Y-%m-%d %H:%M:%f", "YYYY-MM-DD HH24:MI:SS.MS"},
        };
        // Only these five styles are known, and any other style throws.
        for (const Style& s : kStyles) {
            if (style != s.Number)
                continue;
            if (dialect_.Kind == TDatabaseKind::SQLite)
                return std::string("STRFTIME('") + s.SQLite + "', " + value + ")";
            return "TO_CHAR(" + value + ", '" + s.Standard + "')";
        }
        throw ESqlError("CONVERT style " + style + " has no equivalent on " +
                        DatabaseKindName(dialect_.Kind));
    }

    // A type name as written in CAST and CONVERT: words, then optionally a size in
    // parentheses ("VARCHAR(20)", "NUMERIC(18, 4)", "NVARCHAR(MAX)", "DOUBLE PRECISION"). It
    // is sent as written, so nothing else may stand there.
    std::string TypeName(std::size_t begin, std::size_t end) const {
        std::size_t k = begin;
        // The accepted shape is words, then optionally "(" n ("," n)* ")" ending exactly at end.
        // Example: "NUMERIC(18, 4)" has five tokens from "(", an odd count of at least 3,
        // alternating size and comma. The text is then sent as written.
        while (k < end && tokens_[k].Kind == SqlTokenKind::Word)
            ++k;
        bool valid = k > begin;
        if (valid && k < end) {
            // "(" size ("," size)* ")"
            valid = IsSymbol(k, "(") && match_[k] + 1 == end && (end - k) % 2 == 1 && end - k >= 3;
            for (std::size_t j = k + 1; valid && j + 1 < end; ++j)
                valid = (j - k) % 2 == 1 ? tokens_[j].Kind == SqlTokenKind::Number || IsWord(j, "MAX")
                                         : IsSymbol(j, ",");
        }
        if (!valid)
            throw ESqlError("Not a type name: \"" + Trim(TokenText(begin, end)) + "\"");
        return Trim(TokenText(begin, end));
    }

    static TSqlType TypeOfTarget(const std::string& type) { return TSqlSchema::TypeFromDeclaration(type); }

    // A T-SQL type name as the target writes it.
    std::string TargetType(const std::string& written) const {
        // Examples: on SQLite, NVARCHAR(50) and DATETIME become TEXT. On PostgreSQL, NVARCHAR(50)
        // becomes VARCHAR(50), DATETIME becomes TIMESTAMP, MONEY becomes NUMERIC(19,4) and
        // VARCHAR(MAX) becomes TEXT. Other types pass upper-cased.
        std::string type = UpperCase(written);
        const std::string base = Trim(type.substr(0, type.find('(')));
        const std::string size = type.find('(') == std::string::npos ? "" : type.substr(type.find('('));
        const bool unlimited = size.find("MAX") != std::string::npos;
        if (dialect_.Kind == TDatabaseKind::SQLite) {
            if (base == "DATETIME" || base == "SMALLDATETIME" || base == "DATETIME2" || base == "DATE" ||
                unlimited || base == "NVARCHAR" || base == "NCHAR" || base == "VARCHAR" || base == "CHAR" ||
                base == "NTEXT")
                return "TEXT";
            return type;
        }
        if (base == "DATETIME" || base == "SMALLDATETIME" || base == "DATETIME2")
            return "TIMESTAMP";
        if (unlimited || base == "NTEXT")
            return "TEXT";
        if (base == "NVARCHAR")
            return "VARCHAR" + size;
        if (base == "NCHAR")
            return "CHAR" + size;
        if (base == "TINYINT")
            return "SMALLINT";
        if (base == "BIT")
            return "BOOLEAN";
        if (base == "MONEY")
            return "NUMERIC(19,4)";
        return type;
    }

    // A reference: the dialect must outlive the Rewriter, which Translate guarantees by building
    // and running it in one expression.
    const TSqlDialect& dialect_;
    bool rewrite_ = true;
    std::vector<Token> tokens_;
    std::string trailing_;
    std::vector<std::size_t> match_;
    std::vector<std::size_t> signsEnd_;
    // Upper-cased alias or table name mapped to the upper-cased table name, or to "" for a
    // subquery.
    std::map<std::string, std::string> aliases_;
    TSqlTranslation result_;
};

} // namespace

TSqlTranslation TSqlDialect::Translate(std::string_view statement) const {
    // Refused or malformed input throws ESqlError, so no partial translation is ever returned.
    return Rewriter(*this, statement).Run();
}

} // namespace vondrel
