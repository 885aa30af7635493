// The batch form is made from its description and shapes the options of a batch job: every
// level of the batch test job writes back as its descriptions, the log switch travels in
// front of the print date, "直接处理" can be used only where the job may run at once, and
// run commands above mode 2 run the job at once (mode 5) and close the form.
#include "BatchFormFixture.h"

#include "fixtures/DescriptionRoundTrip.h"

#include "controls/BitCheckBox.h"
#include "controls/ExtPageControl.h"
#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"
#include "framework/SocketConnection.h"
#include "platform/SysUtils.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/Strings.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using BaseBatchTest = BatchFormTest;

// roundTrip is created before the form, so its checks cover this construction. CheckedClasses must
// name exactly these five levels, base first, and every check must report no differences.
TEST_F(BaseBatchTest, EveryLevelOfTheBatchJobWritesBackAsItsDescriptions) {
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmBatchJob> form(Create<TfrmBatchJob>(nullptr));
    EXPECT_EQ(roundTrip.CheckedClasses(), (std::vector<std::string>{"TKMForm", "TfrmBaseGene", "TfrmBaseOpt",
                                                                    "TfrmBaseBatch", "TfrmBatchJob"}));
    // On a mismatch the message prints the class, the differences, and both the described and the
    // live text, so the failing level can be read without a debugger.
    for (const auto& check : roundTrip.Checks())
        EXPECT_TRUE(check.Differences.empty())
            << check.ClassName << ": " << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
            << check.Described << "live:\n"
            << check.Live;
}

// Each control is looked up by name and must be a TControl with the listed class name, Text and
// Hint. An empty hint string means no hint is set.
TEST_F(BaseBatchTest, TheBatchFormAddsItsButtonsLogSwitchAndNoticeConnection) {
    TOwnedPtr<TfrmBatchJob> form(Create<TfrmBatchJob>(nullptr));
    struct Case {
        const char* name;
        const char* className;
        const char* caption;
        const char* hint;
    };
    const Case cases[] = {
        {"grpGenTime", "TGroupBox", "运行方式", ""},
        {"btnOk", "TButton", "后台处理", "后台处理"},
        {"btnQuery", "TBitBtn", "直接处理", "直接处理"},
        {"chkLog", "TBitCheckBox", "生成Log文档", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = dynamic_cast<TControl*>(form->FindComponent(c.name));
        // ASSERT_NE returns from the whole test, so a missing name stops the remaining cases
        // instead of dereferencing null.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), c.className);
        EXPECT_EQ(control->Text(), c.caption);
        EXPECT_EQ(control->Hint(), c.hint);
    }
    // btnQuery lives on Panel1 and chkLog on tsOption2, and the log switch starts unchecked.
    EXPECT_EQ(form->btnQuery->Parent(), form->Panel1);
    EXPECT_EQ(form->chkLog->Parent(), form->tsOption2);
    EXPECT_FALSE(form->chkLog->Checked());
    // ADO1 exists after construction but is neither connected nor given a connection string.
    // Query2 and Query3 must both point at it, with BCD and cached updates off and an empty SQL
    // text.
    ASSERT_NE(form->ADO1, nullptr);
    EXPECT_FALSE(form->ADO1->Connected());
    EXPECT_TRUE(form->ADO1->ConnectionString().empty());
    for (TKmADOQuery* query : {form->Query2, form->Query3}) {
        ASSERT_NE(query, nullptr);
        SCOPED_TRACE(query->Name());
        EXPECT_EQ(query->Connection(), form->ADO1);
        EXPECT_FALSE(query->EnableBCD());
        EXPECT_FALSE(query->CachedUpdates());
        EXPECT_EQ(query->SQL()->Count(), 0);
    }
}

// FilledForm comes from the fixture. Its option count of 5 holds the three job options, the log
// switch and the print date, next to 2 system options.
TEST_F(BaseBatchTest, BatchSettingsPutTheLogSwitchInFrontOfThePrintDate) {
    TfrmBatchJob* form = FilledForm();
    EXPECT_EQ(form->JobKind, "B");
    EXPECT_EQ(form->SystemOptionCount, 2);
    EXPECT_EQ(form->OptionCount, 5) << "three options of the job, the log switch and the print date";
    EXPECT_TRUE(form->ShowCompletionMessage);

    // The same checks run with the log switch off and then on. pgOption is moved to page index 1
    // before chkLog is set.
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log);
        ASSERT_TRUE(User::Choose(*form->pgOption, 1));
        ASSERT_TRUE(User::Check(*form->chkLog, log));
        // OptionArray[1] holds caption/name pairs and OptionArray[2] the values at the same
        // indices. With HighBound 5, index 4 is the log switch ("Y" or "N") and index 5, the last,
        // is edPrintDate, so the switch sits directly in front of the print date.
        ASSERT_TRUE(form->BuildOptionArray()) << form->MessageIdLog();
        const Variant& names = form->OptionArray[1];
        const Variant& values = form->OptionArray[2];
        ASSERT_EQ(names.HighBound(), 5);
        EXPECT_EQ(names[4], VarArrayOf({"生成Log文档", "chkLog"}));
        EXPECT_EQ(values[4], Variant(log ? "Y" : "N"));
        EXPECT_EQ(VarToStr(names[5][1]), "edPrintDate");
        // In OptionArray[0], element 9 carries the job kind "B" and element 3 the option count 5.
        EXPECT_EQ(VarToStr(form->OptionArray[0][9]), "B");
        EXPECT_EQ(form->OptionArray[0][3], Variant(5));
    }
}

