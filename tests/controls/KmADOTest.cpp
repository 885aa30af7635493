// The suite's database components on an SQLite file: a connection opened with the string it
// is given, statements in the suite's T-SQL with ":NAME" parameters, and the rules that keep
// a statement from outliving its text or its connection.
#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"

#include "fixtures/TempFolder.h"

#include "platform/Database.h"
#include "ui/Strings.h"

#include <gtest/gtest.h>

namespace vondrel {
namespace {

// Each test gets a fresh SQLite file in its own temporary folder, with table T holding (1, NULL)
// and (2, '乙').
class KmADOTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = folder_.Path() + "/notes.db";
        TDatabase db;
        db.Open(SqliteConnectString(file_));
        db.ExecuteScript("CREATE TABLE T (A INTEGER, B VARCHAR(10)); INSERT INTO T VALUES (1, NULL);"
                         " INSERT INTO T VALUES (2, '乙')");
        connection_->SetName("ADO1");
        query_->SetName("Query3");
        query_->SetConnection(connection_.get());
        // Only the string is set; the connection stays closed until a test opens it, as the first
        // test checks.
        connection_->SetConnectionString(SqliteConnectString(file_));
    }
    // Closes the query before replacing its text, so the next Open runs the new statement.
    void Statement(const std::string& sql) {
        query_->SetActive(false);
        query_->SQL()->Clear();
        query_->SQL()->Add(sql);
    }

    test::TempFolder folder_;
    std::string file_;
    // Declared after folder_ and file_, so both components are destroyed before the folder holding
    // the file, with query_ first of all.
    TOwnedPtr<TKmADOConnection> connection_{new TKmADOConnection(nullptr)};
    TOwnedPtr<TKmADOQuery> query_{new TKmADOQuery(nullptr)};
};

TEST_F(KmADOTest, RunsTheSuitesStatementsWithParametersOnTheConnection) {
    EXPECT_FALSE(connection_->Connected());
    connection_->Open();
    ASSERT_TRUE(connection_->Connected());

    // ISNULL and GETDATE are written in the suite's T-SQL and run here on SQLite, and :A is bound
    // by SetParam.
    Statement(" SELECT ISNULL(B, 'none') B, GETDATE() DATEX FROM T WHERE A >= :A ORDER BY A ");
    query_->SetParam("A", 1);
    query_->Open();
    ASSERT_TRUE(query_->Active());
    // Field names match regardless of case.
    EXPECT_EQ(query_->FieldByName("b").AsString(), "none");
    EXPECT_GT(query_->FieldByName("DATEX").AsDateTime(), 40000.0);
    query_->Next();
    EXPECT_EQ(query_->FieldByName("B").AsString(), "乙");
    query_->Next();
    EXPECT_TRUE(query_->Eof());

    Statement(" INSERT INTO T (A, B) VALUES (:A, :B) ");
    query_->SetParam("A", 3);
    query_->SetParam("B", "丙");
    // ExecSQL returns the number of rows the statement changed.
    EXPECT_EQ(query_->ExecSQL(), 1);
    Statement(" SELECT COUNT(*) N FROM T ");
    query_->Open();
    EXPECT_EQ(query_->FieldByName("N").AsInteger(), 3);
}

TEST_F(KmADOTest, ANewStatementClosesTheQueryAndForgetsItsParameters) {
    connection_->Open();
    Statement(" SELECT A FROM T WHERE A = :A ");
    query_->SetParam("A", 2);
    query_->Open();
    ASSERT_TRUE(query_->Active());
    // Clearing the text alone closes the query and drops A's value.
    query_->SQL()->Clear();
    EXPECT_FALSE(query_->Active());
    query_->SQL()->Add(" SELECT A FROM T WHERE A = :A ");
    EXPECT_THROW(query_->Open(), EDatabaseError) << "the parameter has no value any more";
    EXPECT_THROW(query_->FieldByName("A"), EDatabaseError);
}

TEST_F(KmADOTest, AStatementNeverOutlivesItsConnection) {
    connection_->Open();
    Statement(" SELECT A FROM T ");
    query_->Open();
    connection_->Close();
    EXPECT_FALSE(query_->Active()) << "closing the connection closes its queries";
    EXPECT_THROW(query_->Open(), EDatabaseError);
    // Database() throws as well while the connection is closed.
    EXPECT_THROW(connection_->Database(), EDatabaseError);

    connection_->Open();
    query_->Open();
    // Changing the string on an open connection closes the connection and its queries.
    connection_->SetConnectionString(SqliteConnectString(file_ + "x"));
    EXPECT_FALSE(connection_->Connected()) << "another string closes the connection";
    EXPECT_FALSE(query_->Active());

    // Destroying the connection detaches the query, whose Connection then reads null.
    connection_.reset();
    EXPECT_EQ(query_->Connection(), nullptr);
    EXPECT_THROW(query_->Open(), EDatabaseError);
}

TEST_F(KmADOTest, AConnectionThatCannotBeMadeSaysWhy) {
    connection_->SetConnectionString("Driver=/nowhere/libnothing.so;Database=x.db");
    try {
        connection_->Open();
        FAIL() << "connected";
    } catch (const EDatabaseError& error) {
        // The message names the driver library that could not be loaded.
        EXPECT_NE(std::string(error.what()).find("libnothing"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(connection_->Connected());
}

} // namespace
} // namespace vondrel
