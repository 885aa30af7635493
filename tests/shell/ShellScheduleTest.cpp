// The schedule test job driven through the shell's scripts on the demo company: jobs queued,
// run at a time and made recurring, what the server stored for each as "dump jobs" shows
// it, texts the fields refuse, and the period page as a person at the terminal reads it.
#include "ShellRun.h"
#include "Terminal.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/ShellHarness.h"

#include "platform/Database.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace vondrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Catalogue texts of the demo installation.
constexpr const char* kInvalidDate = "日期或时间不正确！";
// The invalid-date text followed by both reasons; the same two reasons appear in the message log
// of the blank-hour case.
constexpr const char* kBadStart = "日期或时间不正确！请检查开始日期。请检查开始时间。";
constexpr const char* kEndBeforeStart = "退出日期：结束日期不可早于开始日期！";
constexpr const char* kRequired = "必填栏位不可空白！";

/// The job's required fields filled in.
constexpr const char* kFilled = "show\nset ed01 记\nset me02 2026/12/31\n";

// The dumps here show each variant array as an object with lb and items; this unwraps the items.
TJson Items(const TJson& array) {
    return array.at("items");
}

// Texts of the dialog events, in the order they came.
std::vector<std::string> DialogTexts(const std::vector<TJson>& events) {
    std::vector<std::string> texts;
    for (const TJson& dialog : EventsOf(events, "dialog"))
        texts.push_back(dialog["text"].get<std::string>());
    return texts;
}

/// The reasons of the commands the shell refused, in order.
std::vector<std::string> Refusals(const std::vector<TJson>& events) {
    std::vector<std::string> reasons;
    for (const TJson& event : EventsOf(events, "refused"))
        reasons.push_back(event["reason"].get<std::string>());
    return reasons;
}

/// A rule line from its fields.
std::string Rule(std::initializer_list<const char*> fields) {
    // Joins with \3 and no separator before the first field or after the last: Rule({"1", "me02"})
    // is "1\3me02"; an empty list gives "".
    std::string line;
    for (const char* field : fields)
        line += (line.empty() ? "" : "\3") + std::string(field);
    return line;
}

// Every test runs at the fixed moment 2026-12-15 09:30 of clock_, declared first so it outlives
// demo_ and shell_.
class ShellScheduleTest : public ::testing::Test {
protected:
    // The harness is destroyed before messages are processed, so whatever it still holds is torn
    // down before the screen is checked.
    void TearDown() override {
        shell_.reset();
        Application().ProcessMessages();
        EXPECT_TRUE(Screen().Forms().empty()) << "a test left a form behind";
    }

    // Each call builds a new harness and destroys the one before, while demo_ and the jobs its
    // server stored stay, so a second Start sees the first run's job. A failing ASSERT here leaves
    // only Start, not the test.
    void Start() {
        shell_ = std::make_unique<TShellHarness>(DemoRunOptions(demo_, SCHEDULE_MODULE));
        shell_->Run().Start();
        ASSERT_EQ(shell_->Run().StartResult(), 0);
        shell_->NewEvents();
    }

    std::vector<TJson> Script(std::string_view text) { return shell_->Script(text); }

    /// The jobs the server holds, as "dump jobs" shows them.
    TJson Jobs() {
        // An empty array when the script printed no dump.
        const std::vector<TJson> dumps = EventsOf(Script("dump jobs"), "dump");
        return dumps.empty() ? TJson::array() : dumps.front()["jobs"];
    }
    /// The one job the server holds.
    TJson OnlyJob() {
        // Expects exactly one job; returns an empty TJson when there is none.
        const TJson jobs = Jobs();
        EXPECT_EQ(jobs.size(), 1u) << jobs;
        return jobs.empty() ? TJson() : jobs.front();
    }

    const ScopedPlatform clock_{{.Now = MakeDateTime(2026, 12, 15, 9, 30)}};
    TShellDemo demo_;
    std::unique_ptr<TShellHarness> shell_;
};

