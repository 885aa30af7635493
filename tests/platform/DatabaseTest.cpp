/*
 * Tests TDatabase and TQuery against a fresh SQLite file, and against PostgreSQL when a local
 * cluster can be started. Queries bind named parameters, read fields by name in their native
 * kinds, and report driver diagnostics as EDatabaseError. Before a statement reaches the driver,
 * it is translated from a T-SQL-like dialect (ISNULL, GETDATE, TOP, "+" on texts, "$$" for the
 * company database). The translation depends on the table schema and the current settings, and a
 * bounded cache of prepared statements is keyed on those same rules. The last SQLite test checks
 * that a joined year-and-period range test is rewritten into an index seek without changing which
 * rows match.
 */
#include "platform/Database.h"

#include "fixtures/DemoInstall.h"
#include "fixtures/PostgresCluster.h"

#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vondrel {
namespace {

namespace fs = std::filesystem;

class DatabaseOnSQLite : public testing::Test {
protected:
    void SetUp() override {
        // Every test gets its own main.db in a new temporary folder, seeded with rows A and B.
        db.Open(SqliteConnectString((fs::path(folder.Path()) / "main.db").string()));
        db.ExecuteScript(
            "CREATE TABLE T (CODE VARCHAR(10) PRIMARY KEY, NAME VARCHAR(60), AMOUNT NUMERIC(18,4),"
            " QTY INTEGER, NOTE TEXT);"
            "INSERT INTO T VALUES ('A', '现金', 1234.5, 3, NULL);"
            "INSERT INTO T VALUES ('B', 'Bank', -0.25, 4, 'x')");
    }
    // Declared before db, so db is destroyed first and its file is closed before the folder goes.
    TTempFolder folder;
    TDatabase db;
};

TEST_F(DatabaseOnSQLite, ReadsTheKindFromTheDriver) {
    EXPECT_EQ(db.Kind(), TDatabaseKind::SQLite);
    EXPECT_EQ(db.DbmsName(), "SQLite");
}

TEST_F(DatabaseOnSQLite, ReadsFieldsByNameInTheirKinds) {
    TQuery query(db);
    // Column and parameter names differ in case from the table's names; both lookups ignore case.
    query.SetSQL("SELECT code, Name, AMOUNT, QTY, NOTE FROM T WHERE CODE = :CODE");
    query.SetParam("code", "A");
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName("CODE").AsString(), "A");
    EXPECT_EQ(query.FieldByName("name").Value(), Variant("现金"));
    // A NUMERIC(18,4) column is read as a Double, not as text.
    EXPECT_EQ(query.FieldByName("Amount").Value().Type(), VarType::Double);
    EXPECT_DOUBLE_EQ(query.FieldByName("AMOUNT").AsFloat(), 1234.5);
    EXPECT_EQ(query.FieldByName("QTY").Value(), Variant(3));
    EXPECT_TRUE(query.FieldByName("NOTE").IsNull());
    // FindField reports an unknown column with nullptr, while FieldByName throws for it.
    EXPECT_EQ(query.FindField("MISSING"), nullptr);
    EXPECT_THROW(query.FieldByName("MISSING"), EDatabaseError);
    query.Next();
    EXPECT_TRUE(query.Eof());
}

