// Submitting from the run-mode form: the environment entries of each run mode, the refused
// start moment, the five elements of a recurring job's option array and its first-run
// values, OK with its two choices, cancel, a server that cannot be reached, and the buttons
// whose dialogs come later.
#include "ScheduleFormFixture.h"

#include "controls/BitCheckBox.h"
#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/KmEdit.h"
#include "controls/KmRadioButton.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "scheduling/RecipientsXml.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/PageControl.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"
#include "ui/ToolBar.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

#include <functional>

namespace vondrel::test {
namespace {

// Joins the fields with \3 between them, matching the lines the form keeps in DynamicRules.
std::string Rule(std::initializer_list<const char*> fields) {
    std::string line;
    for (const char* field : fields)
        line += (line.empty() ? "" : "\3") + std::string(field);
    return line;
}

/// The schedule job with one more date range, sp09, that is not among its options.
class TfrmStrayRangeJob : public TfrmScheduleJob {
public:
    // The base constructor has already built the inherited controls, so sp09 can be parented to
    // tsOption1 at fixed bounds.
    explicit TfrmStrayRangeJob(TComponent* owner) : TfrmScheduleJob(owner) {
        static const TClassInfo& info = DescribeClass("TfrmStrayRangeJob");
        SetClass(info);
        sp09 = new TSelectPanel(this);
        sp09->SetName("sp09");
        sp09->SetParent(tsOption1);
        sp09->SetBounds(8, 210, 353, 45);
        sp09->SetCaption("其他区间");
    }
    void InitOptions() override {
        // The inherited options come first. SetDateFields then adds sp09, which gets a rule of its
        // own though no option value stands for it.
        TfrmScheduleJob::InitOptions();
        SetDateFields("sp09");
    }
    TSelectPanel* sp09 = nullptr;
};

class BaseOptSubmitTest : public ScheduleFormTest {
protected:
    /// Runs when the form goes: keeps its outcome.
    void WatchOutcome(TfrmScheduleJob& form) {
        // The handler already set is kept and called after the outcome is read, so chaining does
        // not replace it.
        const TNotifyEvent previous = form.OnDestroy;
        form.OnDestroy = [this, &form, previous](TObject* sender) {
            // The outcome is read inside OnDestroy because once the form has been freed its fields
            // can no longer be read.
            outcome_ = {form.ResultCode, form.ResultValue};
            previous(sender);
        };
    }
    // Stays empty until the watched form has been destroyed.
    std::optional<std::pair<int, Variant>> Outcome() const { return outcome_; }

