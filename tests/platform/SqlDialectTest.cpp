/*
 * Tests the rewriting of T-SQL by TSqlDialect::Translate for SQLite, PostgreSQL and SQL Server,
 * checking the text sent, the parameter names in marker order, the databases named and which
 * statements end in ESqlError. Each test sets up a dialect (target kind, CompanyDatabase, Schema,
 * DatabaseQualifier, ExactDecimals) before it calls Translate, so these settings decide how "$$",
 * "+", comparisons and sums come out. The schema from LedgerSchema gives column types, which
 * decide whether "+" joins texts or adds numbers and whether a comparison needs a cast. Several
 * tests read the sent text back with TokenizeSql under the target's own rules to show that names,
 * texts and comments keep their boundaries. The last tests cover how TSqlSchema types and sizes
 * columns from declarations and how a driver's name picks the database kind.
 */
#include "platform/SqlDialect.h"

#include "platform/SysUtils.h"

#include <gtest/gtest.h>

namespace vondrel {
namespace {

// The column types of a few ledger tables, as the connection reads them.
TSqlSchema LedgerSchema() {
    // Text columns turn "+" into "||" and make a comparison with a number cast to NUMERIC; Number
    // columns leave "+" an addition.
    TSqlSchema schema;
    for (const char* column : {"LE001", "LE002", "LE003", "LE004"})
        schema.AddColumn("ACTLE", column, TSqlType::Text);
    for (const char* column : {"LE013", "LE014", "LE016", "LE017"})
        schema.AddColumn("ACTLE", column, TSqlType::Number);
    for (const char* column : {"MA001", "MA003", "MA006"})
        schema.AddColumn("ACTMA", column, TSqlType::Text);
    // MA008 is a Number here, while the KMBMA entry below makes it Text, so ColumnType("",
    // "MA008") gives Unknown and only a table or alias qualifier settles its type.
    schema.AddColumn("ACTMA", "MA008", TSqlType::Number);
    for (const char* column : {"MH001", "MH002"})
        schema.AddColumn("ACTMH", column, TSqlType::Text);
    // The same name with another type in another table: only a qualifier can tell.
    schema.AddColumn("KMBMA", "MA008", TSqlType::Text);
    return schema;
}

// One T-SQL input with the text expected on each target; both are checked with CompanyDatabase
// "DEMO" and the LedgerSchema types.
struct RewriteCase {
    const char* Name;
    const char* TSql;
    const char* SQLite;
    const char* PostgreSQL;
};

const RewriteCase kRewrites[] = {
    {"database prefix", "SELECT MC023 FROM $$ACTMC", "SELECT MC023 FROM DEMO.ACTMC",
     "SELECT MC023 FROM DEMO.ACTMC"},
    {"database..table", "SELECT * FROM DEMO..TMCMD LEFT JOIN DEMO.dbo.TMCMC ON 1=1",
     "SELECT * FROM DEMO.TMCMD LEFT JOIN DEMO.TMCMC ON 1=1",
     "SELECT * FROM DEMO.TMCMD LEFT JOIN DEMO.TMCMC ON 1=1"},
    {"ISNULL", "SELECT ISNULL(MD007, '') MD007", "SELECT COALESCE(MD007, '') MD007",
     "SELECT COALESCE(MD007, '') MD007"},
    {"GETDATE", " SELECT GETDATE() DATEX ", " SELECT STRFTIME('%Y-%m-%d %H:%M:%f','now','localtime') DATEX ",
     " SELECT LOCALTIMESTAMP(3) DATEX "},
    {"CONVERT to CHAR pads", "SELECT CONVERT(CHAR(14), CAST(MAX(TC001) AS BIGINT) + 1)",
     "SELECT PRINTF('%-14s', CAST(MAX(TC001) AS BIGINT) + 1)",
     "SELECT CAST(CAST(MAX(TC001) AS BIGINT) + 1 AS CHAR(14))"},
    {"CONVERT to other types", "SELECT CONVERT(NVARCHAR(10), a), CONVERT(DATETIME, b), CONVERT(INT, c)",
     "SELECT CAST(a AS TEXT), CAST(b AS TEXT), CAST(c AS INT)",
     "SELECT CAST(a AS VARCHAR(10)), CAST(b AS TIMESTAMP), CAST(c AS INT)"},
    {"CONVERT a date with a style", "SELECT CONVERT(VARCHAR(8), GETDATE(), 112)",
     "SELECT STRFTIME('%Y%m%d', STRFTIME('%Y-%m-%d %H:%M:%f','now','localtime'))",
     "SELECT TO_CHAR(LOCALTIMESTAMP(3), 'YYYYMMDD')"},
    {"TOP", "SELECT TOP 1 MG007 FROM $$CMSMG WHERE MG001='USD' ORDER BY MG002 DESC",
     "SELECT MG007 FROM DEMO.CMSMG WHERE MG001='USD' ORDER BY MG002 DESC LIMIT 1",
     "SELECT MG007 FROM DEMO.CMSMG WHERE MG001='USD' ORDER BY MG002 DESC LIMIT 1"},
    {"TOP in a subquery", "SELECT a FROM (SELECT DISTINCT TOP (2) a FROM t) x;",
     "SELECT a FROM (SELECT DISTINCT a FROM t LIMIT (2)) x;",
     "SELECT a FROM (SELECT DISTINCT a FROM t LIMIT (2)) x;"},
    {"text + text", "SELECT a FROM ACTMH WHERE MH001+MH002='202612'",
     "SELECT a FROM ACTMH WHERE MH001||MH002='202612'", "SELECT a FROM ACTMH WHERE MH001||MH002='202612'"},
    {"joined periods compared with numbers", " WHERE LE002+LE003 BETWEEN 202600 AND 202612 ",
     " WHERE CAST(LE002||LE003 AS NUMERIC) BETWEEN 202600 AND 202612 ",
     " WHERE CAST(LE002||LE003 AS NUMERIC) BETWEEN 202600 AND 202612 "},
    {"text column compared with a number",
     "SELECT 1 FROM ACTMA ACTMA1 WHERE ACTMA1.MA006=2 AND ACTMA1.MA006='2'",
     "SELECT 1 FROM ACTMA ACTMA1 WHERE CAST(ACTMA1.MA006 AS NUMERIC)=2 AND ACTMA1.MA006='2'",
     "SELECT 1 FROM ACTMA ACTMA1 WHERE CAST(ACTMA1.MA006 AS NUMERIC)=2 AND ACTMA1.MA006='2'"},
    {"number + number stays an addition", "SELECT SUM(LE014-LE017)+LE013 FROM ACTLE",
     "SELECT SUM(LE014-LE017)+LE013 FROM ACTLE", "SELECT SUM(LE014-LE017)+LE013 FROM ACTLE"},
    {"alias decides between same-named columns", "SELECT a.MA008+b.MA008 FROM ACTMA a, KMBMA b",
     "SELECT a.MA008+CAST(b.MA008 AS NUMERIC) FROM ACTMA a, KMBMA b",
     "SELECT a.MA008+CAST(b.MA008 AS NUMERIC) FROM ACTMA a, KMBMA b"},
    {"literals and parameters", "SELECT 'a'+:P1+'%', N'中'+'x' FROM t",
     "SELECT 'a'||?||'%', '中'||'x' FROM t", "SELECT 'a'||?||'%', '中'||'x' FROM t"},
    {"texts joined then added to a number", "SELECT MH001+MH002+1 FROM ACTMH",
     "SELECT CAST((MH001||MH002) AS NUMERIC)+1 FROM ACTMH",
     "SELECT CAST((MH001||MH002) AS NUMERIC)+1 FROM ACTMH"},
    {"CASE result type", "SELECT CASE WHEN x=1 THEN MH001 ELSE '' END + MH002 FROM ACTMH",
     "SELECT CASE WHEN x=1 THEN MH001 ELSE '' END || MH002 FROM ACTMH",
     "SELECT CASE WHEN x=1 THEN MH001 ELSE '' END || MH002 FROM ACTMH"},
    {"IN with numbers", "SELECT 1 FROM ACTMA WHERE MA006 IN (1, 2) AND MA001 NOT IN ('1')",
     "SELECT 1 FROM ACTMA WHERE CAST(MA006 AS NUMERIC) IN (1, 2) AND MA001 NOT IN ('1')",
     "SELECT 1 FROM ACTMA WHERE CAST(MA006 AS NUMERIC) IN (1, 2) AND MA001 NOT IN ('1')"},
    {"assignments are not comparisons", "UPDATE ACTMA SET MA006 = 2 WHERE MA006 = 1",
     "UPDATE ACTMA SET MA006 = 2 WHERE CAST(MA006 AS NUMERIC) = 1",
     "UPDATE ACTMA SET MA006 = 2 WHERE CAST(MA006 AS NUMERIC) = 1"},
    {"LEN counts without trailing blanks", "SELECT LEN(MA003) FROM ACTMA",
     "SELECT LENGTH(RTRIM(MA003)) FROM ACTMA", "SELECT LENGTH(RTRIM(MA003)) FROM ACTMA"},
    {"quoted names in the target's quotes", "SELECT [LE001], [Order Date], `a``b`, \"c\"\"d\" FROM [ACTLE]",
     "SELECT \"LE001\", \"Order Date\", \"a`b\", \"c\"\"d\" FROM \"ACTLE\"",
     "SELECT \"le001\", \"order date\", \"a`b\", \"c\"\"d\" FROM \"actle\""},
    {"nothing changes inside strings; comments are left out",
     "SELECT '$$X a+b GETDATE() /*' -- ISNULL(x,y) $$T\n FROM/**/t",
     "SELECT '$$X a+b GETDATE() /*'  \n FROM t", "SELECT '$$X a+b GETDATE() /*'  \n FROM t"},
};

// Each case is translated on both targets, with a new dialect for each, so no setting carries over
// from one target to the other.
TEST(SqlDialect, RewritesTSqlForSQLiteAndPostgreSQL) {
    const TSqlSchema schema = LedgerSchema();
    for (const RewriteCase& c : kRewrites) {
        SCOPED_TRACE(c.Name);
        // Pairs each target with its expected text so that one loop body checks both.
        for (const auto& [kind, expected] : {std::pair{TDatabaseKind::SQLite, c.SQLite},
                                             std::pair{TDatabaseKind::PostgreSQL, c.PostgreSQL}}) {
            TSqlDialect dialect(kind);
            dialect.CompanyDatabase = "DEMO";
            // The schema is kept by address and must stay alive while Translate runs.
            dialect.Schema = &schema;
            // Only the sent text is compared here; the parameter and database lists are checked by
            // the tests below.
            EXPECT_EQ(dialect.Translate(c.TSql).Sql, expected) << DatabaseKindName(kind);
        }
    }
}

// On SQL Server, ISNULL, TOP and "+" stay as written. Only "$$" becomes "DEMO.." and each ":name"
// becomes "?", with the names listed in the order they appear.
TEST(SqlDialect, PassesSqlServerStatementsThroughButForPrefixAndParameters) {
    TSqlDialect dialect(TDatabaseKind::SqlServer);
    dialect.CompanyDatabase = "DEMO";
    const TSqlTranslation t = dialect.Translate("SELECT TOP 1 ISNULL(a,'')+b FROM $$T WHERE c=:C AND d=:D");
    EXPECT_EQ(t.Sql, "SELECT TOP 1 ISNULL(a,'')+b FROM DEMO..T WHERE c=? AND d=?");
    EXPECT_EQ(t.Parameters, (std::vector<std::string>{"C", "D"}));
}

// Parameters has one entry per marker, in text order: :B inside CONVERT comes first and :A appears
// twice. Databases names each database once: $$A and $$C both mean DEMO, and OTHER..B adds OTHER.
TEST(SqlDialect, ReportsParametersInMarkerOrderAndDatabasesOnce) {
    TSqlDialect dialect(TDatabaseKind::SQLite);
    dialect.CompanyDatabase = "DEMO";
    const TSqlTranslation t = dialect.Translate(
        "SELECT CONVERT(CHAR(4), :B) FROM $$A, OTHER..B WHERE x=:A AND y=:A AND z IN (SELECT 1 FROM $$C)");
    EXPECT_EQ(t.Parameters, (std::vector<std::string>{"B", "A", "A"}));
    EXPECT_EQ(t.Databases, (std::vector<std::string>{"DEMO", "OTHER"}));
}

// The count of TOP (:N) moves into a LIMIT at the end of the statement, so its marker now follows
// :B. Parameters follows the new "?" order, B then N.
TEST(SqlDialect, MovesTheMarkerOfATopParameterWithItsLimit) {
    TSqlDialect dialect(TDatabaseKind::SQLite);
    const TSqlTranslation t = dialect.Translate("SELECT TOP (:N) a FROM t WHERE b = :B ORDER BY a");
    EXPECT_EQ(t.Sql, "SELECT a FROM t WHERE b = ? ORDER BY a LIMIT (?)");
    EXPECT_EQ(t.Parameters, (std::vector<std::string>{"B", "N"}));
}

// DatabaseQualifier maps a database name to the qualifier that is written, and an empty result
// drops the qualifier. So "$$ADMTC" under company SYSTEM comes out bare, while "DEMO..ACTLE" keeps
// "DEMO.".
TEST(SqlDialect, DatabaseQualifierMayDropTheConnectionsOwnDatabase) {
    TSqlDialect dialect(TDatabaseKind::SQLite);
    dialect.CompanyDatabase = "SYSTEM";
    dialect.DatabaseQualifier = [](const std::string& name) {
        return name == "SYSTEM" ? std::string() : name;
    };
    EXPECT_EQ(dialect.Translate("SELECT 1 FROM $$ADMTC, DEMO..ACTLE").Sql, "SELECT 1 FROM ADMTC, DEMO.ACTLE");
}

// With no CompanyDatabase set, "$$" is dropped and the table name is left alone.
TEST(SqlDialect, PrefixWithoutCompanyDatabaseMeansTheConnectionsOwn) {
    TSqlDialect dialect(TDatabaseKind::PostgreSQL);
    EXPECT_EQ(dialect.Translate("SELECT 1 FROM $$ACTMA").Sql, "SELECT 1 FROM ACTMA");
}

// Some of these have no form on the target (TOP PERCENT, TOP in a branch of a UNION, CONVERT style
// 999). The others cannot be read at all (an unclosed parenthesis, CASE without END, an unclosed
// text). Every one must throw ESqlError.
TEST(SqlDialect, RefusesFormsWithoutEquivalent) {
    const char* const statements[] = {
        "SELECT TOP 10 PERCENT a FROM t",
        "SELECT TOP 1 a FROM t UNION SELECT b FROM u",
        "SELECT a FROM t UNION ALL SELECT TOP 1 b FROM u",
        "SELECT CONVERT(VARCHAR(10), GETDATE(), 999)",
        "SELECT (a FROM t",
        "SELECT CASE WHEN a=1 THEN 2 FROM t",
        "SELECT 'open",
    };
    TSqlDialect dialect(TDatabaseKind::SQLite);
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        EXPECT_THROW(dialect.Translate(statement), ESqlError);
    }
}

// The significant tokens of a statement as the target database reads it.
std::vector<SqlToken> TargetTokens(std::string_view sql, TDatabaseKind kind) {
    // The tests below count and index these tokens. "SELECT 1 AS name" gives four tokens (SELECT,
    // 1, AS, the name), so the name is tokens[3].
    std::vector<SqlToken> tokens;
    for (SqlToken& token : TokenizeSql(sql, kind))
        if (IsSignificant(token))
            tokens.push_back(std::move(token));
    return tokens;
}

// Each alias holds the target's quote characters together with text shaped like further
// statements. After translation, the target's tokenizer must still see exactly one quoted name
// that carries the whole text.
TEST(SqlDialect, NoQuotedNameClosesItsOwnQuotesOnTheTarget) {
    struct Case {
        const char* TSql;
        const char* Name; // the one quoted name, unquoted
    };
    const Case cases[] = {
        {"SELECT 1 AS [X\"; SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE; COMMIT; DELETE FROM T; "
         "--]",
         "X\"; SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE; COMMIT; DELETE FROM T; --"},
        {"SELECT 1 AS `a\"b`", "a\"b"},
        {"SELECT 1 AS \"a\"\"b; DROP TABLE T\"", "a\"b; DROP TABLE T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TSql);
        for (const TDatabaseKind kind : {TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL}) {
            SCOPED_TRACE(DatabaseKindName(kind));
            const std::string sql = TSqlDialect(kind).Translate(c.TSql).Sql;
            const std::vector<SqlToken> tokens = TargetTokens(sql, kind);
            ASSERT_EQ(tokens.size(), 4u) << sql;
            EXPECT_EQ(tokens[3].Kind, SqlTokenKind::QuotedName) << sql;
            // Names go to PostgreSQL in lower case, as the "quoted names" rewrite case shows, so
            // the expected value is lowered to match.
            const std::string name = kind == TDatabaseKind::PostgreSQL ? LowerCase(c.Name) : c.Name;
            EXPECT_EQ(QuotedNameValue(tokens[3]), name) << sql;
        }
    }
    // "]]" is one "]" to T-SQL and PostgreSQL's rewriting; SQLite's own rules end the name
    // at the first "]", and what follows is then refused.
    const char* const bracket = "SELECT 1 AS [a]]\"; DROP TABLE T; --]";
    const std::vector<SqlToken> tokens = TargetTokens(
        TSqlDialect(TDatabaseKind::PostgreSQL).Translate(bracket).Sql, TDatabaseKind::PostgreSQL);
    // On PostgreSQL, "[a]]..." keeps everything up to the last "]" as a single lowered name, so
    // the statement still has only four tokens.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(QuotedNameValue(tokens[3]), "a]\"; drop table t; --");
    EXPECT_THROW(TSqlDialect(TDatabaseKind::SQLite).Translate(bracket), ESqlError);

    // A database qualifier as well.
    for (const TDatabaseKind kind : {TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL}) {
        SCOPED_TRACE(DatabaseKindName(kind));
        // The database name "a\"b" contains a double quote. Databases reports it unquoted, and the
        // sent text has six tokens: SELECT, *, FROM, the quoted database, the dot and T, so the
        // qualifier is tokens[3].
        const TSqlTranslation t = TSqlDialect(kind).Translate("SELECT * FROM [a\"b]..T");
        EXPECT_EQ(t.Databases, (std::vector<std::string>{"a\"b"}));
        const std::vector<SqlToken> tokens = TargetTokens(t.Sql, kind);
        ASSERT_EQ(tokens.size(), 6u) << t.Sql;
        EXPECT_EQ(tokens[3].Kind, SqlTokenKind::QuotedName) << t.Sql;
    }
    // On SQL Server the company name is written in brackets with its "]" doubled: "A]B" becomes
    // "[A]]B]".
    TSqlDialect server(TDatabaseKind::SqlServer);
    server.CompanyDatabase = "A]B";
    EXPECT_EQ(server.Translate("SELECT * FROM $$T").Sql, "SELECT * FROM [A]]B]..T");
}

TEST(SqlDialect, ComesOutInTheTokensItWasReadIn) {
    // Texts directly after a name are texts of their own kinds on PostgreSQL (E'...' with
    // backslash escapes): a blank keeps the T-SQL reading.
    EXPECT_EQ(TSqlDialect(TDatabaseKind::PostgreSQL).Translate("SELECT E'x' X, U&'1', N'a' FROM t").Sql,
              "SELECT E 'x' X, U& '1', 'a' FROM t");
    // Comments are read by the target's rules and then left out.
    struct Case {
        // Target kind, T-SQL input and the exact text sent to that target.
        TDatabaseKind Kind;
        const char* TSql;
        const char* Sent;
    };
    const Case cases[] = {
        {TDatabaseKind::SQLite, "SELECT 1 AS X /* /* */ ; DELETE FROM CMSSP; */",
         "SELECT 1 AS X   ; DELETE FROM CMSSP; */"},
        {TDatabaseKind::PostgreSQL, "SELECT 1 AS X /* /* */ ; DELETE FROM CMSSP; */", "SELECT 1 AS X  "},
        {TDatabaseKind::SQLite, "SELECT 'x' X --\r; DELETE FROM T", "SELECT 'x' X  "},
        {TDatabaseKind::PostgreSQL, "SELECT 'x' X --\r; DELETE FROM T", "SELECT 'x' X  \r; DELETE FROM T"},
        {TDatabaseKind::SqlServer, "SELECT 1 -/**/-1", "SELECT 1 - -1"},
    };
    // Each case uses its own target kind only, with no company or schema, so only reading and
    // dropping comments is tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TSql);
        EXPECT_EQ(TSqlDialect(c.Kind).Translate(c.TSql).Sql, c.Sent) << DatabaseKindName(c.Kind);
    }
}

// Statements whose rewriting once ran two tokens into one or read CASE ... END across a
// parenthesis. Null: the statement is refused. The dialects are set up as the server's:
// on SQLite the company's own tables go without a qualifier.
struct TokenBoundaryCase {
    // A null expectation for a target means Translate must throw ESqlError on that target.
    const char* Name;
    const char* TSql;
    const char* SQLite;
    const char* PostgreSQL;
};

// Worked cases: in "TOP 1x" the count ends at 1, and the x left behind gets a blank of its own. In
// "1$$E5" on SQLite, with DEMO mapped to no qualifier, the result is "1 E5", so it is not read as
// the number 1E5. "b=?1" becomes "? 1", keeping the marker apart from the number after it. In
// "1END" the 1 and END are written apart.
const TokenBoundaryCase kTokenBoundaries[] = {
    {"dropped TOP before a word written right after the count", "SELECT TOP 1x MG007 FROM CMSMG",
     "SELECT x MG007 FROM CMSMG LIMIT 1", "SELECT x MG007 FROM CMSMG LIMIT 1"},
    {"dropped TOP (n) after DISTINCT", "SELECT DISTINCT TOP (1)x FROM t",
     "SELECT DISTINCT x FROM t LIMIT (1)", "SELECT DISTINCT x FROM t LIMIT (1)"},
    {"count of TOP ends with its parenthesis", "SELECT TOP (0) -1 x FROM t", "SELECT -1 x FROM t LIMIT (0)",
     "SELECT -1 x FROM t LIMIT (0)"},
    {"count of TOP ends with its parameter", "SELECT TOP :N +1 x FROM t", "SELECT +1 x FROM t LIMIT ?",
     "SELECT +1 x FROM t LIMIT ?"},
    {"quoted names side by side", "SELECT [A]\"B\", [C][D], `E`\"F\" FROM ACTMA",
     "SELECT \"A\" \"B\", \"C\" \"D\", \"E\" \"F\" FROM ACTMA",
     "SELECT \"a\" \"b\", \"c\" \"d\", \"e\" \"f\" FROM ACTMA"},
    {"text made a number right after a name", "SELECT MA001'1'*2 FROM ACTMA",
     "SELECT MA001 CAST('1' AS NUMERIC)*2 FROM ACTMA", "SELECT MA001 CAST('1' AS NUMERIC)*2 FROM ACTMA"},
    {"compared column made a number right after a keyword", "SELECT 1 FROM ACTMA WHERE[MA006]=1",
     "SELECT 1 FROM ACTMA WHERE CAST(\"MA006\" AS NUMERIC)=1",
     "SELECT 1 FROM ACTMA WHERE CAST(\"ma006\" AS NUMERIC)=1"},
    {"text made a number right after CASE, a number right before END",
     "SELECT CASE'1'*2 WHEN 2 THEN 1END FROM t",
     "SELECT CASE CAST('1' AS NUMERIC)*2 WHEN 2 THEN 1 END FROM t",
     "SELECT CASE CAST('1' AS NUMERIC)*2 WHEN 2 THEN 1 END FROM t"},
    {"company prefix left out between a number and a name", "SELECT 1$$E5, 2[DEMO]..T FROM t",
     "SELECT 1 E5, 2 T FROM t", "SELECT 1 DEMO.E5, 2 DEMO.T FROM t"},
    {"N prefix left out between texts", "SELECT N'a'N'b' FROM t", "SELECT 'a' 'b' FROM t",
     "SELECT 'a' 'b' FROM t"},
    {"texts and names the target reads with a prefix", "SELECT X'41', E'\\n', U&'1', U&[x], 1'a' FROM t",
     "SELECT X '41', E '\\n', U& '1', U& \"x\", 1 'a' FROM t",
     "SELECT X '41', E '\\n', U& '1', U& \"x\", 1 'a' FROM t"},
    {"a marker before a number", "SELECT a FROM t WHERE b=?1", "SELECT a FROM t WHERE b=? 1",
     "SELECT a FROM t WHERE b=? 1"},
    {"empty database name", "SELECT * FROM []..T", nullptr, nullptr},
    {"END inside a parenthesis opened after CASE", "SELECT CASE (END; x) FROM t", nullptr, nullptr},
    {"END inside a parenthesis is a word of its own", "SELECT CASE WHEN (a END) THEN 1 END FROM t",
     "SELECT CASE WHEN (a END) THEN 1 END FROM t", "SELECT CASE WHEN (a END) THEN 1 END FROM t"},
    {"CASE inside parentheses that close before END", "SELECT (CASE WHEN a=1 THEN 2) END FROM t", nullptr,
     nullptr},
    {"CASE and END inside parentheses", "SELECT (CASE WHEN a=1 THEN (2) END) FROM t",
     "SELECT (CASE WHEN a=1 THEN (2) END) FROM t", "SELECT (CASE WHEN a=1 THEN (2) END) FROM t"},
};

// Each case runs on both targets with the LedgerSchema types, so casts and "||" are chosen just as
// in kRewrites.
TEST(SqlDialect, KeepsTheStatementsTokensApartAndCaseWithinItsParentheses) {
    const TSqlSchema schema = LedgerSchema();
    for (const TokenBoundaryCase& c : kTokenBoundaries) {
        SCOPED_TRACE(c.Name);
        for (const auto& [kind, expected] : {std::pair{TDatabaseKind::SQLite, c.SQLite},
                                             std::pair{TDatabaseKind::PostgreSQL, c.PostgreSQL}}) {
            SCOPED_TRACE(DatabaseKindName(kind));
            TSqlDialect dialect(kind);
            dialect.CompanyDatabase = "DEMO";
            dialect.Schema = &schema;
            // On SQLite, DEMO maps to no qualifier, so "2[DEMO]..T" gives "2 T" there, while
            // PostgreSQL keeps "2 DEMO.T".
            if (kind == TDatabaseKind::SQLite)
                dialect.DatabaseQualifier = [](const std::string& name) {
                    return name == "DEMO" ? std::string() : name;
                };
            // A null expectation is checked as a refusal rather than compared as text.
            if (expected)
                EXPECT_EQ(dialect.Translate(c.TSql).Sql, expected);
            else
                EXPECT_THROW(dialect.Translate(c.TSql), ESqlError);
        }
    }
}

TEST(SqlDialect, LeavesOutTheCompanyPrefixWithoutJoiningItsNeighbours) {
    // Without a company database "$$" stands for the connection's own.
    const char* const statement = "SELECT \"a\"$$\"b\", 1$$E5 FROM t";
    // With no company database, "$$" disappears on every kind. The blank left in its place keeps
    // "\"a\"$$\"b\"" from becoming "\"a\"\"b\"", which would be read as one name, a"b.
    EXPECT_EQ(TSqlDialect(TDatabaseKind::SqlServer).Translate(statement).Sql,
              "SELECT \"a\" \"b\", 1 E5 FROM t");
    EXPECT_EQ(TSqlDialect(TDatabaseKind::SQLite).Translate(statement).Sql, "SELECT \"a\" \"b\", 1 E5 FROM t");
    EXPECT_EQ(TSqlDialect(TDatabaseKind::PostgreSQL).Translate(statement).Sql,
              "SELECT \"a\" \"b\", 1 E5 FROM t");
    // A database name written empty is no prefix to leave out.
    EXPECT_THROW(TSqlDialect(TDatabaseKind::SqlServer).Translate("SELECT 1 FROM []..T"), ESqlError);
}

TEST(SqlDialect, RefusesWhatTheTargetWouldReadOtherwise) {
    // Each statement holds a form that is not rewritten and that a target could read in another
    // way: a dollar-quoted text, a brace escape, a ";" or a quoted type inside CAST or CONVERT, a
    // name after CONVERT's type, an "@" variable, or a "#" name.
    const char* const statements[] = {
        "SELECT $q$'$q$ X",
        "SELECT {fn NOW()} X",
        "SELECT CAST(1 AS INT; DELETE FROM T; SELECT 1) X",
        "SELECT CAST(1 AS 'x') X",
        "SELECT CONVERT(VARCHAR(8), GETDATE(), 112; DELETE FROM T) X",
        "SELECT CONVERT(VARCHAR(8) x, 1) X",
        "SELECT a FROM t WHERE b = @b",
        "SELECT A#B FROM t",
        "SELECT a FROM #T",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        for (const TDatabaseKind kind : {TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL}) {
            SCOPED_TRACE(DatabaseKindName(kind));
            EXPECT_THROW(TSqlDialect(kind).Translate(statement), ESqlError);
        }
    }
    // A type with a comma inside its parentheses, NUMERIC(18, 4), is accepted as it stands, so the
    // CAST refusals above come from the ";" and the quoted type.
    EXPECT_EQ(TSqlDialect(TDatabaseKind::PostgreSQL).Translate("SELECT CAST(a AS NUMERIC(18, 4)) FROM t").Sql,
              "SELECT CAST(a AS NUMERIC(18, 4)) FROM t");
    // Exclusive or in T-SQL, a power on PostgreSQL; SQLite has no such operator and says so.
    EXPECT_THROW(TSqlDialect(TDatabaseKind::PostgreSQL).Translate("SELECT 6 ^ 3 X"), ESqlError);
}

TEST(SqlDialect, RefusesDeepNestingWithAClearErrorAndReadsLongSignRuns) {
    // Builds a text of `times` copies of `piece`, used for the oversized statements below.
    auto repeat = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // 7000 parentheses, 6000 ISNULL calls and 3000 CASE expressions all nest past the limit. The
    // refusal must be an ESqlError whose message contains "levels deep".
    const std::string parentheses = "SELECT " + repeat("(", 7000) + "1" + repeat(")", 7000) + " X";
    const std::string isnull = "SELECT " + repeat("ISNULL(", 6000) + "1" + repeat(", 0)", 6000) + " X";
    const std::string cases = "SELECT " + repeat("CASE WHEN 1=1 THEN ", 3000) + "1" + repeat(" END", 3000);
    for (const std::string& statement : {parentheses, isnull, cases}) {
        SCOPED_TRACE(statement.substr(0, 40));
        try {
            TSqlDialect(TDatabaseKind::SQLite).Translate(statement);
            ADD_FAILURE() << "no error";
        } catch (const ESqlError& e) {
            EXPECT_NE(std::string(e.what()).find("levels deep"), std::string::npos) << e.what();
        }
    }
    // Within the limit the statement is rewritten as usual.
    const std::string nested = "SELECT " + repeat("ISNULL(", 90) + "a" + repeat(", 0)", 90) + " FROM t";
    EXPECT_EQ(TSqlDialect(TDatabaseKind::SQLite).Translate(nested).Sql,
              "SELECT " + repeat("COALESCE(", 90) + "a" + repeat(", 0)", 90) + " FROM t");
    // Signs do not nest: a long run of them is read in a loop.
    const std::string signs = "SELECT " + repeat("- ", 30000) + "1 X";
    // 30000 unary minus signs are sent unchanged on PostgreSQL.
    EXPECT_EQ(TSqlDialect(TDatabaseKind::PostgreSQL).Translate(signs).Sql, signs);
    // Each sign of a run without a value after it finds the run's end at once.
    const std::string dangling = "SELECT 1 X " + repeat("+ ", 200000);
    // 200000 "+" signs with no value after them are left as written.
    EXPECT_EQ(TSqlDialect(TDatabaseKind::SQLite).Translate(dangling).Sql, dangling);
}

// TypeFromDeclaration ignores case ("character varying" is Text, "integer" is Number) and gives
// Unknown for BLOB. ColumnType matches column names in any case. An empty table name means any
// table, giving Unknown when tables disagree. An unknown table falls back to that search across
// all tables, but a known table without the column gives Unknown.
TEST(SqlSchema, TypesColumnsByDeclarationAndAgreement) {
    EXPECT_EQ(TSqlSchema::TypeFromDeclaration("VARCHAR(20)"), TSqlType::Text);
    EXPECT_EQ(TSqlSchema::TypeFromDeclaration("character varying"), TSqlType::Text);
    EXPECT_EQ(TSqlSchema::TypeFromDeclaration("NUMERIC(18,4)"), TSqlType::Number);
    EXPECT_EQ(TSqlSchema::TypeFromDeclaration("integer"), TSqlType::Number);
    EXPECT_EQ(TSqlSchema::TypeFromDeclaration("BLOB"), TSqlType::Unknown);

    const TSqlSchema schema = LedgerSchema();
    EXPECT_EQ(schema.ColumnType("", "le002"), TSqlType::Text);
    EXPECT_EQ(schema.ColumnType("", "MA008"), TSqlType::Unknown); // tables disagree
    EXPECT_EQ(schema.ColumnType("ACTMA", "MA008"), TSqlType::Number);
    EXPECT_EQ(schema.ColumnType("NOSUCH", "LE014"), TSqlType::Number);
    EXPECT_EQ(schema.ColumnType("ACTMA", "LE014"), TSqlType::Unknown);
}

// Sums and differences of decimals on an SQLite connection that has the exact functions.
TEST(SqlDialect, WritesDecimalSumsAndDifferencesWithTheExactFunctions) {
    // Columns here are added from declaration text, so their type and scale come from
    // ColumnFromDeclaration and not from a given TSqlType.
    TSqlSchema schema;
    for (const char* column : {"LE002", "LE003", "LE004"})
        schema.AddColumn("ACTLE", column, std::string_view("VARCHAR(4)"));
    for (const char* column : {"LE013", "LE014", "LE016", "LE017"})
        schema.AddColumn("ACTLE", column, std::string_view("NUMERIC(18,4)"));
    schema.AddColumn("ACTLE", "LE099", std::string_view("INTEGER"));
    schema.AddColumn("ACTLE", "LE098", std::string_view("REAL"));
    struct Case {
        const char* TSql;
        const char* Exact;
    };
    // Worked case: "LE014 - LE017 + 1" nests left to right as DECIMAL_ADD(DECIMAL_SUB(LE014,
    // LE017), 1). SUM of a NUMERIC column becomes DECIMAL_SUM, SUM of INTEGER or REAL becomes
    // EXACT_SUM, and a windowed SUM stays as it is. "LE014 * 2 + LE099" is left unchanged because
    // a product is involved.
    const Case cases[] = {
        {"SELECT SUM(LE014-LE017) AS M FROM ACTLE HAVING SUM(LE014-LE017)<>0",
         "SELECT DECIMAL_SUM(DECIMAL_SUB(LE014,LE017)) AS M FROM ACTLE HAVING "
         "DECIMAL_SUM(DECIMAL_SUB(LE014,LE017))<>0"},
        {"SELECT SUM(LE013), SUM(DISTINCT ACTLE.LE016) FROM ACTLE",
         "SELECT DECIMAL_SUM(LE013), DECIMAL_SUM(DISTINCT ACTLE.LE016) FROM ACTLE"},
        // Left to right, signs and parentheses kept, literals with a point are decimals.
        {"SELECT LE014 - LE017 + 1, -(LE013) - 2, 1875.46-831.83 FROM ACTLE",
         "SELECT DECIMAL_ADD(DECIMAL_SUB(LE014, LE017), 1), DECIMAL_SUB(-(LE013), 2), "
         "DECIMAL_SUB(1875.46,831.83) FROM ACTLE"},
        {"SELECT ISNULL(LE014, 0) + LE099, CAST(LE099 AS NUMERIC(18,2)) - LE099 FROM ACTLE",
         "SELECT DECIMAL_ADD(COALESCE(LE014, 0), LE099), DECIMAL_SUB(CAST(LE099 AS NUMERIC(18,2)), LE099) "
         "FROM ACTLE"},
        // A sum of anything else is exact too, but keeps the kind of its values.
        {"SELECT SUM(X) FROM (SELECT 2 AS X) T", "SELECT EXACT_SUM(X) FROM (SELECT 2 AS X) T"},
        {"SELECT SUM(LE099), SUM(LE098) FROM ACTLE", "SELECT EXACT_SUM(LE099), EXACT_SUM(LE098) FROM ACTLE"},
        {"SELECT SUM(LE014) OVER (ORDER BY LE002) FROM ACTLE",
         "SELECT SUM(LE014) OVER (ORDER BY LE002) FROM ACTLE"},
        // Whole numbers, floating point, products and texts are left as they are.
        {"SELECT LE099 + 1, LE098 - 1.5E0, LE014 * 2 + LE099, LE002+LE003 FROM ACTLE",
         "SELECT LE099 + 1, LE098 - 1.5E0, LE014 * 2 + LE099, LE002||LE003 FROM ACTLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TSql);
        TSqlDialect sqlite(TDatabaseKind::SQLite);
        sqlite.Schema = &schema;
        // The plain text comes from the same dialect before ExactDecimals is set, so the flag
        // alone accounts for the difference.
        const std::string plain = sqlite.Translate(c.TSql).Sql;
        sqlite.ExactDecimals = true;
        EXPECT_EQ(sqlite.Translate(c.TSql).Sql, c.Exact);
        // Without the functions, and on PostgreSQL (exact NUMERIC), nothing changes.
        EXPECT_EQ(plain.find("DECIMAL_"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("EXACT_"), std::string::npos) << plain;
        // On PostgreSQL the flag is set and still no DECIMAL_ function appears.
        TSqlDialect postgres(TDatabaseKind::PostgreSQL);
        postgres.Schema = &schema;
        postgres.ExactDecimals = true;
        EXPECT_EQ(postgres.Translate(c.TSql).Sql.find("DECIMAL_"), std::string::npos);
    }
}

TEST(SqlSchema, ReadsScaleAndWidthFromTheDeclaration) {
    struct Case {
        const char* Declaration;
        TSqlColumn Column;
    };
    // Scale is the second number of NUMERIC or decimal, and 4 for MONEY. Width is the length of
    // CHAR or VARCHAR, and 0 for MAX or TEXT. An empty declaration is Unknown.
    const Case cases[] = {
        {"NUMERIC(18,4)", {TSqlType::Number, 4, 0}}, {"decimal(16, 2)", {TSqlType::Number, 2, 0}},
        {"NUMERIC(18)", {TSqlType::Number, 0, 0}},   {"NUMERIC(18,0)", {TSqlType::Number, 0, 0}},
        {"MONEY", {TSqlType::Number, 4, 0}},         {"INTEGER", {TSqlType::Number, 0, 0}},
        {"REAL", {TSqlType::Number, 0, 0}},          {"VARCHAR(4)", {TSqlType::Text, 0, 4}},
        {"CHAR(2)", {TSqlType::Text, 0, 2}},         {"TEXT", {TSqlType::Text, 0, 0}},
        {"NVARCHAR(MAX)", {TSqlType::Text, 0, 0}},   {"", {TSqlType::Unknown, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Declaration);
        const TSqlColumn column = TSqlSchema::ColumnFromDeclaration(c.Declaration);
        EXPECT_EQ(column.Type, c.Column.Type);
        EXPECT_EQ(column.Scale, c.Column.Scale);
        EXPECT_EQ(column.Width, c.Column.Width);
    }
    // Tables that agree on the kind but not on the size: the kind stands, the size does not.
    TSqlSchema schema;
    // The AMOUNT column of table A has scale 4 and that of table B has scale 2. An unqualified
    // lookup keeps Number but gives scale 0, while naming B gives 2, even with the column name in
    // lower case.
    schema.AddColumn("A", "AMOUNT", std::string_view("NUMERIC(18,4)"));
    schema.AddColumn("B", "AMOUNT", std::string_view("NUMERIC(18,2)"));
    EXPECT_EQ(schema.ColumnType("", "AMOUNT"), TSqlType::Number);
    EXPECT_EQ(schema.Column("", "AMOUNT").Scale, 0);
    EXPECT_EQ(schema.Column("B", "amount").Scale, 2);
}

TEST(SqlDialect, KindFollowsTheDriversName) {
    // The kind is chosen from the driver's DBMS name; a name not listed here, such as Oracle,
    // gives Other.
    EXPECT_EQ(DatabaseKindFromDbmsName("SQLite"), TDatabaseKind::SQLite);
    EXPECT_EQ(DatabaseKindFromDbmsName("PostgreSQL"), TDatabaseKind::PostgreSQL);
    EXPECT_EQ(DatabaseKindFromDbmsName("Microsoft SQL Server"), TDatabaseKind::SqlServer);
    EXPECT_EQ(DatabaseKindFromDbmsName("Oracle"), TDatabaseKind::Other);
}

} // namespace
} // namespace vondrel
