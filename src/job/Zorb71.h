#pragma once

#include "scheduling/BaseBatch.h"

#include <string>
#include <vector>

namespace vondrel {

class TBitCheckBox;
class TButton;
class TEdit;
class TF2Button;
class TKmRadioGroup;
class TLabel;
class TListView;
class TMaskEdit;
class TMemo;
class TPanel;
class TSelectPanel;

/// The carry-forward job form ("损益结转"): the options of a profit-and-loss carry-forward
/// for the ledger's current period, a preview of what will be transferred, and the hand-over
/// to the batch form's submission.
///
/// The first tab is a two-step wizard: the option page PANEL2, then the preview of the
/// chosen kind (Panel3 with the exchange gain/loss account and lv01 for rg01 index 0,
/// Panel4 with lv02 for index 1); btnNext and btnPrior on Panel7 step between them, and
/// btnQuery, btnOk and btnPeriod work only on a preview page.
///
/// Layout in Zorb71.dfm; the code is split by concern: creation, start and the transfer
/// kind (Zorb71.cpp), the exit checks, dimensions and F2 (Zorb71Checks.cpp), the wizard,
/// its preconditions and the submission guard (Zorb71Wizard.cpp), the previews
/// (Zorb71Previews.cpp), and the job's option positions 1 to 16 (Zorb71Options.cpp).
class TfrmZorb71 : public TfrmBaseBatch {
public:
    explicit TfrmZorb71(TComponent* owner);
    /// The form's description, compiled from Zorb71.dfm.
    static const TFormResource& Description();

    // ---- The base form's virtual operations, in their slot order.
    void InitOptions() override;
    /// The job's sixteen values at 1..16; refuses while the page does not validate or the
    /// exchange preview is empty, and clears the previews after a collection.
    bool GetOptionValues(Variant& values, int count) override;
    /// The sixteen [caption, component name] pairs at 1..16.
    bool GetOptionNames(Variant& names, int count) override;
    void PrepareConnection(TSocketConnection* connection) override;
    void HandleF2Key(Word key, TWinControl* control) override;

    // ---- The wizard.

    /// Whether the visible page lets the user go on (a message was shown when not).
    bool ValidateCurrentPage();
    /// The period's precondition queries for the kind (0 exchange, 1 profit and loss):
    /// true when they pass, else false with the number of the message to show.
    bool CheckTransferPreconditions(int kind, std::string& messageNumber);
    /// Switches the dimension fields of the gain/loss entry on or off.
    void ApplyAccountDimensions(bool department, bool customer, bool item1, bool item2, bool supplier,
                                bool staff);
    /// Fills lv01 from the ledger; holder[1] is the currency selection.
    void BuildExchangePreview(const Variant& holder);
    /// Fills lv02 from the ledger.
    void BuildProfitLossPreview();

    /// The transfer kind: rg01's index (0 exchange revaluation, 1 profit and loss).
    int Kind() const;
    /// The stored year and period of me02, "yyyymm".
    std::string TransferPeriod();

    // ---- Form state.

    /// "1": customers and suppliers by short name; otherwise by full name.
    std::string NameMode;
    std::string DefaultVoucherType;
    std::string DefaultExchangeAccount;
    std::string VoucherTypeFilter;
    /// The current period's first and last day, "yyyymmdd".
    std::string PeriodStartDate;
    std::string PeriodEndDate;
    /// The gain/loss account's dimension settings, as its check returned them.
    struct TDimensionFlags {
        std::string Department, Customer, Item1Kind, Item2Kind, Supplier, Staff, Project;
    } AccountDimensionFlags;