    /// The environment the form builds, after the setup.
    Variant Environment(TfrmScheduleJob& form) {
        // Element 0 of the option array is the environment. A failed build yields an empty Variant
        // instead of indexing a non-array.
        EXPECT_TRUE(form.BuildOptionArray()) << form.MessageIdLog();
        return form.OptionArray.IsArray() ? form.OptionArray[0] : Variant();
    }

private:
    std::optional<std::pair<int, Variant>> outcome_;
};

TEST_F(BaseOptSubmitTest, TheEnvironmentTellsRunModeStartAndRecipients) {
    // This is the fixed clock's moment. 2026/12/15 is a Tuesday, which the weekly case relies on.
    const TDateTime now = Moment(2026, 12, 15, 9, 30);
    struct Case {
        const char* what;
        std::function<void(TfrmScheduleJob&)> setup;
        Variant kind;
        int mode;
        TDateTime start;
        const char* recipients;
    };
    // Each case starts from a fresh filled form. An ASSERT in a setup lambda returns only from
    // that lambda, so the loop still reaches the checks.
    const Case cases[] = {
        {"queued", [](TfrmScheduleJob&) {}, "B", 0, now, ""},
        {"real time",
         [](TfrmScheduleJob& f) {
             // Page 1 of pgOption holds the run mode choices.
             ASSERT_TRUE(User::Choose(*f.pgOption, 1));
             ASSERT_TRUE(User::Click(*f.rdoRealTime));
         },
         "B", 1, now, ""},
        {"at a time",
         [](TfrmScheduleJob& f) {
             ASSERT_TRUE(User::Choose(*f.pgOption, 1));
             ASSERT_TRUE(User::Click(*f.rdoExceptTime));
             ASSERT_TRUE(User::Set(*f.edDate, "2026/12/20"));
             ASSERT_TRUE(User::Set(*f.edHour, "8"));
             ASSERT_TRUE(User::Set(*f.edMin, "15"));
             ASSERT_TRUE(User::Set(*f.edSec, "30"));
             ASSERT_TRUE(User::Focus(*f.edHour));
         },
         "B", 2, Moment(2026, 12, 20, 8, 15, 30), ""},
        {"weekly on Wednesdays at 22:05",
         [this](TfrmScheduleJob& f) {
             // Recurring cases capture this to reach the fixture's TogglePeriod.
             ASSERT_TRUE(TogglePeriod(f));
             ASSERT_TRUE(User::Click(*f.rdoEveryWeek));
             // From Tuesday 2026/12/15 09:30, the next Wednesday at 22:05 is 2026/12/16 22:05,
             // which is the expected start.
             ASSERT_TRUE(User::Choose(*f.cboDayofWeek, "星期三"));
             ASSERT_TRUE(User::Set(*f.sePeriodHour, "22"));
             ASSERT_TRUE(User::Set(*f.sePeriodMin, "5"));
             ASSERT_TRUE(User::Focus(*f.meStartDate));
         },
         "b", 2, Moment(2026, 12, 16, 22, 5), ""},
        {"every 2 hours",
         [this](TfrmScheduleJob& f) {
             ASSERT_TRUE(TogglePeriod(f));
             ASSERT_TRUE(User::Click(*f.rbEveryHour));
             ASSERT_TRUE(User::Set(*f.edEveryHour, "2"));
             // The start stays at the current moment even though sePeriodHour is 22.
             ASSERT_TRUE(User::Set(*f.sePeriodHour, "22"));
             ASSERT_TRUE(User::Focus(*f.meStartDate));
         },
         "b", 2, now, ""},
        {"notify",
         [](TfrmScheduleJob& f) {
             ASSERT_TRUE(User::Choose(*f.pgOption, 1));
             ASSERT_TRUE(User::Check(*f.chkNotify, true));
             f.Recipients = "<Recipients><User Id=\"KM02\"/></Recipients>";
         },
         "B", 0, now, "<Recipients><User Id=\"KM02\"/></Recipients>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmScheduleJob* form = FilledForm();
        c.setup(*form);
        const Variant environment = Environment(*form);
        // The environment runs from 1 to 12. Element 9 is B, or b in each recurring case; 10 is
        // the run mode 0, 1 or 2; 11 is the start as a date; and 12 holds the recipients.
        ASSERT_TRUE(environment.IsArray());
        EXPECT_EQ(environment.LowBound(), 1);
        EXPECT_EQ(environment.HighBound(), 12);
        EXPECT_EQ(environment[2], Variant(12));
        EXPECT_EQ(environment[9], c.kind);
        EXPECT_EQ(environment[10], Variant(c.mode));
        EXPECT_EQ(environment[11].Type(), VarType::Date);
        // Compared within 1e-6 of a day, which is under a tenth of a second.
        EXPECT_NEAR(environment[11].AsDouble(), c.start, 1e-6);
        EXPECT_EQ(environment[12], Variant(c.recipients));
        form->Close();
    }
}

TEST_F(BaseOptSubmitTest, ARecurringRunStartsAtItsFirstRunWithTheRunTime) {
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rdoEveryMonth));
    // Day 31 with a start of 2027/04/02 falls in April, which has 30 days, so the first run is
    // 2027/04/30 at 06:00.
    ASSERT_TRUE(User::Set(*form->meMonth_D, "31"));
    ASSERT_TRUE(User::Set(*form->meStartDate, "2027/04/02"));
    ASSERT_TRUE(User::Set(*form->sePeriodHour, "6"));
    // Moving focus commits the last entries before the array is built.
    ASSERT_TRUE(User::Focus(*form->meMonth_D));
    const Variant environment = Environment(*form);
    EXPECT_EQ(form->FirstRunDate, "20270430") << "day 31 in a month of 30 days";
    EXPECT_NEAR(environment[11].AsDouble(), Moment(2027, 4, 30, 6, 0), 1e-6);
    // Building the array also writes the run time into the at-a-time fields, with seconds given as
    // two digits.
    EXPECT_EQ(form->edHour->Text(), "6");
    EXPECT_EQ(form->edMin->Text(), "0");
    EXPECT_EQ(form->edSec->Text(), "00");
}

TEST_F(BaseOptSubmitTest, AnImpossibleStartRefusesTheJobWithBothHints) {
    // The log carries both hints as separate fields, while the dialog shows them joined after the
    // date-or-time message.
    const std::string refused =
        "E;000005;" + std::string(kCheckStartDateText) + ";" + kCheckStartTimeText + "; ";
    const std::string shown = std::string("日期或时间不正确！") + kCheckStartDateText + kCheckStartTimeText;
    struct Case {
        const char* what;
        std::function<void(TfrmScheduleJob&)> spoil;
    };
    // Each case spoils one field after the valid entries: a day February lacks, an empty hour, or
    // minute 60.
    const Case cases[] = {
        {"the 30th of February", [](TfrmScheduleJob& f) { f.edDate->SetText("2026/02/30"); }},
        {"no hour", [](TfrmScheduleJob& f) { f.edHour->SetText(""); }},
        {"a minute past the hour's end", [](TfrmScheduleJob& f) { f.edMin->SetText("60"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the recorded log and dialogs so each case sees only its own messages.
        Driver().ClearRecord();
        TfrmScheduleJob* form = FilledForm();
        ASSERT_TRUE(User::Choose(*form->pgOption, 1));
        ASSERT_TRUE(User::Click(*form->rdoExceptTime));
        ASSERT_TRUE(User::Set(*form->edDate, "2026/12/20"));
        ASSERT_TRUE(User::Focus(*form->edHour));
        c.spoil(*form);
        EXPECT_FALSE(form->BuildOptionArray());
        EXPECT_EQ(form->MessageIdLog(), refused);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{shown});
        Variant environment = VarArrayCreate({{1, 12}});
        // GetEnvironment fails too, but element 10 has already been written as 0 rather than 2.
        EXPECT_FALSE(form->GetEnvironment(environment, 12));
        EXPECT_EQ(environment[10], Variant(0)) << "not run at a time";
        form->Close();
    }
}

TEST_F(BaseOptSubmitTest, ARecurringJobSendsItsScheduleRulesAndFirstRunValues) {
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(User::Set(*form->sp03->FromEdit(), "2026/12/01"));
    ASSERT_TRUE(User::Set(*form->sp03->ToEdit(), "2026/12/15"));
    ASSERT_TRUE(User::Set(*form->ed04, "2026/12/20"));
    // Focus on ed01 commits ed04 before the period page is switched on.
    ASSERT_TRUE(User::Focus(*form->ed01));
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rdoEveryWeek));
    ASSERT_TRUE(User::Choose(*form->cboDayofWeek, "星期三"));
    ASSERT_TRUE(User::Set(*form->sePeriodHour, "22"));
    ASSERT_TRUE(User::Set(*form->sePeriodMin, "5"));
    // The voucher date is the run date; the range ends on the last day of the run's month.
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    ASSERT_TRUE(User::Choose(*form->cbocondition, "日期区间"));
    ASSERT_TRUE(User::Check(*form->spChangeDate_E, true));
    ASSERT_TRUE(User::Choose(*form->cboDay_E1, "月"));
    ASSERT_TRUE(User::Choose(*form->cboDay_E2, "最后一天"));
    ASSERT_TRUE(User::Focus(*form->meStartDate));

    ASSERT_TRUE(form->BuildOptionArray()) << form->MessageIdLog();
    const Variant& options = form->OptionArray;
    ASSERT_EQ(options.LowBound(), 0);
    ASSERT_EQ(options.HighBound(), 4);
    EXPECT_EQ(options[0][9], Variant("b"));
    EXPECT_EQ(options[3],
              VarArrayOf({"Y", "22:05", VarArrayOf({1, VarArrayOf({"1", 3})}), VarArrayOf({"20261215", 0})}));
    // Element 4 starts with the rule count 3. Each line gains a last field: the index in element 2
    // of the value it moves, so 2 for me02, 3 for sp03 and 4 for ed04. The range end reads Y, 0, 月
    // as 1, 最后一天 as 2, then 0.
    EXPECT_EQ(options[4],
              VarArrayOf({3, Rule({"1", "me02", "Y", "0", "0", "0", "0", "D", "2"}),
                          Rule({"0", "sp03", "N", "0", "0", "0", "0", "Y", "0", "1", "2", "0", "D", "3"}),
                          Rule({"1", "ed04", "N", "0", "0", "0", "0", "D", "4"})}));
    const Variant& values = options[2];
    EXPECT_EQ(values[1], Variant("记"));
    // The voucher rule is on with no offset, so me02 becomes the first run date, Wednesday
    // 2026/12/16.
    EXPECT_EQ(values[2], Variant("20261216")) << "the first run date";
    // Only the range end moves, to the last day of the run's month, 20261231. The start keeps
    // 20261201 because its flag is N.
    EXPECT_EQ(values[3], VarArrayOf({"\4", "20261201", "20261231"}));
    EXPECT_EQ(values[4], Variant("20261220")) << "its rule does not move it";
    EXPECT_EQ(values[5], Variant(""));
    EXPECT_EQ(values[6], Variant("N"));
}

TEST_F(BaseOptSubmitTest, EveryHHoursTakesTodayForItsFirstRunValues) {
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rbEveryHour));
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    ASSERT_TRUE(User::Focus(*form->meStartDate));
    ASSERT_TRUE(form->BuildOptionArray()) << form->MessageIdLog();
    // Every-H-hours gives no first run date, so the voucher date falls back to today, 2026/12/15
    // on the fixed clock.
    EXPECT_EQ(form->FirstRunDate, "");
    EXPECT_EQ(form->OptionArray[3][2], VarArrayOf({3, 1.0}));
    EXPECT_EQ(form->OptionArray[2][2], Variant("20261215"));
}

