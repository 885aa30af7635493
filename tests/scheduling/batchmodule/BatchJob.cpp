/*
 * Supplies the batch test job's three options to the batch base form. The constructor registers
 * the five controls by name and reads the compiled form description, and InitOptions declares the
 * option count, the date field and the required field. The two Get methods let the base fill its
 * part first and return false, leaving positions 1 to 3 untouched, when the base refuses.
 */
#include "BatchJob.h"

#include "controls/BitCheckBox.h"
#include "platform/SysUtils.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"

namespace vondrel {

namespace {

constexpr int kJobOptions = 3;

} // namespace

TfrmBatchJob::TfrmBatchJob(TComponent* owner) : TfrmBaseBatch(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmBatchJob>("TfrmBatchJob", [](TClassBuilder<TfrmBatchJob>& c) {
            c.Field("lbl01", &TfrmBatchJob::lbl01);
            c.Field("ed01", &TfrmBatchJob::ed01);
            c.Field("lbl02", &TfrmBatchJob::lbl02);
            c.Field("me02", &TfrmBatchJob::me02);
            c.Field("chk03", &TfrmBatchJob::chk03);
        });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmBatchJob::InitOptions() {
    TfrmBaseBatch::InitOptions();
    SetOptionCount(kJobOptions);
    SetDateFields("me02");
    SetRequiredFields("ed01");
}

bool TfrmBatchJob::GetOptionNames(Variant& names, int count) {
    if (!TfrmBaseBatch::GetOptionNames(names, count))
        return false;
    names[1] = VarArrayOf({lbl01->Caption(), "ed01"});
    names[2] = VarArrayOf({lbl02->Caption(), "me02"});
    names[3] = VarArrayOf({chk03->Caption(), "chk03"});
    return true;
}

bool TfrmBatchJob::GetOptionValues(Variant& values, int count) {
    if (!TfrmBaseBatch::GetOptionValues(values, count))
        return false;
    values[1] = Trim(ed01->Text());
    // The masked text is converted by ParseDisplayDate, not sent as displayed.
    values[2] = ParseDisplayDate(me02->Text());
    // The check box travels as "Y" or "N".
    values[3] = chk03->Checked() ? "Y" : "N";
    return true;
}

} // namespace vondrel