TEST_F(DatabaseOnSQLite, BindsTextIntegerFloatAndNull) {
    TQuery query(db);
    query.SetSQL("INSERT INTO T (CODE, NAME, AMOUNT, QTY, NOTE) VALUES (:CODE, :NAME, :AMOUNT, :QTY, :NOTE)");
    const std::string longText(20000, 'z');
    query.SetParam("CODE", "C");
    // Quotes, a semicolon and a comment marker are bound as one value and read back unchanged.
    query.SetParam("NAME", "O'Brien; DROP TABLE T --");
    query.SetParam("AMOUNT", Variant(0.1));
    // 5000000000 lies beyond the 32-bit range, so QTY must be bound and read as a 64-bit integer.
    query.SetParam("QTY", static_cast<std::int64_t>(5000000000LL));
    query.SetParam("NOTE", longText);
    EXPECT_EQ(query.ExecSQL(), 1);

    // SetSQL replaces the statement on the same query, so CODE is bound again for it.
    query.SetSQL("SELECT NAME, AMOUNT, QTY, NOTE FROM T WHERE CODE = :CODE AND QTY > :LIMIT");
    query.SetParam("CODE", "C");
    query.SetParam("LIMIT", 4);
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName("NAME").AsString(), "O'Brien; DROP TABLE T --");
    EXPECT_DOUBLE_EQ(query.FieldByName("AMOUNT").AsFloat(), 0.1);
    EXPECT_EQ(query.FieldByName("QTY").AsInteger(), 5000000000LL);
    EXPECT_EQ(query.FieldByName("NOTE").AsString(), longText);

    query.SetSQL("UPDATE T SET NOTE = :NOTE WHERE CODE = 'C'");
    query.SetParam("NOTE", Variant::Null());
    EXPECT_EQ(query.ExecSQL(), 1);
    // Row A's NOTE was already NULL and row C's has just been cleared, so the count is 2.
    query.SetSQL("SELECT COUNT(*) N FROM T WHERE NOTE IS NULL");
    query.Open();
    EXPECT_EQ(query.FieldByName("N").AsInteger(), 2);
}

TEST_F(DatabaseOnSQLite, UsesOneValueForEveryUseOfAParameter) {
    TQuery query(db);
    // All three uses of :X take "Bank". Row A fails every test, and row B matches through NAME =
    // 'Bank' AND 'Bank' <> ''.
    query.SetSQL("SELECT CODE FROM T WHERE CODE = :X OR (NAME = :X AND :X <> '')");
    query.SetParam("X", "Bank");
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.Field(0).AsString(), "B");
}

TEST_F(DatabaseOnSQLite, ReportsTheDriversDiagnostics) {
    try {
        db.Execute("SELECT * FROM NO_SUCH_TABLE");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // The message must carry both the driver's own text and the statement's table name.
        EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_TABLE"), std::string::npos) << e.what();
    }
    TQuery query(db);
    query.SetSQL("SELECT * FROM T WHERE CODE = :MISSING");
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // A parameter left unbound is named in the error instead of being sent as NULL.
        EXPECT_NE(std::string(e.what()).find(":MISSING"), std::string::npos) << e.what();
    }
    query.SetSQL("SELECT * FROM T WHERE CODE = :P");
    // An array value cannot be bound to a parameter.
    query.SetParam("P", VarArrayOf({1}));
    EXPECT_THROW(query.Open(), EDatabaseError);
}

TEST(Database, ConnectionFailureCarriesTheDiagnosticsWithoutThePassword) {
    TDatabase db;
    try {
        // The driver path does not exist, so connecting fails before any login.
        db.Open("Driver=/no/such/driver.so;Database=x;PWD=secret");
        FAIL() << "connected";
    } catch (const EDatabaseError& e) {
        const std::string text = e.what();
        // The text must carry the driver manager's bracketed diagnostic state but none of the
        // connect string's password.
        EXPECT_NE(text.find("Cannot connect"), std::string::npos) << text;
        EXPECT_NE(text.find("[01000]"), std::string::npos) << text;
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    }
    // After a failed Open the object stays disconnected, and statements are refused.
    EXPECT_FALSE(db.Connected());
    EXPECT_THROW(db.Execute("SELECT 1"), EDatabaseError);
}

TEST_F(DatabaseOnSQLite, RollsBackAndCommits) {
    db.StartTransaction();
    db.Execute("DELETE FROM T");
    // The rollback restores both rows, and only the second transaction's deletion of B is
    // committed.
    db.Rollback();
    db.StartTransaction();
    db.Execute("DELETE FROM T WHERE CODE = 'B'");
    db.Commit();
    TQuery query(db);
    query.SetSQL("SELECT CODE FROM T");
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.Field(0).AsString(), "A");
    query.Next();
    EXPECT_TRUE(query.Eof());
}

