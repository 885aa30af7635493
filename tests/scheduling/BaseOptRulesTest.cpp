// The editor of the dynamic date rules on the period page: the rules built from the job's
// date options the first time the recurring mode comes on, the enabling of the rule
// controls, and the lines StoreDateRule keeps.
#include "ScheduleFormFixture.h"

#include "controls/BitCheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/MaskEdit.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

/// A rule line from its fields.
std::string Rule(std::initializer_list<const char*> fields) {
    std::string line;
    // The \3 separator goes before every field except the first. So Rule({"1", "me02", "N"}) gives
    // 1, \3, me02, \3, N with nothing trailing, and an empty list gives an empty line.
    for (const char* field : fields)
        line += (line.empty() ? "" : "\3") + std::string(field);
    return line;
}

/// The schedule job with other date and month options: none at all, or its plain-edit date
/// ed04 declared as a month.
class TfrmOtherDatesJob : public TfrmScheduleJob {
public:
    // The static local runs DescribeClass once for the process, and every form of this class then
    // gets that same class info.
    explicit TfrmOtherDatesJob(TComponent* owner) : TfrmScheduleJob(owner) {
        static const TClassInfo& info = DescribeClass("TfrmOtherDatesJob");
        SetClass(info);
    }
    void InitOptions() override {
        // This calls TfrmBaseOpt's InitOptions rather than TfrmScheduleJob's, so the date and
        // month options come only from the two lists below.
        TfrmBaseOpt::InitOptions();
        JobKind = "B";
        SystemOptionCount = 2;
        SetOptionCount(6);
        // An empty DateList leaves SetDateFields uncalled. That is how the first case gets a job
        // with no date options at all.
        if (!DateList.empty())
            SetDateFields(DateList);
        MonthFields = MonthList;
        SetRequiredFields(" ed01,me02");
    }
    // Both lists are static so a test can set them before Create, because InitOptions reads them
    // for the form being built.
    static inline std::string DateList;
    static inline std::string MonthList;
};

class BaseOptRulesTest : public ScheduleFormTest {
protected:
    /// The filled form in the recurring mode.
    TfrmScheduleJob* RecurringForm() {
        TfrmScheduleJob* form = FilledForm();
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
        // that return void.
        EXPECT_TRUE(TogglePeriod(*form));
        return form;
    }

    static std::vector<std::string> Items(const TComboBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.Items()->Count(); ++i)
            items.push_back(list.Items()->Get(i));
        return items;
    }
};

TEST_F(BaseOptRulesTest, EachDateOptionOfTheJobGetsARuleThatMovesNothing) {
    TfrmScheduleJob* form = RecurringForm();
    // There is one condition per date option, in option order, so item index i edits
    // DynamicRules[i].
    EXPECT_EQ(Items(*form->cbocondition), (std::vector<std::string>{"凭证日期", "日期区间", "截止日期"}));
    // The single dates me02 and ed04 get a line starting with 1, followed by one group of a flag
    // and four numbers. The range sp03 starts with 0 and has a second group for its end. Every
    // flag is N, every number is 0, and D ends each line.
    EXPECT_EQ(form->DynamicRules,
              (std::vector<std::string>{
                  Rule({"1", "me02", "N", "0", "0", "0", "0", "D"}),
                  Rule({"0", "sp03", "N", "0", "0", "0", "0", "N", "0", "0", "0", "0", "D"}),
                  Rule({"1", "ed04", "N", "0", "0", "0", "0", "D"}),
              }));
    EXPECT_TRUE(form->gbDynamicFields->Enabled());
    // The first rule is loaded at once. Being a single date, it shows pnEdit and not the range
    // panel pnSp.
    EXPECT_EQ(form->cbocondition->ItemIndex(), 0);
    EXPECT_TRUE(form->pnEdit->Visible());
    EXPECT_FALSE(form->pnSp->Visible());
}