// start is yyyymmddhhmmss plus three more digits: 20261215093000000 is the fixed clock's
// 2026-12-15 09:30:00, so a queued job starts at once.
TEST_F(ShellScheduleTest, AQueuedJobStartsNowAndATimedOneAtItsDateAndTime) {
    Start();
    std::vector<TJson> events = Script(std::string(kFilled) + "click btnOk");
    ASSERT_EQ(DialogTexts(events).size(), 1u);
    EXPECT_THAT(DialogTexts(events)[0], HasSubstr("作业已提交"));
    TJson job = OnlyJob();
    EXPECT_EQ(job["runMode"], 0);
    EXPECT_EQ(job["start"], "20261215093000000");
    EXPECT_EQ(job["recurring"], "N");
    EXPECT_EQ(job["kind"], "B");
    TJson parts = Items(job["options"]);
    ASSERT_EQ(parts.size(), 3u);
    // The environment has 12 items; item 8 is the kind, upper-case B for a job that does not
    // recur.
    EXPECT_EQ(Items(parts[0]).size(), 12u);
    EXPECT_EQ(Items(parts[0])[8], "B");

    // A second form on the same demo: the first job stays on the server, so two are listed and the
    // timed one is the second.
    Start();
    events = Script(std::string(kFilled) +
                    "choose pgOption 1\nclick rdoExceptTime\nset edDate 2026/12/20\nset edHour 8\n"
                    "set edMin 15\nset edSec 30\nclick btnOk");
    EXPECT_TRUE(EventsOf(events, "refused").empty()) << events.back();
    const TJson jobs = Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    job = jobs[1];
    // runMode 2 with the typed moment 2026-12-20 08:15:30 as its start.
    EXPECT_EQ(job["runMode"], 2);
    EXPECT_EQ(job["start"], "20261220081530000");
    EXPECT_EQ(job["recurring"], "N");
}

TEST_F(ShellScheduleTest, AWeeklyJobSendsItsScheduleRulesAndFirstRunValues) {
    Start();
    const std::vector<TJson> events =
        Script(std::string(kFilled) + "set sp03.edFrom 2026/12/01\nset sp03.edTo 2026/12/15\n"
                                      "click btnPeriod\nclick rdoEveryWeek\nchoose cboDayofWeek 3\n"
                                      "set sePeriodHour 22\nset sePeriodMin 5\n"
                                      "check edChangeDate on\n"
                                      "choose cbocondition 日期区间\ncheck spChangeDate_E on\n"
                                      "choose cboDay_E1 月\nchoose cboDay_E2 最后一天\n"
                                      "click btnOk\ndump outcome");
    EXPECT_TRUE(EventsOf(events, "refused").empty()) << events.back();
    EXPECT_EQ(EventsOf(events, "dump").at(0)["ResultCode"], 1);
    const TJson job = OnlyJob();
    EXPECT_EQ(job["recurring"], "Y");
    EXPECT_EQ(job["runMode"], 2);
    EXPECT_EQ(job["start"], "20261216220500000") << "the Wednesday after Tuesday the 15th, at the run time";
    const TJson parts = Items(job["options"]);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(Items(parts[0])[8], "b") << "a recurring job's kind is in lower case";
    EXPECT_EQ(Items(parts[0])[9], 2);
    // The schedule keeps the run time as 22:05 and its first date as the fixed clock's day,
    // 20261215.
    EXPECT_EQ(parts[3], TJson::parse(R"({"lb": 0, "items": ["Y", "22:05",
                                         {"lb": 0, "items": [1, {"lb": 0, "items": ["1", 3]}]},
                                         {"lb": 0, "items": ["20261215", 0]}]})"));
    // A count of 3, then one rule line per date field, me02, sp03 and ed04; sp03, the range field,
    // has the longer line.
    EXPECT_EQ(Items(parts[4]),
              TJson::array({3, Rule({"1", "me02", "Y", "0", "0", "0", "0", "D", "2"}),
                            Rule({"0", "sp03", "N", "0", "0", "0", "0", "Y", "0", "1", "2", "0", "D", "3"}),
                            Rule({"1", "ed04", "N", "0", "0", "0", "0", "D", "4"})}));
    EXPECT_EQ(job["schedule"], parts[3]);
    EXPECT_EQ(job["rules"], parts[4]);
    const TJson values = Items(parts[2]);
    EXPECT_EQ(values[0], "记") << "texts reach the server as typed";
    EXPECT_EQ(Items(Items(parts[1])[1]), TJson::parse(R"(["凭证日期", "me02"])"));
    EXPECT_EQ(values[1], "20261216") << "the voucher date is the run date";
    EXPECT_EQ(values[2], TJson::parse(R"({"lb": 0, "items": ["\u0004", "20261201", "20261231"]})"))
        << "the range ends on the last day of the run's month";
    EXPECT_EQ(values[3], "") << "no rule moves an empty date";
}

