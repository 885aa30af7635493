/*
 * A test job form on the base job form with one option of each kind the framework captures and
 * restores, plus test controls to drive it. The constructor registers its handlers and fields
 * once, then reads the form description. InitOptions sizes the option array, and the batch shape
 * read from a file-wide flag changes the job kind and adds chkLog. The Get hooks fill the arrays
 * by position, and each then passes through ApplyFault so a tester can null, shorten or refuse one
 * part. Submit sends the built array to the server, and EscapeText/UnescapeText turn the saved
 * option text into one editable line and back.
 */
#include "OptionsJob.h"

#include "controls/BitCheckBox.h"
#include "controls/KmRadioGroup.h"
#include "controls/KmSpinEdit.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/RadioButton.h"

#include <cstdio>

namespace vondrel {

namespace {

// Shared by every instance of the form and read by InitOptions and the two Get hooks, so
// SetBatchShaped must run before InitOptions to change the job kind and count.
bool batchShaped = false;

/// The entries a condition scheme of this job records (the memo is left out, as the
/// batch-option form leaves memos out).
constexpr const char* kSchemeFields = "ed01.text;me02.text;ed03.text;sp04.style;ed05.text;cb06.itemindex;"
                                      "rg07.itemindex;chk08.checked;sp09.style;ed10.text;chk11.checked;"
                                      "se12.text;rb13.checked;cb14.text;ed15.text;";

const char* YesNo(bool value) {
    return value ? "Y" : "N";
}

} // namespace

TfrmOptionsJob::TfrmOptionsJob(TComponent* owner) : TfrmBaseGene(owner) {
    // The static local builds the class description only on the first construction, and later
    // instances reuse it.
    static const TClassInfo& info =
        DescribeClass<TfrmOptionsJob>("TfrmOptionsJob", [](TClassBuilder<TfrmOptionsJob>& c) {
            c.Method("btnQueryClick", &TfrmOptionsJob::btnQueryClick);
            c.Method("btnSaveTextClick", &TfrmOptionsJob::btnSaveTextClick);
            c.Method("btnLoadTextClick", &TfrmOptionsJob::btnLoadTextClick);
            c.Field("lbl01", &TfrmOptionsJob::lbl01);
            c.Field("ed01", &TfrmOptionsJob::ed01);
            c.Field("lbl02", &TfrmOptionsJob::lbl02);
            c.Field("me02", &TfrmOptionsJob::me02);
            c.Field("lbl03", &TfrmOptionsJob::lbl03);
            c.Field("ed03", &TfrmOptionsJob::ed03);
            c.Field("sp04", &TfrmOptionsJob::sp04);
            c.Field("lbl05", &TfrmOptionsJob::lbl05);
            c.Field("ed05", &TfrmOptionsJob::ed05);
            c.Field("lbl06", &TfrmOptionsJob::lbl06);
            c.Field("cb06", &TfrmOptionsJob::cb06);
            c.Field("rg07", &TfrmOptionsJob::rg07);
            c.Field("chk08", &TfrmOptionsJob::chk08);
            c.Field("sp09", &TfrmOptionsJob::sp09);
            c.Field("lbl10", &TfrmOptionsJob::lbl10);
            c.Field("ed10", &TfrmOptionsJob::ed10);
            c.Field("chk11", &TfrmOptionsJob::chk11);
            c.Field("lbl12", &TfrmOptionsJob::lbl12);
            c.Field("se12", &TfrmOptionsJob::se12);
            c.Field("rb13", &TfrmOptionsJob::rb13);
            c.Field("lbl14", &TfrmOptionsJob::lbl14);
            c.Field("cb14", &TfrmOptionsJob::cb14);
            c.Field("lbl15", &TfrmOptionsJob::lbl15);
            c.Field("ed15", &TfrmOptionsJob::ed15);
            c.Field("lbl16", &TfrmOptionsJob::lbl16);
            c.Field("mm16", &TfrmOptionsJob::mm16);
            c.Field("chkLog", &TfrmOptionsJob::chkLog);
            c.Field("tsTest", &TfrmOptionsJob::tsTest);
            c.Field("edFault", &TfrmOptionsJob::edFault);
            c.Field("edFields", &TfrmOptionsJob::edFields);
            c.Field("edSaved", &TfrmOptionsJob::edSaved);
            c.Field("btnSaveText", &TfrmOptionsJob::btnSaveText);
            c.Field("btnLoadText", &TfrmOptionsJob::btnLoadText);
            c.Field("lblLoaded", &TfrmOptionsJob::lblLoaded);
            c.Field("mmRestoreLog", &TfrmOptionsJob::mmRestoreLog);
            c.Field("btnQuery", &TfrmOptionsJob::btnQuery);
        });
    SetClass(info);
    // SetClass comes first, so the description is read against the class just registered.
    ReadDescription(Description());
}

void TfrmOptionsJob::SetBatchShaped(bool value) noexcept {
    batchShaped = value;
}

bool TfrmOptionsJob::BatchShaped() noexcept {
    return batchShaped;
}

void TfrmOptionsJob::PrepareConnection(TSocketConnection* connection) {
    TfrmBaseGene::PrepareConnection(connection);
    connection->SetServerName("Quorvex.dmReportCounter");
}

void TfrmOptionsJob::InitOptions() {
    TfrmBaseGene::InitOptions();
    if (batchShaped) {
        JobKind = "B";
        // In the batch shape the two system options are chkLog and the print date.
        SystemOptionCount = 2;
    }
    // The two increments that follow bring OptionCount to 16, one for each position filled in
    // GetOptionValues.
    SetOptionCount(14);
    SetOptionCount(OptionCount + 1);
    SetOptionCount(OptionCount + 1);
    SetDateFields("me02,sp09,ed10");
    SetRequiredFields(" ed01,me02,sp04,ed05;N");
    SchemeFields = kSchemeFields;
    // edFields starts with the scheme list, so the save and load buttons use it until a tester
    // edits the field.
    edFields->SetText(SchemeFields, TNotify::No);
    // chkLog only takes part in the batch shape, so it is only shown then.
    chkLog->SetVisible(batchShaped);
}

// ---- The option array -----------------------------------------------------------------

bool TfrmOptionsJob::GetOptionNames(Variant& names, int count) {
    if (!TfrmBaseGene::GetOptionNames(names, count))
        return false;
    // Each pair holds the control whose caption names the option and the name the option goes
    // under. Controls without their own label supply the caption themselves.
    const std::pair<TControl*, const char*> options[] = {
        {lbl01, "ed01"}, {lbl02, "me02"}, {lbl03, "ed03"},  {sp04, "sp04"},
        {lbl05, "ed05"}, {lbl06, "cb06"}, {rg07, "rg07"},   {chk08, "chk08"},
        {sp09, "sp09"},  {lbl10, "ed10"}, {chk11, "chk11"}, {lbl12, "se12"},
        {rb13, "rb13"},  {lbl14, "cb14"}, {lbl15, "ed15"},  {lbl16, "mm16"}};
    // Option i of the table goes to position i + 1, so position 1 is ed01 and position 16 is mm16.
    for (int i = 0; i < 16; ++i)
        names[i + 1] = VarArrayOf({options[i].first->Caption(), options[i].second});
    // chkLog takes the position just after the job's own count, so 17 when count is 16.
    if (batchShaped)
        names[count + 1] = VarArrayOf({chkLog->Caption(), "chkLog"});
    return ApplyFault("names", names, OptionCount);
}

bool TfrmOptionsJob::GetOptionValues(Variant& values, int count) {
    if (!TfrmBaseGene::GetOptionValues(values, count))
        return false;
    values[1] = Trim(ed01->Text());
    values[2] = ParseDisplayDate(me02->Text());
    values[3] = Trim(ed03->Text());
    SelectPanelValue(sp04, values, 4);
    values[5] = Trim(ed05->Text());
    values[6] = cb06->Text();
    const int kind = rg07->ItemIndex();
    // The value pairs the one-based item number with the item text. With nothing chosen, ItemIndex
    // is -1, which gives {0, ""}.
    values[7] = VarArrayOf({kind + 1, kind >= 0 ? rg07->Items()->Get(kind) : std::string()});
    values[8] = YesNo(chk08->Checked());
    // The dates of a date range travel as "YYYYMMDD".
    SelectPanelValue(sp09, values, 9);
    // In range mode both ends of the range are replaced by their parsed dates. Other modes keep
    // what SelectPanelValue wrote.
    if (sp09->IsRangeMode()) {
        values[9][1] = ParseDisplayDate(sp09->FromText());
        values[9][2] = ParseDisplayDate(sp09->ToText());
    }
    values[10] = ParseDisplayDate(ed10->Text());
    values[11] = YesNo(chk11->Checked());
    values[12] = se12->Text();
    values[13] = YesNo(rb13->Checked());
    values[14] = cb14->Text();
    values[15] = Trim(ed15->Text());
    values[16] = mm16->Text();
    if (batchShaped)
        values[count + 1] = YesNo(chkLog->Checked());
    return ApplyFault("values", values, OptionCount);
}

bool TfrmOptionsJob::GetEnvironment(Variant& environment, int count) {
    // The && short-circuits, so no fault is applied when the base hook has already failed.
    return TfrmBaseGene::GetEnvironment(environment, count) &&
           ApplyFault("environment", environment, EnvCount);
}

// edFault has the form "PART:ACTION". If the text has no colon or names another part, the array is
// left unchanged and true is returned.
bool TfrmOptionsJob::ApplyFault(const char* part, Variant& array, int count) {
    const std::string fault = Trim(edFault->Text());
    const std::size_t colon = fault.find(':');
    if (colon == std::string::npos || !SameText(Trim(fault.substr(0, colon)), part))
        return true;
    const std::string what = Trim(fault.substr(colon + 1));
    if (SameText(what, "resize")) {
        // The array's upper bound drops to count - 1, one position short.
        array.Redim(count - 1);
    } else if (SameText(what, "refuse")) {
        PostMessageId("E;000003;" + std::string(part));
        return false;
    } else if (const auto index = TryStrToInt(what); index && *index >= 1 && *index <= count) {
        array[*index] = Variant::Null();
    }
    return true;
}

// ---- Submitting ---------------------------------------------------------------------

void TfrmOptionsJob::btnOkClick(TObject*) {
    Submit("Request");
}

void TfrmOptionsJob::btnQueryClick(TObject*) {
    Submit("Request1");
}

void TfrmOptionsJob::Submit(const char* method) {
    // If the array cannot be built, nothing is sent and the form stays open.
    if (!BuildOptionArray())
        return;
    const Variant number = AppServer.Call(method, OptionArray, "VONDREL-TEST");
    // The server answers either the job number or "ERROR". On "ERROR" a second call fetches the
    // error text for the message.
    if (SameText(VarToStr(number), "ERROR")) {
        PostMessageId("E;000013;" + VarToStr(AppServer.Call("ErrorDescript")));
        return;
    }
    // ShowJobNumber chooses between the two message ids.
    PostMessageId((ShowJobNumber ? "I;000004;" : "I;-000004;") + VarToStr(number));
    // The result is set before Close, so whoever reads it after the form closes sees 1 and the job
    // number.
    ResultCode = 1;
    ResultValue = number;
    Close();
}

void TfrmOptionsJob::RunMode(int mode) {
    TfrmBaseGene::RunMode(mode);
    // Mode 5 submits through Request1. Close runs in every mode, even after a successful Submit
    // has already closed the form.
    if (mode == 5)
        btnQuery->Click();
    Close();
}

void TfrmOptionsJob::btnCancelClick(TObject* sender) {
    // The code is set before the base handler runs, so it is already 2 when that handler closes
    // the form.
    ResultCode = 2;
    TfrmBaseGene::btnCancelClick(sender);
}

// ---- The saved option text --------------------------------------------------------------

void TfrmOptionsJob::btnSaveTextClick(TObject*) {
    // The saved text covers only the fields listed in edFields, made into one line so the edit can
    // hold it.
    edSaved->SetText(EscapeText(SavedOptionText(edFields->Text())));
}

void TfrmOptionsJob::btnLoadTextClick(TObject*) {
    // The log is cleared first, so it shows only the hooks of this one load.
    mmRestoreLog->Lines()->Clear();
    const bool restored = LoadSchemeValues(edFields->Text(), UnescapeText(edSaved->Text()));
    lblLoaded->SetCaption(restored ? "True" : "False");
}

void TfrmOptionsJob::BeforeRestoreValue(TComponent* component, const std::string& value) {
    TfrmBaseGene::BeforeRestoreValue(component, value);
    mmRestoreLog->Lines()->Add("before " + component->Name());
}

void TfrmOptionsJob::AfterRestoreValue(TComponent* component, const std::string& value) {
    TfrmBaseGene::AfterRestoreValue(component, value);
    mmRestoreLog->Lines()->Add("after " + component->Name());
}

// Each character is mapped on its own. For example, "a\b" followed by LF becomes "a\\b\n", and a
// tab (0x09) becomes "\x09".
std::string TfrmOptionsJob::EscapeText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\1':
            escaped += "\\1";
            break;
        case '\3':
            escaped += "\\3";
            break;
        case '\4':
            escaped += "\\4";
            break;
        default:
            // The cast to unsigned char keeps bytes of 0x80 and above out of this branch, so they
            // are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                // The five bytes hold the backslash, the x, two hex digits and the terminating
                // NUL.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                escaped += hex;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

// This reverses EscapeText. A backslash followed by anything it does not know is kept as the two
// characters written.
std::string TfrmOptionsJob::UnescapeText(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that is the last character is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case '\\':
            plain += '\\';
            break;
        case 'r':
            plain += '\r';
            break;
        case 'n':
            plain += '\n';
            break;
        case '1':
            plain += '\1';
            break;
        case '3':
            plain += '\3';
            break;
        case '4':
            plain += '\4';
            break;
        case 'x':
            // The "$" prefix makes TryStrToInt read the two characters as hex. i + 2 < size makes
            // sure both exist, so "\x0A" gives LF and i skips the two digits. A short or non-hex
            // tail falls through and keeps "\x" as written.
            if (const auto code = TryStrToInt("$" + text.substr(i + 1, 2)); code && i + 2 < text.size()) {
                plain += static_cast<char>(*code);
                i += 2;
                break;
            }
            [[fallthrough]];
        default:
            // Not an escape: kept as written.
            plain += '\\';
            plain += next;
        }
    }
    return plain;
}

} // namespace vondrel