TEST_F(BaseOptRulesTest, TheCheckBoxAndTheModeEnableTheRuleControls) {
    TfrmScheduleJob* form = RecurringForm();
    // Checking edChangeDate enables the four controls and also writes Y into the third field of
    // the selected rule.
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    for (TControl* control :
         std::initializer_list<TControl*>{form->seDay1, form->cboDay1, form->cboDay2, form->seDay2})
        EXPECT_TRUE(control->Enabled()) << control->Name();
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "0", "0", "0", "0", "D"}));

    ASSERT_TRUE(User::Set(*form->seDay1, "-1"));
    ASSERT_TRUE(User::Choose(*form->cboDay1, "月"));
    ASSERT_TRUE(User::Choose(*form->cboDay2, "最后一天"));
    EXPECT_FALSE(form->seDay2->Enabled()) << "days count only when adding or subtracting";
    // Traced: seDay1's -1 fills field four, 月 is index 1 of cboDay1, 最后一天 is index 2 of cboDay2,
    // and seDay2 stays 0.
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "-1", "1", "2", "0", "D"}));

    ASSERT_TRUE(User::Choose(*form->cboDay2, "加/减"));
    ASSERT_TRUE(User::Set(*form->seDay2, "3"));
    // Focus moves away from seDay2 before the check, so its 3 has been stored. 加/减 is index 0 of
    // cboDay2.
    ASSERT_TRUE(User::Focus(*form->seDay1));
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "-1", "1", "0", "3", "D"}));

    // Left blank, a count is 0.
    ASSERT_TRUE(User::Set(*form->seDay2, ""));
    ASSERT_TRUE(User::Focus(*form->seDay1));
    // The blank text becomes 0 in the control as well as in the line.
    EXPECT_EQ(form->seDay2->Text(), "0");
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "-1", "1", "0", "0", "D"}));

    ASSERT_TRUE(User::Check(*form->edChangeDate, false));
    for (TControl* control :
         std::initializer_list<TControl*>{form->seDay1, form->cboDay1, form->cboDay2, form->seDay2})
        EXPECT_FALSE(control->Enabled()) << control->Name();
    // Unchecking only flips the flag to N. The numbers already chosen stay in the line.
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "N", "-1", "1", "0", "0", "D"}));
}

TEST_F(BaseOptRulesTest, ARangeRuleIsEditedInItsOwnPanelAndEachRuleKeepsItsLine) {
    TfrmScheduleJob* form = RecurringForm();
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    // Index 1 is the range rule, so pnSp replaces pnEdit. Both spin edits start disabled because
    // neither end's flag is set.
    ASSERT_TRUE(User::Choose(*form->cbocondition, "日期区间"));
    EXPECT_TRUE(form->pnSp->Visible());
    EXPECT_FALSE(form->pnEdit->Visible());
    EXPECT_FALSE(form->seDay_B1->Enabled());
    EXPECT_FALSE(form->seDay_E1->Enabled());

    ASSERT_TRUE(User::Check(*form->spChangeDate_E, true));
    // Each end has its own check box, so checking the end leaves the start's controls off.
    EXPECT_FALSE(form->seDay_B1->Enabled()) << "the start does not move";
    ASSERT_TRUE(User::Set(*form->seDay_E1, "2"));
    ASSERT_TRUE(User::Choose(*form->cboDay_E1, "月"));
    ASSERT_TRUE(User::Choose(*form->cboDay_E2, "第一天"));
    // The end group reads Y, 2, then 月 as index 1, then 第一天 as index 1 of cboDay_E2, then 0. The
    // start group and the unit stay as built.
    EXPECT_EQ(form->DynamicRules[1],
              Rule({"0", "sp03", "N", "0", "0", "0", "0", "Y", "2", "1", "1", "0", "D"}));

    // Back on the first rule, its own state comes back into the controls.
    ASSERT_TRUE(User::Choose(*form->cbocondition, "凭证日期"));
    EXPECT_TRUE(form->pnEdit->Visible());
    EXPECT_TRUE(form->edChangeDate->Checked());
    EXPECT_TRUE(form->seDay1->Enabled());
    ASSERT_TRUE(User::Choose(*form->cbocondition, "截止日期"));
    EXPECT_FALSE(form->edChangeDate->Checked());
    EXPECT_FALSE(form->seDay1->Enabled());
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "0", "0", "0", "0", "D"}));
    EXPECT_EQ(form->DynamicRules[2], Rule({"1", "ed04", "N", "0", "0", "0", "0", "D"}));
}

TEST_F(BaseOptRulesTest, ChangesFromCodeAreStoredOnlyOnceTheUserEnteredARuleControl) {
    TfrmScheduleJob* form = RecurringForm();
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    // Selecting another rule and coming back reloads rule 0 and resets RuleEditing.
    ASSERT_TRUE(User::Choose(*form->cbocondition, "截止日期"));
    ASSERT_TRUE(User::Choose(*form->cbocondition, "凭证日期"));
    EXPECT_FALSE(form->RuleEditing) << "loading a rule clears the flag";
    // A change from code while RuleEditing is false leaves the stored line as it was.
    form->seDay1->SetText("5");
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "0", "0", "0", "0", "D"}));
    // Entering a rule control as the user sets RuleEditing. After that, changes from code are
    // stored as well.
    ASSERT_TRUE(User::Focus(*form->seDay1));
    EXPECT_TRUE(form->RuleEditing);
    form->seDay1->SetText("6");
    EXPECT_EQ(form->DynamicRules[0], Rule({"1", "me02", "Y", "6", "0", "0", "0", "D"}));
}

