// The carry-forward job's option positions 1 to 16: declared at start, collected when the job
// is submitted, named for the option array and the date rules.
#include "job/Zorb71.h"

#include "controls/BitCheckBox.h"
#include "controls/KmRadioGroup.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/Panel.h"
#include "ui/Strings.h"

namespace vondrel {

namespace {

// InitOptions starts the count at 14 and then adds two more, so the job has 16 option positions;
// GetOptionValues and GetOptionNames fill exactly indices 1 to 16.
constexpr int kFirstOptionCount = 14;
constexpr int kLookupServiceFlag = 4;

// Gives the "Y" or "N" flag stored at positions 13 and 15.
const char* YesNo(bool value) {
    return value ? "Y" : "N";
}

} // namespace

void TfrmZorb71::InitOptions() {
    TfrmBaseBatch::InitOptions();
    SetOptionCount(kFirstOptionCount);
    // This step and the next raise the count from 14 to 15 and then to 16, one position at a time
    // on top of OptionCount.
    SetOptionCount(OptionCount + 1);
    SetOptionCount(OptionCount + 1);
    // The bit is OR'd in, so flags already set by the base InitOptions are kept.
    LookupFlags |= kLookupServiceFlag;
    SetDateFields("me06");
    SetRequiredFields(" ed03,me06");
}

bool TfrmZorb71::GetOptionValues(Variant& values, int count) {
    // The base collection, the page check and the exchange-list check all run even after an
    // earlier one fails, so each can show its own message before false is returned.
    bool collected = TfrmBaseBatch::GetOptionValues(values, count);
    if (!ValidateCurrentPage())
        collected = false;
    // On the exchange page an empty preview list refuses the submission with message 200565.
    if (Panel3->Visible() && lv01->Items()->Count() == 0) {
        ShowCatalogMessage("E", "200565", {}, {""});
        collected = false;
    }
    if (!collected)
        return false;

    try {
        values[1] = Trim(ed03->Text());
        values[2] = ParseDisplayDate(me06->Text());
        values[3] = Trim(ed07->Text());
        TEdit* const codes[] = {ed08, ed09, ed10, ed11, ed12, ed13, ed14};
        // ed08 to ed14 go to positions 4 to 10 in order, trimmed.
        for (int i = 0; i < 7; ++i)
            values[4 + i] = Trim(codes[i]->Text());
        SelectPanelValue(sp05, values, 11);
        const int kind = rg01->ItemIndex();
        // Position 12 is a pair of the 1-based choice and its text; with nothing chosen ItemIndex
        // is -1, giving 0 and an empty text.
        values[12] = VarArrayOf({kind + 1, kind >= 0 ? rg01->Items()->Get(kind) : std::string()});
        values[13] = YesNo(chk04->Checked());
        values[14] = TransferPeriod();
        values[15] = YesNo(chk15->Checked());
        values[16] = Trim(ed15->Text());
    } catch (const std::exception&) {
        // A failure while reading leaves the previews and fields as they were, so the user can
        // submit again.
        return false;
    }

    // Ready for a next run: a new preview is needed before the next submission.
    ClearPreviews();
    // ed09 and ed10 are cleared, with their labels, only while enabled; ed11 to ed14 and their
    // labels are always cleared below.
    if (ed09->Enabled()) {
        ed09->SetText("");
        lbl092->SetCaption("");
    }
    if (ed10->Enabled()) {
        ed10->SetText("");
        lbl102->SetCaption("");
    }
    for (TEdit* field : {ed14, ed11, ed12, ed13})
        field->SetText("");
    for (TLabel* label : {lbl112, lbl122, lbl132, lbl142})
        label->SetCaption("");
    return true;
}

bool TfrmZorb71::GetOptionNames(Variant& names, int count) {
    if (!TfrmBaseBatch::GetOptionNames(names, count))
        return false;
    try {
        // Position 14 takes lbl02's caption with the name "me02", while its value is
        // TransferPeriod().
        const std::pair<TControl*, const char*> options[] = {
            {lbl03, "ed03"},  {lbl06, "me06"}, {lbl07, "ed07"},  {lbl08, "ed08"},
            {lbl09, "ed09"},  {lbl10, "ed10"}, {lbl11, "ed11"},  {lbl12, "ed12"},
            {lbl13, "ed13"},  {lbl14, "ed14"}, {sp05, "sp05"},   {rg01, "rg01"},
            {chk04, "chk04"}, {lbl02, "me02"}, {chk15, "chk15"}, {lbl15, "ed15"}};
        // Always writes all 16 entries, whatever count is passed.
        for (int i = 0; i < 16; ++i)
            names[i + 1] = VarArrayOf({options[i].first->Caption(), options[i].second});
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace vondrel