TEST_F(DatabaseOnSQLite, ReachesDatabasesBesideItByName) {
    {
        // Scoped so this second connection closes before the test reads Books.db through db.
        TDatabase other;
        other.Open(SqliteConnectString((fs::path(folder.Path()) / "Books.db").string()));
        other.Execute("CREATE TABLE LEDGER (CODE VARCHAR(4), Y VARCHAR(4), P VARCHAR(2))");
        other.Execute(
            "INSERT INTO LEDGER VALUES ('A', '2026', '03'), ('B', '2026', '11'), ('C', '2027', '01')");
    }
    // "$$LEDGER" then names LEDGER in Books.db beside main.db, while "main..T" still names T in
    // main.db.
    db.CompanyDatabase = "BOOKS";
    TQuery query(db);
    // The column types of the attached file decide that "+" joins texts here.
    query.SetSQL("SELECT L.CODE, T.NAME FROM $$LEDGER L LEFT JOIN main..T T ON T.CODE = L.CODE"
                 " WHERE L.Y+L.P BETWEEN 202600 AND 202612 ORDER BY L.CODE");
    // A joins to "202603" and B to "202611", both in range. C joins to "202701" and is left out.
    query.Open();
    std::vector<std::string> codes;
    for (; !query.Eof(); query.Next())
        codes.push_back(query.Field(0).AsString() + "/" + query.Field(1).AsString());
    EXPECT_EQ(codes, (std::vector<std::string>{"A/现金", "B/Bank"}));
}

TEST_F(DatabaseOnSQLite, ReadsDatesFromTimeTexts) {
    TQuery query(db);
    // GETDATE is translated for SQLite, and a date-time text in a column is read as a TDateTime
    // down to milliseconds.
    query.SetSQL(" SELECT GETDATE() DATEX, '2026-12-31 23:59:58.5' D2, 'x' BAD ");
    query.Open();
    const TDateTime now = Now();
    EXPECT_NEAR(query.FieldByName("DATEX").AsDateTime(), now, 2.0 / 86400);
    const TDateTime d2 = query.FieldByName("D2").AsDateTime();
    EXPECT_EQ(FormatDateTime("yyyymmddhhnnsszzz", d2), "20261231235958500");
    // A text that is no date-time raises EDatabaseError rather than giving zero.
    EXPECT_THROW(query.FieldByName("BAD").AsDateTime(), EDatabaseError);
}

TEST_F(DatabaseOnSQLite, SendsStatementsUnchangedWhenAsked) {
    db.TranslateSql = false;
    // Sent as written, ISNULL is unknown to SQLite; translated, the same statement runs.
    EXPECT_THROW(db.Execute("SELECT ISNULL(NOTE, '') FROM T"), EDatabaseError);
    db.TranslateSql = true;
    EXPECT_NO_THROW(db.Execute("SELECT ISNULL(NOTE, '') FROM T"));
}