TEST_F(BaseOptRulesTest, TheRulesAreBuiltOnceAndTheSelectedOneIsLoadedAgain) {
    TfrmScheduleJob* form = RecurringForm();
    // Rule 2 is checked and set to 1, then focus leaves seDay1 so the value is stored before the
    // mode goes off.
    ASSERT_TRUE(User::Choose(*form->cbocondition, "截止日期"));
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    ASSERT_TRUE(User::Set(*form->seDay1, "1"));
    ASSERT_TRUE(User::Focus(*form->meStartDate));
    ASSERT_TRUE(TogglePeriod(*form));
    // This text is set with TNotify::No and is not stored. Turning the mode back on loads the
    // stored 1 over it.
    form->seDay1->SetText("9", TNotify::No);
    ASSERT_TRUE(TogglePeriod(*form));
    // The second switch neither rebuilds the list nor duplicates its three items, and it keeps
    // index 2 selected.
    EXPECT_EQ(Items(*form->cbocondition).size(), 3u);
    EXPECT_EQ(form->cbocondition->ItemIndex(), 2);
    EXPECT_EQ(form->seDay1->Text(), "1") << "the stored rule, loaded again";
    EXPECT_EQ(form->DynamicRules[2], Rule({"1", "ed04", "Y", "1", "0", "0", "0", "D"}));
}

TEST_F(BaseOptRulesTest, AJobWithoutDateOptionsHasNoRulesAndAMonthOptionMovesByMonths) {
    TfrmOtherDatesJob::DateList = "";
    TfrmOtherDatesJob::MonthList = "";
    {
        TfrmOtherDatesJob* form = Create<TfrmOtherDatesJob>(nullptr);
        TOwnedPtr<TfrmOtherDatesJob> owned(form);
        form->SetModulePath(kTestModulePath);
        form->Session = SessionObject();
        ASSERT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})));
        form->Show();
        ASSERT_TRUE(User::Set(*form->ed01, "记"));
        ASSERT_TRUE(User::Set(*form->me02, "2026/12/31"));
        ASSERT_TRUE(TogglePeriod(*form));
        EXPECT_FALSE(form->gbDynamicFields->Enabled());
        EXPECT_TRUE(form->DynamicRules.empty());
        ASSERT_TRUE(form->BuildOptionArray()) << form->MessageIdLog();
        // Element 4 of the option array begins with the rule count, here 0, with no lines after
        // it.
        EXPECT_EQ(form->OptionArray[4], VarArrayOf({0}));
    }

    TfrmOtherDatesJob::DateList = "me02";
    TfrmOtherDatesJob::MonthList = "ed04";
    TfrmOtherDatesJob* form = Create<TfrmOtherDatesJob>(nullptr);
    TOwnedPtr<TfrmOtherDatesJob> owned(form);
    form->SetModulePath(kTestModulePath);
    form->Session = SessionObject();
    ASSERT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})));
    form->Show();
    ASSERT_TRUE(User::Set(*form->ed01, "记"));
    ASSERT_TRUE(User::Set(*form->me02, "2026/12/31"));
    ASSERT_TRUE(TogglePeriod(*form));
    // ed04, listed as a month, gets cboDay1 index 1 (月) and unit M, while the date me02 keeps 0
    // and D.
    EXPECT_EQ(form->DynamicRules,
              (std::vector<std::string>{Rule({"1", "me02", "N", "0", "0", "0", "0", "D"}),
                                        Rule({"1", "ed04", "N", "0", "1", "0", "0", "M"})}));
    ASSERT_TRUE(User::Choose(*form->cbocondition, "截止日期"));
    ASSERT_TRUE(User::Check(*form->edChangeDate, true));
    EXPECT_TRUE(form->seDay1->Enabled());
    // For a month rule only the count can change; the unit and the second choice stay disabled.
    EXPECT_FALSE(form->cboDay1->Enabled()) << "a month moves by months only";
    EXPECT_FALSE(form->cboDay2->Enabled());
    EXPECT_FALSE(form->seDay2->Enabled());
}

} // namespace
} // namespace vondrel::test
