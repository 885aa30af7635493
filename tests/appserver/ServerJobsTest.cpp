#include "ServerFixture.h"

#include "platform/DateTime.h"
#include "platform/PlatformServices.h"

#include <vondrel/Dispatch.h>

#include <cmath>
#include <functional>

namespace vondrel {
namespace {

class Stub : public TAutoObject {
public:
    Stub() : TAutoObject("Stub") {}
};

class JobTest : public ServerTest {
protected:
    Variant Request(Variant options) { return server.Call("Request", options); }
    Variant Jobs() { return server.Call("GetJobs"); }
    std::string Today() { return FormatDateTime("yyyymmdd", Now()); }
};

TEST_F(JobTest, RequestQueuesTheJobWithItsOptionArrayIntact) {
    const Variant options = DemoOptionArray(false);
    const Variant first = Request(options);
    EXPECT_EQ(first, Variant(Today() + "0001"));
    EXPECT_EQ(Request(options), Variant(Today() + "0002"));

    const Variant jobs = Jobs();
    ASSERT_EQ(jobs.HighBound(), 1);
    const Variant& job = jobs[0];
    EXPECT_EQ(Texts(job), (std::vector<std::string>{Today() + "0001", "ZORB71", "DEMO", "KM01", "DEMO",
                                                    "ZORB71S.Class1", "B", "0", "20261231183000000", "N", "",
                                                    "W", "<array>", "Request", "", Texts(job)[15], "", ""}));
    EXPECT_TRUE(job[16].IsEmpty() && job[17].IsEmpty()) << "a one-off job has no schedule and no rules";
    // Kinds survive: wide texts stay wide, integers integers, dates dates.
    EXPECT_EQ(job[12], options);
    EXPECT_EQ(job[12][0][11].Type(), VarType::Date);
    EXPECT_EQ(job[12][2][1].Type(), VarType::WideString);
    EXPECT_EQ(job[12][2][12][0].Type(), VarType::Integer);
    EXPECT_EQ(job[12][0].LowBound(), 1);

    EXPECT_EQ(server.Call("GetJob", first), job);
    EXPECT_TRUE(server.Call("GetJob", "19990101").IsEmpty());
}

/// Same kinds, bounds and values all the way down: == alone takes 1 for 1.0 and a narrow
/// text for a wide one.
::testing::AssertionResult Identical(const Variant& a, const Variant& b, const std::string& at = "value") {
    if (a.Type() != b.Type())
        return ::testing::AssertionFailure()
               << at << ": kind " << VarTypeName(a.Type()) << " against " << VarTypeName(b.Type());
    if (!a.IsArray())
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << at << " differs";
    if (a.Array().Bounds() != b.Array().Bounds())
        return ::testing::AssertionFailure() << at << ": other bounds";
    const auto items = a.Array().Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto inner = Identical(items[i], b.Array().Items()[i], at + "/" + std::to_string(i)); !inner)
            return inner;
    return ::testing::AssertionSuccess();
}

/// The recurring demo job with another schedule record and rule list.
Variant Recurring(Variant schedule, Variant rules) {
    Variant options = DemoOptionArray(true);
    options[3] = std::move(schedule);
    options[4] = std::move(rules);
    return options;
}

const std::u16string R3 = u"\x03";

TEST_F(JobTest, RecurringJobsAreStoredAsTheyWereSent) {
    // me06 is option 2, sp05 option 11 (a list of currencies), me02 option 14.
    const Variant everyDay = VarArrayOf({0, u"1"});
    const Variant never = VarArrayOf({u"20261201", 0});
    const std::u16string voucherDate = u"1" + R3 + u"me06" + R3 + u"Y" + R3 + u"-1" + R3 + u"1" + R3 + u"2" +
                                       R3 + u"0" + R3 + u"D" + R3 + u"2";
    const std::u16string period = u"1" + R3 + u"me02" + R3 + u"Y" + R3 + u"-1" + R3 + u"0" + R3 + u"0" + R3 +
                                  u"0" + R3 + u"M" + R3 + u"14";
    const std::u16string currencies = u"0" + R3 + u"sp05" + R3 + u"N" + R3 + u"0" + R3 + u"0" + R3 + u"0" +
                                      R3 + u"0" + R3 + u"Y" + R3 + u"1" + R3 + u"0" + R3 + u"1" + R3 + u"0" +
                                      R3 + u"D" + R3 + u"11";
    struct Case {
        const char* name;
        Variant options;
    };
    const Case cases[] = {
        {"the demo job: every 1.5 hours, 12 runs", DemoOptionArray(true)},
        {"every day, never ending, no rules",
         Recurring(VarArrayOf({"Y", "00:00", everyDay, never}), VarArrayOf({0}))},
        {"weekly to an end date, three rules",
         Recurring(VarArrayOf({"Y", "23:59", VarArrayOf({1, VarArrayOf({u"2", 6})}),
                               VarArrayOf({u"20261201", 2, u"20271231"})}),
                   VarArrayOf({3, voucherDate, period, currencies}))},
        {"monthly on day 31, numbers as numbers",
         Recurring(VarArrayOf({"Y", "08:30", VarArrayOf({2, VarArrayOf({0, 1, 31})}),
                               VarArrayOf({"20261201", 1, 5})}),
                   VarArrayOf({1, voucherDate}))},
        {"monthly on the last Sunday, a rule naming its option twice",
         Recurring(VarArrayOf({"Y", "06:05", VarArrayOf({2, VarArrayOf({1, u"3", 4, 0})}), never}),
                   VarArrayOf({1, voucherDate + R3 + u"2"}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant number = Request(c.options);
        ASSERT_NE(number, Variant("ERROR")) << ErrorText();
        const Variant job = server.Call("GetJob", number);
        EXPECT_EQ(VarToStr(job[6]), "b");
        EXPECT_EQ(VarToStr(job[7]), "2");
        EXPECT_EQ(VarToStr(job[9]), "Y");
        EXPECT_EQ(VarToStr(job[11]), "W");
        EXPECT_TRUE(Identical(job[12], c.options, "options"));
        EXPECT_TRUE(Identical(job[16], c.options[3], "schedule"));
        EXPECT_TRUE(Identical(job[17], c.options[4], "rules"));
    }
    // The kinds the form sends survive: dates, doubles, wide texts with their separators.
    const Variant job = server.Call("GetJob", Request(DemoOptionArray(true)));
    EXPECT_EQ(job[12][0][11].Type(), VarType::Date);
    EXPECT_EQ(job[16][2][1].Type(), VarType::Double);
    EXPECT_EQ(job[17][1].Type(), VarType::WideString);
    EXPECT_NE(job[17][1].AsString().find('\x03'), std::string::npos);
}

TEST_F(JobTest, WhatIsNoRecurringJobIsRefused) {
    const std::u16string rule =
        u"1" + R3 + u"me06" + R3 + u"Y" + R3 + u"0" + R3 + u"1" + R3 + u"2" + R3 + u"0" + R3 + u"D";
    const Variant schedule = DemoOptionArray(true)[3];
    auto withSchedule = [&](int index, Variant value) {
        Variant record = schedule;
        record[index] = std::move(value);
        return Recurring(record, DemoOptionArray(true)[4]);
    };
    auto withPattern = [&](Variant pattern) { return withSchedule(2, std::move(pattern)); };
    auto withRange = [&](Variant range) { return withSchedule(3, std::move(range)); };
    auto withRules = [&](Variant rules) { return Recurring(schedule, std::move(rules)); };
    struct Case {
        const char* name;
        Variant options;
        const char* reason;
    };
    Variant upperKind = DemoOptionArray(true);
    upperKind[0][9] = u"B";
    Variant queued = DemoOptionArray(true);
    queued[0][10] = 0;
    Variant lowerOneOff = DemoOptionArray(false);
    lowerOneOff[0][9] = u"b";
    Variant noValues = DemoOptionArray(true);
    noValues[2] = u"";
    Variant shortValues = DemoOptionArray(true);
    shortValues[2].Redim(17);
    const Case cases[] = {
        {"kind in upper case", upperKind, "lower case"},
        {"run mode 0", queued, "run mode 2"},
        {"lower-case kind without schedule", lowerOneOff, "marks a recurring job"},
        {"no first-run values", noValues, "first-run option values"},
        {"first-run values short of one", shortValues, "first-run option values"},
        {"schedule not an array", Recurring(u"Y", DemoOptionArray(true)[4]), "schedule record"},
        {"schedule of three elements",
         Recurring(VarArrayOf({"Y", "08:30", VarArrayOf({0, u"1"})}), VarArrayOf({0})), "schedule record"},
        {"schedule not marked Y", withSchedule(0, u"N"), "schedule record"},
        {"run time without leading zero", withSchedule(1, u"8:30"), "hh:mm"},
        {"run time 24:00", withSchedule(1, u"24:00"), "hh:mm"},
        {"run time 08:60", withSchedule(1, u"08:60"), "hh:mm"},
        {"run time a number", withSchedule(1, 830), "hh:mm"},
        {"cycle not an array", withPattern(u"0"), "[kind, parameters]"},
        {"cycle kind 4", withPattern(VarArrayOf({4, u"1"})), "cycle kind"},
        {"every 0 days", withPattern(VarArrayOf({0, u"0"})), "number of days"},
        {"every blank days", withPattern(VarArrayOf({0, u""})), "number of days"},
        {"weekly without its array", withPattern(VarArrayOf({1, u"1"})), "weekly"},
        {"weekday 7", withPattern(VarArrayOf({1, VarArrayOf({u"1", 7})})), "weekday"},
        {"every 0 weeks", withPattern(VarArrayOf({1, VarArrayOf({u"0", 3})})), "number of weeks"},
        {"monthly of a third form", withPattern(VarArrayOf({2, VarArrayOf({2, u"1", u"1"})})), "monthly"},
        {"day 32", withPattern(VarArrayOf({2, VarArrayOf({0, u"1", u"32"})})), "day of the month"},
        {"monthly on a day without the day", withPattern(VarArrayOf({2, VarArrayOf({0, u"1"})})), "monthly"},
        {"fifth week", withPattern(VarArrayOf({2, VarArrayOf({1, u"1", 5, 0})})), "week of the month"},
        {"every 0 hours", withPattern(VarArrayOf({3, 0.0})), "hours"},
        {"every x hours", withPattern(VarArrayOf({3, u"x"})), "hours"},
        {"range start no date", withRange(VarArrayOf({u"20261301", 0})), "start date"},
        {"range of kind 3", withRange(VarArrayOf({u"20261201", 3})), "kind of range"},
        {"no runs", withRange(VarArrayOf({u"20261201", 1, u"0"})), "number of runs"},
        {"runs missing", withRange(VarArrayOf({u"20261201", 1})), "range"},
        {"end before start", withRange(VarArrayOf({u"20261201", 2, u"20261130"})), "before it starts"},
        {"end no date", withRange(VarArrayOf({u"20261201", 2, u"2026-12-31"})), "end date"},
        {"rules not an array", withRules(u"0"), "date rules"},
        {"rules counted wrong", withRules(VarArrayOf({2, rule + R3 + u"2"})), "announce"},
        {"rule count not a number", withRules(VarArrayOf({u"x"})), "announce"},
        {"rule not a text", withRules(VarArrayOf({1, 2})), "not a text"},
        {"rule of kind 2", withRules(VarArrayOf({1, u"2" + rule.substr(1) + R3 + u"2"})), "neither"},
        {"rule without position", withRules(VarArrayOf({1, rule})), "no option position"},
        {"rule pointing at another option", withRules(VarArrayOf({1, rule + R3 + u"3"})), "no option me06"},
        {"rule pointing outside the options", withRules(VarArrayOf({1, rule + R3 + u"19"})),
         "no option me06"},
        {"rule position not a number", withRules(VarArrayOf({1, rule + R3 + u"x"})), "no option me06"},
        {"second position wrong", withRules(VarArrayOf({1, rule + R3 + u"2" + R3 + u"4"})), "\"4\""},
        {"rule for an option the job lacks",
         withRules(VarArrayOf({1, u"1" + R3 + u"ed99" + rule.substr(6) + R3 + u"2"})), "no option ed99"},
        {"rule of too few fields", withRules(VarArrayOf({1, u"1" + R3 + u"me06" + R3 + u"Y"})), "too few"},
        {"rule with unit 2",
         withRules(VarArrayOf({1, u"1" + R3 + u"me06" + R3 + u"Y" + R3 + u"0" + R3 + u"2" + R3 + u"2" + R3 +
                                      u"0" + R3 + u"D" + R3 + u"2"})),
         "unit"},
        {"rule with mode 3",
         withRules(VarArrayOf({1, u"1" + R3 + u"me06" + R3 + u"Y" + R3 + u"0" + R3 + u"1" + R3 + u"3" + R3 +
                                      u"0" + R3 + u"D" + R3 + u"2"})),
         "mode"},
        {"rule with weeks not a number",
         withRules(VarArrayOf({1, u"1" + R3 + u"me06" + R3 + u"Y" + R3 + u"x" + R3 + u"1" + R3 + u"2" + R3 +
                                      u"0" + R3 + u"D" + R3 + u"2"})),
         "whole numbers"},
        {"rule neither moving nor still",
         withRules(VarArrayOf({1, u"1" + R3 + u"me06" + R3 + u"?" + R3 + u"0" + R3 + u"1" + R3 + u"2" + R3 +
                                      u"0" + R3 + u"D" + R3 + u"2"})),
         "Y nor N"},
        {"rule of value kind Q",
         withRules(VarArrayOf({1, u"1" + R3 + u"me06" + R3 + u"Y" + R3 + u"0" + R3 + u"1" + R3 + u"2" + R3 +
                                      u"0" + R3 + u"Q" + R3 + u"2"})),
         "month (M)"},
        {"range rule whose end cannot be read",
         withRules(VarArrayOf({1, u"0" + R3 + u"sp05" + R3 + u"N" + R3 + u"0" + R3 + u"0" + R3 + u"0" + R3 +
                                      u"0" + R3 + u"Y" + R3 + u"1" + R3 + u"9" + R3 + u"0" + R3 + u"0" + R3 +
                                      u"D" + R3 + u"11"})),
         "field 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Request(c.options), Variant("ERROR"));
        EXPECT_NE(ErrorText().find(c.reason), std::string::npos) << ErrorText();
    }
    Variant recurring = DemoOptionArray(true);
    EXPECT_EQ(server.Call("Request1", recurring, "PC"), Variant("ERROR"));
    EXPECT_NE(ErrorText().find("queued with Request"), std::string::npos) << ErrorText();
    EXPECT_EQ(Jobs().HighBound(), -1);
}

TEST_F(JobTest, Request1RegistersARunNowJobWithTheComputer) {
    Variant options = DemoOptionArray(false);
    const Variant number = server.Call("Request1", options, "PC-ACCOUNTS");
    const Variant job = server.Call("GetJob", number);
    EXPECT_EQ(VarToStr(job[10]), "PC-ACCOUNTS");
    EXPECT_EQ(VarToStr(job[11]), "I");
    EXPECT_EQ(VarToStr(job[13]), "Request1");
}

TEST_F(JobTest, MalformedRequestsAnswerErrorAndStoreNothing) {
    struct Malformed {
        const char* Name;
        std::function<void(Variant&)> Spoil;
        const char* Reason;
    };
    const Malformed cases[] = {
        {"not an array", [](Variant& o) { o = "options"; }, "elements 0 to 2"},
        {"two elements", [](Variant& o) { o.Redim(1); }, "elements 0 to 2"},
        {"four elements", [](Variant& o) { o.Redim(3); }, "recurring"},
        {"short environment", [](Variant& o) { o[0] = VarArrayOf({"ZORB71"}); }, "environment"},
        {"names and values differ", [](Variant& o) { o[2].Redim(17); }, "same bounds"},
        {"option count", [](Variant& o) { o[0][3] = 16; }, "16 options"},
        {"unknown company", [](Variant& o) { o[0][4] = u"ACME"; }, "ACME"},
        {"other company's database", [](Variant& o) { o[0][6] = u"OTHER"; }, "OTHER"},
        {"unknown user", [](Variant& o) { o[0][5] = u"NOBODY"; }, "NOBODY"},
        {"unknown program", [](Variant& o) { o[0][1] = u"ZORX99"; }, "ZORX99"},
        {"run mode", [](Variant& o) { o[0][10] = 7; }, "run mode"},
        {"start time", [](Variant& o) { o[0][11] = u"tomorrow"; }, "tomorrow"},
        {"start day beyond the calendar", [](Variant& o) { o[0][11] = Variant::FromDate(1e9); },
         "start time"},
        {"start day not a number", [](Variant& o) { o[0][11] = std::nan(""); }, "start time"},
        {"schedule record",
         [](Variant& o) {
             o = DemoOptionArray(true);
             o[3] = VarArrayOf({"N", "08:30"});
         },
         "schedule"},
        {"object in the options",
         [](Variant& o) { o[2][3] = Variant(std::static_pointer_cast<Dispatch>(std::make_shared<Stub>())); },
         "object"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.Name);
        Variant options = DemoOptionArray(false);
        c.Spoil(options);
        EXPECT_EQ(Request(options), Variant("ERROR"));
        EXPECT_NE(ErrorText().find(c.Reason), std::string::npos) << ErrorText();
    }
    EXPECT_EQ(Jobs().HighBound(), -1);
}

TEST_F(JobTest, DatabaseFailureAnswersErrorWithTheDatabasesMessage) {
    ExecuteDirect("DROP TABLE ADMJQ");
    Variant options = DemoOptionArray(false);
    EXPECT_EQ(Request(options), Variant("ERROR"));
    EXPECT_NE(ErrorText().find("no such table"), std::string::npos) << ErrorText();
    EXPECT_EQ(server.Call("Request1", options, "PC"), Variant("ERROR"));
}

// The job's server half as an in-process class: records the run array it is given.
class ServerHalf : public TAutoObject {
public:
    ServerHalf(Variant& runArray, bool fail) : TAutoObject("ZORB71S.Class1") {
        RegisterMethod("Run", [&runArray, fail](std::span<Variant> args) -> Variant {
            if (fail)
                throw Exception("The voucher numbers ran out");
            runArray = args[0];
            return {};
        });
        RegisterMethod("MessageText", [](std::span<Variant>) -> Variant { return u"生成凭证 2 张"; });
    }
};

class RunTest : public JobTest {
protected:
    void TearDown() override { RegisterOleClass("ZORB71S.Class1", {}); }
    Variant Exec(Variant& number) {
        Variant values = DemoOptionArray(false)[2];
        return server.Call("ExecSvrDLL", number, "ZORB71", "", "DEMO", "KM01", "ZORB71S.Class1", "B", "DEMO",
                           values, 1, VarToStr(number).substr(0, 8) + "0001", 3);
    }
    std::vector<std::string> Log(const Variant& number) {
        TDatabase db;
        db.Open(SqliteConnectString(demo.Install().SystemFile));
        TQuery query(db);
        query.SetSQL("SELECT JL003, JL004 FROM ADMJL WHERE JL001 = :JOB ORDER BY JL002");
        query.SetParam("JOB", VarToStr(number));
        std::vector<std::string> lines;
        for (query.Open(); !query.Eof(); query.Next())
            lines.push_back(query.Field(0).AsString() + ": " + query.Field(1).AsString());
        return lines;
    }
};

TEST_F(RunTest, WithoutTheServerHalfTheRunIsRecorded) {
    Variant options = DemoOptionArray(false);
    Variant number = server.Call("Request1", options, "PC");
    EXPECT_NO_THROW(Exec(number));
    EXPECT_EQ(VarToStr(server.Call("GetJob", number)[11]), "R");
    const auto log = Log(number);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not installed"), std::string::npos) << log[0];
}

TEST_F(RunTest, TheServerHalfGetsTheRunArrayOfABatchJob) {
    Variant runArray;
    RegisterOleClass("ZORB71S.Class1", [&] { return std::make_shared<ServerHalf>(runArray, false); });
    Variant options = DemoOptionArray(false);
    Variant number = server.Call("Request1", options, "PC");
    Exec(number);
    ASSERT_TRUE(runArray.IsArray());
    EXPECT_EQ(runArray.HighBound(), 6);
    EXPECT_EQ(runArray[0], number);
    EXPECT_EQ(Texts(runArray)[1], "DEMO");
    EXPECT_EQ(Texts(runArray)[2], "KM01");
    EXPECT_EQ(runArray[3], DemoOptionArray(false)[2]);
    EXPECT_EQ(Texts(runArray)[5], VarToStr(number).substr(0, 8) + "0001");
    EXPECT_EQ(runArray[6], Variant(3));
    EXPECT_EQ(Log(number), (std::vector<std::string>{"RUN: 生成凭证 2 张"}));
}

TEST_F(RunTest, AFailingRunRaisesAndMarksTheJob) {
    Variant runArray;
    RegisterOleClass("ZORB71S.Class1", [&] { return std::make_shared<ServerHalf>(runArray, true); });
    Variant options = DemoOptionArray(false);
    Variant number = server.Call("Request1", options, "PC");
    EXPECT_THROW(Exec(number), EOleException);
    EXPECT_NE(ErrorText().find("ran out"), std::string::npos) << ErrorText();
    EXPECT_EQ(VarToStr(server.Call("GetJob", number)[11]), "E");
}

TEST_F(RunTest, QueuedTimedAndRecurringJobsAreNeverRun) {
    Variant runArray;
    RegisterOleClass("ZORB71S.Class1", [&] { return std::make_shared<ServerHalf>(runArray, false); });
    Variant timed = DemoOptionArray(false);
    timed[0][10] = 2;
    for (Variant options : {DemoOptionArray(false), timed, DemoOptionArray(true)}) {
        Variant number = Request(options);
        ASSERT_NE(number, Variant("ERROR")) << ErrorText();
        SCOPED_TRACE(VarToStr(number));
        EXPECT_THROW(Exec(number), EOleException);
        EXPECT_NE(ErrorText().find("stays waiting"), std::string::npos) << ErrorText();
        EXPECT_THROW(
            server.Call("UpdateStatus1", number, "I;000004;ok", Variant::FromDate(At(2026, 12, 31, 19, 0))),
            EOleException);
        const Variant job = server.Call("GetJob", number);
        EXPECT_EQ(VarToStr(job[11]), "W");
        EXPECT_EQ(VarToStr(job[14]), "");
        EXPECT_TRUE(Log(number).empty());
    }
    EXPECT_TRUE(runArray.IsEmpty()) << "the server half never ran";
}

TEST_F(RunTest, UnknownJobNumbersRaise) {
    Variant number = "202612310099";
    EXPECT_THROW(Exec(number), EOleException);
    EXPECT_NE(ErrorText().find("202612310099"), std::string::npos);
}

TEST_F(RunTest, UpdateStatusRecordsTheMessagesAlsoOfAFailedSubmission) {
    Variant options = DemoOptionArray(false);
    Variant number = server.Call("Request1", options, "PC");
    server.Call("UpdateStatus1", number, "I;000004;ok", Variant::FromDate(At(2026, 12, 31, 19, 0)));
    const Variant job = server.Call("GetJob", number);
    EXPECT_EQ(VarToStr(job[11]), "D");
    EXPECT_EQ(VarToStr(job[14]), "I;000004;ok");
    Variant failed = "ERROR";
    server.Call("UpdateStatus1", failed, "E;000013;no room", Variant::FromDate(At(2026, 12, 31, 19, 5)));
    EXPECT_EQ(Log(failed), (std::vector<std::string>{"STATUS: E;000013;no room"}));
}

} // namespace
} // namespace vondrel
