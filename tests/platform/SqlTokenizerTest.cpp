/*
 * Checks the SQL tokenizer from the outside. TokenizeSql turns a statement into typed tokens,
 * under default rules or the rules of a given database kind. IsSignificant then drops what the
 * expected lists leave out. QuotedNameValue, StringLiteralValue and DoubleQuotedName read quoted
 * text back and write it. The tests pin down where quoted text, comments and brackets end, and how
 * parameters are told from casts and prefixes. They also pin down that unterminated quotes and NUL
 * characters raise ESqlError, and that SplitSqlStatements cuts a script only at semicolons outside
 * quotes and comments.
 */
#include "platform/SqlTokenizer.h"

#include <gtest/gtest.h>

namespace vondrel {
namespace {

// Keeps only the tokens IsSignificant accepts, as kind and text pairs, so comments never appear in
// the expected lists and a whole statement compares in one EXPECT_EQ.
std::vector<std::pair<SqlTokenKind, std::string>> Significant(std::string_view sql) {
    std::vector<std::pair<SqlTokenKind, std::string>> tokens;
    for (const SqlToken& token : TokenizeSql(sql))
        if (IsSignificant(token))
            tokens.emplace_back(token.Kind, token.Text);
    return tokens;
}

TEST(SqlTokenizer, KeepsQuotedTextWhole) {
    using K = SqlTokenKind;
    // Inside quotes the doubled quote, $$, :P and -- are plain text. The N prefix stays in the
    // same String token. Inside brackets ]] is an escaped bracket, not the closing one.
    const auto tokens = Significant("SELECT 'a''b $$X :P -- x', N'中', \"c d\", [e]]f] FROM t");
    const std::vector<std::pair<K, std::string>> expected = {
        {K::Word, "SELECT"}, {K::String, "'a''b $$X :P -- x'"},
        {K::Symbol, ","},    {K::String, "N'中'"},
        {K::Symbol, ","},    {K::QuotedName, "\"c d\""},
        {K::Symbol, ","},    {K::QuotedName, "[e]]f]"},
        {K::Word, "FROM"},   {K::Word, "t"},
    };
    EXPECT_EQ(tokens, expected);
}

TEST(SqlTokenizer, TellsParametersFromCastsAndPrefixes) {
    using K = SqlTokenKind;
    // :: is one cast symbol, so text after it is a Word, while a colon directly before a name is a
    // Parameter. $$ before a name is a DbPrefix token of its own. Numbers may start with a dot or
    // carry an exponent.
    const auto tokens = Significant("x::text = :P1 AND $$ACTMA.a>=1.5e3 AND b<>.5");
    const std::vector<std::pair<K, std::string>> expected = {
        {K::Word, "x"},        {K::Symbol, "::"}, {K::Word, "text"},   {K::Symbol, "="},
        {K::Parameter, ":P1"}, {K::Word, "AND"},  {K::DbPrefix, "$$"}, {K::Word, "ACTMA"},
        {K::Symbol, "."},      {K::Word, "a"},    {K::Symbol, ">="},   {K::Number, "1.5e3"},
        {K::Word, "AND"},      {K::Word, "b"},    {K::Symbol, "<>"},   {K::Number, ".5"},
    };
    EXPECT_EQ(tokens, expected);
}

TEST(SqlTokenizer, ReadsNestedCommentsAsOneToken) {
    const auto tokens = TokenizeSql("a /* x /* y */ z */ b -- c\nd");
    std::vector<std::string> comments;
    for (const SqlToken& token : tokens)
        if (token.Kind == SqlTokenKind::Comment)
            comments.push_back(token.Text);
    EXPECT_EQ(comments, (std::vector<std::string>{"/* x /* y */ z */", "-- c"}));
}

TEST(SqlTokenizer, LineCommentsEndAtEitherLineBreak) {
    struct Case {
        const char* sql;
        std::vector<std::string> words;
    };
    // A lone carriage return ends a line comment too, so DELETE after it is read as a Word rather
    // than hidden in the comment. A comment at the end of input needs no line break.
    const Case cases[] = {
        {"a -- c\nb", {"a", "b"}},
        {"a -- c\r\nb", {"a", "b"}},
        {"a -- c\rDELETE", {"a", "DELETE"}},
        {"a -- c", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        std::vector<std::string> words;
        for (const SqlToken& token : TokenizeSql(c.sql))
            if (token.Kind == SqlTokenKind::Word)
                words.push_back(token.Text);
        EXPECT_EQ(words, c.words);
    }
}

TEST(SqlTokenizer, EndsCommentsAndBracketsWhereTheTargetDoes) {
    struct Case {
        TDatabaseKind Kind;
        const char* Sql;
        std::vector<std::string> Significant;
    };
    const Case cases[] = {
        {TDatabaseKind::SqlServer, "a /* /* */ ; b */ c", {"a", "c"}},
        {TDatabaseKind::PostgreSQL, "a /* /* */ ; b */ c", {"a", "c"}},
        {TDatabaseKind::SQLite, "a /* /* */ ; b */ c", {"a", ";", "b", "*", "/", "c"}},
        {TDatabaseKind::PostgreSQL, "a -- x\rb", {"a", "b"}},
        {TDatabaseKind::SQLite, "a -- x\rb\nc", {"a", "c"}},
        {TDatabaseKind::SqlServer, "[a]]b]", {"[a]]b]"}},
        {TDatabaseKind::SQLite, "[a]]b]", {"[a]", "]", "b", "]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        std::vector<std::string> texts;
        for (const SqlToken& token : TokenizeSql(c.Sql, c.Kind))
            if (IsSignificant(token))
                texts.push_back(token.Text);
        // The kind is printed as a number so a failing case shows which target's rules were used.
        EXPECT_EQ(texts, c.Significant) << static_cast<int>(c.Kind);
    }
}

TEST(SqlTokenizer, RefusesANulCharacter) {
    // A driver reads a statement up to its first NUL.
    EXPECT_THROW(TokenizeSql(std::string_view("SELECT 1\0; DELETE FROM T", 25)), ESqlError);
    // A NUL inside a quoted string is refused as well, under the SQLite rules too.
    EXPECT_THROW(TokenizeSql(std::string_view("SELECT '\0'", 11), TDatabaseKind::SQLite), ESqlError);
}

TEST(SqlTokenizer, QuotedNamesReadBackUndoubledAndWriteDoubled) {
    // Each quoting style undoubles only its own closing character. In double quotes "" becomes one
    // quote and ] is plain. In brackets ]] becomes ] and the quote is plain. In backticks both are
    // plain.
    for (const char* sql : {"\"a\"\"b]\"", "[a\"b]]]", "`a\"b]`"}) {
        SCOPED_TRACE(sql);
        const auto tokens = TokenizeSql(sql);
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(QuotedNameValue(tokens[0]), "a\"b]");
    }
    // The writing side wraps the name in double quotes and doubles each quote inside it.
    EXPECT_EQ(DoubleQuotedName("a\"b"), "\"a\"\"b\"");
}

TEST(SqlTokenizer, RefusesUnterminatedQuotes) {
    // Each quote style and a block comment must close before the input ends, under the default and
    // the SQLite rules alike.
    for (const char* sql : {"SELECT 'abc", "SELECT \"abc", "SELECT [abc", "SELECT 1 /* x"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(TokenizeSql(sql), ESqlError);
        EXPECT_THROW(TokenizeSql(sql, TDatabaseKind::SQLite), ESqlError);
    }
}

TEST(SqlTokenizer, StringValueUndoublesQuotes) {
    const auto tokens = TokenizeSql("N'it''s'");
    ASSERT_EQ(tokens.size(), 1u);
    // The N prefix and the outer quotes are dropped and '' collapses to one quote.
    EXPECT_EQ(StringLiteralValue(tokens[0]), "it's");
}

TEST(SqlTokenizer, SplitsScriptsAtSemicolonsOutsideQuotes) {
    // Semicolons in the line comment, the string and the block comment do not split. Comments
    // around statements are dropped, each statement is trimmed and loses its semicolon, the empty
    // statement between two semicolons yields nothing, and the last statement needs no semicolon.
    const auto statements = SplitSqlStatements("-- head; note\nCREATE TABLE t (a VARCHAR(2));\n"
                                               "INSERT INTO t VALUES ('x;y');  ;\n /* ; */ SELECT 1");
    EXPECT_EQ(statements, (std::vector<std::string>{"CREATE TABLE t (a VARCHAR(2))",
                                                    "INSERT INTO t VALUES ('x;y')", "SELECT 1"}));
}

} // namespace
} // namespace vondrel
