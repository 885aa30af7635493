// The carry-forward form's wizard: the next and previous step, what each page demands, the
// period's preconditions, and the guard in front of the submission.
#include "job/Zorb71.h"

#include "controls/ExtPageControl.h"
#include "controls/SelectPanel.h"
#include "framework/RequiredFields.h"
#include "platform/SysUtils.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"

namespace vondrel {

namespace {

// Parameter of message 100148 when the submitted preview list is empty.
constexpr const char* kNothingFoundText = "找不到符合的信息 !";

/// False for an empty, null or non-array result and for an array without rows.
bool HasRows(const Variant& rows) {
    // Also requires at least one dimension, so a plain value counts as no rows.
    return rows.IsArray() && rows.DimCount() >= 1 && rows.HighBound() >= rows.LowBound();
}

} // namespace

Variant TfrmZorb71::SimpleSql(const std::string& sql, const std::string& fields) {
    Variant rows;
    // Whatever the server puts in rows comes back; if nothing is set it stays an empty Variant,
    // which HasRows treats as no rows.
    CallServer("SimpleSql", VarArrayOf({sql, fields, "", "N"}), rows);
    return rows;
}

// ---- Steps ---------------------------------------------------------------------------------------

void TfrmZorb71::btnNextClick(TObject*) {
    // An array indexed 0 to 1, so SelectPanelValue can write index 1, which BuildExchangePreview
    // reads.
    Variant holder = VarArrayCreate({{0, 1}});
    SelectPanelValue(sp05, holder, 1);
    // The first page, including the period checks, must pass before any preview is built.
    if (!ValidateCurrentPage())
        return;
    // Kind 1 goes to the profit-and-loss list on Panel4; every other kind goes to the exchange
    // list on Panel3, which also gets the default account.
    if (Kind() == 1) {
        BuildProfitLossPreview();
        ShowPage(Panel4);
    } else {
        BuildExchangePreview(holder);
        ShowPage(Panel3);
        try {
            ed08->SetText(DefaultExchangeAccount);
            ed08->SetColor(RequiredColour);
            // Runs the field's exit handler as if the user had left the field.
            ed08Exit(ed08);
        } catch (const std::exception&) {
            // The user can still type the account.
        }
    }
    // Prior takes Next's place, so only one of the two is ever shown.
    btnNext->SetVisible(false);
    btnPrior->SetLeft(btnNext->Left());
    btnPrior->SetVisible(true);
    EnableSubmission();
}

void TfrmZorb71::btnPriorClick(TObject*) {
    // Clearing on the way back means a stale list cannot be submitted: PreviewHasRows refuses an
    // empty one.
    ClearPreviews();
    ShowPage(PANEL2);
    btnPrior->SetVisible(false);
    btnNext->SetLeft(btnPrior->Left());
    btnNext->SetVisible(true);
    EnableSubmission();
}

void TfrmZorb71::ClearPreviews() {
    for (TListView* list : {lv01, lv02})
        if (list->Items()->Count() > 0)
            list->Items()->Clear();
}

// ---- What a page demands -------------------------------------------------------------------------

bool TfrmZorb71::ValidateCurrentPage() {
    // Shows message 000003 with the label's caption and switches to the first tab; focus moves
    // only when the field can take it and the form is shown.
    auto refuse = [this](TLabel* label, TWinControl* field) {
        ShowCatalogMessage("E", "000003", {}, {label->Caption()});
        pgOption->SetActivePage(tsOption1);
        if (field->CanFocus() && Visible())
            FocusControl(field);
        return false;
    };
    // On the first page, ed03 and the date are demanded first, then the period preconditions; an
    // empty message number refuses without any message.
    if (PANEL2->Visible()) {
        if (Trim(ed03->Text()).empty())
            return refuse(lbl03, ed03);
        if (Trim(ParseDisplayDate(me06->Text())).empty())
            return refuse(lbl06, me06);
        std::string number;
        if (CheckTransferPreconditions(Kind(), number))
            return true;
        if (!Trim(number).empty())
            ShowCatalogMessage("E", number, {}, {me02->Text()});
        return false;
    }
    if (Panel3->Visible()) {
        // The first enabled, required-coloured field that is blank, in this order, is the one
        // reported.
        const std::pair<TEdit*, TLabel*> fields[] = {{ed08, lbl08}, {ed09, lbl09}, {ed10, lbl10},
                                                     {ed11, lbl11}, {ed12, lbl12}, {ed13, lbl13},
                                                     {ed14, lbl14}, {ed15, lbl15}};
        // A switched-off field may carry the colour after the recurring switch; it cannot be
        // filled, so it is not demanded.
        for (const auto& [field, label] : fields)
            if (field->Enabled() && field->Color() == RequiredColour && Trim(field->Text()).empty())
                return refuse(label, field);
    }
    return true;
}

bool TfrmZorb71::CheckTransferPreconditions(int kind, std::string& messageNumber) {
    // Checks run in order and the first failure sets the number and returns false; an empty number
    // means success or that no message is set.
    messageNumber.clear();
    const std::string period = TransferPeriod();
    const std::string year = period.substr(0, 4);
    // A period of four characters or fewer gives an empty month.
    const std::string month = period.size() > 4 ? period.substr(4, 2) : std::string();

    // Accounts marked for this kind of transfer.
    const Variant marked = SimpleSql(std::string(" SELECT MA001 FROM $$ACTMA ACTMA ") +
                                         (kind == 1 ? " WHERE MA028='Y' " : " WHERE MA027='Y' "),
                                     "MA001");
    // Kind 1 looks for accounts with MA028 'Y'; any other kind looks for MA027 'Y'; with none, the
    // message is 200374.
    if (!HasRows(marked)) {
        messageNumber = "200374";
        return false;
    }

    // Vouchers of the period that are neither posted nor void.
    const Variant unposted =
        SimpleSql(" SELECT TA001,TA002 FROM $$ACTTA ACTTA INNER JOIN $$ACTMH ACTMH ON TA003>=MH003 AND "
                  "TA003<=MH004 " +
                      (" WHERE MH001+MH002='" + period + "' AND TA011='N' AND TA010<>'V' "),
                  "TA001");
    if (HasRows(unposted)) {
        messageNumber = "200375";
        return false;
    }

    // Kind 1 also needs at least one MA028 account with MA006 '2' whose balance, summed from month
    // '01' through the period's month, is not zero.
    if (kind == 1) {
        const Variant balances =
            SimpleSql(" SELECT MA001,SUM(LE014-LE017) MONEY  FROM $$ACTLE ACTLE INNER JOIN $$ACTMA ACTMA ON "
                      "LE001=MA001 " +
                          (" WHERE LE002= '" + year + "' AND LE003 BETWEEN  '01' AND '" + month +
                           "' AND MA028='Y' AND MA006='2' ") +
                          " GROUP BY MA001,LE001,LE004,LE006,LE007,LE008,LE009,LE010,LE011,LE034  HAVING "
                          "SUM(LE014-LE017)<>0 ",
                      "MA001");
        if (!HasRows(balances)) {
            messageNumber = "200376";
            return false;
        }
    }

    // The ledger's open period may not lie after the transfer period.
    const Variant open = SimpleSql("SELECT MC023 FROM $$ACTMC", "MC023");
    // With no open-period row the check passes; an empty value refuses with 200552, and a value
    // that sorts after the period refuses with 200553, compared as text.
    if (!HasRows(open))
        return true;
    const Variant first = open[open.LowBound()];
    if (!HasRows(first))
        return true;
    const std::string openPeriod = VarToStr(first[first.LowBound()]);
    if (openPeriod.empty()) {
        messageNumber = "200552";
        return false;
    }
    if (openPeriod > period) {
        messageNumber = "200553";
        return false;
    }
    return true;
}

// ---- Submission ------------------------------------------------------------------------------------

bool TfrmZorb71::PreviewHasRows() {
    // Kind 0 checks lv01 and any other kind checks lv02, while btnNextClick builds lv02 only for
    // kind 1.
    const TListView* list = Kind() == 0 ? lv01 : lv02;
    if (list->Items()->Count() > 0)
        return true;
    ShowCatalogMessage("E", "100148", {}, {kNothingFoundText});
    return false;
}

void TfrmZorb71::btnOkClick(TObject* sender) {
    // Both OK and query reach the base handler only while the shown kind's list has rows.
    if (PreviewHasRows())
        TfrmBaseBatch::btnOkClick(sender);
}

void TfrmZorb71::btnQueryClick(TObject* sender) {
    if (PreviewHasRows())
        TfrmBaseBatch::btnQueryClick(sender);
}

} // namespace vondrel