// 2027-01-01 is a Friday, so the 29th is the last Friday of January 2027.
TEST_F(ShellScheduleTest, AMonthlyJobOnTheLastFridayEndsAfterItsRuns) {
    Start();
    const std::vector<TJson> events =
        Script(std::string(kFilled) +
               "click btnPeriod\nclick rdoEveryMonth\nclick rdomonth_2\nset meMonth_M2 2\n"
               "choose cbo1Month_M2 最后\nchoose cbo2Month_M2 星期五\nset meCycleRang_2 6\nclick btnOk");
    EXPECT_TRUE(EventsOf(events, "refused").empty()) << events.back();
    const TJson job = OnlyJob();
    EXPECT_EQ(job["start"], "20270129000000000") << "the last Friday of the month after the start's";
    const TJson schedule = Items(Items(job["options"])[3]);
    EXPECT_EQ(schedule[2], TJson::parse(R"({"lb": 0, "items": [2, {"lb": 0, "items": [1, "2", 4, 5]}]})"));
    // The end part carries the 6 typed into meCycleRang_2.
    EXPECT_EQ(schedule[3], TJson::parse(R"({"lb": 0, "items": ["20261215", 1, "6"]})"));
}

// Every 1.5 hours: the start is the fixed clock's moment, and with edChangeDate on, the voucher
// date typed as 2026/12/31 is sent as the submission day, 20261215.
TEST_F(ShellScheduleTest, AJobEveryFewHoursStartsNowAndMovesItsDatesToToday) {
    Start();
    const std::vector<TJson> events =
        Script(std::string(kFilled) + "click btnPeriod\nclick rbEveryHour\nset edEveryHour 1.5\n"
                                      "set meEndDate 2027/01/31\ncheck edChangeDate on\nclick btnOk");
    EXPECT_TRUE(EventsOf(events, "refused").empty()) << events.back();
    const TJson job = OnlyJob();
    EXPECT_EQ(job["start"], "20261215093000000");
    const TJson parts = Items(job["options"]);
    const TJson schedule = Items(parts[3]);
    EXPECT_EQ(schedule[2], TJson::parse(R"({"lb": 0, "items": [3, 1.5]})"));
    // The end part holds the date of the day, 2, and meEndDate 2027/01/31 as yyyymmdd.
    EXPECT_EQ(schedule[3], TJson::parse(R"({"lb": 0, "items": ["20261215", 2, "20270131"]})"));
    EXPECT_EQ(Items(parts[2])[1], "20261215");
}