TEST_F(BaseOptSubmitTest, ARuleWithoutItsOptionLeavesTheValuesAsGiven) {
    // The form is built by hand because FilledForm makes the plain schedule job.
    TfrmStrayRangeJob* form = Create<TfrmStrayRangeJob>(nullptr);
    TOwnedPtr<TfrmStrayRangeJob> owned(form);
    form->SetModulePath(kTestModulePath);
    form->Session = SessionObject();
    ASSERT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})));
    form->Show();
    ASSERT_TRUE(User::Set(*form->ed01, "记"));
    ASSERT_TRUE(User::Set(*form->me02, "2026/12/31"));
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Choose(*form->cbocondition, "凭证日期"));
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    ASSERT_TRUE(User::Focus(*form->meStartDate));
    // There are four rules: the three options plus sp09.
    ASSERT_EQ(form->DynamicRules.size(), 4u);
    ASSERT_TRUE(form->BuildOptionArray()) << form->MessageIdLog();
    // With sp09's rule among them, the checked voucher rule does not change me02, which keeps its
    // typed 20261231.
    EXPECT_EQ(form->OptionArray[2][2], Variant("20261231")) << "the voucher date as typed";
    // The first line sent is sp09's, with no position field appended.
    EXPECT_EQ(form->OptionArray[4][1],
              Variant(Rule({"0", "sp09", "N", "0", "0", "0", "0", "N", "0", "0", "0", "0", "D"})))
        << "sent without a position";
}

