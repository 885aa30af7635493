// The carry-forward form: made from its description; creation, start with the ledger's
// current period, the transfer kind, the recurring switch and the tabs.
#include "job/Zorb71.h"

#include "controls/BitCheckBox.h"
#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/KmRadioGroup.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "support/DateRoutines.h"
#include "support/TextRoutines.h"
#include "support/VariantElements.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"
#include "ui/Strings.h"

namespace vondrel {

namespace {

// Server class name that PrepareConnection sets on each connection once the base form has prepared
// it, so that this job's server calls go to that class.
constexpr const char* kAppServerClass = "Quorvex.dmReportCounter";

// Elements of the ledger parameters (check ACTMC "01").
constexpr int kVoucherTypeFilterElement = 9;
constexpr int kKindLockElement = 13;
// The default voucher type fills ed03 when the form starts and again whenever rg01 returns to
// index 0.
constexpr int kDefaultVoucherTypeElement = 14;
constexpr int kDefaultExchangeAccountElement = 15;
// Its text becomes NameMode, which picks the short or the full partner name in the F2 lookups and
// the exit-check labels.
constexpr int kNameModeElement = 17;

// Memo1 lines used as default summaries.
constexpr int kProfitLossSummaryLine = 3;
constexpr int kExchangeSummaryLine = 4;

/// The year-and-period edit mask of a date layout: the date mask without its day.
std::string PeriodEditMask(int layout, const std::string& separator) {
    // Only the first character of the separator enters the mask, and an empty separator joins the
    // parts with nothing between them; e.g. layout 2 with "/" gives "99/9999;1; ".
    const std::string s = separator.empty() ? std::string() : separator.substr(0, 1);
    // Layouts 2 and 3 put a two-digit month before a four-digit year, layouts 4 and 5 a
    // three-digit year before the month, and any other layout a four-digit year first;
    // TransferPeriod splits me02's text by the same layouts.
    switch (layout) {
    case 2:
    case 3:
        return "99" + s + "9999;1; ";
    case 4:
    case 5:
        return "999" + s + "99;1; ";
    default:
        return "9999" + s + "99;1; ";
    }
}

} // namespace

// Registers the published handlers and designed components under their names; the function-local
// static builds this class info only on the first construction, and later forms reuse it.
TfrmZorb71::TfrmZorb71(TComponent* owner) : TfrmBaseBatch(owner) {
    static const TClassInfo& info = DescribeClass<TfrmZorb71>("TfrmZorb71", [](TClassBuilder<TfrmZorb71>& c) {
        c.Method("btnQueryClick", &TfrmZorb71::btnQueryClick);
        c.Method("btnPeriodClick", &TfrmZorb71::btnPeriodClick);
        c.Method("pgOptionChange", &TfrmZorb71::pgOptionChange);
        c.Method("pgOptionChanging", &TfrmZorb71::pgOptionChanging);
        c.Method("rg01Click", &TfrmZorb71::rg01Click);
        c.Method("btnNextClick", &TfrmZorb71::btnNextClick);
        c.Method("btnPriorClick", &TfrmZorb71::btnPriorClick);
        c.Method("ed03Exit", &TfrmZorb71::ed03Exit);
        c.Method("ed08Exit", &TfrmZorb71::ed08Exit);
        c.Method("ed09Exit", &TfrmZorb71::ed09Exit);
        c.Method("ed10Exit", &TfrmZorb71::ed10Exit);
        c.Method("ed11Exit", &TfrmZorb71::ed11Exit);
        c.Method("ed12Exit", &TfrmZorb71::ed12Exit);
        c.Method("ed13Exit", &TfrmZorb71::ed13Exit);
        c.Method("ed14Exit", &TfrmZorb71::ed14Exit);
        c.Method("ed15Exit", &TfrmZorb71::ed15Exit);

        // Each name given here must match the component's name in the description, including the
        // case of PANEL2, because the description binds its components by these names.
        c.Field("PANEL2", &TfrmZorb71::PANEL2);
        c.Field("Panel3", &TfrmZorb71::Panel3);
        c.Field("Panel4", &TfrmZorb71::Panel4);
        c.Field("Panel5", &TfrmZorb71::Panel5);
        c.Field("Panel7", &TfrmZorb71::Panel7);
        c.Field("btnPrior", &TfrmZorb71::btnPrior);
        c.Field("btnNext", &TfrmZorb71::btnNext);
        c.Field("rg01", &TfrmZorb71::rg01);
        c.Field("lbl02", &TfrmZorb71::lbl02);
        c.Field("me02", &TfrmZorb71::me02);
        c.Field("lbl03", &TfrmZorb71::lbl03);
        c.Field("ed03", &TfrmZorb71::ed03);
        c.Field("btn03", &TfrmZorb71::btn03);
        c.Field("lbl032", &TfrmZorb71::lbl032);
        c.Field("chk04", &TfrmZorb71::chk04);
        c.Field("sp05", &TfrmZorb71::sp05);
        c.Field("lbl06", &TfrmZorb71::lbl06);
        c.Field("me06", &TfrmZorb71::me06);
        c.Field("btn06", &TfrmZorb71::btn06);
        c.Field("lbl07", &TfrmZorb71::lbl07);
        c.Field("ed07", &TfrmZorb71::ed07);
        c.Field("btn07", &TfrmZorb71::btn07);
        c.Field("chk15", &TfrmZorb71::chk15);
        c.Field("Memo1", &TfrmZorb71::Memo1);
        c.Field("lbl08", &TfrmZorb71::lbl08);
        c.Field("ed08", &TfrmZorb71::ed08);
        c.Field("btn08", &TfrmZorb71::btn08);
        c.Field("lbl082", &TfrmZorb71::lbl082);
        c.Field("lbl09", &TfrmZorb71::lbl09);
        c.Field("ed09", &TfrmZorb71::ed09);
        c.Field("btn09", &TfrmZorb71::btn09);
        c.Field("lbl092", &TfrmZorb71::lbl092);
        c.Field("lbl10", &TfrmZorb71::lbl10);
        c.Field("ed10", &TfrmZorb71::ed10);
        c.Field("btn10", &TfrmZorb71::btn10);
        c.Field("lbl102", &TfrmZorb71::lbl102);
        c.Field("lbl11", &TfrmZorb71::lbl11);
        c.Field("ed11", &TfrmZorb71::ed11);
        c.Field("btn11", &TfrmZorb71::btn11);
        c.Field("lbl112", &TfrmZorb71::lbl112);
        c.Field("lbl12", &TfrmZorb71::lbl12);
        c.Field("ed12", &TfrmZorb71::ed12);
        c.Field("btn12", &TfrmZorb71::btn12);
        c.Field("lbl122", &TfrmZorb71::lbl122);
        c.Field("lbl13", &TfrmZorb71::lbl13);
        c.Field("ed13", &TfrmZorb71::ed13);
        c.Field("btn13", &TfrmZorb71::btn13);
        c.Field("lbl132", &TfrmZorb71::lbl132);
        c.Field("lbl14", &TfrmZorb71::lbl14);
        c.Field("ed14", &TfrmZorb71::ed14);
        c.Field("btn14", &TfrmZorb71::btn14);
        c.Field("lbl142", &TfrmZorb71::lbl142);
        c.Field("lbl15", &TfrmZorb71::lbl15);
        c.Field("ed15", &TfrmZorb71::ed15);
        c.Field("btn15", &TfrmZorb71::btn15);
        c.Field("lbl15C", &TfrmZorb71::lbl15C);
        c.Field("lv01", &TfrmZorb71::lv01);
        c.Field("lv02", &TfrmZorb71::lv02);
    });
    // SetClass comes before ReadDescription, so that the description's event and component names
    // are resolved against the registrations above.
    SetClass(info);
    ReadDescription(Description());
}

void TfrmZorb71::PrepareConnection(TSocketConnection* connection) {
    TfrmBaseBatch::PrepareConnection(connection);
    connection->SetServerName(kAppServerClass);
}

// ---- Creation and start ------------------------------------------------------------------

void TfrmZorb71::FormCreate(TObject* sender) {
    TfrmBaseBatch::FormCreate(sender);
    // This job always closes after a successful submission: no choice beside btnOk.
    ShowOkChoice = false;
}

// The form starts on the option page with the condition panel hidden; ShowPage leaves PANEL2 as
// the only visible wizard panel.
void TfrmZorb71::FormShow(TObject* sender) {
    TfrmBaseBatch::FormShow(sender);
    pnlCondition->SetVisible(false);
    ShowPage(PANEL2);

    // Index 0 (exchange revaluation) is the starting kind, and chk04 is hidden because it belongs
    // to kind 1 only.
    rg01->SetItemIndex(0);
    chk04->SetVisible(false);

    Variant row;
    // When the ledger parameter check fails, the four strings keep their earlier values, which
    // start empty, and rg01 keeps its enabled state.
    if (CheckCode("ACTMC", "01", VarArrayOf({""}), row)) {
        VoucherTypeFilter = RowElementText(row, kVoucherTypeFilterElement);
        DefaultExchangeAccount = RowElementText(row, kDefaultExchangeAccountElement);
        NameMode = RowElementText(row, kNameModeElement);
        DefaultVoucherType = RowElementText(row, kDefaultVoucherTypeElement);
        // "1" locks the kind on the exchange revaluation.
        rg01->SetEnabled(RowElementText(row, kKindLockElement) != "1");
    }

    // When this check finds no row, PeriodStartDate and PeriodEndDate keep their earlier values,
    // which start empty.
    if (CheckCode("ACTMH", "02", VarArrayOf({SystemParam("sys019"), SystemParam("sys015")}), row)) {
        PeriodStartDate = RowElementText(row, 0);
        PeriodEndDate = RowElementText(row, 1);
    }

    // The date field's mask first, so that the date is shown as the field will edit it.
    me06->SetEditMask(DateEditMask(), TNotify::No);
    me06->SetText(FormatDateAs(DateType(), DateSeparator(), Date8ToDate(PeriodEndDate)));

    me02->SetEditMask(PeriodEditMask(DateType(), DateSeparator()), TNotify::No);
    // The two system parameters with "01" appended make an eight-digit date for Date8ToDate; e.g.
    // "2024" and "03" give "20240301", shown without its day.
    const std::string period = SystemParam("Sys019") + SystemParam("Sys015") + "01";
    me02->SetText(FormatPeriodAs(DateType(), DateSeparator(), Date8ToDate(period)));
    // me02 is disabled, so the transfer period comes from the system parameters and not from user
    // input; TransferPeriod reads it back.
    me02->SetEnabled(false);

    // ed03 takes voucher type codes of at most four characters.
    ed03->SetMaxLength(4);
    ed07->SetText(MemoLine(kExchangeSummaryLine));

    // btnPrior's visibility marks a preview page, so hiding it here makes EnableSubmission at the
    // end disable btnQuery, btnOk and btnPeriod; this is why btnQuery's state is captured just
    // before that call.
    btnPrior->SetVisible(false);

    // What the framework decided about running at once (local server, program rule).
    runNowAllowed_ = btnQuery->Enabled();
    // The default voucher type goes into ed03, and its name goes into lbl032 only when the CMSMQ
    // check finds it with a non-empty name; otherwise lbl032 keeps its current caption.
    ed03->SetText(DefaultVoucherType);
    if (CheckCode("CMSMQ", "52", VarArrayOf({DefaultVoucherType}), row)) {
        const std::string name = RowElementText(row, 0);
        if (!name.empty())
            lbl032->SetCaption(name);
    }
    EnableSubmission();
}

// ---- The transfer kind ----------------------------------------------------------------------

void TfrmZorb71::rg01Click(TObject*) {
    // Each kind checks the voucher type and the sp05 entries against different checks (CMSMQ 44 or
    // 45, CMSMF 01 or 02), so a change of kind clears them first.
    ed03->SetText("");
    lbl032->SetCaption("");
    sp05->ClearValues();
    if (Kind() == 1) {
        sp05->SetEnabled(false);
        ed07->SetText(MemoLine(kProfitLossSummaryLine));
        chk04->SetChecked(false);
        chk04->SetVisible(true);
    } else {
        sp05->SetEnabled(true);
        ed07->SetText(MemoLine(kExchangeSummaryLine));
        chk04->SetVisible(false);
        ed03->SetText(DefaultVoucherType);
    }
}

int TfrmZorb71::Kind() const {
    // Any index other than 1, including -1 when nothing is selected, counts as kind 0.
    return rg01->ItemIndex() == 1 ? 1 : 0;
}

std::string TfrmZorb71::TransferPeriod() {
    const int layout = DateType();
    std::string rest = Trim(me02->Text());
    std::string first;
    // The text is split at the first character of the date separator: e.g. layout 2 with "/" and
    // "03/2024" gives first "03" and rest "2024", and the result is "202403".
    CutToken(rest, DateSeparator().substr(0, 1), first);
    const bool monthFirst = layout == 2 || layout == 3;
    std::string year = Trim(monthFirst ? rest : first);
    const std::string month = Trim(monthFirst ? first : rest);
    // For layouts 4 and 5 the first part is the year plus 1911: "113/03" gives 113 + 1911 = 2024,
    // so the result is "202403"; a year that is not a number counts as 0.
    if (layout == 4 || layout == 5)
        year = IntToStr(StrToIntDef(year, 0) + 1911);
    return Trim(year + month);
}

std::string TfrmZorb71::MemoLine(int index) const {
    TStrings* lines = Memo1->Lines();
    // An index past the last line gives an empty text instead of raising.
    return index < lines->Count() ? lines->Get(index) : std::string();
}

// ---- The recurring switch and the tabs ----------------------------------------------------

void TfrmZorb71::btnPeriodClick(TObject* sender) {
    TfrmBaseBatch::btnPeriodClick(sender);
    // The base handler toggles the recurring setting, so btnQuery's state is read again
    // afterwards; EnableSubmission then uses the current decision on running at once.
    runNowAllowed_ = btnQuery->Enabled();
    const TDimensionFlags& flags = AccountDimensionFlags;
    // Reapplying the stored flags empties every dimension field the account does not carry;
    // afterwards ed08 and ed11 to ed14 take RequiredColour even when they have just been greyed,
    // while ed09, ed10 and ed15 keep the colour the switch gave them.
    ApplyAccountDimensions(flags.Department == "Y", flags.Customer == "Y", flags.Item1Kind != "0",
                           flags.Item2Kind != "0", flags.Supplier == "Y", flags.Staff == "Y");
    for (TEdit* field : {ed08, ed11, ed12, ed13, ed14})
        field->SetColor(RequiredColour);
}

void TfrmZorb71::pgOptionChange(TObject* sender) {
    TfrmBaseBatch::pgOptionChange(sender);
    TTabSheet* page = pgOption->ActivePage();
    TWinControl* target = nullptr;
    // On the first tab, focus goes to ed03 when PANEL2 is visible and rg01 is enabled, or else to
    // ed08 when Panel3 is visible; with PANEL2 visible but rg01 disabled, no field is focused.
    if (page == tsOption1) {
        if (PANEL2->Visible() && rg01->Enabled())
            target = ed03;
        else if (Panel3->Visible())
            target = ed08;
    } else if (page == tsOption2) {
        target = edPrintDate;
    } else if (page == tsPeriodOption) {
        target = sePeriodHour;
    }
    // No focus moves while the form is hidden or when the target cannot take focus.
    if (target && target->CanFocus() && Visible())
        FocusControl(target);
}

// This handler does not call the base handler and leaves allowChange as the caller set it.
void TfrmZorb71::pgOptionChanging(TObject*, bool&) {
    // Changing the tab never runs the check of the field being left, nor is refused.
}

// ---- Pages ------------------------------------------------------------------------------------

void TfrmZorb71::ShowPage(TPanel* page) {
    // Afterwards exactly one of the three wizard panels is visible; a page outside the three hides
    // them all.
    for (TPanel* panel : {PANEL2, Panel3, Panel4})
        panel->SetVisible(panel == page);
}

void TfrmZorb71::EnableSubmission() {
    const bool onPreview = btnPrior->Visible();
    // Running at once also needs what the batch form allows.
    btnQuery->SetEnabled(onPreview && runNowAllowed_);
    btnOk->SetEnabled(onPreview);
    btnPeriod->SetEnabled(onPreview);
}

} // namespace vondrel
