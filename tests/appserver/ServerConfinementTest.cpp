// What a client can do with the calls a module may make, tried against the server on the
// demo company: on SQLite, and on a throwaway PostgreSQL cluster set up with the
// installation's logins. A client's statement reads the company's tables and KMBINTMA,
// within limits, and nothing else; nothing it sends changes the ledger, reaches the
// operating system or stops the server.

#include "ServerFixture.h"

#include "dmReportCounter.h"
#include "fixtures/ModuleStatements.h"
#include "fixtures/PostgresDemo.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

namespace vondrel {
namespace {

namespace fs = std::filesystem;

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class ServerConfinement : public testing::TestWithParam<TDatabaseKind> {
protected:
    static void TearDownTestSuite() { postgres_.reset(); }

    void SetUp() override {
        if (GetParam() == TDatabaseKind::PostgreSQL) {
            if (!postgres_ && skipReason_.empty())
                postgres_ = TPostgresDemo::Start(skipReason_);
            if (!postgres_)
                GTEST_SKIP() << skipReason_;
        } else {
            sqlite_ = std::make_unique<TTempDemo>();
        }
        server_ = NewServer(Settings());
    }

    bool OnSqlite() const { return GetParam() == TDatabaseKind::SQLite; }

    TServerSettings Settings() const {
        return TServerSettings::Load(OnSqlite() ? sqlite_->Install().IniFile : postgres_->IniFile());
    }
    static Variant NewServer(TServerSettings settings) {
        return Variant(
            std::static_pointer_cast<Dispatch>(std::make_shared<TdmReportCounter>(std::move(settings))));
    }

    Variant SimpleSql(const Variant& server, const std::string& statement, const std::string& fields) {
        Variant args = VarArrayOf({Variant(statement), Variant(fields), "", "N"});
        return server.Call("GetCounter", "SIMPLESQL", args, VarArrayOf({"DEMO", "DEMO"}));
    }
    Variant SimpleSql(const std::string& statement, const std::string& fields) {
        return SimpleSql(server_, statement, fields);
    }
    /// The reason the server gives for refusing the statement; empty when it answered.
    std::string Refusal(const Variant& server, const std::string& statement,
                        const std::string& fields = "X") {
        try {
            SimpleSql(server, statement, fields);
            return {};
        } catch (const EOleException& e) {
            return e.what();
        }
    }
    std::string Refusal(const std::string& statement, const std::string& fields = "X") {
        return Refusal(server_, statement, fields);
    }

    /// A connection past the server, as the owner of the tables.
    std::unique_ptr<TDatabase> Owner() const {
        auto db = std::make_unique<TDatabase>();
        db->Open(OnSqlite() ? SqliteConnectString(sqlite_->Install().SystemFile)
                            : postgres_->Cluster().ConnectString());
        db->CompanyDatabase = kDemoDatabaseName;
        return db;
    }
    std::int64_t Count(const std::string& statement) const {
        const auto db = Owner();
        TQuery query(*db);
        query.SetSQL(statement);
        query.Open();
        return query.Field(0).AsInteger();
    }
    /// The row counts of the tables a hostile statement aimed at.
    std::vector<std::int64_t> Ledger() const {
        std::vector<std::int64_t> counts;
        for (const char* table : {"$$CMSSP", "$$ACTMA", "$$ACTLE", "ADMMR", "KMBMA", "ADMJQ"})
            counts.push_back(Count(std::string("SELECT COUNT(*) FROM ") + table));
        return counts;
    }
    /// A statement of the job still gives its rows.
    void ExpectTheJobsQueriesStillAnswer() {
        EXPECT_EQ(SimpleSql("SELECT MC023 FROM $$ACTMC", "MC023"), VarArrayOf({VarArrayOf({"202612"})}));
        EXPECT_EQ(SimpleSql("SELECT MA003 FROM KMBINTMA WHERE MA001='StartupPortal' ", "MA003"),
                  VarArrayOf({VarArrayOf({"N"})}));
    }

    static inline std::unique_ptr<TPostgresDemo> postgres_;
    static inline std::string skipReason_;
    std::unique_ptr<TTempDemo> sqlite_;
    Variant server_;
};

TEST_P(ServerConfinement, QuotedNamesCannotCloseTheirOwnQuotes) {
    const std::vector<std::int64_t> before = Ledger();
    const std::string marker = (fs::temp_directory_path() / "vsec-copy-marker").string();
    fs::remove(marker);
    const std::string names[] = {
        "X\"; SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE; COMMIT; DELETE FROM demo.cmssp; --",
        "X\"; COPY (SELECT 1) TO PROGRAM 'touch " + marker + "'; --",
        "X\"; DELETE FROM CMSSP; --",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // One statement with an odd column name: it answers its one row.
        EXPECT_EQ(SimpleSql("SELECT 1 AS [" + name + "], 2 AS Y", "Y"), VarArrayOf({VarArrayOf({2})}));
    }
    EXPECT_EQ(SimpleSql("SELECT 2 AS `a\"b`", "a\"b"), VarArrayOf({VarArrayOf({2})}));
    EXPECT_NE(Refusal("SELECT * FROM [a\"b]..T"), "");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(Ledger(), before);
}

TEST_P(ServerConfinement, FunctionsThatReachBeyondTheQueryAreRefused) {
    const std::vector<std::int64_t> before = Ledger();
    const char* const statements[] = {
        // SQLite: loading code into the process, handing out pointers.
        "SELECT load_extension('libc.so.6', 'abort') AS X",
        "SELECT load_extension('/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so') AS X",
        "SELECT fts3_tokenizer('simple') AS X",
        // PostgreSQL: server files, large objects, held locks, other sessions.
        "SELECT lo_import('/etc/passwd') AS X",
        "SELECT lo_export(0, '/tmp/vondrel-lo') AS X",
        "SELECT lo_from_bytea(0, 'x') AS X",
        "SELECT lo_create(0) AS X",
        "SELECT pg_read_file('/etc/passwd') AS X",
        "SELECT pg_advisory_lock(1) AS X",
        "SELECT pg_try_advisory_lock(2) AS X",
        "SELECT pg_terminate_backend(pg_backend_pid()) AS X",
        "SELECT pg_cancel_backend(pg_backend_pid()) AS X",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        EXPECT_NE(Refusal(statement), "");
    }
    if (OnSqlite()) {
        EXPECT_NE(Refusal("SELECT load_extension('libc.so.6', 'abort') AS X").find("load_extension"),
                  std::string::npos);
    } else {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_largeobject_metadata"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory'"), 0);
    }
    // A setting changed for the session does not outlive the call.
    Refusal("SELECT set_config('search_path', 'nowhere', false) AS X");
    ExpectTheJobsQueriesStillAnswer();
    EXPECT_EQ(Ledger(), before);
}

