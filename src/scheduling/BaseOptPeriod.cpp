// The run mode and the period page: the run-mode buttons, the recurring-mode switch, the
// cycle and range buttons with their required fields, the cycle pattern and range, the
// first run shown in edDate, and the checks of the period page's fields.
#include "scheduling/BaseOpt.h"

#include "scheduling/BaseOptTexts.h"
#include "scheduling/FirstRunDate.h"

#include "controls/ExtPageControl.h"
#include "controls/KmEdit.h"
#include "controls/KmRadioButton.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"
#include "support/DateRoutines.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vondrel {

namespace {

// Field lists are comma-separated control names. This one asks only for edDate, and is used while
// the exception-time run mode is chosen outside the recurring mode.
constexpr const char* kRunModeField = "edDate";
// Each cycle's list ends with meStartDate, so every cycle also requires a start date.
constexpr const char* kDayFields = "meDay,meStartDate";
constexpr const char* kWeekFields = "meWeek,meStartDate";
constexpr const char* kMonthDayFields = "meMonth_M1,meMonth_D,meStartDate";
constexpr const char* kMonthWeekdayFields = "meMonth_M2,meStartDate";
constexpr const char* kHourFields = "edEveryHour,meStartDate";

/// Where the cycle panels sit in gbCycleStyle.
constexpr int kCyclePanelLeft = 110;
// pnDay, pnWeek and pnMonth are all placed at this one spot, so the visible one is the only panel
// seen there. rbEveryHourClick moves pnDay away, and ShowCyclePanel puts it back.
constexpr int kCyclePanelTop = 13;

/// The text of a spin edit that is left blank, at zero or not a number replaced.
void DefaultWhenNotCount(TControl* control, const char* fallback) {
    // Callers pass a dynamic_cast of the sender, which is null when the sender is not a TControl.
    if (!control)
        return;
    const auto number = TryStrToInt(control->Text());
    // Example: "", "abc" and "0" all become the fallback, while "-3" is kept because only a
    // missing number or zero is replaced.
    if (!number || *number == 0)
        control->SetText(fallback);
}

} // namespace

// Every branch between recurring and single runs in these files reads the down state of the
// btnPeriod speed button through this method.
bool TfrmBaseOpt::Recurring() const {
    return btnPeriod->Down();
}

// Queue is 0, real time is 1 and exception time is 2. When neither of the first two radios is
// checked the result is 0. GetEnvironment stores it in environment[10].
int TfrmBaseOpt::RunModeValue() const {
    if (rdoRealTime->Checked())
        return 1;
    if (rdoExceptTime->Checked())
        return 2;
    return 0;
}

std::string TfrmBaseOpt::TodayText() {
    // std::floor drops the fraction of the day, so only the date part is formatted.
    return FormatDateAs(DateType(), DateSeparator(), std::floor(Now()));
}

std::string TfrmBaseOpt::DisplayDate(const std::string& date8) {
    const TDateTime date = Date8ToDate(date8);
    // When Date8ToDate gives 0, empty text is shown instead of formatting day zero.
    return date == 0 ? std::string() : FormatDateAs(DateType(), DateSeparator(), date);
}

// ---- The run mode ---------------------------------------------------------------------

void TfrmBaseOpt::rdoQueueClick(TObject*) {
    pnlTime->SetEnabled(false);
    // Cleared so that leaving the recurring mode no longer requires edDate.
    runModeField_.clear();
    // Outside the recurring mode the period page's fields are not there to fill in.
    PutPeriodFields(Recurring() ? PeriodFields(false, false) : std::string());
}

void TfrmBaseOpt::rdoExceptTimeClick(TObject*) {
    pnlTime->SetEnabled(true);
    runModeField_ = kRunModeField;
    // Outside the recurring mode only edDate is required. Inside it, the period page's fields are
    // required instead.
    PutPeriodFields(Recurring() ? PeriodFields(false, true) : runModeField_);
}

// The date field's own checks do the work.
void TfrmBaseOpt::edDateEnter(TObject*) {}
void TfrmBaseOpt::edDateExit(TObject*) {}

// ---- The recurring mode ---------------------------------------------------------------

