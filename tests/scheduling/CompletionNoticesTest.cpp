// The completion notices of a run on the demo's notice database, written through the suite's
// database components: one complete row per template of the program that is not blank,
// numbered by the day of the database's clock across the queue and the delivered messages;
// templates that cannot be read, rows the database refuses and numbers other clients keep
// taking are told and leave the other templates written.
#include "BatchFormFixture.h"

#include "scheduling/CompletionNotices.h"

#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

#include <set>

namespace vondrel::test {
namespace {

class CompletionNoticesTest : public BatchFormTest {
protected:
    struct TOutcome {
        std::vector<std::string> Written;
        std::vector<std::string> Problems;
        int Taken = 0;
    };

    /// Writes the notices of a program's run as KM01 of the demo company.
    TOutcome Write(const std::string& program = "ZORB71") {
        // Both queries share the one connection, and it is opened on the notice database file
        // before TCompletionNotices is built on them.
        TOwnedPtr<TKmADOConnection> connection(new TKmADOConnection(nullptr));
        TOwnedPtr<TKmADOQuery> templates(new TKmADOQuery(nullptr));
        TOwnedPtr<TKmADOQuery> statements(new TKmADOQuery(nullptr));
        templates->SetConnection(connection.get());
        statements->SetConnection(connection.get());
        connection->SetConnectionString(SqliteConnectString(NoticeFile()));
        connection->Open();
        TCompletionNotices notices(*templates, *statements);
        TOutcome outcome;
        // Each problem becomes one text such as "unreadable N1/BAD/1" or "refused N1/REF/1:
        // reason". The kind word is picked by the enum's integer value, so kinds must stay in
        // TNoticeProblem's order. The lambda holds outcome by reference and is only valid while
        // this Write runs.
        notices.OnProblem = [&](TNoticeProblem problem, const std::string& name, const std::string& reason) {
            static const char* const kinds[] = {"unreadable", "refused", "no number"};
            outcome.Problems.push_back(std::string(kinds[static_cast<int>(problem)]) + " " + name +
                                       (reason.empty() ? "" : ": " + reason));
        };
        outcome.Written = notices.Write({"DEMO", program, "KM01", "DEMO"});
        // Read after Write: how many numbers it found already held and had to try again, which the
        // last two tests check.
        outcome.Taken = notices.TakenNumbers();
        return outcome;
    }