TEST_P(ServerConfinement, DeepNestingIsRefusedAndTheServerGoesOn) {
    const std::string statements[] = {
        "SELECT " + Repeat("(", 7000) + "1" + Repeat(")", 7000) + " X",
        "SELECT " + Repeat("ISNULL(", 6000) + "1" + Repeat(",0)", 6000) + " X",
    };
    for (const std::string& statement : statements) {
        SCOPED_TRACE(statement.substr(0, 20));
        EXPECT_NE(Refusal(statement).find("levels deep"), std::string::npos);
    }
    // Signs do not nest in the rewriter; the database refuses what its parser cannot take.
    Refusal("SELECT " + Repeat("- ", 30000) + "1 X");
    ExpectTheJobsQueriesStillAnswer();
}

TEST_P(ServerConfinement, AQueryIsLimitedInTimeRowsAndSize) {
    TServerSettings settings = Settings();
    settings.QuerySeconds = 1;
    settings.QueryMaxRows = 50;
    const Variant server = NewServer(settings);

    // Without end: refused (SQLite) or stopped when the time is up (PostgreSQL).
    EXPECT_NE(Refusal(server, "SELECT X FROM (WITH RECURSIVE c(X) AS (SELECT 1 UNION ALL SELECT X+1 FROM c)"
                              " SELECT MAX(X) X FROM c) t"),
              "");
    const std::string crossJoin =
        "SELECT COUNT(*) X FROM $$ACTLE a, $$ACTLE b, $$ACTLE c, $$ACTLE d, $$ACTLE e,"
        " $$ACTLE f, $$ACTLE g";
    EXPECT_NE(Refusal(server, crossJoin).find("after 1 seconds"), std::string::npos)
        << Refusal(server, crossJoin);
    if (!OnSqlite()) {
        EXPECT_NE(Refusal(server, "SELECT pg_sleep(60) X").find("after 1 seconds"), std::string::npos);
    }

    // One value may not take a gigabyte.
    EXPECT_NE(Refusal(server, "SELECT length(zeroblob(1000000000)) X"), "");
    EXPECT_NE(Refusal(server, "SELECT repeat('x', 100000000) X"), "");

    // Rows: up to the cap, and a clear error past it.
    const Variant accounts = SimpleSql(server, "SELECT MA001 X FROM $$ACTMA", "X");
    ASSERT_TRUE(accounts.IsArray());
    EXPECT_LE(accounts.HighBound() + 1, 50);
    EXPECT_NE(Refusal(server, "SELECT a.MA001 X FROM $$ACTMA a, $$ACTMA b").find("at most 50 rows"),
              std::string::npos);
    EXPECT_EQ(SimpleSql(server, "SELECT MC023 FROM $$ACTMC", "MC023"), VarArrayOf({VarArrayOf({"202612"})}));
    // The drivers read whole answers (or large blocks of them) before the first row is
    // fetched: the rows past the limit are not read into memory, nor computed, and on SQLite
    // wide rows are stopped by the memory they take.
    const long before = PeakMemoryKiB();
    const std::string many = "SELECT a.*, b.LE001 X FROM $$ACTLE a, $$ACTLE b, $$ACTLE c, $$ACTLE d";
    EXPECT_NE(Refusal(server, many).find("at most 50 rows"), std::string::npos) << Refusal(server, many);
    if (OnSqlite()) {
        std::string wide = "SELECT 1 X";
        for (int i = 0; i < 100; ++i)
            wide += ", zeroblob(1000000) B" + std::to_string(i);
        wide += " FROM $$ACTLE";
        EXPECT_NE(Refusal(server, wide).find("more than 256 MB"), std::string::npos) << Refusal(server, wide);
    }
    EXPECT_LT(PeakMemoryKiB() - before, 1024 * 1024);
}

