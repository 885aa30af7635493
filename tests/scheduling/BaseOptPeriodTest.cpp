// The run mode and the period page of the run-mode form: the recurring-mode switch, the two
// halves of the required-field list, the cycle panels and patterns, the first run shown in
// edDate, and the checks made when a field of the period page is left.
#include "ScheduleFormFixture.h"

#include "controls/ExtPageControl.h"
#include "controls/KmEdit.h"
#include "controls/KmRadioButton.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

#include <functional>

namespace vondrel::test {
namespace {

using BaseOptPeriodTest = ScheduleFormTest;

TEST_F(BaseOptPeriodTest, TheRecurringModeShowsThePeriodPageAndRunsAtATime) {
    // The form is made smaller than the recurring layout. Switching recurring on must grow it to
    // at least 538 by 424, so only lower bounds are checked.
    TfrmScheduleJob* form = FilledForm();
    form->SetBounds(form->Left(), form->Top(), 509, 355);
    ASSERT_TRUE(TogglePeriod(*form));
    EXPECT_TRUE(form->btnPeriod->Down());
    EXPECT_TRUE(form->tsPeriodOption->TabVisible());
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsPeriodOption);
    EXPECT_GE(form->Width(), 538);
    EXPECT_GE(form->Height(), 424);
    EXPECT_FALSE(form->grpGenTime->Enabled());
    EXPECT_TRUE(form->rdoExceptTime->Checked());
    EXPECT_TRUE(form->pnlTime->Enabled());
    // meStartDate and edDate both show the fixture's today, and edDate gets a date mask.
    // RequiredFields becomes the job half "ed01,me02" followed by the period half
    // "meDay,meStartDate,edDate".
    EXPECT_EQ(form->meStartDate->Text(), "2026/12/15") << "today";
    EXPECT_EQ(form->edDate->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(form->edDate->Text(), "2026/12/15");
    EXPECT_EQ(form->RequiredFields, "ed01,me02,meDay,meStartDate,edDate");

    // Switching off reverses every step. The page returns to tsOption1, the run mode to rdoQueue,
    // and RequiredFields drops back to the job half.
    ASSERT_TRUE(TogglePeriod(*form));
    EXPECT_FALSE(form->btnPeriod->Down());
    EXPECT_FALSE(form->tsPeriodOption->TabVisible());
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    EXPECT_TRUE(form->grpGenTime->Enabled());
    EXPECT_TRUE(form->rdoQueue->Checked());
    EXPECT_FALSE(form->pnlTime->Enabled());
    EXPECT_EQ(form->RequiredFields, "ed01,me02");
}

TEST_F(BaseOptPeriodTest, TheRecurringModeWaitsForTheJobsRequiredFields) {
    // Only me02 is filled, so required ed01 is still empty. The toggle is refused: btnPeriod stays
    // up, the tab stays hidden, one kRequiredText dialog appears, and focus moves to ed01.
    TfrmScheduleJob* form = ShownForm();
    ASSERT_TRUE(User::Set(*form->me02, "2026/12/31"));
    ASSERT_TRUE(TogglePeriod(*form));
    EXPECT_FALSE(form->btnPeriod->Down());
    EXPECT_FALSE(form->tsPeriodOption->TabVisible());
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{kRequiredText});
    EXPECT_EQ(form->ActiveControl(), form->ed01);
}

TEST_F(BaseOptPeriodTest, EachHandlerReplacesOnlyThePeriodHalfOfTheRequiredFields) {
    // The steps run in order on one form, and each step's expected half depends on the choices
    // made before it. Only the period half is compared until the end.
    TfrmScheduleJob* form = FilledForm();
    struct Step {
        const char* what;
        std::function<void()> action;
        const char* periodHalf;
    };
    // click returns a closure, so each action runs only inside the loop. An ASSERT in it returns
    // from the lambda, not from the test.
    const auto click = [](TControl* control) { return [control] { ASSERT_TRUE(User::Click(*control)); }; };
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    const Step steps[] = {
        {"rdoExceptTime, one-off", click(form->rdoExceptTime), "edDate"},
        {"rdoRealTime, one-off", click(form->rdoRealTime), ""},
        {"rdoExceptTime again", click(form->rdoExceptTime), "edDate"},
        // A required field: the recurring mode waits for it as for the job's own.
        {"edDate filled", [&] { ASSERT_TRUE(User::Set(*form->edDate, "2026/12/20")); }, "edDate"},
        // The base list is the half at the first switch: edDate, named once.
        {"recurring on", [&] { ASSERT_TRUE(TogglePeriod(*form)); }, "meDay,meStartDate,edDate"},
        {"rdoEveryWeek", click(form->rdoEveryWeek), "edDate,meWeek,meStartDate"},
        {"rbCycleRang_3", click(form->rbCycleRang_3), "edDate,meWeek,meStartDate,meEndDate"},
        {"rdoEveryMonth", click(form->rdoEveryMonth), "edDate,meMonth_M1,meMonth_D,meStartDate,meEndDate"},
        {"rdomonth_2", click(form->rdomonth_2), "edDate,meMonth_M2,meStartDate,meEndDate"},
        {"rbCycleRang_2", click(form->rbCycleRang_2), "edDate,meMonth_M2,meStartDate,meCycleRang_2"},
        {"rbEveryHour", click(form->rbEveryHour), "edDate,edEveryHour,meStartDate,meCycleRang_2"},
        {"rbCycleRang_1", click(form->rbCycleRang_1), "edDate,edEveryHour,meStartDate"},
        {"the job declares its fields", [&] { form->SetRequiredFields("ed04;N"); },
         "edDate,edEveryHour,meStartDate"},
        {"rdoEveryday", click(form->rdoEveryday), "edDate,meDay,meStartDate"},
        {"recurring off", [&] { ASSERT_TRUE(TogglePeriod(*form)); }, ""},
        // The period page's fields are not asked for while it is not there.
        {"rdoRealTime after the recurring mode",
         [&] {
             ASSERT_TRUE(User::Choose(*form->pgOption, 1));
             ASSERT_TRUE(User::Click(*form->rdoRealTime));
         },
         ""},
    };
    // After recurring on, the handlers rebuild the half in a fixed order: edDate, then the cycle
    // field or fields, then meStartDate, then meEndDate or meCycleRang_2 for range 3 or 2. For
    // example, rdoEveryMonth with range 3 gives
    // "edDate,meMonth_M1,meMonth_D,meStartDate,meEndDate". SetRequiredFields changes only the job
    // half.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(form->PeriodRequiredFields(), step.periodHalf);
    }
    // The period half is empty after recurring off, so RequiredFields is the declared job half
    // alone.
    EXPECT_EQ(form->JobRequiredFields(), "ed04;N");
    EXPECT_EQ(form->RequiredFields, "ed04;N");
}

