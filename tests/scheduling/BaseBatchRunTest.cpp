// Running a batch job at once ("直接处理"): registered with Request1 under this machine's
// name, its server half run in this process for the loop-back address and through the
// server's ExecSvrDLL otherwise, the completion notices, the dialog that the run is over and
// the run's messages for the server; an "ERROR" from the server, a server half that fails
// and a notice database that cannot be reached.
#include "BatchFormFixture.h"

#include "controls/BitCheckBox.h"
#include "controls/ExtPageControl.h"
#include "controls/KmADOConnection.h"
#include "framework/SocketConnection.h"
#include "platform/Database.h"
#include "platform/SysUtils.h"
#include "ui/BitBtn.h"
#include "ui/Edit.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

/// What the user reads when the job's server library did not run in this process.
constexpr const char* kNoLocalRun = "作业的服务端程序库 ZORB71S.DLL 不能在本进程中运行，作业没有运行。";

// Adds reading a job's server run log from the system database. It also adds MoveServerAway, which
// points the form's connection away from the loop-back address so the run goes through ExecSvrDLL
// instead of in process.
class BaseBatchRunTest : public BatchFormTest {
protected:
    /// The rows of the server's run log of a job: [kind, text].
    std::vector<std::pair<std::string, std::string>> RunLog(const std::string& job) {
        TDatabase db;
        db.Open(SqliteConnectString(SystemFile()));
        TQuery query(db);
        // Filters on the job in JL001 and sorts by JL002, then JL003. Only JL003 and JL004 are
        // returned, as kind and text.
        query.SetSQL("SELECT JL003, JL004 FROM ADMJL WHERE JL001 = :JOB ORDER BY JL002, JL003");
        query.SetParam("JOB", job);
        std::vector<std::pair<std::string, std::string>> rows;
        for (query.Open(); !query.Eof(); query.Next())
            rows.emplace_back(query.Field(0).AsString(), query.Field(1).AsString());
        return rows;
    }
    /// The job form's connection points at a server elsewhere from now on; the server
    /// object it made at start-up stays.
    static void MoveServerAway(TfrmBatchJob& form) { form.MainMidas->SetAddress("10.20.30.40"); }
};

TEST_F(BaseBatchRunTest, OnThisMachineTheJobRunsInProcessAndItsNoticesAreWritten) {
    TfrmBatchJob* form = FilledForm();
    // Page 1 of pgOption and the log box shape the options sent with Request1. The log switch
    // shows as Y in the captured arguments.
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    ASSERT_TRUE(User::Check(*form->chkLog, true));
    ASSERT_TRUE(User::Click(*form->btnQuery));

    // Of the four names, only Request1 and then UpdateStatus1 were called, so with the loop-back
    // server neither ExecSvrDLL nor ErrorDescript is used.
    EXPECT_EQ(CallNames({"Request1", "ExecSvrDLL", "ErrorDescript", "UpdateStatus1"}),
              (std::vector<std::string>{"Request1", "UpdateStatus1"}));
    const TServerCall request = CallsOf("Request1").at(0);
    ASSERT_EQ(request.Args.size(), 2u);
    // Args[0][2] carries the option values, with index 1 the first option and index 4 the log
    // switch.
    EXPECT_EQ(request.Args[0][2][1], Variant("记"));
    EXPECT_EQ(request.Args[0][2][4], Variant("Y")) << "the log switch";
    EXPECT_EQ(request.Args[1], Variant("accounts-pc-in-")) << "the computer name, 15 characters at most";

    EXPECT_EQ(form->ResultCode, 1);
    const std::string number = VarToStr(form->ResultValue);
    // A 12-character job number whose first eight characters are the day the fixture's platform
    // reports.
    ASSERT_EQ(number.size(), 12u);
    EXPECT_EQ(number.substr(0, 8), "20261215");
    EXPECT_TRUE(form->Visible()) << "running at once keeps the form open";
    EXPECT_TRUE(form->btnQuery->Enabled());

    // The library of the job's server half cannot run in this process yet: the user is told.
    EXPECT_EQ(form->MessageTextLog(), std::string(kNoLocalRun) + "; ");
    ASSERT_EQ(Driver().Dialogs().size(), 1u);
    EXPECT_EQ(Driver().Dialogs()[0].DialogType, mtInformation);
    // The completion dialog is a fixed prefix followed by the whole message log, which ends each
    // message with "; ".
    EXPECT_EQ(DialogTexts()[0], "处理完毕! " + form->MessageTextLog());

    const std::vector<TNoticeRow> notices = Notices();
    ASSERT_EQ(notices.size(), 1u) << "the one template of the program that is not blank";
    // The notice number is the notice day followed by a six-digit counter, starting at 000001 for
    // the first run.
    EXPECT_EQ(notices[0].at("TC001"), NoticeDay() + "000001");
    EXPECT_EQ(notices[0].at("TC002"), "KM01");
    EXPECT_EQ(notices[0].at("TC006"), "损益结转已完成");

    // UpdateStatus1 receives the job number, the full message log and the run time as a date
    // variant.
    const TServerCall status = CallsOf("UpdateStatus1").at(0);
    ASSERT_EQ(status.Args.size(), 3u);
    EXPECT_EQ(status.Args[0], Variant(number));
    EXPECT_EQ(status.Args[1], Variant(form->MessageTextLog()));
    EXPECT_EQ(status.Args[2], Variant::FromDate(MakeDateTime(2026, 12, 15, 9, 30)));
    // The stored job row carries the requesting machine name, status D, the call name Request1 and
    // the same message log.
    const Variant job = Job(number);
    EXPECT_EQ(VarToStr(job[10]), "accounts-pc-in-");
    EXPECT_EQ(VarToStr(job[11]), "D") << "done";
    EXPECT_EQ(VarToStr(job[13]), "Request1");
    EXPECT_EQ(VarToStr(job[14]), form->MessageTextLog());
}