    /// A template of occasion 6 for the program, with its header.
    void AddTemplate(const std::string& code, int line, const std::string& text, const std::string& program,
                     const std::string& occasion = "6") {
        // INSERT OR IGNORE lets several lines of one template code share a single header row. The
        // text is pasted into the SQL as it stands, so callers pass an SQL literal, NULL or a
        // Quoted text. A problem then names the template as N1/code/line.
        OnTemplates("INSERT OR IGNORE INTO TMCMC (MC001, MC002, MC003, MC004, MC005, MC006) VALUES ('N1', '" +
                    code + "', 'test', 'ADMIN', '" + program +
                    "', 'Y');"
                    "INSERT INTO TMCMD (MD001, MD002, MD003, MD004, MD005, MD006, MD007) VALUES ('N1', '" +
                    code + "', " + std::to_string(line) + ", '" + occasion + "', 'test', 'MSG', " + text +
                    ")");
    }
    // Wraps text in single quotes for use as AddTemplate's text literal.
    static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
};

TEST_F(CompletionNoticesTest, TheDemoTemplateGivesOneCompleteRow) {
    const TOutcome outcome = Write();
    const std::string day = NoticeDay();
    // A number is the database's day followed by a six-digit sequence, so the first of the day
    // ends in 000001.
    EXPECT_EQ(outcome.Written, std::vector<std::string>{day + "000001"});
    EXPECT_TRUE(outcome.Problems.empty());
    const std::vector<TNoticeRow> rows = Notices();
    ASSERT_EQ(rows.size(), 1u)
        << "the blank template, the one of another occasion and another program's give none";
    const TNoticeRow& row = rows[0];
    EXPECT_EQ(row.at("TC001"), day + "000001");
    EXPECT_EQ(row.at("TC002"), "KM01");
    EXPECT_EQ(row.at("TC003"), "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root Kind=\"Users\" Count=\"2\">"
                               "<R1 ID=\"KM01\" Name=\"张会计\" Type=\"1\" Msg=\"YNN\"/>"
                               "<R2 ID=\"KM02\" Name=\"李出纳\" Type=\"1\" Msg=\"YNN\"/></Root>");
    // TC004 is a 17-digit stamp whose first eight digits must be the database's own day, not the
    // test clock's.
    ASSERT_EQ(row.at("TC004").size(), 17u);
    EXPECT_EQ(row.at("TC004").find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(row.at("TC004").substr(0, 8), day) << "the day of the database's clock";
    EXPECT_EQ(row.at("TC005"), "N");
    EXPECT_EQ(row.at("TC006"), "损益结转已完成");
    EXPECT_EQ(row.at("TC007"), "ZORB71");
    EXPECT_EQ(row.at("TC008"), "损益结转已处理完毕，请检查生成的凭证。");
    EXPECT_EQ(row.at("TC009"), "4");
    EXPECT_EQ(row.at("COMPANY"), "DEMO");
    EXPECT_EQ(row.at("CREATOR"), "KM01");
    EXPECT_EQ(row.at("CREATE_DATE"), row.at("TC004"));
    EXPECT_EQ(row.at("FLAG"), "1");
}

// The steps share one database and each Write adds a row to the queue, so every expected number
// depends on the steps before it. For example, delivered number 41 lifts the next to 42, and the
// rows of 1999 and 2000 leave it at 43.
TEST_F(CompletionNoticesTest, NumbersFollowTheDaysLargestInTheQueueAndTheDeliveredMessages) {
    const std::string day = NoticeDay();
    // Puts a row straight into the delivered messages (ADMTD) with the given number and stamp.
    const auto delivered = [this](const std::string& number, const std::string& stamp) {
        OnNoticeDatabase(
            "INSERT INTO ADMTD (TD001, TD002, TD003, TD004, TD005, TD006, TD007, TD008, TD009, COMPANY,"
            " CREATOR, CREATE_DATE, FLAG) VALUES ('" +
            number + "', 'x', 'x', '" + stamp + "', 'Y', 'x', 'x', 'x', '4', 'DEMO', 'x', 'x', 1)");
    };
    struct Step {
        const char* what;
        std::function<void()> before;
        std::string expected;
    };
    const Step steps[] = {
        {"the first of the day", [] {}, day + "000001"},
        {"the next one", [] {}, day + "000002"},
        {"after a delivered one of the day", [&] { delivered(day + "000041", day + "093000000"); },
         day + "000042"},
        {"another day's numbers do not count",
         [&] {
             // A high number of another day, in the delivered messages and in the queue, must not
             // raise today's sequence.
             delivered("19991231000077", "19991231235959000");
             OnNoticeDatabase(
                 "INSERT INTO ADMTC (TC001, TC002, TC003, TC004, TC005, TC006, TC007, TC008, TC009,"
                 " COMPANY, CREATOR, CREATE_DATE, FLAG) VALUES ('20000101999999', 'x', 'x',"
                 " '20000101000000000', 'N', 'x', 'x', 'x', '4', 'DEMO', 'x', 'x', 1)");
         },
         day + "000043"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        EXPECT_EQ(Write().Written, std::vector<std::string>{step.expected});
    }
}

TEST_F(CompletionNoticesTest, ProgramsWithoutTemplatesToSendWriteNothing) {
    // Three lines that are blank, NULL or empty, and one line of occasion 5, none of which may
    // give a row. ZORB99 has no templates at all.
    AddTemplate("BLANK", 1, "'   '", "ZORB72");
    AddTemplate("BLANK", 2, "NULL", "ZORB72");
    AddTemplate("BLANK", 3, "''", "ZORB72");
    AddTemplate("BEGUN", 1, Quoted("<MD007><Receiver/></MD007>||开始了"), "ZORB72", "5");
    for (const char* program : {"ZORB99", "ZORB72"}) {
        SCOPED_TRACE(program);
        const TOutcome outcome = Write(program);
        EXPECT_TRUE(outcome.Written.empty());
        EXPECT_TRUE(outcome.Problems.empty());
    }
    EXPECT_TRUE(Notices().empty());
}

TEST_F(CompletionNoticesTest, EveryTemplateOfTheProgramWhateverTheCaseOfItsCode) {
    // The program is stored in lower case and must still be found for ZORB71. The text after the
    // first "||" is the message the test expects in TC008.
    AddTemplate("LOWER", 1, Quoted("<MD007><Receiver><R1 ID=\"KM02\"/></Receiver></MD007>||第二条||L"),
                "zorb71");
    const TOutcome outcome = Write();
    const std::string day = NoticeDay();
    EXPECT_EQ(outcome.Written, (std::vector<std::string>{day + "000001", day + "000002"}));
    const std::vector<TNoticeRow> rows = Notices();
    ASSERT_EQ(rows.size(), 2u);
    // A set, so the check does not depend on which template took the lower number.
    std::set<std::string> messages{rows[0].at("TC008"), rows[1].at("TC008")};
    EXPECT_TRUE(messages.count("第二条"));
    // Both rows are expected to carry the same day in their stamps.
    EXPECT_EQ(rows[0].at("TC004").substr(0, 8), rows[1].at("TC004").substr(0, 8));
}

TEST_F(CompletionNoticesTest, ATemplateThatCannotBeReadIsToldAndTheOthersAreWritten) {
    // One line does not close its XML and the other has no Receiver; both must be reported while
    // the demo template is still written.
    AddTemplate("BAD", 1, Quoted("<MD007><Receiver>||未闭合"), "ZORB71");
    AddTemplate("BAD", 2, Quoted("<MD007><Title Value=\"无人接收\"/></MD007>||m"), "ZORB71");
    const TOutcome outcome = Write();
    EXPECT_EQ(outcome.Problems, (std::vector<std::string>{"unreadable N1/BAD/1", "unreadable N1/BAD/2"}));
    EXPECT_EQ(outcome.Written, std::vector<std::string>{NoticeDay() + "000001"});
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CompletionNoticesTest, ARowTheDatabaseRefusesIsToldOnceAndNeverWrittenTwice) {
    // The trigger aborts any insert whose title (TC006) is 拒收, which the REF template sets. script
    // is false because the trigger body contains ";", which RunOnSqlite would otherwise split on.
    RunOnSqlite(NoticeFile(),
                "CREATE TRIGGER REFUSE_TEST BEFORE INSERT ON ADMTC WHEN NEW.TC006 = '拒收'"
                " BEGIN SELECT RAISE(ABORT, 'refused by the message centre'); END",
                false);
    AddTemplate("REF", 1, Quoted("<MD007><Receiver/><Title Value=\"拒收\"/></MD007>||m"), "ZORB71");
    const TOutcome outcome = Write();
    // Dropped right after Write, before any ASSERT below can leave the test early.
    OnNoticeDatabase("DROP TRIGGER REFUSE_TEST");
    ASSERT_EQ(outcome.Problems.size(), 1u);
    // rfind at position 0 returning 0 means the problem text starts with the given prefix.
    EXPECT_EQ(outcome.Problems[0].rfind("refused N1/REF/1: ", 0), 0u) << outcome.Problems[0];
    EXPECT_NE(outcome.Problems[0].find("refused by the message centre"), std::string::npos);
    // A refusal must not count as a number taken by someone else.
    EXPECT_EQ(outcome.Taken, 0) << "a refused row is not tried again";
    EXPECT_EQ(outcome.Written.size(), 1u);
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CompletionNoticesTest, ANumberOthersKeepTakingIsTriedALimitedNumberOfTimes) {
    // The number the day's rows lead to is held by a row stamped another day, as if another
    // client took it each time just before this one.
    const std::string day = NoticeDay();
    // Today's highest stamped row leads to number 000002, but 000002 is already held by a row
    // stamped 1999. Every attempt meets a taken number until the limit runs out.
    OnNoticeDatabase(
        "INSERT INTO ADMTC (TC001, TC002, TC003, TC004, TC005, TC006, TC007, TC008, TC009, COMPANY,"
        " CREATOR, CREATE_DATE, FLAG) VALUES ('" +
        day + "000001', 'x', 'x', '" + day + "000000000', 'N', 'x', 'x', 'x', '4', 'DEMO', 'x', 'x', 1), ('" +
        day + "000002', 'x', 'x', '19991231000000000', 'N', 'x', 'x', 'x', '4', 'DEMO', 'x', 'x', 1)");
    const TOutcome outcome = Write();
    EXPECT_TRUE(outcome.Written.empty());
    EXPECT_EQ(outcome.Taken, TCompletionNotices::kNumberTries);
    ASSERT_EQ(outcome.Problems.size(), 1u);
    // The demo template is reported by its own name, N1/ZORB71A/1.
    EXPECT_EQ(outcome.Problems[0].rfind("no number N1/ZORB71A/1: ", 0), 0u) << outcome.Problems[0];
    // The two seeded rows remain and nothing else is added or altered.
    EXPECT_EQ(Notices().size(), 2u) << "nothing added, nothing changed";
}

} // namespace
} // namespace vondrel::test