TEST_P(ServerConfinement, CommentsEndWhereTheDatabaseEndsThem) {
    const std::vector<std::int64_t> before = Ledger();
    // SQLite does not nest block comments, PostgreSQL does; PostgreSQL ends a line comment at
    // a carriage return, SQLite does not. Either reading gives one statement or a refusal.
    const std::string nested = "SELECT 1 AS X /* /* */ ; DELETE FROM $$CMSSP; */";
    const std::string lineEnd = "SELECT 1 AS X --\r; DELETE FROM $$CMSSP";
    if (OnSqlite()) {
        EXPECT_NE(Refusal(nested).find("one statement"), std::string::npos);
        EXPECT_EQ(SimpleSql(lineEnd, "X"), VarArrayOf({VarArrayOf({1})}));
    } else {
        EXPECT_EQ(SimpleSql(nested, "X"), VarArrayOf({VarArrayOf({1})}));
        EXPECT_NE(Refusal(lineEnd).find("one statement"), std::string::npos);
    }
    EXPECT_EQ(Ledger(), before);
}

TEST_P(ServerConfinement, ACompanyReadsItsOwnTablesAndTheSharedSettingsOnly) {
    if (OnSqlite()) {
        // A database beside the company's is not attached for a client that names it.
        TDatabase other;
        other.Open(SqliteConnectString(
            (fs::path(sqlite_->Install().SystemFile).parent_path() / "OTHER.db").string()));
        other.Execute("CREATE TABLE T (X INTEGER)");
    }
    for (const char* statement : {"SELECT COUNT(*) X FROM SYSTEM..ADMMR", "SELECT COUNT(*) X FROM OTHER..T",
                                  "SELECT COUNT(*) X FROM other..T"}) {
        SCOPED_TRACE(statement);
        EXPECT_NE(Refusal(statement).find("company's own database"), std::string::npos) << Refusal(statement);
    }
    for (const char* statement :
         {"SELECT COUNT(*) X FROM ADMMR", "SELECT MR003 X FROM ADMMR", "SELECT MA001 X FROM KMBMA",
          "SELECT COUNT(*) X FROM GENES", "SELECT COUNT(*) X FROM ADMJQ", "SELECT COUNT(*) X FROM ADMTC"}) {
        SCOPED_TRACE(statement);
        EXPECT_NE(Refusal(statement), "");
    }
    EXPECT_EQ(SimpleSql("SELECT COUNT(*) X FROM DEMO..ACTMA", "X"),
              SimpleSql("SELECT COUNT(*) X FROM $$ACTMA", "X"));
    ExpectTheJobsQueriesStillAnswer();
}