TEST_F(DatabaseOnSQLite, RewritesAStatementAgainWhenWhatTheRewritingReadsChanges) {
    // "+" joins the texts of text columns and adds numbers: the same statement, read again
    // after the table has changed, follows the new column types.
    db.Execute("CREATE TABLE U (X VARCHAR(4), Y VARCHAR(4))");
    db.Execute("INSERT INTO U VALUES ('1', '2')");
    const char* const sum = "SELECT X+Y AS S FROM U";
    // Each call prepares and opens a fresh query of the same statement text.
    const auto first = [&] {
        TQuery query(db);
        query.SetSQL(sum);
        query.Open();
        return query.Field(0).AsString();
    };
    EXPECT_EQ(first(), "12");
    EXPECT_EQ(first(), "12");
    db.Execute("DROP TABLE U");
    db.Execute("CREATE TABLE U (X INTEGER, Y INTEGER)");
    db.Execute("INSERT INTO U VALUES (1, 2)");
    // After the table is recreated with INTEGER columns, the same text is translated again and "+"
    // adds: 1 + 2 gives 3.
    EXPECT_EQ(first(), "3");

    // "$$" stands for the company database of the moment.
    const std::string own = db.Translate("SELECT CODE FROM $$T").Sql;
    db.CompanyDatabase = "BOOKS";
    const TSqlTranslation books = db.Translate("SELECT CODE FROM $$T");
    EXPECT_NE(books.Sql, own);
    // Databases lists the company databases the translated statement refers to.
    EXPECT_EQ(books.Databases, std::vector<std::string>{"BOOKS"});
    db.CompanyDatabase.clear();
    // Clearing CompanyDatabase brings back the translation made without one.
    EXPECT_EQ(db.Translate("SELECT CODE FROM $$T").Sql, own);
}

TEST_F(DatabaseOnSQLite, KeepsStatementsPreparedUnderTheRulesTheyWerePreparedUnder) {
    // Every call sends the same text with a new CODE; "*" matches every row in CODE order.
    auto names = [&](const std::string& code) {
        TQuery query(db);
        query.SetSQL("SELECT NAME FROM T WHERE CODE = :CODE OR :CODE = '*' ORDER BY CODE");
        query.SetParam("CODE", code);
        std::vector<std::string> result;
        for (query.Open(); !query.Eof(); query.Next())
            result.push_back(query.Field(0).AsString());
        return result;
    };
    const std::size_t before = db.KeptStatementCount(); // the fixture's inserts
    EXPECT_EQ(names("A"), std::vector<std::string>{"现金"});
    // The first run adds one kept statement, and later runs of the same text reuse it.
    EXPECT_EQ(db.KeptStatementCount(), before + 1);
    // The same statement again, with other values bound: nothing of the last run remains.
    EXPECT_EQ(names("B"), std::vector<std::string>{"Bank"});
    EXPECT_EQ(names("*"), (std::vector<std::string>{"现金", "Bank"}));
    EXPECT_EQ(db.KeptStatementCount(), before + 1);
    {
        // Left before its last row, the statement is still kept closed and runs again.
        TQuery query(db);
        query.SetSQL("SELECT NAME FROM T WHERE CODE = :CODE OR :CODE = '*' ORDER BY CODE");
        query.SetParam("CODE", "*");
        query.Open();
        // A second query of the same statement while the first is open prepares its own.
        EXPECT_EQ(names("B"), std::vector<std::string>{"Bank"});
    }
    // Once the query left open is destroyed, the kept statement serves a run again.
    EXPECT_EQ(names("A"), std::vector<std::string>{"现金"});

    // Under other rules it is prepared again and kept beside the first.
    db.StatementRules = "other";
    EXPECT_EQ(names("A"), std::vector<std::string>{"现金"});
    // Two statements were added since the count stood at before + 1: the one prepared while the
    // first was open, and the one prepared under the other rules.
    EXPECT_EQ(db.KeptStatementCount(), before + 3);
    db.StatementRules.clear();

    // A statement that fails is not kept; the table changed under a kept one is read anew.
    const std::size_t kept = db.KeptStatementCount();
    // Inserting a second row with code A breaks the primary key, so the statement fails.
    EXPECT_THROW(db.Execute("INSERT INTO T (CODE) VALUES ('A')"), EDatabaseError);
    EXPECT_EQ(db.KeptStatementCount(), kept);
    db.Execute("ALTER TABLE T RENAME COLUMN NAME TO TITLE");
    // After the column is renamed, the kept statement is read anew and fails. Once the name is
    // restored, it works again.
    EXPECT_THROW(names("A"), EDatabaseError);
    db.Execute("ALTER TABLE T RENAME COLUMN TITLE TO NAME");
    EXPECT_EQ(names("A"), std::vector<std::string>{"现金"});

    // Bounded: a server's clients may send any number of statements.
    for (int i = 0; i < 100; ++i)
        db.Execute("SELECT " + std::to_string(i) + " FROM T");
    EXPECT_LE(db.KeptStatementCount(), 32u);
    db.Close();
    // Closing the connection drops every kept statement.
    EXPECT_EQ(db.KeptStatementCount(), 0u);
}