TEST_F(BaseBatchRunTest, TheNoticeDatabaseIsOpenedOnceForTheLifeOfTheForm) {
    TfrmBatchJob* form = FilledForm();
    ASSERT_TRUE(User::Click(*form->btnQuery));
    ASSERT_TRUE(form->ADO1->Connected());
    EXPECT_NE(form->ADO1->ConnectionString().find("/data/notice/NOTICE.db"), std::string::npos)
        << form->ADO1->ConnectionString();
    EXPECT_FALSE(form->ADO1->LoginPrompt());
    ASSERT_TRUE(User::Click(*form->btnQuery));
    // Across two runs the connection string is fetched through the counter functions only once,
    // because ADO1 stays connected between them.
    const auto asked = std::count(State().CounterFunctions.begin(), State().CounterFunctions.end(),
                                  std::string("RESULTCONNECTSTRING"));
    EXPECT_EQ(asked, 1) << "the connection string is asked for once";
    const std::vector<TNoticeRow> notices = Notices();
    ASSERT_EQ(notices.size(), 2u);
    // The second run's notice gets the next counter value.
    EXPECT_EQ(notices[1].at("TC001"), NoticeDay() + "000002");
    EXPECT_EQ(CallsOf("Request1").size(), 2u);
}

TEST_F(BaseBatchRunTest, WithoutTheCompletionDialogTheRunIsStillReported) {
    TfrmBatchJob* form = FilledForm();
    // With the dialog switched off, the notice and the status report are still produced.
    form->ShowCompletionMessage = false;
    ASSERT_TRUE(User::Click(*form->btnQuery));
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(CallsOf("UpdateStatus1").size(), 1u);
}

TEST_F(BaseBatchRunTest, ElsewhereTheServerRunsTheJobThroughExecSvrDLL) {
    TfrmBatchJob* form = FilledForm();
    MoveServerAway(*form);
    ASSERT_TRUE(User::Click(*form->btnQuery));

    EXPECT_EQ(CallNames({"Request1", "ExecSvrDLL", "UpdateStatus1"}),
              (std::vector<std::string>{"Request1", "ExecSvrDLL", "UpdateStatus1"}));
    const std::string number = VarToStr(form->ResultValue);
    const TServerCall run = CallsOf("ExecSvrDLL").at(0);
    ASSERT_EQ(run.Args.size(), 12u);
    // The first eight of the twelve ExecSvrDLL arguments. Index 0 is the job number from Request1;
    // the rest are the fixture's names and codes.
    const Variant expected[] = {number, "ZORB71", "", "DEMO", "KM01", "ZORB71S.Class1", "B", "DEMO"};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(run.Args[i], expected[i]) << "argument " << i;
    // The option values go as a 1-based array of five. The log switch is N here because chkLog was
    // left unchecked.
    const Variant& values = run.Args[8];
    ASSERT_TRUE(values.IsArray());
    EXPECT_EQ(values.LowBound(), 1);
    EXPECT_EQ(values.HighBound(), 5);
    EXPECT_EQ(values[1], Variant("记"));
    EXPECT_EQ(values[4], Variant("N"));
    EXPECT_EQ(run.Args[9], Variant(1));
    // Worked from RunLogNumber: a twelve-character job number stays as it is, so this expects its
    // first eight characters plus 0001.
    EXPECT_EQ(run.Args[10], Variant(number.substr(0, 8) + "0001")) << "the run log number";
    EXPECT_EQ(run.Args[11], Variant(7)) << "the product code";

    // The reference server recorded the run; nothing ran in this process.
    const auto log = RunLog(number);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].first, "RUN");
    // Without the local-run notice, the completion dialog holds only its fixed prefix.
    EXPECT_EQ(form->MessageTextLog().find(kNoLocalRun), std::string::npos);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"处理完毕! "});
    EXPECT_EQ(VarToStr(Job(number)[11]), "D");
}