void TfrmBaseOpt::btnPeriodClick(TObject*) {
    // An exception thrown by any step leaves the later steps undone.
    try {
        if (Recurring()) {
            pnEdit->SetVisible(false);
            if (Panel1->CanFocus() && Visible())
                FocusControl(Panel1);
            tsPeriodOption->SetTabVisible(true);
            if (!periodPlaced_) {
                periodPlaced_ = true;
                // Runs once per form: the period page's required fields become part of the base
                // set the first time the recurring mode is entered.
                baseRequired_ = periodRequired_;
                for (TPanel* panel : {pnDay, pnWeek, pnMonth})
                    panel->SetBounds(kCyclePanelLeft, kCyclePanelTop, panel->Width(), panel->Height());
            }
            PreparePeriodPage();
            pgOption->SetActivePage(tsPeriodOption);
            grpGenTime->SetEnabled(false);
            // The recurring mode always runs at a set moment, so exception time is forced and
            // grpGenTime is locked.
            rdoExceptTime->SetChecked(true);
            // The mask is set before the text so that meStartDate's date fits it.
            edDate->SetEditMask(DateEditMask(), TNotify::No);
            edDate->SetText(meStartDate->Text());
            PutPeriodFields(PeriodFields(false, true));
        } else {
            pgOption->SetActivePage(pgOption->Pages(0));
            grpGenTime->SetEnabled(true);
            rdoQueue->SetChecked(true);
            PutPeriodFields(runModeField_);
            tsPeriodOption->SetTabVisible(false);
        }
    } catch (const std::exception&) {
        // The mode stays as the button shows it; what did not happen can be done again.
    }
}

void TfrmBaseOpt::PreparePeriodPage() {
    // Captured here because periodFirstTime_ is cleared only at the end.
    const bool firstTime = periodFirstTime_;
    if (firstTime) {
        for (TComboBox* list : {cboDayofWeek, cbo1Month_M2, cbo2Month_M2, cboDay1, cboDay2, cboDay_B1,
                                cboDay_B2, cboDay_E1, cboDay_E2})
            list->SetItemIndex(0);
        for (TSpinEdit* count : {meDay, meWeek, meMonth_M1, meMonth_D, meMonth_M2})
            count->SetText("1", TNotify::No);
        BuildDateRules();
    }
    meStartDate->SetEditMask(DateEditMask(), TNotify::No);
    // The start date goes back to today each time the recurring mode is entered.
    meStartDate->SetText(TodayText());
    patternFields_ = kDayFields;
    if (!firstTime) {
        // Reloads the rule controls from the selected rule.
        cboconditionChange(cbocondition);
        if (rdoEveryday->Checked()) {
            rdoEveryday->Click();
        } else if (rdoEveryWeek->Checked()) {
            rdoEveryWeek->Click();
        } else if (rdoEveryMonth->Checked()) {
            // Replaying rdoEveryMonth sets the day-of-month fields. The checked sub-option's click
            // then restores the weekday fields when rdomonth_2 is chosen.
            rdoEveryMonth->Click();
            (rdomonth_2->Checked() ? rdomonth_2 : rdomonth_1)->Click();
        } else if (rbEveryHour->Checked()) {
            // Its fields come back with it, as the other cycles' do.
            rbEveryHour->Click();
        }
    }
    periodFirstTime_ = false;
}

void TfrmBaseOpt::tsPeriodOptionShow(TObject*) {
    // Grows the form to 538 by 424 as needed and never shrinks it.
    if (Width() < 538)
        SetWidth(538);
    if (Height() < 424)
        SetHeight(424);
}

void TfrmBaseOpt::pgOptionChange(TObject* sender) {
    // The base handler runs first; the rest only applies in the recurring mode.
    TfrmBaseGene::pgOptionChange(sender);
    if (!Recurring())
        return;
    try {
        BuildCyclePattern();
        // Kind 3 (every h hours) has no first run date, so the current date, hour and minute are
        // shown instead.
        if (CyclePattern[0].AsInteger() != 3) {
            // ParseDisplayDate turns the shown text into the eight-character date form, and
            // DisplayDate turns the computed first run back into the shown form.
            edDate->SetText(DisplayDate(FirstRunDateOf(ParseDisplayDate(meStartDate->Text()), CyclePattern)));
            edHour->SetText(sePeriodHour->Text());
            edMin->SetText(sePeriodMin->Text());
        } else {
            const TDateTime now = Now();
            const TimeParts time = DecodeTime(now);
            edDate->SetText(FormatDateAs(DateType(), DateSeparator(), std::floor(now)));
            edHour->SetText(IntToStr(time.Hour));
            edMin->SetText(IntToStr(time.Minute));
        }
    } catch (const std::exception&) {
        // edDate keeps what it showed; submitting computes the first run again.
    }
}

// ---- Cycle and range ------------------------------------------------------------------