TEST_F(BaseOptPeriodTest, TheRecurringModeOnAgainComesBackWithItsCycleAndStartsToday) {
    // Monthly on the second pattern with meMonth_M2 at "3" survives an off/on cycle, but
    // meStartDate is reset to today on every switch-on. Focus sits on meMonth_M2 when the first
    // toggle happens.
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rdoEveryMonth));
    ASSERT_TRUE(User::Click(*form->rdomonth_2));
    ASSERT_TRUE(User::Set(*form->meMonth_M2, "3"));
    ASSERT_TRUE(User::Set(*form->meStartDate, "2027/01/04"));
    ASSERT_TRUE(User::Focus(*form->meMonth_M2));
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(TogglePeriod(*form));
    EXPECT_TRUE(form->pnMonth->Visible());
    EXPECT_EQ(form->meMonth_M2->Text(), "3") << "set up the first time only";
    EXPECT_EQ(form->meStartDate->Text(), "2026/12/15") << "every time";
    // The half after re-enabling keeps the switch-on order, with edDate last, unlike the
    // handler-built order.
    EXPECT_EQ(form->PeriodRequiredFields(), "meMonth_M2,meStartDate,edDate");
}

TEST_F(BaseOptPeriodTest, EachCycleButtonShowsItsPanelAndBuildsItsPattern) {
    // The cases share one form and build on each other. The last-Friday case only clicks
    // rdomonth_2 because monthly is already chosen.
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    struct Case {
        const char* what;
        std::function<void()> set;
        TPanel* shown;
        Variant pattern;
    };
    const Case cases[] = {
        {"every 7 days",
         [&] {
             ASSERT_TRUE(User::Click(*form->rdoEveryday));
             ASSERT_TRUE(User::Set(*form->meDay, "7"));
         },
         form->pnDay, VarArrayOf({0, "7"})},
        {"every 2 weeks on Wednesday",
         [&] {
             ASSERT_TRUE(User::Click(*form->rdoEveryWeek));
             ASSERT_TRUE(User::Set(*form->meWeek, "2"));
             ASSERT_TRUE(User::Choose(*form->cboDayofWeek, "星期三"));
         },
         form->pnWeek, VarArrayOf({1, VarArrayOf({"2", 3})})},
        {"day 15 of every 3rd month",
         [&] {
             ASSERT_TRUE(User::Click(*form->rdoEveryMonth));
             ASSERT_TRUE(User::Set(*form->meMonth_M1, "3"));
             ASSERT_TRUE(User::Set(*form->meMonth_D, "15"));
         },
         form->pnMonth, VarArrayOf({2, VarArrayOf({0, "3", "15"})})},
        {"the last Friday of every month",
         [&] {
             ASSERT_TRUE(User::Click(*form->rdomonth_2));
             ASSERT_TRUE(User::Choose(*form->cbo1Month_M2, "最后"));
             ASSERT_TRUE(User::Choose(*form->cbo2Month_M2, "星期五"));
         },
         form->pnMonth, VarArrayOf({2, VarArrayOf({1, "1", 4, 5})})},
        {"every 1.5 hours",
         [&] {
             ASSERT_TRUE(User::Click(*form->rbEveryHour));
             ASSERT_TRUE(User::Set(*form->edEveryHour, "1.5"));
         },
         form->pnEveryHour, VarArrayOf({3, 1.5})},
    };
    // After each case, focus moves to meStartDate to leave the edited field. Exactly one cycle
    // panel may then be visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        ASSERT_TRUE(User::Focus(*form->meStartDate));
        for (TPanel* panel : {form->pnDay, form->pnWeek, form->pnMonth, form->pnEveryHour})
            EXPECT_EQ(panel->Visible(), panel == c.shown) << panel->Name();
        // CyclePattern is [kind, data]: kind 0 holds the day count, 1 holds [weeks, weekday
        // index], 2 holds [0, months, day] or [1, meMonth_M2, ordinal index, weekday index], and 3
        // holds the hours as a number. For example, "最后" is item 4 and "星期五" item 5, and with
        // meMonth_M2 at its starting "1" this gives [1, "1", 4, 5].
        form->BuildCyclePattern();
        EXPECT_EQ(form->CyclePattern, c.pattern);
    }
    // Each cycle panel has a fixed position once shown. pnWeek is checked after rdoEveryWeek makes
    // it visible again.
    EXPECT_EQ((TPoint{form->pnEveryHour->Left(), form->pnEveryHour->Top()}), (TPoint{103, 70}));
    EXPECT_EQ((TPoint{form->pnDay->Left(), form->pnDay->Top()}), (TPoint{76, 12}));
    ASSERT_TRUE(User::Click(*form->rdoEveryWeek));
    EXPECT_EQ((TPoint{form->pnWeek->Left(), form->pnWeek->Top()}), (TPoint{110, 13}));

    // A pattern that cannot be finished keeps what was built.
    ASSERT_TRUE(User::Click(*form->rbEveryHour));
    // SetText skips the typing filter, so "x" reaches BuildCyclePattern. The kind 3 is kept while
    // the value that cannot be read is left empty.
    form->edEveryHour->SetText("x");
    form->BuildCyclePattern();
    EXPECT_EQ(form->CyclePattern[0], Variant(3));
    EXPECT_TRUE(form->CyclePattern[1].IsEmpty());
}

