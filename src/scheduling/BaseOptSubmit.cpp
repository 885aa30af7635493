// Submitting the job: the environment entries of the run mode, the schedule of a recurring
// job in the option array, OK through the server's Request, and cancel.
#include "scheduling/BaseOpt.h"

#include "scheduling/BaseOptTexts.h"
#include "scheduling/DateRules.h"
#include "scheduling/FirstRunDate.h"

#include "controls/BitCheckBox.h"
#include "platform/FormatSettings.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"
#include "support/CodePageRoutines.h"
#include "support/DateRoutines.h"
#include "ui/MaskEdit.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"

#include <algorithm>
#include <cmath>

namespace vondrel {

namespace {

/// A time part of a spin edit's text within 0..highest; raises otherwise.
int TimePart(const std::string& text, int highest) {
    const auto value = TryStrToInt(text);
    if (!value || *value < 0 || *value > highest)
        throw EConvertError("'" + text + "' is not a time");
    return *value;
}

} // namespace

// ---- The environment ------------------------------------------------------------------

bool TfrmBaseOpt::GetEnvironment(Variant& environment, int count) {
    if (!TfrmBaseGene::GetEnvironment(environment, count))
        return false;
    FormatSettings().ShortDateFormat = "YYYY/MM/DD";
    const bool recurring = Recurring();
    if (recurring)
        environment[9] = LowerCase(JobKind);
    environment[11] = Variant::FromDate(Now());
    const int mode = RunModeValue();
    environment[10] = mode;
    if (mode == 2) {
        try {
            environment[11] = Variant::FromDate(RunMoment(recurring));
        } catch (const std::exception&) {
            environment[10] = 0;
            std::string startDate;
            std::string startTime;
            GetMessageText("I", kCheckStartDateNumber, startDate);
            GetMessageText("I", kCheckStartTimeNumber, startTime);
            PostMessageId(kMsgBadStartMoment + startDate + ";" + startTime);
            return false;
        }
    }
    environment[12] = chkNotify->Checked() ? Recipients : std::string();
    return true;
}

TDateTime TfrmBaseOpt::RunMoment(bool recurring) {
    std::string date;
    if (recurring) {
        BuildCyclePattern();
        FirstRunDate = FirstRunDateOf(ParseDisplayDate(meStartDate->Text()), CyclePattern);
        date = FirstRunDate;
        edHour->SetText(sePeriodHour->Text());
        edMin->SetText(sePeriodMin->Text());
        edSec->SetText("00");
        // Every h hours starts at the moment of submission.
        if (CyclePattern[0].AsInteger() == 3)
            return Now();
    } else {
        date = ParseDisplayDate(edDate->Text());
    }
    const TDateTime day = date.size() == 8 && IsValidDate8(date) ? Date8ToDate(date) : 0;
    if (day == 0)
        throw EConvertError("'" + date + "' is not a start date");
    const auto time = TryEncodeTime(TimePart(edHour->Text(), 23), TimePart(edMin->Text(), 59),
                                    TimePart(edSec->Text(), 59), 0);
    if (!time)
        throw EConvertError("not a start time");
    return day + *time;
}

// ---- The option array -----------------------------------------------------------------

bool TfrmBaseOpt::BuildOptionArray() {
    if (!TfrmBaseGene::BuildOptionArray())
        return false;
    if (!Recurring())
        return true;
    try {
        PackSchedule();
    } catch (const std::exception& error) {
        RecordError(error.what());
        return false;
    }
    return true;
}

void TfrmBaseOpt::PackSchedule() {
    const Variant schedule = ScheduleRecord();
    const Variant rules = PackDateRules(DynamicRules, OptionArray[1]);
    // Every h hours has no first run date: its first run is today's.
    const std::string runDate = FirstRunDate.empty() ? FormatDateTime("yyyymmdd", Now()) : FirstRunDate;
    Variant firstRun = ApplyDynamicDates(OptionArray[2], schedule, rules, runDate);
    // A rule the values cannot follow leaves the options as the user gave them rather
    // than sending none.
    if (!firstRun.IsArray())
        firstRun = OptionArray[2];
    OptionArray.Redim(4);
    OptionArray[2] = firstRun;
    OptionArray[3] = schedule;
    OptionArray[4] = rules;
}

// ---- OK and cancel --------------------------------------------------------------------

void TfrmBaseOpt::btnOkClick(TObject* sender) {
    TfrmBaseGene::btnOkClick(sender);
    if (!BuildOptionArray())
        return;
    OptionArray = VarCodePageToWide(OptionArray, kNarrowTextCodePage);
    std::string number;
    std::string failure;
    try {
        number = VarToStr(AppServer.Call("Request", OptionArray));
    } catch (const std::exception& error) {
        // The server never answered: its own last error would tell of another call.
        number = "ERROR";
        failure = error.what();
    }
    if (SameText(Trim(number), "ERROR")) {
        if (failure.empty()) {
            try {
                failure = VarToStr(AppServer.Call("ErrorDescript"));
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
        PostMessageId(kMsgSubmitFailed + failure);
        return;
    }
    PostMessageId((ShowJobNumber ? kMsgJobSubmitted : kMsgJobSubmittedLog) + number);
    ResultCode = 1;
    ResultValue = number;
    if (ExitAfterOk)
        Close();
}

void TfrmBaseOpt::btnCancelClick(TObject* sender) {
    ResultCode = 2;
    TfrmBaseGene::btnCancelClick(sender);
}

} // namespace vondrel
