/*
 * Supplies the schedule test job's six options and its log flag to the run-mode base form. The
 * constructor registers the eleven controls by name before reading the compiled description.
 * InitOptions sets the job kind, the system option count, the option count, the date fields and
 * the required fields. GetOptionNames and GetOptionValues run the base first and stop with false
 * when it refuses; otherwise they fill positions 1 to 6 and put chkLog at count + 1.
 */
#include "ScheduleJob.h"

#include "controls/BitCheckBox.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"

namespace vondrel {

namespace {

// The count handed to SetOptionCount.
constexpr int kJobOptions = 6;

// Turns a check box state into the "Y" or "N" the option values carry.
const char* YesNo(bool value) {
    return value ? "Y" : "N";
}

} // namespace

TfrmScheduleJob::TfrmScheduleJob(TComponent* owner) : TfrmBaseOpt(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmScheduleJob>("TfrmScheduleJob", [](TClassBuilder<TfrmScheduleJob>& c) {
            c.Field("lbl01", &TfrmScheduleJob::lbl01);
            c.Field("ed01", &TfrmScheduleJob::ed01);
            c.Field("lbl02", &TfrmScheduleJob::lbl02);
            c.Field("me02", &TfrmScheduleJob::me02);
            c.Field("sp03", &TfrmScheduleJob::sp03);
            c.Field("lbl04", &TfrmScheduleJob::lbl04);
            c.Field("ed04", &TfrmScheduleJob::ed04);
            c.Field("lbl05", &TfrmScheduleJob::lbl05);
            c.Field("cb05", &TfrmScheduleJob::cb05);
            c.Field("chk06", &TfrmScheduleJob::chk06);
            c.Field("chkLog", &TfrmScheduleJob::chkLog);
        });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmScheduleJob::InitOptions() {
    TfrmBaseOpt::InitOptions();
    // A batch job. (Assigned by count: g++ 12 gives a false -Wrestrict warning for "B" here.)
    JobKind.assign(1, 'B');
    SystemOptionCount = 2;
    SetOptionCount(kJobOptions);
    // Three date options of different shapes: a masked edit, a range panel and a plain edit.
    SetDateFields("me02,sp03,ed04");
    SetRequiredFields(" ed01,me02");
}

bool TfrmScheduleJob::GetOptionNames(Variant& names, int count) {
    if (!TfrmBaseOpt::GetOptionNames(names, count))
        return false;
    names[1] = VarArrayOf({lbl01->Caption(), "ed01"});
    names[2] = VarArrayOf({lbl02->Caption(), "me02"});
    names[3] = VarArrayOf({sp03->Caption(), "sp03"});
    names[4] = VarArrayOf({lbl04->Caption(), "ed04"});
    names[5] = VarArrayOf({lbl05->Caption(), "cb05"});
    names[6] = VarArrayOf({chk06->Caption(), "chk06"});
    // chkLog follows the job's own options at count + 1; when count is 6 it lands at 7.
    names[count + 1] = VarArrayOf({chkLog->Caption(), "chkLog"});
    return true;
}

bool TfrmScheduleJob::GetOptionValues(Variant& values, int count) {
    if (!TfrmBaseOpt::GetOptionValues(values, count))
        return false;
    values[1] = Trim(ed01->Text());
    values[2] = ParseDisplayDate(me02->Text());
    // The ends of a date range travel as "YYYYMMDD".
    SelectPanelValue(sp03, values, 3);
    // SelectPanelValue first shapes position 3 for the panel; its two ends are then overwritten
    // with parsed dates, element 1 the start and element 2 the end.
    values[3][1] = ParseDisplayDate(sp03->FromText());
    values[3][2] = ParseDisplayDate(sp03->ToText());
    values[4] = ParseDisplayDate(ed04->Text());
    // The combo's visible text is sent, not an item index.
    values[5] = cb05->Text();
    values[6] = YesNo(chk06->Checked());
    // Uses the same count + 1 position as GetOptionNames, so the log flag's name and value line
    // up.
    values[count + 1] = YesNo(chkLog->Checked());
    return true;
}

} // namespace vondrel