TEST_F(BaseBatchRunTest, AJobNumberTheServerChangesIsTheOneReported) {
    TfrmBatchJob* form = FilledForm();
    MoveServerAway(*form);
    // The server rewrites argument 0 in place. UpdateStatus1 must then report the rewritten
    // number, so the form reads the argument back after the call.
    Server().Answers["ExecSvrDLL"] = [](std::span<Variant> args) {
        args[0] = VarToStr(args[0]) + "-R";
        return Variant();
    };
    ASSERT_TRUE(User::Click(*form->btnQuery));
    const std::string number = VarToStr(form->ResultValue);
    EXPECT_EQ(VarToStr(CallsOf("UpdateStatus1").at(0).Args[0]), number + "-R");
}

TEST_F(BaseBatchRunTest, AnErrorFromTheServerIsShownAndReportedWithoutARun) {
    struct Case {
        const char* what;
        std::function<Variant(std::span<Variant>)> request1;
        std::vector<std::string> calls;
        const char* message;
    };
    // Request1 either answers "error", in which case the reason is fetched with ErrorDescript, or
    // throws, in which case the exception text is the reason. Either way the message id log reads
    // E;000013; followed by the reason.
    const Case cases[] = {
        {"answered ERROR",
         [](std::span<Variant>) { return Variant("error"); },
         {"Request1", "ErrorDescript", "UpdateStatus1"},
         "E;000013;磁盘已满"},
        {"raised",
         [](std::span<Variant>) -> Variant { throw Exception("连接中断"); },
         {"Request1", "UpdateStatus1"},
         "E;000013;连接中断"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls and UI record are cleared per case so each case's checks see only its own run.
        Server().Calls.clear();
        Driver().ClearRecord();
        TfrmBatchJob* form = FilledForm();
        MoveServerAway(*form);
        Server().Answers["Request1"] = c.request1;
        Server().Answers["ErrorDescript"] = [](std::span<Variant>) { return Variant("磁盘已满"); };
        ASSERT_TRUE(User::Click(*form->btnQuery));
        EXPECT_EQ(CallNames({"Request1", "ErrorDescript", "ExecSvrDLL", "UpdateStatus1"}), c.calls);
        EXPECT_EQ(form->MessageIdLog(), std::string(c.message) + "; ");
        // The prefix "E;000013;" is nine characters, so substr(9) leaves just the reason the
        // failure dialog shows.
        const std::string reason = std::string(c.message).substr(9);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{"作业提交失败：" + reason})
            << "no completion dialog";
        const TServerCall status = CallsOf("UpdateStatus1").at(0);
        // The status report carries ERROR in place of a job number.
        EXPECT_EQ(status.Args[0], Variant("ERROR"));
        EXPECT_EQ(status.Args[1], Variant(form->MessageTextLog()));
        EXPECT_EQ(form->ResultCode, 0);
        EXPECT_TRUE(Notices().empty());
        // No notice connection is opened when submission fails.
        EXPECT_FALSE(form->ADO1->Connected());
        EXPECT_TRUE(form->btnQuery->Enabled());
        // Each case builds its own form and frees it here so the next case starts afresh.
        form->Free();
    }
}

TEST_F(BaseBatchRunTest, AServerHalfThatFailsIsShownWithItsReasonAndEndsTheRun) {
    TfrmBatchJob* form = FilledForm();
    MoveServerAway(*form);
    Server().Answers["ExecSvrDLL"] = [](std::span<Variant>) -> Variant { throw Exception("凭证库已锁定"); };
    ASSERT_TRUE(User::Click(*form->btnQuery));
    ASSERT_EQ(Driver().Dialogs().size(), 1u);
    EXPECT_EQ(Driver().Dialogs()[0].DialogType, mtError);
    // The error dialog shows a fixed prefix, a carriage return, then the server's reason with the
    // log separator. No status update or notice follows, but ResultCode is 1 because Request1
    // succeeded.
    EXPECT_EQ(DialogTexts()[0], "有问题! 原因: \r凭证库已锁定; ");
    EXPECT_TRUE(CallsOf("UpdateStatus1").empty());
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(form->ResultCode, 1) << "the job was registered";
    EXPECT_TRUE(form->btnQuery->Enabled());
}