TEST_F(BaseOptPeriodTest, ChangingThePageShowsTheFirstRunInEdDate) {
    // This sets up a weekly run on Wednesday at 22:05. Going back to page index 1 writes the next
    // matching day after today into edDate and copies sePeriodHour and sePeriodMin into edHour and
    // edMin.
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rdoEveryWeek));
    ASSERT_TRUE(User::Choose(*form->cboDayofWeek, "星期三"));
    ASSERT_TRUE(User::Set(*form->sePeriodHour, "22"));
    ASSERT_TRUE(User::Set(*form->sePeriodMin, "5"));
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    EXPECT_EQ(form->edDate->Text(), "2026/12/16") << "the Wednesday after Tuesday the 15th";
    EXPECT_EQ(form->edHour->Text(), "22");
    EXPECT_EQ(form->edMin->Text(), "5");

    // Every h hours starts now.
    ASSERT_TRUE(User::Choose(*form->pgOption, form->pgOption->VisibleTabCount() - 1));
    ASSERT_TRUE(User::Click(*form->rbEveryHour));
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    EXPECT_EQ(form->edDate->Text(), "2026/12/15");
    EXPECT_EQ(form->edHour->Text(), "9");
    EXPECT_EQ(form->edMin->Text(), "30");
}

TEST_F(BaseOptPeriodTest, LeavingAPeriodFieldPutsAFittingValueBack) {
    // Each case types into a field and then leaves it by focusing meStartDate. Empty or too-small
    // counts become 1, a day of 45 becomes 31, empty or "-" hours and minutes become 0, and
    // in-range values stay.
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rdoEveryMonth));
    struct Case {
        TWinControl* field;
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {form->meMonth_M1, "", "1"},    {form->meMonth_M1, "0", "1"},      {form->meMonth_D, "", "1"},
        {form->meMonth_D, "45", "31"},  {form->meMonth_D, "0", "1"},       {form->meMonth_D, "28", "28"},
        {form->sePeriodHour, "", "0"},  {form->sePeriodMin, "-", "0"},     {form->sePeriodHour, "7", "7"},
        {form->meCycleRang_2, "", "1"}, {form->meCycleRang_2, "12", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->Name() + " \"" + c.typed + "\"");
        ASSERT_TRUE(User::Set(*c.field, c.typed));
        ASSERT_TRUE(User::Focus(*form->meStartDate));
        EXPECT_EQ(c.field->Text(), c.left);
    }
    // The cases typed into meCycleRang_2, which switched the range choice to rbCycleRang_2.
    EXPECT_TRUE(form->rbCycleRang_2->Checked()) << "typing the count of runs chooses it";

    // meDay on the daily panel gets the same floor of 1.
    ASSERT_TRUE(User::Click(*form->rdoEveryday));
    for (const auto& [typed, left] : {std::pair{"", "1"}, std::pair{"0", "1"}, std::pair{"30", "30"}}) {
        ASSERT_TRUE(User::Set(*form->meDay, typed));
        ASSERT_TRUE(User::Focus(*form->meStartDate));
        EXPECT_EQ(form->meDay->Text(), left);
    }
}