// Each bad text is typed and then left; refusals come from keys a control would not take and from
// focus that did not move.
TEST_F(ShellScheduleTest, BadTextsAreRefusedWithTheirMessages) {
    Start();
    std::vector<TJson> events =
        Script(std::string(kFilled) + "click btnPeriod\n"
                                      "set meDay abc\nset meDay 0\nleave\ndump control meDay\n"
                                      "click rbEveryHour\nset edEveryHour 2.5.1x\nleave\n"
                                      "set meStartDate 2026/02/30\nleave\n"
                                      "set meStartDate 2026/12/15\nset meEndDate 2026/12/01\nleave\n");
    // Worked: meDay shows 1 for "abc"; "0" is not refused, yet the dump shows 1; "2.5.1x" ends as
    // "2.51"; 2026/02/30 does not exist; 2026/12/01 is before the start 2026/12/15.
    EXPECT_THAT(Refusals(events),
                ElementsAre("meDay did not take every key of \"abc\": it shows \"1\"",
                            "edEveryHour did not take every key of \"2.5.1x\": it shows \"2.51\"",
                            "the focus stayed on meStartDate", "the focus stayed on meEndDate"));
    EXPECT_EQ(EventsOf(events, "dump").at(0)["control"]["text"], "1") << "a count of days is at least 1";
    EXPECT_THAT(DialogTexts(events), ElementsAre(kInvalidDate, kEndBeforeStart));

    // A time the spin edit leaves blank reaches the submission, which refuses it.
    Start();
    // A new form, so the refusals above do not carry over.
    events = Script(std::string(kFilled) +
                    "choose pgOption 1\nclick rdoExceptTime\nset edDate 2026/12/20\nset edHour \"\"\n"
                    "click btnOk\ndump messages");
    EXPECT_THAT(DialogTexts(events), ElementsAre(kBadStart));
    // The log holds the message number and both reasons, separated by ';'.
    EXPECT_EQ(EventsOf(events, "dump").at(0)["MessageIdLog"], "E;000005;请检查开始日期。;请检查开始时间。; ");
    // The refused submission stored no job.
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(ShellScheduleTest, AnEndDateIsComparedWithTheStartAsADateInAnyLayout) {
    // Month first: "01/05/2027" sorts before "12/15/2026" as text, yet it is the later day.
    TDatabase company;
    company.Open(SqliteConnectString(demo_.Install().CompanyFile));
    company.Execute("DELETE FROM CMSSP WHERE SP001 IN ('Sys001', 'Sys002')");
    company.Execute(
        "INSERT INTO CMSSP (SP001, SP002, SP003) VALUES ('Sys001', '2', ''), ('Sys002', '/', '')");
    Start();
    const std::vector<TJson> events = Script("show\nset ed01 记\nset me02 12/31/2026\nclick btnPeriod\n"
                                             "set meEndDate 01/05/2027\nleave\n"
                                             "set meEndDate 12/01/2026\nleave\n"
                                             "set meEndDate 12/15/2026\nclick btnOk");
    // 01/05/2027 passes, 12/01/2026 is refused as before the start, and 12/15/2026, equal to the
    // start, passes and is submitted.
    EXPECT_THAT(DialogTexts(events), ElementsAre(kEndBeforeStart, HasSubstr("作业已提交")));
    const TJson schedule = Items(OnlyJob()["schedule"]);
    // The end date is stored as 20261215, whatever layout it was typed in.
    EXPECT_EQ(schedule[3], TJson::parse(R"({"lb": 0, "items": ["20261215", 2, "20261215"]})"));
}

TEST_F(ShellScheduleTest, TheRecurringModeWaitsForTheJobsFieldsAndOkCanKeepTheFormOpen) {
    Start();
    // btnPeriod before the required fields: the kRequired dialog, and the button stays up; value
    // with default true makes a missing down key fail as well.
    std::vector<TJson> events = Script("show\nclick btnPeriod\ndump control btnPeriod");
    EXPECT_THAT(DialogTexts(events), ElementsAre(kRequired));
    EXPECT_EQ(EventsOf(events, "dump").at(0)["control"].value("down", true), false);

    events =
        Script("set ed01 记\nset me02 2026/12/31\nclick miOKNoExit\nclick miOKNoExit\nkey Esc\ndump outcome");
    EXPECT_EQ(DialogTexts(events).size(), 2u) << "two jobs, each with its number";
    EXPECT_EQ(EventsOf(events, "dump").at(0)["ResultCode"], 1);
    EXPECT_EQ(Jobs().size(), 2u);
}

TEST_F(ShellScheduleTest, TheServerRefusingTheJobKeepsTheFormOpenWithItsReason) {
    Start();
    // The fields are filled while KM01 exists; the user row is deleted only afterwards, so it is
    // the submission that fails.
    Script(kFilled);
    TDatabase system;
    system.Open(SqliteConnectString(demo_.Install().SystemFile));
    system.Execute("DELETE FROM KMBMA WHERE MA001 = 'KM01'");
    const std::vector<TJson> events = Script("click btnOk\ndump messages\nclick btnCancel\ndump outcome");
    EXPECT_THAT(DialogTexts(events), ElementsAre("作业提交失败：Unknown user: KM01"));
    const std::vector<TJson> dumps = EventsOf(events, "dump");
    EXPECT_EQ(dumps.at(0)["MessageIdLog"], "E;000013;Unknown user: KM01; ");
    // Cancel after the failed submission ends with 2, and no job was stored.
    EXPECT_EQ(dumps.at(1)["ResultCode"], 2);
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(ShellScheduleTest, APersonAtTheTerminalSetsTheCycleAndSubmits) {
    // Runs without --script and with a TStreamTerminal factory over the same streams, as a person
    // at a terminal would; the form is printed as text, never as JSON events.
    std::istringstream in(std::string(kFilled) +
                          "click btnPeriod\nclick rdoEveryWeek\nchoose cboDayofWeek 星期五\n"
                          "click btnOk\n\nquit\n");
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"--install", demo_.Folder(), "--module",  SCHEDULE_MODULE,
                                        "--user",    "KM01",         "--company", "DEMO"};
    ASSERT_EQ(RunShell(args, in, out, err, [&] { return std::make_unique<TStreamTerminal>(in, out); }), 0)
        << err.str();
    const std::string text = out.str();
    // The tabs to choose from, the button held down, the cycle's panel and its field's range.
    EXPECT_THAT(text, HasSubstr("pgOption TExtPageControl\n"));
    EXPECT_THAT(text, HasSubstr("    * [2] 周期性设置\n"));
    EXPECT_THAT(text, HasSubstr("btnPeriod TSpeedButton \"周期性\" [down]"));
    EXPECT_THAT(text, HasSubstr("meWeek TSpinEdit \"1\" (1..99)"));
    EXPECT_THAT(text, HasSubstr("pnDay TPanel (hidden) [3 controls inside]"));
    EXPECT_THAT(text, HasSubstr("tsPeriodOption TTabSheet \"周期性设置\" (no tab) (hidden)"))
        << "before the recurring mode";
    EXPECT_THAT(text, HasSubstr("作业已提交"));
    EXPECT_THAT(text, Not(HasSubstr("{\"event\"")));
}

} // namespace
} // namespace vondrel::test