TEST_F(BaseBatchRunTest, ANoticeDatabaseThatFailsEndsTheRunWithTheErrorShown) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        bool connected;
    };
    const Case cases[] = {
        {"no connection string",
         [this] { Server().Answers["GetCounter"] = [](std::span<Variant>) { return Variant(""); }; },
         [this] { Server().Answers.erase("GetCounter"); }, false},
        {"a database that cannot be opened",
         [this] {
             Server().Answers["GetCounter"] = [](std::span<Variant>) {
                 return Variant("Driver=/nowhere/libnothing.so;Database=x.db");
             };
         },
         [this] { Server().Answers.erase("GetCounter"); }, false},
        {"no template table", [this] { OnTemplates("ALTER TABLE TMCMD RENAME TO TMCMD_GONE"); },
         [this] { OnTemplates("ALTER TABLE TMCMD_GONE RENAME TO TMCMD"); }, true},
    };
    // These failures surface as exceptions shown by the application, so the driver must not fail
    // the test on them.
    Driver().SetFailOnException(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Server().Calls.clear();
        Driver().ClearRecord();
        TfrmBatchJob* form = FilledForm();
        c.breakIt();
        // The click result is kept and the break undone before any assertion. A failed ASSERT
        // would return at once and leave GetCounter overridden or the template table renamed for
        // the next case.
        const bool clicked = static_cast<bool>(User::Click(*form->btnQuery));
        c.mendIt();
        ASSERT_TRUE(clicked);
        ASSERT_EQ(Driver().Dialogs().size(), 1u);
        EXPECT_EQ(Driver().Dialogs()[0].What, TUiRecord::Kind::Exception) << "shown by the application";
        // Only the missing template table fails after the connection has opened, so only that case
        // leaves ADO1 connected.
        EXPECT_EQ(form->ADO1->Connected(), c.connected);
        EXPECT_TRUE(CallsOf("UpdateStatus1").empty());
        EXPECT_TRUE(Notices().empty());
        EXPECT_EQ(form->ResultCode, 1);
        EXPECT_TRUE(form->btnQuery->Enabled());
        form->Free();
    }
}

TEST_F(BaseBatchRunTest, AnEnglishInterfaceTakesTheBatchFormsTextsFromItsLanguageFile) {
    // Writing the client ini with 437 makes the batch form take its captions and messages from the
    // English language file.
    Install().WriteClientIni("127.0.0.1", "437");
    TfrmBatchJob* form = FilledForm();
    EXPECT_EQ(form->btnQuery->Caption(), "Run now");
    EXPECT_EQ(form->btnOk->Caption(), "Background");
    EXPECT_EQ(form->chkLog->Caption(), "Write a log file");
    ASSERT_TRUE(User::Click(*form->btnQuery));
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_EQ(DialogTexts()[0],
              "Done! The job's server library ZORB71S.DLL cannot run in this process; the job was not run.; ");
}

TEST_F(BaseBatchRunTest, ComputerNamesAndRunLogNumbers) {
    const std::pair<const char*, const char*> names[] = {{"", "Unknown"},
                                                         {"pc7", "pc7"},
                                                         {"exactly-15-char", "exactly-15-char"},
                                                         {"sixteen-chars-pc", "sixteen-chars-p"}};
    // An empty machine name gives Unknown, and a sixteen-character name is cut to fifteen.
    for (const auto& [machine, told] : names) {
        SCOPED_TRACE(machine);
        const ScopedPlatform platform(FixedPlatformValues{.ComputerName = machine});
        EXPECT_EQ(TfrmBaseBatch::RequestComputerName(), told);
    }
    // A job number of twelve or more characters is cut to its first twelve, so 14 characters
    // become 12. A shorter one, seven characters or empty, gets 0001 appended.
    const std::pair<const char*, const char*> numbers[] = {{"202612150001", "202612150001"},
                                                           {"20261215000123", "202612150001"},
                                                           {"1234567", "12345670001"},
                                                           {"", "0001"}};
    for (const auto& [job, log] : numbers)
        EXPECT_EQ(TfrmBaseBatch::RunLogNumber(job), log) << job;
}

} // namespace
} // namespace vondrel::test