TEST_F(BaseBatchTest, ABatchFormWithoutOptionsOfItsOwnKeepsRoomForBoth) {
    // A bare TfrmBaseBatch has no options of its own. Its name, module path and Session are set
    // before AcceptSession, which gets a five-element array; on refusal the message id log is
    // printed.
    TOwnedPtr<TfrmBaseBatch> form(Create<TfrmBaseBatch>(nullptr));
    form->SetName("frmZorb71");
    form->SetModulePath(kTestModulePath);
    form->Session = Variant(DispatchPtr(std::make_shared<TTestSession>()));
    ASSERT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})))
        << form->MessageIdLog();
    // With no job options, OptionCount is just the two built-in entries: chkLog at name index 1
    // and edPrintDate at index 2.
    EXPECT_EQ(form->OptionCount, 2);
    ASSERT_TRUE(form->BuildOptionArray()) << form->MessageIdLog();
    EXPECT_EQ(VarToStr(form->OptionArray[1][1][1]), "chkLog");
    EXPECT_EQ(VarToStr(form->OptionArray[1][2][1]), "edPrintDate");
}

TEST_F(BaseBatchTest, RunNowIsOfferedOnlyWhereTheJobMayRunAtOnce) {
    // On this machine's server, outside the recurring mode.
    TfrmBatchJob* form = FilledForm();
    // btnQuery starts enabled here. Pressing btnPeriod disables it, and User::Click on the
    // disabled button returns false. A second press re-enables it. No Request1 call reaches the
    // server, so the refused click ran nothing.
    EXPECT_TRUE(form->IsLocalServer());
    EXPECT_TRUE(form->btnQuery->Enabled());
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    EXPECT_FALSE(form->btnQuery->Enabled()) << "while the recurring mode is on";
    EXPECT_FALSE(User::Click(*form->btnQuery));
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    EXPECT_TRUE(form->btnQuery->Enabled()) << "when it is off again";
    EXPECT_TRUE(CallsOf("Request1").empty());
}

TEST_F(BaseBatchTest, AProgramThatMayNotRunAtOnceNeverOffersIt) {
    // MB009 of the ZORB71 row in ADMMB is 'Y' only while the form starts and is 'N' again before
    // the checks. The 'Y' read at start-up leaves btnQuery disabled. Switching recurring mode on
    // and off reads the row again, now 'N', which enables it.
    RunOnSqlite(SystemFile(), "UPDATE ADMMB SET MB009 = 'Y' WHERE MB001 = 'ZORB71'");
    TfrmBatchJob* form = FilledForm();
    RunOnSqlite(SystemFile(), "UPDATE ADMMB SET MB009 = 'N' WHERE MB001 = 'ZORB71'");
    EXPECT_FALSE(form->btnQuery->Enabled()) << "after start-up";
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    EXPECT_TRUE(form->btnQuery->Enabled()) << "the rule is read again when the recurring mode goes off";
    EXPECT_TRUE(form->btnOk->Enabled()) << "queueing the job stays possible";
}

TEST_F(BaseBatchTest, RunModeFiveRunsTheJobAtOnceAndEveryHigherModeCloses) {
    struct Case {
        int mode;
        bool runs;
    };
    // Each case gets a fresh form and a run command shaped [0, [mode, [true, saved]]], where saved
    // pairs one caption/name with its value. Only mode 5 makes a Request1 call; 3, 4 and 9 make
    // none, no mode calls Request, and every mode closes the form.
    for (const Case c : {Case{5, true}, Case{3, false}, Case{4, false}, Case{9, false}}) {
        SCOPED_TRACE(c.mode);
        // Calls are cleared per case so CallsOf counts only this case's requests.
        Server().Calls.clear();
        TfrmBatchJob* form = FilledForm();
        // alive is a TComponentRef, and it reads false once the form is destroyed. That is how the
        // close is observed after pending messages are processed.
        const TComponentRef<TfrmBatchJob> alive(form);
        const Variant saved =
            VarArrayOf({VarArrayOf({VarArrayOf({"凭证单别", "ed01"})}), VarArrayOf({"记"})});
        form->ApplyRunCommand(VarArrayOf({0, VarArrayOf({c.mode, VarArrayOf({true, saved})})}));
        Application().ProcessMessages();
        EXPECT_FALSE(alive) << "closed";
        EXPECT_EQ(CallsOf("Request1").size(), c.runs ? 1u : 0u);
        EXPECT_TRUE(CallsOf("Request").empty()) << "never queued";
    }
}

} // namespace
} // namespace vondrel::test