    // ---- The designed components (Zorb71.dfm).
    TPanel* PANEL2 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TPanel* Panel7 = nullptr;
    TButton* btnPrior = nullptr;
    TButton* btnNext = nullptr;
    TKmRadioGroup* rg01 = nullptr;
    TLabel* lbl02 = nullptr;
    TMaskEdit* me02 = nullptr;
    TLabel* lbl03 = nullptr;
    TEdit* ed03 = nullptr;
    TF2Button* btn03 = nullptr;
    TLabel* lbl032 = nullptr;
    TBitCheckBox* chk04 = nullptr;
    TSelectPanel* sp05 = nullptr;
    TLabel* lbl06 = nullptr;
    TMaskEdit* me06 = nullptr;
    TF2Button* btn06 = nullptr;
    TLabel* lbl07 = nullptr;
    TEdit* ed07 = nullptr;
    TF2Button* btn07 = nullptr;
    TBitCheckBox* chk15 = nullptr;
    TMemo* Memo1 = nullptr;
    TLabel* lbl08 = nullptr;
    TEdit* ed08 = nullptr;
    TF2Button* btn08 = nullptr;
    TLabel* lbl082 = nullptr;
    TLabel* lbl09 = nullptr;
    TEdit* ed09 = nullptr;
    TF2Button* btn09 = nullptr;
    TLabel* lbl092 = nullptr;
    TLabel* lbl10 = nullptr;
    TEdit* ed10 = nullptr;
    TF2Button* btn10 = nullptr;
    TLabel* lbl102 = nullptr;
    TLabel* lbl11 = nullptr;
    TEdit* ed11 = nullptr;
    TF2Button* btn11 = nullptr;
    TLabel* lbl112 = nullptr;
    TLabel* lbl12 = nullptr;
    TEdit* ed12 = nullptr;
    TF2Button* btn12 = nullptr;
    TLabel* lbl122 = nullptr;
    TLabel* lbl13 = nullptr;
    TEdit* ed13 = nullptr;
    TF2Button* btn13 = nullptr;
    TLabel* lbl132 = nullptr;
    TLabel* lbl14 = nullptr;
    TEdit* ed14 = nullptr;
    TF2Button* btn14 = nullptr;
    TLabel* lbl142 = nullptr;
    TLabel* lbl15 = nullptr;
    TEdit* ed15 = nullptr;
    TF2Button* btn15 = nullptr;
    TLabel* lbl15C = nullptr;
    TListView* lv01 = nullptr;
    TListView* lv02 = nullptr;

protected:
    // The published handlers the description binds by name.
    void FormCreate(TObject* sender) override;
    void FormShow(TObject* sender) override;
    void btnOkClick(TObject* sender) override;
    void btnQueryClick(TObject* sender);
    void btnPeriodClick(TObject* sender);
    void pgOptionChange(TObject* sender);
    void pgOptionChanging(TObject* sender, bool& allowChange);
    void rg01Click(TObject* sender);
    void btnNextClick(TObject* sender);
    void btnPriorClick(TObject* sender);
    void ed03Exit(TObject* sender);
    void ed08Exit(TObject* sender);
    void ed09Exit(TObject* sender);
    void ed10Exit(TObject* sender);
    void ed11Exit(TObject* sender);
    void ed12Exit(TObject* sender);
    void ed13Exit(TObject* sender);
    void ed14Exit(TObject* sender);
    void ed15Exit(TObject* sender);

private:
    /// A line of Memo1 (the texts that travel with the form's language file).
    std::string MemoLine(int index) const;
    /// The start of every exit check: false when there is nothing to check (an empty
    /// field empties its name label; blanks are left alone).
    bool BeginExitCheck(TEdit* field, TLabel* nameLabel);
    /// A failed exit check: the message, and the focus back into the field.
    void FailExitCheck(TEdit* field, const std::string& number, const std::vector<Variant>& args);
    /// ValidateCode with kind "N" and the whole row.
    bool CheckCode(const std::string& table, const std::string& checkNo, const Variant& params, Variant& row);
    /// The gain/loss account's project switch: on takes RequiredColour, off empties ed15.
    void ApplyProjectDimension(bool on);
    /// One dimension field switched on or off.
    void SwitchField(TEdit* field, TF2Button* button, TLabel* nameLabel, bool on);
    /// Runs a statement through the server's "SimpleSql".
    Variant SimpleSql(const std::string& sql, const std::string& fields);
    /// Shows the option page, or the preview page of the current kind.
    void ShowPage(TPanel* page);
    /// The submission buttons follow btnPrior's visibility.
    void EnableSubmission();
    /// True when the preview of the current kind has rows; otherwise "100148" is shown.
    bool PreviewHasRows();
    /// A lookup's first row, or an unassigned value when there is none.
    static Variant FirstRow(const Variant& rows);
    /// The code-tree window of Pilvex for a table with its check description.
    std::string ShowCodeTree(const std::string& table, const std::string& current, const Variant& check);
    /// Empties lv01 and lv02.
    void ClearPreviews();

    /// Whether the batch form lets the job run at once (btnQuery) on a preview page.
    bool runNowAllowed_ = true;
};

} // namespace vondrel