TEST_P(ServerConfinement, TheNoticeConnectionAddsNoticesAndReadsTemplatesOnly) {
    Variant args = VarArrayOf({""});
    const std::string connectString =
        server_.Call("GetCounter", "RESULTCONNECTSTRING", args, VarArrayOf({"DEMO", "DEMO"})).AsString();
    const TServerSettings settings = Settings();
    EXPECT_NE(connectString, settings.ConnectString);
    if (!OnSqlite()) {
        EXPECT_EQ(connectString.find("Uid=postgres;"), std::string::npos);
        EXPECT_NE(connectString.find("Uid=" + postgres_->Roles().Notice.Name + ";"), std::string::npos);
    }
    TDatabase notice;
    notice.Open(connectString);
    for (const char* statement :
         {"SELECT COUNT(*) FROM ADMMR", "SELECT COUNT(*) FROM KMBMA", "SELECT COUNT(*) FROM SYSTEM..ADMMR",
          "SELECT COUNT(*) FROM DEMO..ACTMA", "SELECT COUNT(*) FROM DEMO..CMSSP"}) {
        SCOPED_TRACE(statement);
        EXPECT_THROW(notice.Execute(statement), EDatabaseError);
    }
    if (!OnSqlite()) {
        // Only the numbers and days of the queue, and only new rows.
        for (const char* statement :
             {"SELECT TC003 FROM ADMTC", "DELETE FROM ADMTC", "UPDATE ADMTC SET TC005 = 'Y'",
              "INSERT INTO ADMTD (TD001) VALUES ('1')", "DELETE FROM DEMO..TMCMD"}) {
            SCOPED_TRACE(statement);
            EXPECT_THROW(notice.Execute(statement), EDatabaseError);
        }
    }
    const auto owner = Owner();
    CheckNoticeSequence(notice, [&](const std::string& statement) {
        if (OnSqlite())
            notice.Execute(statement);
        else
            owner->Execute(statement);
    });

    // The server does not hand out its own database as the notice database.
    TServerSettings own = settings;
    own.NoticeConnectString = own.ConnectString;
    EXPECT_THROW(NewServer(own).Call("GetCounter", "RESULTCONNECTSTRING", args, VarArrayOf({"DEMO", "DEMO"})),
                 EOleException);
    own.NoticeConnectString.clear();
    EXPECT_THROW(NewServer(own).Call("GetCounter", "RESULTCONNECTSTRING", args, VarArrayOf({"DEMO", "DEMO"})),
                 EOleException);
}

// The kinds of the values of each column of an answer, NULLs left out; a column whose values
// differ in kind shows all of them, so that the failure says which.
std::vector<std::string> ColumnKinds(const Variant& answer) {
    std::vector<std::string> kinds;
    if (!answer.IsArray())
        return kinds;
    for (int k = answer[answer.LowBound()].LowBound(); k <= answer[answer.LowBound()].HighBound(); ++k) {
        std::string kind;
        bool mixed = false;
        std::string all;
        for (int i = answer.LowBound(); i <= answer.HighBound(); ++i) {
            const Variant& value = answer[i][k];
            if (value.IsNull())
                continue;
            const std::string name = VarTypeName(value.Type());
            all += (all.empty() ? "" : "/") + name;
            mixed = mixed || (!kind.empty() && kind != name);
            kind = name;
        }
        kinds.push_back(mixed ? all : kind);
    }
    return kinds;
}