// A year VARCHAR(4) and a period VARCHAR(2) joined and compared with numbers: the rewritten
// test lets SQLite seek on the year and answers exactly the rows that the joined value alone
// does, for every pair of texts within the widths made of digits and the characters that
// SQLite and T-SQL read in a number.
TEST_F(DatabaseOnSQLite, TestsAJoinedPeriodRangeOnTheYearIndexWithTheSameRows) {
    db.ExecuteScript("CREATE TABLE P (LE002 VARCHAR(4) NOT NULL, LE003 VARCHAR(2) NOT NULL, N INTEGER);"
                     "CREATE INDEX P_PERIOD ON P (LE002, LE003);"
                     "CREATE TABLE C (X TEXT);");
    // These setup statements are sent as written, without translation.
    db.TranslateSql = false;
    for (const char* c : {"0", "1", "2", "6", "e", ".", " ", "+"})
        db.Execute(std::string("INSERT INTO C VALUES ('") + c + "')");
    // Every text of up to four of those characters for the year, up to two for the period.
    db.ExecuteScript(
        "CREATE TABLE Y AS SELECT '' AS X UNION SELECT X FROM C UNION SELECT A.X||B.X FROM C A, C B"
        " UNION SELECT A.X||B.X||D.X FROM C A, C B, C D"
        " UNION SELECT A.X||B.X||D.X||E.X FROM C A, C B, C D, C E;"
        "CREATE TABLE Q AS SELECT '' AS X UNION SELECT X FROM C UNION SELECT A.X||B.X FROM C A, C B;"
        "INSERT INTO P SELECT Y.X, Q.X, 0 FROM Y, Q;"
        "INSERT INTO P VALUES ('2026', '12', 1), ('2025', '12', 2), ('2026', '00', 3), ('2026', '13', 4);"
        "ANALYZE");
    db.TranslateSql = true;
    // Makes the translation read the tables created above, while translation was off.
    db.RefreshSchema();
    // Collects the columns first to last of each row as bracketed texts, then turns translation
    // back on.
    auto rows = [&](const std::string& sql, bool translate, int first = 0, int last = 1) {
        db.TranslateSql = translate;
        TQuery query(db);
        query.SetSQL(sql);
        std::vector<std::string> result;
        for (query.Open(); !query.Eof(); query.Next()) {
            std::string row;
            for (int k = first; k <= last; ++k)
                row += "[" + query.Field(k).AsString() + "]";
            result.push_back(row);
        }
        db.TranslateSql = true;
        return result;
    };
    struct Case {
        const char* Test;
        // The reference test, run untranslated: it joins the two texts and compares them as a
        // number.
        const char* Exact;
        // Whether the translation is expected to add a range on LE002 that the index can seek.
        bool Seeks;
    };
    const Case cases[] = {
        {"LE002+LE003 BETWEEN 202600 AND 202612", "CAST(LE002||LE003 AS NUMERIC) BETWEEN 202600 AND 202612",
         true},
        {"LE002+LE003 BETWEEN 202512 AND 202601", "CAST(LE002||LE003 AS NUMERIC) BETWEEN 202512 AND 202601",
         true},
        // Holds 202000, which "202e3" also is.
        {"LE002+LE003 BETWEEN 202000 AND 202612", "CAST(LE002||LE003 AS NUMERIC) BETWEEN 202000 AND 202612",
         false},
        // A bound of another width.
        {"LE002+LE003 BETWEEN 20260 AND 202612", "CAST(LE002||LE003 AS NUMERIC) BETWEEN 20260 AND 202612",
         false},
        {"LE002+LE003 NOT BETWEEN 202600 AND 202612",
         "CAST(LE002||LE003 AS NUMERIC) NOT BETWEEN 202600 AND 202612", false},
        // Negated, the whole test is negated.
        {"NOT LE002+LE003 BETWEEN 202600 AND 202612 AND N = 0",
         "NOT CAST(LE002||LE003 AS NUMERIC) BETWEEN 202600 AND 202612 AND N = 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Test);
        const std::string statement =
            std::string("SELECT LE002, LE003 FROM P WHERE ") + c.Test + " ORDER BY 1, 2";
        const std::string sent = db.Translate(statement).Sql;
        // The translated test and the reference must return the same rows in the same order.
        EXPECT_EQ(rows(statement, true),
                  rows(std::string("SELECT LE002, LE003 FROM P WHERE ") + c.Exact + " ORDER BY 1, 2", false));
        if (!c.Seeks)
            continue;
        EXPECT_NE(sent.find("(LE002 BETWEEN '"), std::string::npos) << sent;
        std::string plan;
        // Column 3 of EXPLAIN QUERY PLAN holds each step's detail text.
        for (const std::string& step : rows("EXPLAIN QUERY PLAN " + sent, false, 3, 3))
            plan += step;
        EXPECT_NE(plan.find("INDEX P_PERIOD (LE002>? AND LE002<?)"), std::string::npos) << plan;
    }
    // Under NOT, the added year range and the original test are negated together, so no row
    // changes sides.
    EXPECT_NE(db.Translate("SELECT N FROM P WHERE NOT LE002+LE003 BETWEEN 202600 AND 202612")
                  .Sql.find("NOT (LE002 BETWEEN '2026' AND '2026' AND CAST(LE002||LE003 AS NUMERIC) BETWEEN "
                            "202600 AND 202612)"),
              std::string::npos);
}

TEST(DatabaseOnPostgreSQL, FoldsNamesAndKeepsTypes) {
    std::string reason;
    // Gives no cluster, and a reason for skipping, when PostgreSQL cannot be started here.
    const auto cluster = TPostgresCluster::Start(reason);
    if (!cluster)
        GTEST_SKIP() << reason;
    TDatabase db;
    db.Open(cluster->ConnectString());
    EXPECT_EQ(db.Kind(), TDatabaseKind::PostgreSQL);
    // PostgreSQL folds unquoted names to lower case, so BOOKS and T become books and t.
    db.ExecuteScript(
        "CREATE SCHEMA BOOKS;"
        "CREATE TABLE BOOKS.T (CODE VARCHAR(10), NAME VARCHAR(60), AMOUNT NUMERIC(18,4), Y VARCHAR(4),"
        " P VARCHAR(2));"
        "INSERT INTO BOOKS.T VALUES ('A', '现金', 1234.5, '2026', '03'), ('B', 'Bank', 2, '2027', '01')");
    db.CompanyDatabase = "BOOKS";
    TQuery query(db);
    // TOP, "+" on texts, ISNULL, GETDATE, "$$" and the period range must all be translated for
    // PostgreSQL.
    query.SetSQL("SELECT TOP 1 CODE, NAME + '!' NAME, AMOUNT, GETDATE() DATEX FROM $$T"
                 " WHERE Y+P BETWEEN 202600 AND 202612 AND ISNULL(CODE, '') = :CODE");
    query.SetParam("CODE", "A");
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName("code").AsString(), "A");
    EXPECT_EQ(query.FieldByName("NAME").AsString(), "现金!");
    EXPECT_EQ(query.FieldByName("Amount").Value(), Variant(1234.5));
    EXPECT_NEAR(query.FieldByName("DATEX").AsDateTime(), Now(), 60.0 / 86400);
    query.Next();
    EXPECT_TRUE(query.Eof());
    try {
        db.Execute("SELECT * FROM NO_SUCH_TABLE");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // The server reports the table name in its folded, lower-case form.
        EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace vondrel