void TfrmBaseOpt::ShowCyclePanel(TPanel* shown) {
    // Only the shown panel is moved back to the common spot, which undoes rbEveryHourClick's move
    // of pnDay. All the others are hidden, and pnEveryHour is hidden in every case.
    for (TPanel* panel : {pnDay, pnWeek, pnMonth}) {
        if (panel == shown)
            panel->SetBounds(kCyclePanelLeft, kCyclePanelTop, panel->Width(), panel->Height());
        panel->SetVisible(panel == shown);
    }
    pnEveryHour->SetVisible(false);
}

void TfrmBaseOpt::CycleFieldsChanged() {
    // Every cycle and range handler sets patternFields_ or rangeFields_ before calling this, so
    // the required fields are rebuilt after the change.
    PutPeriodFields(PeriodFields(true, true));
}

void TfrmBaseOpt::rdoEverydayClick(TObject*) {
    ShowCyclePanel(pnDay);
    patternFields_ = kDayFields;
    CycleFieldsChanged();
}

void TfrmBaseOpt::rdoEveryWeekClick(TObject*) {
    ShowCyclePanel(pnWeek);
    patternFields_ = kWeekFields;
    CycleFieldsChanged();
}

void TfrmBaseOpt::rdoEveryMonthClick(TObject*) {
    ShowCyclePanel(pnMonth);
    patternFields_ = kMonthDayFields;
    CycleFieldsChanged();
}

// The month sub-options switch the required fields but leave pnMonth shown.
void TfrmBaseOpt::rdomonth_1Click(TObject*) {
    patternFields_ = kMonthDayFields;
    CycleFieldsChanged();
}

void TfrmBaseOpt::rdomonth_2Click(TObject*) {
    patternFields_ = kMonthWeekdayFields;
    CycleFieldsChanged();
}

void TfrmBaseOpt::rbEveryHourClick(TObject*) {
    pnDay->SetVisible(false);
    // Moves pnDay off the common spot. ShowCyclePanel moves it back.
    pnDay->SetBounds(76, 12, pnDay->Width(), pnDay->Height());
    pnWeek->SetVisible(false);
    pnMonth->SetVisible(false);
    pnEveryHour->SetBounds(103, 70, pnEveryHour->Width(), pnEveryHour->Height());
    pnEveryHour->SetVisible(true);
    patternFields_ = kHourFields;
    CycleFieldsChanged();
}

void TfrmBaseOpt::rbCycleRang_1Click(TObject*) {
    // With no end there is no extra field to require. Range 2 requires a count and range 3
    // requires an end date.
    rangeFields_.clear();
    CycleFieldsChanged();
}

void TfrmBaseOpt::rbCycleRang_2Click(TObject*) {
    rangeFields_ = "meCycleRang_2";
    CycleFieldsChanged();
}

void TfrmBaseOpt::rbCycleRang_3Click(TObject*) {
    rangeFields_ = "meEndDate";
    CycleFieldsChanged();
}

void TfrmBaseOpt::meCycleRang_2Change(TObject*) {
    // Typing in the count field selects its range option.
    if (!rbCycleRang_2->Checked())
        rbCycleRang_2->SetChecked(true);
}

void TfrmBaseOpt::meEndDateChange(TObject*) {
    if (!rbCycleRang_3->Checked())
        rbCycleRang_3->SetChecked(true);
}

// Builds a two-element array of [kind, detail], with kinds 0 day, 1 week, 2 month and 3 hour.
// Example: every 2 weeks with day list index 3 gives [1, ["2", 3]]. A month detail starts with 0
// for a day of the month or 1 for a weekday. When no cycle is checked, both elements stay as
// created.
void TfrmBaseOpt::BuildCyclePattern() {
    CyclePattern = VarArrayCreate({{0, 1}});
    try {
        if (rdoEveryday->Checked()) {
            CyclePattern[0] = 0;
            CyclePattern[1] = meDay->Text();
        } else if (rdoEveryWeek->Checked()) {
            CyclePattern[0] = 1;
            CyclePattern[1] = VarArrayOf({meWeek->Text(), cboDayofWeek->ItemIndex()});
        } else if (rdoEveryMonth->Checked()) {
            CyclePattern[0] = 2;
            if (rdomonth_1->Checked())
                CyclePattern[1] = VarArrayOf({0, meMonth_M1->Text(), meMonth_D->Text()});
            else
                CyclePattern[1] =
                    VarArrayOf({1, meMonth_M2->Text(), cbo1Month_M2->ItemIndex(), cbo2Month_M2->ItemIndex()});
        } else if (rbEveryHour->Checked()) {
            CyclePattern[0] = 3;
            // Hours may be fractional: "1.5" is stored as 1.5. Non-numeric text throws, the throw
            // is caught below, and element 1 stays as created.
            const auto hours = TryStrToFloat(edEveryHour->Text());
            if (!hours)
                throw EConvertError("'" + edEveryHour->Text() + "' is not a number of hours");
            CyclePattern[1] = *hours;
        }
    } catch (const std::exception&) {
        // What was built so far stays.
    }
}

