// Every statement the carry-forward job sends, written exactly as the job writes it, run
// on the demo company through the dialect layer: on SQLite, and on PostgreSQL when its
// server is installed, there as the logins an installation gives the statements (the
// query login for SimpleSql, the notice login for the notices). The expected rows are
// worked out by hand from demo/sql.

#include "platform/Database.h"

#include "fixtures/DemoInstall.h"
#include "fixtures/ModuleStatements.h"
#include "fixtures/PostgresDemo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vondrel {
namespace {

void CheckStatement(TDatabase& db, const TModuleStatement& c) {
    TQuery query(db);
    query.SetSQL(c.Sql);
    for (const auto& [name, value] : c.Params)
        query.SetParam(name, value);
    Rows rows;
    try {
        for (query.Open(); !query.Eof(); query.Next()) {
            std::vector<std::string> row;
            for (const std::string& field : c.Fields)
                row.push_back(ShowValue(query.FieldByName(field).Value()));
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\nSent: " << db.Prepare(c.Sql).Sql;
        return;
    }
    Rows expected = c.Expected;
    if (!c.Ordered) {
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(rows, expected);
}

class StatementsOnSQLite : public testing::TestWithParam<TModuleStatement> {};

TEST_P(StatementsOnSQLite, GiveTheHandCalculatedRows) {
    TTempDemo demo;
    TDatabase db;
    db.Open(SqliteConnectString(demo.Install().SystemFile));
    db.CompanyDatabase = kDemoDatabaseName;
    CheckStatement(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ledger, StatementsOnSQLite, testing::ValuesIn(SimpleSqlStatements()),
                         [](const testing::TestParamInfo<TModuleStatement>& info) {
                             std::string name;
                             for (char c : info.param.Name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(StatementsOnSQLiteNotices, ReadTheTemplatesAndNumberTheDaysNoticesFromTheDatabaseClock) {
    TTempDemo demo;
    TDatabase db;
    db.Open(SqliteConnectString(demo.Install().NoticeFile));
    CheckStatement(db, NoticeTemplatesStatement());
    CheckNoticeSequence(db, [&](const std::string& statement) { db.Execute(statement); });
}

TEST(StatementsOnPostgreSQL, GiveTheSameRowsAsOnSQLiteUnderTheInstallationsLogins) {
    std::string reason;
    const auto demo = TPostgresDemo::Start(reason);
    if (!demo)
        GTEST_SKIP() << reason;
    TDatabase query;
    query.Open(demo->ConnectString(demo->Roles().Query));
    ASSERT_EQ(query.Kind(), TDatabaseKind::PostgreSQL);
    query.CompanyDatabase = kDemoDatabaseName;
    for (const TModuleStatement& c : SimpleSqlStatements()) {
        SCOPED_TRACE(c.Name);
        CheckStatement(query, c);
    }

    TDatabase notice, owner;
    notice.Open(demo->ConnectString(demo->Roles().Notice));
    owner.Open(demo->Cluster().ConnectString());
    CheckStatement(notice, NoticeTemplatesStatement());
    CheckNoticeSequence(notice, [&](const std::string& statement) { owner.Execute(statement); });
}

} // namespace
} // namespace vondrel
