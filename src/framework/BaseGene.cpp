// The job form: made from its description; showing, pages, focus and closing; what it hands
// to its collaborators.
#include "framework/BaseGene.h"

#include "framework/BaseGeneMessages.h"

#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/LookupRequest.h"
#include "controls/SelectPanel.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ClientDataSet.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/ToolBar.h"
#include "ui/UiDriver.h"

#include <algorithm>
#include <cctype>
#include <langinfo.h>
#include <locale.h>

namespace vondrel {

namespace {

/// The date separator of the user's locale (the first character of its date layout that
/// is neither a field nor a letter), "/" when it has none.
char LocaleDateSeparator() {
    // The time category is built from the user's environment, with no base locale to modify. When
    // that fails, '/' is returned without reading any layout.
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return '/';
    char separator = '/';
    // The layout is the locale's date format. For "%d.%m.%Y", each '%' skips its field letter, and
    // the first '.' becomes the separator. A null layout keeps '/'.
    if (const char* layout = nl_langinfo_l(D_FMT, locale)) {
        for (const char* p = layout; *p; ++p) {
            // The character after '%' names a field (or is a second '%'), so it is passed over and
            // never taken as a separator. A '%' at the very end has nothing after it, and the scan
            // stops at the terminator.
            if (*p == '%') {
                if (p[1])
                    ++p;
                continue;
            }
            // Only printable ASCII characters that are neither letters nor digits count. Spaces
            // and bytes of multibyte characters (0x80 and above) are skipped, so a layout whose
            // separators are only spaces or non-ASCII characters leaves '/'.
            if (static_cast<unsigned char>(*p) > ' ' && static_cast<unsigned char>(*p) < 0x80 &&
                !std::isalnum(static_cast<unsigned char>(*p))) {
                separator = *p;
                break;
            }
        }
    }
    // The locale from newlocale is released on every path after it was created, including when no
    // separator was found.
    freelocale(locale);
    return separator;
}

} // namespace

// ---- Creation -------------------------------------------------------------------------

TfrmBaseGene::TfrmBaseGene(TComponent* owner)
    : TKMForm(owner), server_(session_, *this), messages_(*this), checks_(*this), dateFields_(*this),
      requiredFields_(*this), optionArray_(*this), runCommand_(*this), savedOptions_(*this) {
    // The description is static, so it is built on the first construction and shared by every
    // later form. It registers the form's events, properties, handlers and parts under the names
    // that the form description uses.
    static const TClassInfo& info =
        DescribeClass<TfrmBaseGene>("TfrmBaseGene", [](TClassBuilder<TfrmBaseGene>& c) {
            c.Event("OnDateFieldEnter", &TfrmBaseGene::OnDateFieldEnter);
            c.Event("OnDateFieldExit", &TfrmBaseGene::OnDateFieldExit);
            c.Event("OnRequiredExit", &TfrmBaseGene::OnRequiredExit);
            // WantLog is passed a getter and a setter; the two message logs below are passed only
            // a getter.
            c.Property("WantLog", &TfrmBaseGene::WantLog, &TfrmBaseGene::SetWantLog);
            // A shell reads the message logs of the form it drives.
            c.Property("MessageIdLog", &TfrmBaseGene::MessageIdLog);
            c.Property("MessageTextLog", &TfrmBaseGene::MessageTextLog);

            // These handlers become reachable by name, so event entries in the description can be
            // bound to them.
            c.Method("FormClose", &TfrmBaseGene::FormClose);
            c.Method("FormDestroy", &TfrmBaseGene::FormDestroy);
            c.Method("FormKeyDown", &TfrmBaseGene::FormKeyDown);
            c.Method("FormKeyPress", &TfrmBaseGene::FormKeyPress);
            c.Method("FormResize", &TfrmBaseGene::FormResize);
            c.Method("btnOkClick", &TfrmBaseGene::btnOkClick);
            c.Method("btnCancelClick", &TfrmBaseGene::btnCancelClick);
            c.Method("pgOptionChange", &TfrmBaseGene::pgOptionChange);
            c.Method("pgOptionChanging", &TfrmBaseGene::pgOptionChanging);
            c.Method("tsOption2Show", &TfrmBaseGene::tsOption2Show);
            c.Method("btnInsertClick", &TfrmBaseGene::btnInsertClick);
            c.Method("btnOpenClick", &TfrmBaseGene::btnOpenClick);
            c.Method("btnDeleteClick", &TfrmBaseGene::btnDeleteClick);
            c.Method("ViewIconExecute", &TfrmBaseGene::ViewIconExecute);
            c.Method("ViewSmallIconExecute", &TfrmBaseGene::ViewSmallIconExecute);
            c.Method("ViewListExecute", &TfrmBaseGene::ViewListExecute);
            c.Method("ViewReportExecute", &TfrmBaseGene::ViewReportExecute);
            c.Method("ToolButton1Click", &TfrmBaseGene::ToolButton1Click);
            c.Method("OptionArrayRequest", &TfrmBaseGene::OptionArrayRequest);

            // Each field is a part created by the description, reachable by the same name.
            c.Field("ImageList1", &TfrmBaseGene::ImageList1);
            c.Field("ImageList2", &TfrmBaseGene::ImageList2);
            c.Field("Panel1", &TfrmBaseGene::Panel1);
            c.Field("btnOk", &TfrmBaseGene::btnOk);
            c.Field("btnCancel", &TfrmBaseGene::btnCancel);
            c.Field("muOperation", &TfrmBaseGene::muOperation);
            c.Field("N2", &TfrmBaseGene::N2);
            c.Field("N3", &TfrmBaseGene::N3);
            c.Field("mnList", &TfrmBaseGene::mnList);
            c.Field("N7", &TfrmBaseGene::N7);
            c.Field("N8", &TfrmBaseGene::N8);
            c.Field("N9", &TfrmBaseGene::N9);
            c.Field("N10", &TfrmBaseGene::N10);
            c.Field("pnlCondition", &TfrmBaseGene::pnlCondition);
            c.Field("lblCondition", &TfrmBaseGene::lblCondition);
            c.Field("ToolBar1", &TfrmBaseGene::ToolBar1);
            c.Field("btnInsert", &TfrmBaseGene::btnInsert);
            c.Field("btnOpen", &TfrmBaseGene::btnOpen);
            c.Field("btnDelete", &TfrmBaseGene::btnDelete);
            c.Field("ToolButton1", &TfrmBaseGene::ToolButton1);
            c.Field("lstCondition", &TfrmBaseGene::lstCondition);
            c.Field("Splitter1", &TfrmBaseGene::Splitter1);
            c.Field("pgOption", &TfrmBaseGene::pgOption);
            c.Field("tsOption1", &TfrmBaseGene::tsOption1);
            c.Field("tsOption2", &TfrmBaseGene::tsOption2);
            c.Field("edPrintDate", &TfrmBaseGene::edPrintDate);
            c.Field("lblToday", &TfrmBaseGene::lblToday);
            c.Field("btnPrintDate", &TfrmBaseGene::btnPrintDate);
            c.Field("ObjBroker", &TfrmBaseGene::ObjBroker);
            c.Field("MainMidas", &TfrmBaseGene::MainMidas);
            c.Field("ClientDataSet1", &TfrmBaseGene::ClientDataSet1);
        });
    // The class is set before the description is read, so the description is read against the
    // names registered above.
    SetClass(info);
    ReadDescription(Description());
}

// The collaborators built in the constructor's list are members, so they go with the form.
TfrmBaseGene::~TfrmBaseGene() = default;

void TfrmBaseGene::AfterConstruction() {
    // The localised form may refuse to come to life (and free itself): it goes first.
    TKMForm::AfterConstruction();
    // This runs after the base AfterConstruction, so it sees every owned component by then,
    // including those read from the description. Each TF2Button among them is made flat.
    for (TComponent* component : OwnedComponents())
        if (auto* button = dynamic_cast<TF2Button*>(component))
            button->SetFlat(true);
    // The form is a top-level window of its own, never a child of the shell's.
    SetParentWindow(0);
}

void TfrmBaseGene::FormCreate(TObject* sender) {
    TKMForm::FormCreate(sender);
    // Only when the converter reports the system code page "950" is the date separator replaced by
    // the one from the user's locale. Otherwise the format settings keep their own.
    if (KmConverter().SysCodePage() == "950")
        FormatSettings().DateSeparator = LocaleDateSeparator();
    // A long hide pause keeps hints on screen.
    Application().SetHintHidePause(500000);
    session_.VersionStamp = kVersionStamp;
    // As in AfterConstruction, the form is kept off the shell's window.
    SetParentWindow(0);
    // The company, program code and program name start empty. The program name is later part of
    // the caption set in FormShow.
    session_.CompanyCode.clear();
    session_.ProgramCode.clear();
    session_.ProgramName.clear();
    RequiredFields.clear();
    DateFields.clear();
    // These are the default handlers for the events registered above. Each one only forwards to
    // its collaborator: the date handlers to dateFields_, and RequiredExit to
    // requiredFields_.ButtonClick.
    OnDateFieldEnter = TNotifyEvent(this, &TfrmBaseGene::DateFieldEnter);
    OnDateFieldExit = TNotifyEvent(this, &TfrmBaseGene::DateFieldExit);
    OnRequiredExit = TNotifyEvent(this, &TfrmBaseGene::RequiredExit);
    // ValidationFailed is read after an exit check by pgOptionChanging. pgOptionChanging and
    // btnInsertClick reset it before a check.
    ValidationFailed = false;
    systemPageLaidOut_ = false;
    // lastFocused_ is never null: it starts at the form itself, as SetFocusedControl keeps it.
    lastFocused_ = this;
    PageChanging = false;
    ShowJobNumber = true;
    ConvertDataSetText();
    DateRuleList.clear();
    // Every owned component that has an ImeName property gets it emptied.
    for (TComponent* component : OwnedComponents())
        if (component->HasProperty("ImeName"))
            component->SetPropText("ImeName", "");
}

void TfrmBaseGene::SetModulePath(const std::string& path) {
    session_.ModulePath = path;
}

// ---- Showing, pages and focus ---------------------------------------------------------

void TfrmBaseGene::FormShow(TObject* sender) {
    TKMForm::FormShow(sender);
    // The caption is the program name followed by the caption tag in brackets. For example,
    // "Sales" with tag "A1" gives "Sales[A1]".
    SetCaption(session_.ProgramName + "[" + session_.CaptionTag + "]");
    // The first page is made active, and pgOptionChange is called directly, so the focus goes to
    // that page's first control. A form with no pages skips both.
    if (pgOption->PageCount() > 0) {
        pgOption->SetActivePage(pgOption->Pages(0));
        pgOptionChange(pgOption);
    }
    ConvertFormOnce();
    TListColumns* columns = lstCondition->Columns();
    // The columns are cleared first, so each show rebuilds exactly two columns instead of adding
    // to earlier ones.
    columns->Clear();
    TListColumn* name = columns->Add();
    name->SetCaption(FormText(kTextProjectName));
    name->SetWidth(-2);
    name->SetAlignment(taRightJustify);
    TListColumn* created = columns->Add();
    created->SetCaption(FormText(kTextCreateTime));
    created->SetWidth(-2);
    created->SetAlignment(taLeftJustify);
    // In this class, LoadSchemeList does nothing and returns false.
    LoadSchemeList();
}

void TfrmBaseGene::pgOptionChange(TObject*) {
    FocusFirstControl();
}

// The active page's windowed children are gathered first. The tab orders 0, 1, 2, … up to the
// child count are then tried in turn, and the first enabled child holding the current order is
// chosen. Example: with orders 0 (disabled), 1 and 2, the child with order 1 gets the focus. The
// search ends at the first match even when that control cannot be focused, and nothing is focused
// while the form is hidden.
void TfrmBaseGene::FocusFirstControl() {
    TTabSheet* page = pgOption->ActivePage();
    if (!page)
        return;
    std::vector<TWinControl*> children;
    for (TControl* child : page->ChildControls())
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            children.push_back(windowed);
    for (int order = 0; order < static_cast<int>(children.size()); ++order) {
        for (TWinControl* child : children) {
            if (child->TabOrder() != order || !child->Enabled())
                continue;
            TWinControl* target = child;
            // A selection panel is replaced by its entry control: the from edit in range mode,
            // else the list.
            if (auto* panel = dynamic_cast<TSelectPanel*>(child))
                target = panel->EntryControl();
            if (target && target->CanFocus() && Visible())
                FocusControl(target);
            return;
        }
    }
}

// The focused control's exit check is run here, before the page leaves. The page change is allowed
// only when that check left ValidationFailed false. PageChanging is true while the check runs, so
// exit handlers can tell a page change from an ordinary exit.
void TfrmBaseGene::pgOptionChanging(TObject*, bool& allowChange) {
    PageChanging = true;
    try {
        ValidationFailed = false;
        if (TWinControl* focused = ActiveControl()) {
            // A part of a selection panel is checked by the panel's own exit check.
            if (auto* panel = dynamic_cast<TSelectPanel*>(focused->Owner()))
                focused = panel;
            const TNotifyEvent exitCheck = focused->OnExit;
            exitCheck(focused);
        }
    } catch (...) {
        PageChanging = false;
        throw;
    }
    PageChanging = false;
    allowChange = !ValidationFailed;
}

void TfrmBaseGene::tsOption2Show(TObject*) {
    // The system page is laid out only the first time it is shown.
    if (systemPageLaidOut_)
        return;
    systemPageLaidOut_ = true;
    LayoutSystemPage();
}

void TfrmBaseGene::LayoutSystemPage() {
    // The page takes its parent's font, or the form's when it has no parent, at size 9.
    tsOption2->SetFont(tsOption2->Parent() ? tsOption2->Parent()->Font() : Font());
    tsOption2->Font()->SetSize(9);
    // The form is grown to at least 315 by 110. A larger form keeps its size.
    if (Width() < 315)
        SetWidth(315);
    if (Height() < 110)
        SetHeight(110);
    lblToday->SetAutoSize(true);
    lblToday->SetLeft(8);
    lblToday->SetTop(12);
    // The print date edit keeps its own height; only its place and width are set.
    edPrintDate->SetBounds(60, 8, 85, edPrintDate->Height());
    btnPrintDate->AlignToControl();
}

bool TfrmBaseGene::SetFocusedControl(TWinControl* control) {
    // A null control is recorded as the form itself. The base class still receives the original
    // value and decides the result.
    lastFocused_ = control ? control : this;
    return TKMForm::SetFocusedControl(control);
}

void TfrmBaseGene::Moved() {
    TKMForm::Moved();
    // The shell's window is repainted after a move, and only when a shell window is known
    // (nonzero).
    if (session_.ShellWindow != 0)
        RepaintWindow(session_.ShellWindow);
}

void TfrmBaseGene::FormResize(TObject*) {
    if (session_.ShellWindow != 0)
        RepaintWindow(session_.ShellWindow);
}

void TfrmBaseGene::WndProc(TMessage& message) {
    // A lookup request, such as one sent by a selection panel's lookup button, is handled as an F2
    // key on the control the message names. The base class never sees it.
    if (message.Msg == WM_LOOKUPREQUEST) {
        HandleF2Key(VK_F2, LookupRequestControl(message));
        return;
    }
    TKMForm::WndProc(message);
}

// ---- Closing --------------------------------------------------------------------------

void TfrmBaseGene::btnOkClick(TObject*) {}

void TfrmBaseGene::btnCancelClick(TObject*) {
    Close();
}

void TfrmBaseGene::FormClose(TObject*, TCloseAction& action) {
    // caFree makes closing free the form.
    action = caFree;
}

void TfrmBaseGene::FormDestroy(TObject*) {
    // The system parameters and local lists are cleared, then the services are released. The
    // server object goes last, with MainMidas, before Session is emptied.
    server_.ClearSystemParams();
    DateRuleList.clear();
    InitialColours.clear();
    session_.ReleaseServices();
    // A server object of this process stays with its connection until the form goes.
    server_.Release(*MainMidas);
    Session = Variant();
}

// ---- Operations whose bodies come with options, schemes, field checks and local runs ----

bool TfrmBaseGene::BuildOptionArray() {
    return optionArray_.Build();
}

void TfrmBaseGene::SetRequiredFields(const std::string& fields) {
    requiredFields_.SetRequiredFields(fields);
}

bool TfrmBaseGene::RunServerJobLocally(const std::string&, const std::string& programCode, const std::string&,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const Variant&, int,
                                       const std::string&) {
    // Loading a job's server library into this process is not there yet: the user reads in
    // the run's messages that nothing ran, rather than a run that seems to have gone well.
    const std::string library = UpperCase(programCode) + "S.DLL";
    RecordError(MessageText(FormText(kTextNoLocalRun), std::vector<Variant>{library}));
    return false;
}

void TfrmBaseGene::ReservedHook1() {}

bool TfrmBaseGene::GetOptionValues(Variant& values, int count) {
    return optionArray_.PutFrameworkValues(values, count);
}

bool TfrmBaseGene::RestoreOptionsHook(const Variant&) {
    // No options are restored in this class: false is always returned.
    return false;
}

void TfrmBaseGene::ReservedHook2() {}

bool TfrmBaseGene::GetEnvironment(Variant& environment, int count) {
    return optionArray_.PutEnvironment(environment, count);
}

bool TfrmBaseGene::GetOptionNames(Variant& names, int count) {
    return optionArray_.PutFrameworkNames(names, count);
}

// Filled in by the descendants (the run-mode form builds its scheme fields here).
void TfrmBaseGene::RightsApplied() {}

// Filled in by the descendants: the run-mode form names the application server.
void TfrmBaseGene::PrepareConnection(TSocketConnection*) {}

bool TfrmBaseGene::SaveScheme(const std::string&, const std::string&, bool) {
    // No scheme is saved in this class.
    return false;
}

bool TfrmBaseGene::LoadSchemeValues(const std::string& fieldList, const std::string& text) {
    return savedOptions_.Load(fieldList, text);
}

bool TfrmBaseGene::LoadSchemeList() {
    return false;
}

bool TfrmBaseGene::SchemeOpened() {
    return true;
}

// Filled in by the descendants (batch forms run the job at once for the higher modes).
void TfrmBaseGene::RunMode(int) {}

void TfrmBaseGene::BeforeRestoreValue(TComponent*, const std::string&) {}

void TfrmBaseGene::AfterRestoreValue(TComponent*, const std::string&) {}

void TfrmBaseGene::ApplyRunCommand(const Variant& command) {
    runCommand_.Apply(command);
}

void TfrmBaseGene::btnInsertClick(TObject*) {
    // Leaving the field being edited runs its exit check; a failed check keeps the scheme
    // unsaved (ValidationFailed tells the descendants that save it).
    ValidationFailed = false;
    // The focus moves only when the condition panel can take it and the form is visible. Otherwise
    // no exit check runs, and ValidationFailed stays false.
    if (pnlCondition->CanFocus() && Visible())
        FocusControl(pnlCondition);
}
void TfrmBaseGene::btnOpenClick(TObject*) {}
void TfrmBaseGene::btnDeleteClick(TObject*) {}
void TfrmBaseGene::ViewIconExecute(TObject*) {}
void TfrmBaseGene::ViewSmallIconExecute(TObject*) {}
void TfrmBaseGene::ViewListExecute(TObject*) {}
void TfrmBaseGene::ViewReportExecute(TObject*) {}
void TfrmBaseGene::ToolButton1Click(TObject*) {}

// ---- Handed to the collaborators ------------------------------------------------------

void TfrmBaseGene::SetDateFields(const std::string& list) {
    dateFields_.SetDateFields(list);
}

bool TfrmBaseGene::CheckRequiredFields(const std::string& spec) {
    return requiredFields_.CheckRequiredFields(spec);
}

bool TfrmBaseGene::DateFieldCheck(TControl* control, bool entering) {
    return dateFields_.Check(control, entering);
}

std::string TfrmBaseGene::ParseDisplayDate(const std::string& text) {
    // Parsing, the edit mask and the blank text all come from the one date layout held by
    // dateFields_.
    return dateFields_.Layout().Parse(text);
}

std::string TfrmBaseGene::DateEditMask() {
    return dateFields_.Layout().EditMask();
}

std::string TfrmBaseGene::BlankDateText() {
    return dateFields_.Layout().BlankText();
}

void TfrmBaseGene::DateFieldEnter(TObject* sender) {
    dateFields_.FieldEnter(sender);
}

void TfrmBaseGene::DateFieldExit(TObject* sender) {
    dateFields_.FieldExit(sender);
}

void TfrmBaseGene::RequiredExit(TObject* sender) {
    requiredFields_.ButtonClick(sender);
}

void TfrmBaseGene::CallServer(std::string_view name, const Variant& args, Variant& result) {
    server_.CallServer(name, args, result);
}

void TfrmBaseGene::GetSystemParam(std::string_view key, std::string& value) {
    server_.GetSystemParam(key, value);
}

std::string TfrmBaseGene::SystemParam(std::string_view key) {
    // The value starts empty, so a key that GetSystemParam leaves unfilled gives an empty string.
    std::string value;
    server_.GetSystemParam(key, value);
    return value;
}

int TfrmBaseGene::DateType() {
    return server_.DateType();
}

std::string TfrmBaseGene::DateSeparator() {
    return server_.DateSeparator();
}

void TfrmBaseGene::PostMessageId(const std::string& idText) {
    messages_.PostMessageId(idText);
}

void TfrmBaseGene::RecordError(const std::string& text) {
    messages_.RecordError(text);
}

void TfrmBaseGene::GetMessageText(const std::string& kind, const std::string& number, std::string& text) {
    messages_.GetMessageText(kind, number, text);
}

TModalResult TfrmBaseGene::ShowDialog(const std::string& text, TMsgDlgType dialogType,
                                      TMsgDlgButtons buttons) {
    return messages_.ShowDialog(text, dialogType, buttons);
}

TModalResult TfrmBaseGene::ShowCatalogMessage(const std::string& kind, const std::string& number,
                                              TMsgDlgButtons buttons, const std::vector<Variant>& args) {
    return messages_.ShowCatalogMessage(kind, number, buttons, args);
}

std::string TfrmBaseGene::FormText(std::string_view key) {
    std::string text;
    // The text is looked up under the base form's class, with BaseGeneTextDefault(key) as the
    // default.
    GetFormText(kBaseGeneClass, key, text, true, BaseGeneTextDefault(key));
    return text;
}

bool TfrmBaseGene::CheckCodeValue(const std::string& table, const std::string& checkNo, bool queryMode,
                                  Variant& result, const Variant& value) {
    return checks_.CheckCodeValue(table, checkNo, queryMode, result, value);
}

bool TfrmBaseGene::ValidateCode(const std::string& table, const std::string& checkNo, const std::string& kind,
                                int column, Variant& result, const Variant& value) {
    return checks_.ValidateCode(table, checkNo, kind, column, result, value);
}

void TfrmBaseGene::LookupCode(const std::string& table, const std::string& lookupNo, const Variant& filter,
                              const Variant& extra, bool flag, Variant& result) {
    checks_.LookupCode(table, lookupNo, filter, extra, flag, result);
}

void TfrmBaseGene::LookupIntoPanel(TWinControl* control, const std::string& table,
                                   const std::string& lookupNo, bool allColumns, const Variant& extra,
                                   const Variant& filter) {
    checks_.LookupIntoPanel(control, table, lookupNo, allColumns, extra, filter);
}

void TfrmBaseGene::PickPhrase(TControl* control) {
    checks_.PickPhrase(control);
}

void TfrmBaseGene::PickDate(const std::string& text, std::string& result) {
    checks_.PickDate(text, result);
}

void TfrmBaseGene::ShowHelp() {
    checks_.ShowHelp();
}

void TfrmBaseGene::ApplyUserRights(const Variant& rights) {
    // The rights are taken into the session before RightsApplied runs, so any override sees the
    // new rights.
    session_.Rights.Take(rights);
    RightsApplied();
}

} // namespace vondrel