TEST_F(BaseOptPeriodTest, TheHoursTakeDigitsAndOnePointNotInFront) {
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    ASSERT_TRUE(User::Click(*form->rbEveryHour));
    struct Case {
        const char* typed;
        const char* shown;
        const char* left;
    };
    // Typing keeps digits and one point, but never a point in front. So "a.1.2b" gives "1.2", ".5"
    // gives "5", and "12.3.4" gives "12.34" because the second point is dropped. On leaving, "0",
    // "0.0" or empty become 1.
    const Case cases[] = {
        {"1.5", "1.5", "1.5"}, {"a.1.2b", "1.2", "1.2"}, {".5", "5", "5"}, {"12.3.4", "12.34", "12.34"},
        {"0", "0", "1"},       {"0.0", "0.0", "1"},      {"", "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(User::Set(*form->edEveryHour, c.typed));
        EXPECT_EQ(form->edEveryHour->Text(), c.shown);
        ASSERT_TRUE(User::Focus(*form->meStartDate));
        EXPECT_EQ(form->edEveryHour->Text(), c.left);
    }
}

TEST_F(BaseOptPeriodTest, AnEndDateBeforeTheStartIsRefusedWhenLeft) {
    TfrmScheduleJob* form = FilledForm();
    ASSERT_TRUE(TogglePeriod(*form));
    // Typing an end date before today's start selects rbCycleRang_3. Leaving the field is then
    // refused: User::Focus returns false, ValidationFailed is set, focus stays on meEndDate, and
    // the log records message 100082 with both labels.
    ASSERT_TRUE(User::Set(*form->meEndDate, "2026/12/01"));
    EXPECT_TRUE(form->rbCycleRang_3->Checked()) << "typing an end date chooses it";
    EXPECT_FALSE(User::Focus(*form->meStartDate));
    EXPECT_TRUE(form->ValidationFailed);
    EXPECT_EQ(form->ActiveControl(), form->meEndDate);
    EXPECT_EQ(form->MessageIdLog(), "E;100082;退出日期;开始日期; ");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"退出日期：结束日期不可早于开始日期！"});

    // An end equal to the start passes.
    ASSERT_TRUE(User::Set(*form->meEndDate, "2026/12/15"));
    ASSERT_TRUE(User::Focus(*form->meStartDate));
    EXPECT_FALSE(form->ValidationFailed) << "the start day itself is a valid end";

    // With no end chosen the field's date is not compared.
    ASSERT_TRUE(User::Click(*form->rbCycleRang_1));
    // TNotify::No sets the earlier date without the typing handler, so rbCycleRang_1 stays chosen.
    // Leaving then compares nothing and adds no second dialog.
    form->meEndDate->SetText("2026/11/30", TNotify::No);
    ASSERT_TRUE(User::Focus(*form->meEndDate));
    ASSERT_TRUE(User::Focus(*form->meStartDate));
    EXPECT_FALSE(form->ValidationFailed);
    EXPECT_EQ(DialogTexts().size(), 1u);
}

} // namespace
} // namespace vondrel::test