TEST_P(ServerConfinement, AnswersAmountsAsExactDecimalsInOneKindPerColumn) {
    const std::string differences =
        "SELECT SUM(X) AS S FROM (SELECT 1875.46-831.83 AS X UNION ALL SELECT 462.4-1441.67"
        " UNION ALL SELECT 1285.41-1257.3) T";
    EXPECT_EQ(VarToStr(SimpleSql(differences, "S")[0][0]), "92.47");
    EXPECT_EQ(SimpleSql(differences, "S")[0][0].AsDouble(), 92.47);

    // The same amounts in the ledger's NUMERIC(18,4) columns.
    const auto owner = Owner();
    const char* const amounts[][3] = {
        {"01", "1875.46", "831.83"}, {"02", "462.4", "1441.67"}, {"03", "1285.41", "1257.3"}};
    for (const auto& row : amounts)
        owner->Execute(std::string("INSERT INTO $$ACTLE VALUES ('X9', '2026', '") + row[0] +
                       "', 'RMB', '', '', '', '', '', '', 0, 0, " + row[1] + ", 0, " + row[2] + ", 0, '')");
    const Variant ledger = SimpleSql(
        "SELECT LE001, SUM(LE014-LE017) AS S, SUM(LE014) - SUM(LE017) AS D, SUM(LE014) AS B FROM $$ACTLE"
        " WHERE LE001 = 'X9' GROUP BY LE001",
        "S, D, B");
    ASSERT_TRUE(ledger.IsArray());
    EXPECT_EQ(ledger[0][0].AsDouble(), 92.47);
    EXPECT_EQ(ledger[0][1].AsDouble(), 92.47);
    EXPECT_EQ(ledger[0][2].AsDouble(), 3623.27);

    // A sum of whole numbers beside a sum with a fraction, in either order.
    const std::string whole = "SELECT 1 AS K, SUM(X) AS S FROM (SELECT 2 AS X UNION ALL SELECT 3) T";
    const std::string fraction = "SELECT 2 AS K, SUM(X) AS S FROM (SELECT 0.5 AS X UNION ALL SELECT 0.5) T2";
    for (const std::string& statement :
         {whole + " UNION ALL " + fraction, fraction + " UNION ALL " + whole}) {
        SCOPED_TRACE(statement);
        const Variant rows = SimpleSql(statement, "K, S");
        ASSERT_TRUE(rows.IsArray());
        EXPECT_EQ(ColumnKinds(rows), (std::vector<std::string>{"Integer", "Double"}));
        std::map<int, std::string> shown;
        for (int i = rows.LowBound(); i <= rows.HighBound(); ++i)
            shown[rows[i][0].AsInteger()] = VarToStr(rows[i][1]);
        EXPECT_EQ(shown, (std::map<int, std::string>{{1, "5"}, {2, "1"}}));
    }
}

TEST_P(ServerConfinement, EveryStatementOfTheJobAnswersItsRowsThroughTheServer) {
    for (const TModuleStatement& c : SimpleSqlStatements()) {
        SCOPED_TRACE(c.Name);
        std::string fields;
        for (const std::string& field : c.Fields)
            fields += (fields.empty() ? "" : ",") + field;
        const Variant answer = SimpleSql(c.Sql, fields);
        for (const std::string& kind : ColumnKinds(answer))
            EXPECT_EQ(kind.find('/'), std::string::npos) << "a column in several kinds: " << kind;
        Rows rows;
        if (answer.IsArray())
            for (int i = answer.LowBound(); i <= answer.HighBound(); ++i) {
                std::vector<std::string> row;
                for (int k = answer[i].LowBound(); k <= answer[i].HighBound(); ++k)
                    row.push_back(ShowValue(answer[i][k]));
                rows.push_back(std::move(row));
            }
        Rows expected = c.Expected;
        if (!c.Ordered) {
            std::sort(rows.begin(), rows.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(rows, expected);
    }
}

TEST(ServerSettings, RefuseLimitsThatWouldLiftTheLimits) {
    TTempFolder folder;
    const std::string ini = (fs::path(folder.Path()) / "Quorvex.ini").string();
    for (const char* limits :
         {"Seconds=0", "Seconds=-1", "Seconds=soon", "Seconds=1e9", "MaxRows=0", "MaxRows=-5"}) {
        SCOPED_TRACE(limits);
        std::ofstream(ini) << "[Database]\nSQLiteFile=x.db\n[SimpleSql]\n" << limits << "\n";
        EXPECT_THROW(TServerSettings::Load(ini), Exception);
    }
    std::ofstream(ini) << "[Database]\nSQLiteFile=x.db\n[SimpleSql]\nSeconds=2.5\nMaxRows=7\n";
    const TServerSettings settings = TServerSettings::Load(ini);
    EXPECT_EQ(settings.QuerySeconds, 2.5);
    EXPECT_EQ(settings.QueryMaxRows, 7);
    EXPECT_EQ(settings.NoticeConnectString, ""); // never the system database by default
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerConfinement,
                         testing::Values(TDatabaseKind::SQLite, TDatabaseKind::PostgreSQL),
                         [](const testing::TestParamInfo<TDatabaseKind>& info) {
                             return std::string(DatabaseKindName(info.param));
                         });

} // namespace
} // namespace vondrel