TEST_F(BaseOptSubmitTest, OkSubmitsShowsTheJobNumberAndCloses) {
    TfrmScheduleJob* form = FilledForm();
    WatchOutcome(*form);
    // alive turns false once the form is destroyed, which shows that OK closed it.
    const TComponentRef<TfrmScheduleJob> alive(form);
    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_FALSE(alive) << "closed after the job was submitted";
    ASSERT_TRUE(Outcome());
    EXPECT_EQ(Outcome()->first, 1);
    const std::string number = VarToStr(Outcome()->second);
    // The job number comes back as the 12-character result value, and the dialog shows that same
    // number.
    EXPECT_EQ(number.size(), 12u);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"作业已提交, 作业编号: " + number});
    EXPECT_EQ(VarToStr(LastJob("number")), number);
    // The job stored on the server has that number and recurring N, since no period was set.
    EXPECT_EQ(VarToStr(LastJob("recurring")), "N");
}

TEST_F(BaseOptSubmitTest, TheOkChoiceKeepsTheFormOpenOrClosesIt) {
    const int before = JobCount();
    TfrmScheduleJob* form = FilledForm();
    WatchOutcome(*form);
    const TComponentRef<TfrmScheduleJob> alive(form);
    // miOKNoExit submits but clears ExitAfterOk, so the form stays open with code 1 and the first
    // number.
    ASSERT_TRUE(User::Click(*form->miOKNoExit));
    ASSERT_TRUE(alive) << "kept open";
    EXPECT_FALSE(form->ExitAfterOk);
    EXPECT_EQ(form->ResultCode, 1);
    const std::string first = VarToStr(form->ResultValue);
    EXPECT_EQ(VarToStr(LastJob("number")), first);

    // The small button beside OK offers the choice; this time the form closes.
    Driver().AnswerPopup("pmOKExit", "miOKExit");
    ASSERT_TRUE(User::Click(*form->btnSpd));
    EXPECT_FALSE(alive);
    ASSERT_TRUE(Outcome());
    EXPECT_EQ(Outcome()->first, 1);
    EXPECT_NE(VarToStr(Outcome()->second), first) << "a second job";
    // Both submits made a job, so the count grows by two.
    EXPECT_EQ(JobCount(), before + 2);
}