// Returns [start, 0] with no end, [start, 1, count text] for a count, or [start, 2, end date] for
// an end date.
Variant TfrmBaseOpt::CycleRange() {
    const std::string start = ParseDisplayDate(meStartDate->Text());
    if (rbCycleRang_2->Checked())
        return VarArrayOf({start, 1, meCycleRang_2->Text()});
    if (rbCycleRang_3->Checked())
        return VarArrayOf({start, 2, ParseDisplayDate(meEndDate->Text())});
    return VarArrayOf({start, 0});
}

// Uses CyclePattern as last built, so BuildCyclePattern must run first. Example: hour 9 and minute
// 5 give ["Y", "09:05", pattern, range]. An hour outside 0..23 or a minute outside 0..59 throws
// EConvertError.
Variant TfrmBaseOpt::ScheduleRecord() {
    const auto hour = TryStrToInt(sePeriodHour->Text());
    const auto minute = TryStrToInt(sePeriodMin->Text());
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        throw EConvertError("'" + sePeriodHour->Text() + ":" + sePeriodMin->Text() +
                            "' is not a time of day");
    // "HH:MM" and its terminator need 6 of the 8 bytes.
    char runTime[8];
    std::snprintf(runTime, sizeof runTime, "%.2d:%.2d", *hour, *minute);
    return VarArrayOf({"Y", std::string(runTime), CyclePattern, CycleRange()});
}

// ---- Checks when a field of the period page is left -------------------------------------

void TfrmBaseOpt::meDayExit(TObject* sender) {
    // Spin edits share this handler through the sender.
    DefaultWhenNotCount(dynamic_cast<TControl*>(sender), "1");
}

void TfrmBaseOpt::meMonth_DExit(TObject*) {
    DefaultWhenNotCount(meMonth_D, "1");
    // Example: "45" becomes "31", and blank text becomes "1".
    if (const auto day = TryStrToInt(meMonth_D->Text()); day && *day >= 32)
        meMonth_D->SetText("31");
}

void TfrmBaseOpt::sePeriodHourExit(TObject* sender) {
    // A blank or non-numeric hour becomes "0".
    DefaultWhenNotCount(dynamic_cast<TControl*>(sender), "0");
}

void TfrmBaseOpt::edEveryHourExit(TObject*) {
    const auto hours = TryStrToFloat(edEveryHour->Text());
    // "0.5" is kept, while "0" and "abc" become "1".
    if (!hours || *hours == 0)
        edEveryHour->SetText("1");
}

void TfrmBaseOpt::edEveryHourKeyPress(TObject*, char32_t& key) {
    // Backspace (8) and digits always pass.
    if (key == 8 || (key >= U'0' && key <= U'9'))
        return;
    if (key == U'.') {
        const std::string text = edEveryHour->Text();
        // The caret is clamped to at least 0, and substr clamps both ends to the text.
        const auto start = static_cast<std::size_t>(std::max(edEveryHour->SelStart(), 0));
        const std::size_t end =
            std::min(text.size(), start + static_cast<std::size_t>(edEveryHour->SelLength()));
        const std::string kept = text.substr(0, std::min(start, text.size())) + text.substr(end);
        // One point, and never in front.
        if (start > 0 && kept.find('.') == std::string::npos)
            return;
    }
    // A zero key drops the keystroke, so minus signs and letters are refused.
    key = 0;
}

void TfrmBaseOpt::meEndDateExit(TObject*) {
    // Reset on every exit, so a later valid end date clears the flag.
    ValidationFailed = false;
    if (!rbCycleRang_3->Checked())
        return;
    // By the dates they name: the texts of a month-first or ROC layout do not sort as dates.
    const std::string end = ParseDisplayDate(meEndDate->Text());
    const std::string start = ParseDisplayDate(meStartDate->Text());
    // The check is skipped when either date does not parse to eight characters. An end on the
    // start day passes.
    if (end.size() != 8 || start.size() != 8 || end >= start)
        return;
    ValidationFailed = true;
    // The two captions follow the message id, joined by ";", to name the range option and the
    // field.
    PostMessageId(kMsgEndBeforeStart + rbCycleRang_3->Caption() + ";" + lblPeriod11->Caption());
    if (meEndDate->CanFocus() && Visible()) {
        try {
            FocusControl(meEndDate);
        } catch (const std::exception&) {
            // The message still tells which field.
        }
    }
}

} // namespace vondrel
