// The run-mode form: made from its description; start-up, the system options page, the OK
// choice, the completion notice, condition fields and keys.
#include "scheduling/BaseOpt.h"

#include "scheduling/BaseOptTexts.h"
#include "scheduling/Notify.h"
#include "scheduling/RecipientsXml.h"

#include "controls/BitCheckBox.h"
#include "controls/F2Button.h"
#include "controls/KmEdit.h"
#include "controls/KmRadioButton.h"
#include "controls/KmRadioGroup.h"
#include "controls/SelectPanel.h"
#include "framework/FieldList.h"
#include "platform/SysUtils.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/Memo.h"
#include "ui/Menus.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/RadioButton.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"

#include "controls/ExtPageControl.h"

#include <algorithm>

namespace vondrel {

namespace {

/// The point of a control's lower left corner on the screen.
TPoint LowerLeftOnScreen(const TControl& control) {
    // Starts from the corner relative to the direct parent and adds each ancestor's offset. For
    // example, a button at Left 10, Top 20, Height 25 on a panel at (5, 40) with no further parent
    // gives (10, 45) and then (15, 85).
    TPoint at{control.Left(), control.Top() + control.Height()};
    for (const TWinControl* parent = control.Parent(); parent; parent = parent->Parent()) {
        at.X += parent->Left();
        at.Y += parent->Top();
    }
    return at;
}

/// The property a condition scheme records of an option control, with its "." and the
/// entry's ";"; empty for controls that record nothing.
std::string SchemeEntry(const TWinControl& control) {
    // This check comes before the edit case, so a memo records nothing even if it is also an edit.
    if (dynamic_cast<const TMemo*>(&control))
        return {};
    // For example, a select panel named pnlSel yields "pnlSel.style;".
    if (dynamic_cast<const TSelectPanel*>(&control))
        return control.Name() + ".style;";
    // A radio group or combo box records its selected index, for example "cboKind.itemindex;".
    if (dynamic_cast<const TKmRadioGroup*>(&control) || dynamic_cast<const TComboBox*>(&control))
        return control.Name() + ".itemindex;";
    // Any edit that reaches this check records its text.
    if (dynamic_cast<const TCustomEdit*>(&control))
        return control.Name() + ".text;";
    // Check boxes, bit check boxes and radio buttons all record their checked state.
    if (dynamic_cast<const TCheckBox*>(&control) || dynamic_cast<const TBitCheckBox*>(&control) ||
        dynamic_cast<const TRadioButton*>(&control))
        return control.Name() + ".checked;";
    // Any other control type, such as a plain panel, adds nothing to the scheme.
    return {};
}

/// The entries of the lists joined with ",", empty ones left out and each name once (the
/// first entry that names it).
std::string JoinFieldLists(std::initializer_list<std::string> lists) {
    // names holds every name already kept, so a later duplicate can be found. The check is a
    // linear search, so the cost grows with the square of the entry count.
    std::vector<std::string> names;
    std::string joined;
    for (const std::string& list : lists) {
        for (const std::string& entry : SplitFieldList(list)) {
            // The name is the part of the entry before the first ';', trimmed; an entry with no
            // ';' is its own name. For example, the entries "edA;1" and "edB" from the first list
            // and "EDA;2" and "edC" from the second give "edA;1,edB,edC".
            const std::string name = Trim(entry.substr(0, entry.find(';')));
            // The comparison ignores case, and the first entry seen wins. The order of the lists
            // passed in is therefore their precedence.
            if (std::any_of(names.begin(), names.end(),
                            [&](const std::string& n) { return SameText(n, name); }))
                continue;
            names.push_back(name);
            // The whole entry is kept, including what follows ';'. The comma goes only between
            // entries, never in front.
            joined += (joined.empty() ? "" : ",") + entry;
        }
    }
    return joined;
}

} // namespace

// ---- Creation -------------------------------------------------------------------------

TfrmBaseOpt::TfrmBaseOpt(TComponent* owner) : TfrmBaseGene(owner) {
    // The function-local static is initialised once, on the first construction. Every later
    // instance reuses the same class table.
    static const TClassInfo& info =
        DescribeClass<TfrmBaseOpt>("TfrmBaseOpt", [](TClassBuilder<TfrmBaseOpt>& c) {
            // Registers each published handler under the name the description binds it by.
            c.Method("rdoQueueClick", &TfrmBaseOpt::rdoQueueClick);
            c.Method("rdoExceptTimeClick", &TfrmBaseOpt::rdoExceptTimeClick);
            c.Method("edDateEnter", &TfrmBaseOpt::edDateEnter);
            c.Method("edDateExit", &TfrmBaseOpt::edDateExit);
            c.Method("btnPeriodClick", &TfrmBaseOpt::btnPeriodClick);
            c.Method("pgOptionChange", &TfrmBaseOpt::pgOptionChange);
            c.Method("tsPeriodOptionShow", &TfrmBaseOpt::tsPeriodOptionShow);
            c.Method("rdoEverydayClick", &TfrmBaseOpt::rdoEverydayClick);
            c.Method("rdoEveryWeekClick", &TfrmBaseOpt::rdoEveryWeekClick);
            c.Method("rdoEveryMonthClick", &TfrmBaseOpt::rdoEveryMonthClick);
            c.Method("rdomonth_1Click", &TfrmBaseOpt::rdomonth_1Click);
            c.Method("rdomonth_2Click", &TfrmBaseOpt::rdomonth_2Click);
            c.Method("rbEveryHourClick", &TfrmBaseOpt::rbEveryHourClick);
            c.Method("rbCycleRang_1Click", &TfrmBaseOpt::rbCycleRang_1Click);
            c.Method("rbCycleRang_2Click", &TfrmBaseOpt::rbCycleRang_2Click);
            c.Method("rbCycleRang_3Click", &TfrmBaseOpt::rbCycleRang_3Click);
            c.Method("meCycleRang_2Change", &TfrmBaseOpt::meCycleRang_2Change);
            c.Method("meEndDateChange", &TfrmBaseOpt::meEndDateChange);
            c.Method("meEndDateExit", &TfrmBaseOpt::meEndDateExit);
            c.Method("meDayExit", &TfrmBaseOpt::meDayExit);
            c.Method("meMonth_DExit", &TfrmBaseOpt::meMonth_DExit);
            c.Method("sePeriodHourExit", &TfrmBaseOpt::sePeriodHourExit);
            c.Method("edEveryHourExit", &TfrmBaseOpt::edEveryHourExit);
            c.Method("edEveryHourKeyPress", &TfrmBaseOpt::edEveryHourKeyPress);
            c.Method("btnSpdClick", &TfrmBaseOpt::btnSpdClick);
            c.Method("miOKExitClick", &TfrmBaseOpt::miOKExitClick);
            c.Method("miOKNoExitClick", &TfrmBaseOpt::miOKNoExitClick);
            c.Method("chkNotifyClick", &TfrmBaseOpt::chkNotifyClick);
            c.Method("btnNotifyClick", &TfrmBaseOpt::btnNotifyClick);
            c.Method("cboconditionChange", &TfrmBaseOpt::cboconditionChange);
            c.Method("edChangeDateClick", &TfrmBaseOpt::edChangeDateClick);
            c.Method("spChangeDate_BClick", &TfrmBaseOpt::spChangeDate_BClick);
            c.Method("spChangeDate_EClick", &TfrmBaseOpt::spChangeDate_EClick);
            c.Method("cboDay2Change", &TfrmBaseOpt::cboDay2Change);
            c.Method("cboDay_B2Change", &TfrmBaseOpt::cboDay_B2Change);
            c.Method("cboDay_E2Change", &TfrmBaseOpt::cboDay_E2Change);
            c.Method("seDay1Change", &TfrmBaseOpt::seDay1Change);
            c.Method("seDay_B1Change", &TfrmBaseOpt::seDay_B1Change);
            c.Method("seDay1Enter", &TfrmBaseOpt::seDay1Enter);
            c.Method("seDay_B1Enter", &TfrmBaseOpt::seDay_B1Enter);
            c.Method("seDay_B1Exit", &TfrmBaseOpt::seDay_B1Exit);

            // Registers the designed components by name, so reading the description can set these
            // pointers; until then they stay nullptr.
            c.Field("btnPeriod", &TfrmBaseOpt::btnPeriod);
            c.Field("btnSpd", &TfrmBaseOpt::btnSpd);
            c.Field("btnOK02", &TfrmBaseOpt::btnOK02);
            c.Field("pmOKExit", &TfrmBaseOpt::pmOKExit);
            c.Field("miOKExit", &TfrmBaseOpt::miOKExit);
            c.Field("miOKNoExit", &TfrmBaseOpt::miOKNoExit);
            c.Field("grpGenTime", &TfrmBaseOpt::grpGenTime);
            c.Field("rdoQueue", &TfrmBaseOpt::rdoQueue);
            c.Field("rdoRealTime", &TfrmBaseOpt::rdoRealTime);
            c.Field("rdoExceptTime", &TfrmBaseOpt::rdoExceptTime);
            c.Field("pnlTime", &TfrmBaseOpt::pnlTime);
            c.Field("edDate", &TfrmBaseOpt::edDate);
            c.Field("btnDate", &TfrmBaseOpt::btnDate);
            c.Field("edHour", &TfrmBaseOpt::edHour);
            c.Field("edMin", &TfrmBaseOpt::edMin);
            c.Field("edSec", &TfrmBaseOpt::edSec);
            c.Field("chkNotify", &TfrmBaseOpt::chkNotify);
            c.Field("btnNotify", &TfrmBaseOpt::btnNotify);
            c.Field("tsPeriodOption", &TfrmBaseOpt::tsPeriodOption);
            c.Field("lblPeriod1", &TfrmBaseOpt::lblPeriod1);
            c.Field("sePeriodHour", &TfrmBaseOpt::sePeriodHour);
            c.Field("sePeriodMin", &TfrmBaseOpt::sePeriodMin);
            c.Field("gbCycleStyle", &TfrmBaseOpt::gbCycleStyle);
            c.Field("rdoEveryday", &TfrmBaseOpt::rdoEveryday);
            c.Field("rdoEveryWeek", &TfrmBaseOpt::rdoEveryWeek);
            c.Field("rdoEveryMonth", &TfrmBaseOpt::rdoEveryMonth);
            c.Field("rbEveryHour", &TfrmBaseOpt::rbEveryHour);
            c.Field("pnDay", &TfrmBaseOpt::pnDay);
            c.Field("meDay", &TfrmBaseOpt::meDay);
            c.Field("pnWeek", &TfrmBaseOpt::pnWeek);
            c.Field("meWeek", &TfrmBaseOpt::meWeek);
            c.Field("cboDayofWeek", &TfrmBaseOpt::cboDayofWeek);
            c.Field("pnMonth", &TfrmBaseOpt::pnMonth);
            c.Field("rdomonth_1", &TfrmBaseOpt::rdomonth_1);
            c.Field("meMonth_M1", &TfrmBaseOpt::meMonth_M1);
            c.Field("meMonth_D", &TfrmBaseOpt::meMonth_D);
            c.Field("rdomonth_2", &TfrmBaseOpt::rdomonth_2);
            c.Field("meMonth_M2", &TfrmBaseOpt::meMonth_M2);
            c.Field("cbo1Month_M2", &TfrmBaseOpt::cbo1Month_M2);
            c.Field("cbo2Month_M2", &TfrmBaseOpt::cbo2Month_M2);
            c.Field("pnEveryHour", &TfrmBaseOpt::pnEveryHour);
            c.Field("edEveryHour", &TfrmBaseOpt::edEveryHour);
            c.Field("gbCycleRang", &TfrmBaseOpt::gbCycleRang);
            c.Field("lblPeriod11", &TfrmBaseOpt::lblPeriod11);
            c.Field("meStartDate", &TfrmBaseOpt::meStartDate);
            c.Field("btnStartDate", &TfrmBaseOpt::btnStartDate);
            c.Field("rbCycleRang_1", &TfrmBaseOpt::rbCycleRang_1);
            c.Field("rbCycleRang_2", &TfrmBaseOpt::rbCycleRang_2);
            c.Field("meCycleRang_2", &TfrmBaseOpt::meCycleRang_2);
            c.Field("rbCycleRang_3", &TfrmBaseOpt::rbCycleRang_3);
            c.Field("meEndDate", &TfrmBaseOpt::meEndDate);
            c.Field("btnEndDate", &TfrmBaseOpt::btnEndDate);
            c.Field("gbDynamicFields", &TfrmBaseOpt::gbDynamicFields);
            c.Field("cbocondition", &TfrmBaseOpt::cbocondition);
            c.Field("pnEdit", &TfrmBaseOpt::pnEdit);
            c.Field("edChangeDate", &TfrmBaseOpt::edChangeDate);
            c.Field("seDay1", &TfrmBaseOpt::seDay1);
            c.Field("cboDay1", &TfrmBaseOpt::cboDay1);
            c.Field("cboDay2", &TfrmBaseOpt::cboDay2);
            c.Field("seDay2", &TfrmBaseOpt::seDay2);
            c.Field("pnSp", &TfrmBaseOpt::pnSp);
            c.Field("spChangeDate_B", &TfrmBaseOpt::spChangeDate_B);
            c.Field("seDay_B1", &TfrmBaseOpt::seDay_B1);
            c.Field("cboDay_B1", &TfrmBaseOpt::cboDay_B1);
            c.Field("cboDay_B2", &TfrmBaseOpt::cboDay_B2);
            c.Field("seDay_B2", &TfrmBaseOpt::seDay_B2);
            c.Field("spChangeDate_E", &TfrmBaseOpt::spChangeDate_E);
            c.Field("seDay_E1", &TfrmBaseOpt::seDay_E1);
            c.Field("cboDay_E1", &TfrmBaseOpt::cboDay_E1);
            c.Field("cboDay_E2", &TfrmBaseOpt::cboDay_E2);
            c.Field("seDay_E2", &TfrmBaseOpt::seDay_E2);
        });
    // SetClass comes before ReadDescription, so the table with these names is in place when the
    // description is read.
    SetClass(info);
    ReadDescription(Description());
}

TfrmBaseOpt::~TfrmBaseOpt() = default;

void TfrmBaseOpt::FormCreate(TObject* sender) {
    TfrmBaseGene::FormCreate(sender);
    // Both flags are set again after the base start-up, so each new form starts by closing after
    // OK and offering the choice.
    ExitAfterOk = true;
    ShowOkChoice = true;
    // A glyph button shows the glyph of the hidden one; a plain button has none to take.
    if (auto* glyphButton = dynamic_cast<TBitBtn*>(btnOk))
        glyphButton->SetGlyph(btnOK02->Glyph());
}

void TfrmBaseOpt::FormShow(TObject* sender) {
    TfrmBaseGene::FormShow(sender);
    // Places btnSpd flush right of btnOk, keeping btnSpd's own width but taking btnOk's top and
    // height. For example, btnOk at Left 200, Width 75, Top 300, Height 25 puts btnSpd at (275,
    // 300) with height 25.
    btnSpd->SetBounds(btnOk->Left() + btnOk->Width(), btnOk->Top(), btnSpd->Width(), btnOk->Height());
    // The choice button appears only when ShowOkChoice is set; FormShow applies the flag again on
    // every show.
    btnSpd->SetVisible(ShowOkChoice);
}

void TfrmBaseOpt::FormDestroy(TObject* sender) {
    // The form's rules are cleared before the base form's teardown runs.
    DynamicRules.clear();
    TfrmBaseGene::FormDestroy(sender);
}

std::string TfrmBaseOpt::OptText(std::string_view key) {
    std::string text;
    // Looks the key up in the TfrmBaseOpt section of the language file, with the built-in default
    // passed as the fallback.
    GetFormText(kBaseOptClass, key, text, true, BaseOptTextDefault(key));
    return text;
}

// ---- Start-up -------------------------------------------------------------------------

void TfrmBaseOpt::InitOptions() {
    TfrmBaseGene::InitOptions();
    // The three date controls of the system and period pages are declared date fields after the
    // base options are set up.
    SetDateFields("edDate,meStartDate,meEndDate");
    // Twelve environment entries; GetEnvironment fills entries 9 to 12 itself.
    EnvCount = 12;
    // The date chooser and lookups need the lookup service.
    LookupFlags = 4;
}

bool TfrmBaseOpt::AcceptSession(const Variant& param) {
    // The form's own set-up runs only when the base form accepted the session. Any exception
    // during that set-up is recorded and turns the result to false.
    bool accepted = TfrmBaseGene::AcceptSession(param);
    if (accepted) {
        try {
            edDate->SetText("", TNotify::No);
            // The server's SQLType answer is stored here.
            SqlType = AppServer.Call("SQLType").AsInteger();
            LoadUserRights();
            // The form shows itself only as a program of its own; as a library the shell
            // shows it.
            tsPeriodOption->SetTabVisible(btnPeriod->Down());
            // Resetting the flag makes the next preparation of the period page do its first-time
            // work again for this session.
            periodFirstTime_ = true;
        } catch (const std::exception& error) {
            RecordError(error.what());
            accepted = false;
        }
    }
    // The recipients are cleared whether or not the session was accepted. A new session therefore
    // starts without notice recipients until chkNotifyClick or btnNotifyClick sets them.
    Recipients.clear();
    return accepted;
}

void TfrmBaseOpt::PrepareConnection(TSocketConnection* connection) {
    TfrmBaseGene::PrepareConnection(connection);
    // This runs after the base preparation, so this server name is the last one set on the
    // connection.
    connection->SetServerName(kReportServerName);
}

void TfrmBaseOpt::LoadUserRights() {
    // GetPower receives a four-element array: database, user, program and an empty fourth element.
    ApplyUserRights(AppServer.Call("GetPower", VarArrayOf({DatabaseName(), UserId(), ProgramCode(), ""})));
}

void TfrmBaseOpt::RightsApplied() {
    TfrmBaseGene::RightsApplied();
    // The scheme fields are collected only after the rights are applied, with the base form's
    // handling first.
    BuildConditionFields();
    if (Trim(SchemeFields).empty())
        pnlCondition->SetVisible(false);
}

void TfrmBaseOpt::BuildConditionFields() {
    // Walks every page except tsOption2 and the period page. On each page it visits the controls
    // in tab order, so scheme entries follow that order.
    for (int p = 0; p < pgOption->PageCount(); ++p) {
        TTabSheet* page = pgOption->Pages(p);
        if (page == tsOption2 || page == tsPeriodOption)
            continue;
        std::vector<TWinControl*> controls;
        page->GetTabOrderList(controls);
        for (const TWinControl* control : controls) {
            // The parts of compound controls belong to them, not to the form.
            if (control->Owner() != this || Trim(control->Name()).empty())
                continue;
            // Entries are appended, and SchemeFields is not cleared here. For example, an edit
            // edCode followed by a check box chkAll adds "edCode.text;chkAll.checked;".
            SchemeFields += SchemeEntry(*control);
        }
    }
}

void TfrmBaseOpt::LayoutSystemPage() {
    TfrmBaseGene::LayoutSystemPage();
    // The form is grown to at least 340 by 275 but never shrunk. The 320-wide group placed at x 8
    // then ends at 328, inside the minimum width.
    if (Width() < 340)
        SetWidth(340);
    if (Height() < 275)
        SetHeight(275);
    grpGenTime->SetBounds(8, 36, 320, 105);
    chkNotify->SetBounds(8, 150, chkNotify->Width(), chkNotify->Height());
    // The notice button's left edge depends on the UI code page: 160 for code page "437",
    // otherwise 108.
    btnNotify->SetBounds(KmConverter().UICodePage() == "437" ? 160 : 108, 148, btnNotify->Width(),
                         btnNotify->Height());
}

// ---- Required fields: the job's half and the period half ----------------------------------

void TfrmBaseOpt::SetRequiredFields(const std::string& fields) {
    // The flag set by PutPeriodFields decides which half is replaced; the other half is kept. The
    // base form always receives both halves joined, with the job half first, so a field named in
    // both keeps the job half's entry.
    if (settingPeriodFields_)
        periodRequired_ = Trim(fields);
    else
        jobRequired_ = Trim(fields);
    TfrmBaseGene::SetRequiredFields(JoinFieldLists({jobRequired_, periodRequired_}));
}

void TfrmBaseOpt::PutPeriodFields(const std::string& fields) {
    // The flag routes the nested SetRequiredFields call to the period half. It is cleared on both
    // the normal and the exception path, so a failure does not leave later callers writing into
    // the period half.
    settingPeriodFields_ = true;
    try {
        SetRequiredFields(fields);
    } catch (...) {
        settingPeriodFields_ = false;
        throw;
    }
    settingPeriodFields_ = false;
}

std::string TfrmBaseOpt::PeriodFields(bool withBase, bool withRunMode) const {
    // The parts are joined in this order: base, pattern, range, run mode. An earlier part's entry
    // wins when two parts name the same field.
    return JoinFieldLists({withBase ? baseRequired_ : std::string(), patternFields_, rangeFields_,
                           withRunMode ? runModeField_ : std::string()});
}

// ---- The OK choice, the notice, schemes, keys ------------------------------------------

void TfrmBaseOpt::btnSpdClick(TObject*) {
    // The popup opens at btnOk's lower-left corner, shifted by the form's Left and Top.
    const TPoint at = LowerLeftOnScreen(*btnOk);
    // btnSpd is recorded as the component that opened the menu.
    pmOKExit->SetPopupComponent(btnSpd);
    pmOKExit->Popup(at.X + Left(), at.Y + Top());
}

void TfrmBaseOpt::miOKExitClick(TObject*) {
    // The flag is set before the click, so the OK handling that the click triggers sees this
    // choice. miOKNoExitClick does the same with false.
    ExitAfterOk = true;
    btnOk->Click();
}

void TfrmBaseOpt::miOKNoExitClick(TObject*) {
    ExitAfterOk = false;
    btnOk->Click();
}

void TfrmBaseOpt::chkNotifyClick(TObject*) {
    // The notice button is usable only while the box is checked.
    btnNotify->SetEnabled(chkNotify->Checked());
    // Checking the box again keeps the recipients already chosen.
    if (chkNotify->Checked() && Recipients.empty())
        Recipients = DefaultRecipients(UserId());
}

void TfrmBaseOpt::btnNotifyClick(TObject*) {
    // The portal settings are read on every click: the installation may have changed them.
    const TPortalSettings portal = ReadPortalSettings(*this);
    // The edited list replaces Recipients entirely.
    Recipients = EditRecipients(this, Recipients, portal.On, portal.Address);
}

void TfrmBaseOpt::btnInsertClick(TObject* sender) {
    TfrmBaseGene::btnInsertClick(sender);
    // When the base insert reports a validation failure, the message below is not shown.
    if (ValidationFailed)
        return;
    // Saving comes with the condition dialog; until then nothing is saved.
    ShowMessageDlg(OptText(kTextSchemesLater), mtInformation, {mbOK});
}

void TfrmBaseOpt::HandleF2Key(Word key, TWinControl* control) {
    TfrmBaseGene::HandleF2Key(key, control);
    // The base handling of F2 runs for every control first; the date chooser applies only to the
    // three date fields.
    if (control != edDate && control != meStartDate && control != meEndDate)
        return;
    // Without the date chooser the typed date stays as it is.
    if (!LookupService.IsDispatch())
        return;
    // The cast is sound because the check above admits only edDate, meStartDate and meEndDate,
    // which the form declares as mask edits.
    auto* field = static_cast<TMaskEdit*>(control);
    std::string date;
    // The chooser starts from the field's current text, and its result replaces that text.
    PickDate(field->Text(), date);
    field->SetText(date);
}

} // namespace vondrel