TEST_F(BaseOptSubmitTest, ASilentRunCommandLogsTheJobNumberWithoutShowingIt) {
    TfrmScheduleJob* form = FilledForm();
    // With both cleared, the number goes only to the log as I;-000004;<number>; and no dialog
    // appears.
    form->ShowJobNumber = false;
    form->ExitAfterOk = false;
    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_EQ(form->MessageIdLog(), "I;-000004;" + VarToStr(form->ResultValue) + "; ");
}

TEST_F(BaseOptSubmitTest, CancelLeavesResultCodeTwo) {
    const int before = JobCount();
    TfrmScheduleJob* form = FilledForm();
    WatchOutcome(*form);
    ASSERT_TRUE(User::Click(*form->btnCancel));
    ASSERT_TRUE(Outcome());
    EXPECT_EQ(Outcome()->first, 2);
    EXPECT_EQ(JobCount(), before);
}

TEST_F(BaseOptSubmitTest, AServerThatCannotBeReachedKeepsTheFormOpenWithItsOptions) {
    TfrmScheduleJob* form = FilledForm();
    // An empty AppServer makes the submit fail. The result is 0, the form stays visible with its
    // entries, and the log starts E;000013; with text after it.
    form->AppServer = Variant();
    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_EQ(form->ResultCode, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->ed01->Text(), "记");
    ASSERT_EQ(form->MessageIdLog().rfind("E;000013;", 0), 0u) << form->MessageIdLog();
    EXPECT_GT(form->MessageIdLog().size(), std::string("E;000013;; ").size()) << "with the reason";
}

TEST_F(BaseOptSubmitTest, NoticeRecipientsStartWithTheUserAndSchemesAreNotOfferedYet) {
    TfrmScheduleJob* form = FilledForm();
    // btnNotify follows chkNotify, which sits on the second page.
    EXPECT_FALSE(form->btnNotify->Enabled());
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    ASSERT_TRUE(User::Check(*form->chkNotify, true));
    EXPECT_TRUE(form->btnNotify->Enabled());
    // Checking the box first fills Recipients with the user's default list.
    EXPECT_EQ(form->Recipients, DefaultRecipients(form->UserId()));
    // Recipients already chosen survive unchecking and checking the box again.
    form->Recipients = "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"KM02\" Name=\"\" Msg=\"YNN\"/></Root>";
    const std::string chosen = form->Recipients;
    ASSERT_TRUE(User::Check(*form->chkNotify, false));
    EXPECT_FALSE(form->btnNotify->Enabled());
    ASSERT_TRUE(User::Check(*form->chkNotify, true));
    EXPECT_EQ(form->Recipients, chosen);
    // btnInsert answers with a message that saving schemes is not provided; the text is compared
    // after Trim.
    ASSERT_TRUE(User::Click(*form->btnInsert));
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_EQ(Trim(DialogTexts()[0]), "条件方案的保存功能尚未提供，此方案没有保存。");

    // A field that fails its check keeps the scheme from being offered at all.
    Driver().ClearRecord();
    ASSERT_TRUE(User::Choose(*form->pgOption, 0));
    // A date February lacks, entered on page 0, makes validation fail first, so the date error
    // dialog appears instead.
    ASSERT_TRUE(User::Set(*form->me02, "2026/02/30"));
    ASSERT_TRUE(User::Click(*form->btnInsert));
    EXPECT_TRUE(form->ValidationFailed);
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_NE(DialogTexts()[0].find("日期或时间不正确"), std::string::npos);
}

TEST_F(BaseOptSubmitTest, F2PicksTheDatesOfTheRunModeAndThePeriodPage) {
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    for (TMaskEdit* field : {form->meStartDate, form->meEndDate}) {
        SCOPED_TRACE(field->Name());
        // Each F2 takes a queued yyyymmdd answer, and the field shows it as yyyy/mm/dd.
        State().DateAnswers.push_back("20261224");
        ASSERT_TRUE(User::Key(*field, VK_F2));
        EXPECT_EQ(field->Text(), "2026/12/24");
    }
    // The period page is toggled off again before the run mode page is used.
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    ASSERT_TRUE(User::Click(*form->rdoExceptTime));
    State().DateAnswers.push_back("20270105");
    ASSERT_TRUE(User::Key(*form->edDate, VK_F2));
    EXPECT_EQ(form->edDate->Text(), "2027/01/05");
    // Each F2 press records one date request, three in all.
    EXPECT_EQ(State().DateRequests.size(), 3u);
}

} // namespace
} // namespace vondrel::test
