// The carry-forward form is made from its description and starts on the demo company's
// current period: its lists, its start state, the lock on the transfer kind, switching the
// kind, and the tabs.
#include "Zorb71FormFixture.h"

#include "fixtures/DescriptionRoundTrip.h"

#include "controls/BitCheckBox.h"
#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/KmRadioGroup.h"
#include "controls/SelectPanel.h"
#include "framework/RequiredFields.h"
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
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using FormTest = Zorb71FormTest;

// Expected caption, width and alignment of one preview column. Alignment defaults to left, so only
// the right-aligned amount columns need to name it.
struct TColumn {
    const char* Caption;
    int Width;
    TAlignment Alignment = taLeftJustify;
};

// Checks that the list is a read-only report grid with grid lines and whole-row selection, then
// compares its columns one by one with the expected ones.
void ExpectColumns(const TListView& list, const std::vector<TColumn>& expected) {
    // Tags each failure with the list's name, so a failure in lv01 can be told apart from one in
    // lv02.
    SCOPED_TRACE(list.Name());
    EXPECT_EQ(list.ViewStyle(), vsReport);
    EXPECT_TRUE(list.GridLines());
    EXPECT_TRUE(list.ReadOnly());
    EXPECT_TRUE(list.RowSelect());
    // The count is asserted before the loop so that expected[i] is never read past its end. A
    // fatal failure here only returns from this helper, so the calling test goes on to the next
    // list.
    ASSERT_EQ(list.Columns()->Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Columns()->Count(); ++i) {
        // Tags each failure with the column index, since several captions repeat in lv02.
        SCOPED_TRACE(i);
        const TListColumn* column = list.Columns()->Items(i);
        EXPECT_EQ(column->Caption(), expected[i].Caption);
        EXPECT_EQ(column->Width(), expected[i].Width);
        EXPECT_EQ(column->Alignment(), expected[i].Alignment);
    }
}

// The round-trip helper exists before the form is made. Once the form is made, it reports every
// class level from TKMForm down to TfrmZorb71, including the embedded TSelectPanel, and each level
// must match its description exactly.
TEST_F(FormTest, EveryLevelOfTheFormWritesBackAsItsDescriptions) {
    TDescriptionRoundTrip roundTrip;
    // No owner is given, so TOwnedPtr frees the form when the test ends.
    TOwnedPtr<TfrmZorb71> form(Create<TfrmZorb71>(nullptr));
    EXPECT_EQ(roundTrip.CheckedClasses(),
              (std::vector<std::string>{"TKMForm", "TfrmBaseGene", "TfrmBaseOpt", "TfrmBaseBatch",
                                        "TSelectPanel", "TfrmZorb71"}));
    // On a failure this prints the class, its differences, and both the described text and the
    // live text, so the mismatch can be read without a debugger.
    for (const auto& check : roundTrip.Checks())
        EXPECT_TRUE(check.Differences.empty())
            << check.ClassName << ": " << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
            << check.Described << "live:\n"
            << check.Live;
}

// lv01 is the exchange preview (kind 0) and lv02 the profit-and-loss preview (kind 1), as the
// wizard tests show by which panel and list each kind uses.
TEST_F(FormTest, ThePreviewListsHaveTheirColumns) {
    TOwnedPtr<TfrmZorb71> form(Create<TfrmZorb71>(nullptr));
    // A short name for the right-aligned columns, so the long tables stay readable.
    constexpr TAlignment R = taRightJustify;
    // 23 columns: the account, six dimension code/name pairs, the currency, five right-aligned
    // amounts, and the project pair.
    ExpectColumns(*form->lv01, {{"序号", 40},
                                {"科目编号", 80},
                                {"科目名称", 120},
                                {"客户编号", 80},
                                {"客户名称", 120},
                                {"供应商编号", 80},
                                {"供应商名称", 120},
                                {"部门编号", 100},
                                {"部门名称", 120},
                                {"人员编号", 100},
                                {"人员名称", 120},
                                {"核算项目一编号", 100},
                                {"核算项目一名称", 120},
                                {"核算项目二编号", 100},
                                {"核算项目二名称", 120},
                                {"币种", 80},
                                {"原币余额", 120, R},
                                {"本币余额", 100, R},
                                {"调整汇率", 120, R},
                                {"调整后本币余额", 120, R},
                                {"差额", 120, R},
                                {"项目编号", 100},
                                {"项目名称", 120}});
    // 38 columns: the dimension pairs appear twice, once for the account and again after the
    // current-year profit account. Widths differ from lv01 for columns of the same caption.
    ExpectColumns(*form->lv02, {{"序号", 40},
                                {"科目编号", 90},
                                {"科目名称", 120},
                                {"客户编号", 100},
                                {"客户名称", 120},
                                {"供应商编号", 100},
                                {"供应商名称", 120},
                                {"部门编号", 100},
                                {"部门名称", 120},
                                {"人员编号", 100},
                                {"人员名称", 120},
                                {"核算项目一编号", 120},
                                {"核算项目一名称", 140},
                                {"核算项目二编号", 120},
                                {"核算项目二名称", 140},
                                {"本年利润科目编号", 120},
                                {"本年利润科目名称", 140},
                                {"客户编号", 100},
                                {"客户名称", 120},
                                {"供应商编号", 100},
                                {"供应商名称", 120},
                                {"部门编号", 100},
                                {"部门名称", 120},
                                {"人员编号", 100},
                                {"人员名称", 120},
                                {"核算项目一编号", 120},
                                {"核算项目一名称", 140},
                                {"核算项目二编号", 120},
                                {"核算项目二名称", 140},
                                {"币种", 80},
                                {"原币借方发生", 120, R},
                                {"原币贷方发生", 120, R},
                                {"本币借方发生", 120, R},
                                {"本币贷方发生", 120, R},
                                {"借方数量", 100, R},
                                {"贷方数量", 100},
                                {"项目编号", 100},
                                {"项目名称", 120}});
}

// The memo stays hidden and holds twelve texts that are compared by position, so adding or
// reordering a line breaks this test.
TEST_F(FormTest, TheMemoCarriesTheTextsTheFormUses) {
    TOwnedPtr<TfrmZorb71> form(Create<TfrmZorb71>(nullptr));
    EXPECT_FALSE(form->Memo1->Visible());
    const std::vector<std::string> lines = {
        "下一步", "生成凭证", "有问题！", "期间损益结转", "期末汇兑损益结转", "客户",
        "供应商", "部门",     "人员",     "核一编号",     "核二编号",         "项目编号"};
    // The count is asserted first so Get(i) stays within the expected list.
    ASSERT_EQ(form->Memo1->Lines()->Count(), static_cast<int>(lines.size()));
    for (int i = 0; i < form->Memo1->Lines()->Count(); ++i)
        EXPECT_EQ(form->Memo1->Lines()->Get(i), lines[i]) << i;
    EXPECT_EQ(form->Caption(), "损益结转");
}

// State right after ShownForm. KM01's session is on the demo company and the clock reads 15
// December 2026, so the current period is December 2026.
TEST_F(FormTest, TheFormStartsOnTheOptionPageWithTheCurrentPeriod) {
    TfrmZorb71* form = ShownForm();
    // An empty log means the form showed no message while starting.
    EXPECT_EQ(form->MessageIdLog(), "");

    // PANEL2 is the option page, and Panel3 and Panel4 are the exchange and profit-and-loss
    // previews. Only the option page shows at start.
    EXPECT_FALSE(form->pnlCondition->Visible());
    EXPECT_TRUE(form->PANEL2->Visible());
    EXPECT_FALSE(form->Panel3->Visible());
    EXPECT_FALSE(form->Panel4->Visible());

    // Exchange is the default kind. The direction box chk04 belongs only to kind 1, so it is
    // hidden, while the currency selector sp05 is enabled.
    EXPECT_EQ(form->rg01->ItemIndex(), 0);
    EXPECT_TRUE(form->rg01->Enabled());
    EXPECT_FALSE(form->chk04->Visible());
    EXPECT_TRUE(form->sp05->Enabled());

    // The ledger parameters and the period of the demo company.
    EXPECT_EQ(form->VoucherTypeFilter, "1");
    // These four values come from the demo company's ACTMC row. The test that deletes ACTMC sees
    // the voucher type and the account empty.
    EXPECT_EQ(form->DefaultExchangeAccount, "6603");
    EXPECT_EQ(form->NameMode, "2");
    EXPECT_EQ(form->DefaultVoucherType, "TH");
    // The period runs from 1 to 31 December 2026, the month that holds the clock's date.
    EXPECT_EQ(form->PeriodStartDate, "20261201");
    EXPECT_EQ(form->PeriodEndDate, "20261231");

    // The period is shown as "2026/12" and cannot be edited. TransferPeriod drops the slash,
    // giving "202612", the form the option array records at position 14.
    EXPECT_EQ(form->me02->Text(), "2026/12");
    EXPECT_FALSE(form->me02->Enabled());
    EXPECT_EQ(form->TransferPeriod(), "202612");
    // The voucher date defaults to the period's last day, and ParseDisplayDate turns "2026/12/31"
    // back into "20261231".
    EXPECT_EQ(form->me06->Text(), "2026/12/31");
    EXPECT_EQ(form->ParseDisplayDate(form->me06->Text()), "20261231");
    // The voucher type starts as the ledger's default and accepts at most four characters.
    EXPECT_EQ(form->ed03->Text(), "TH");
    EXPECT_EQ(form->ed03->MaxLength(), 4);
    EXPECT_EQ(form->lbl032->Caption(), "调汇凭证");
    EXPECT_EQ(form->ed07->Text(), "期末汇兑损益结转");
    // These two fields are coloured as required because they are the ones the option page demands
    // before the next step.
    EXPECT_EQ(form->ed03->Color(), RequiredColour);
    EXPECT_EQ(form->me06->Color(), RequiredColour);

    // Only Next is offered on the option page. Ok, Query and the recurring switch are enabled only
    // on a preview.
    EXPECT_FALSE(form->btnPrior->Visible());
    EXPECT_TRUE(form->btnNext->Visible());
    EXPECT_FALSE(form->btnOk->Enabled());
    EXPECT_FALSE(form->btnQuery->Enabled());
    EXPECT_FALSE(form->btnPeriod->Enabled());
    EXPECT_FALSE(form->btnSpd->Visible()) << "no choice between closing and staying";
    // The form closes after a successful Ok, which the Ok test relies on when it finds the form
    // hidden.
    EXPECT_TRUE(form->ExitAfterOk);
}

// MC014 = '1' locks the kind on exchange: the group is disabled, and a simulated choice of kind 1
// fails and leaves index 0. The change is undone when `lock` is destroyed at the end of the test.
TEST_F(FormTest, ALockedLedgerKeepsTheExchangeRevaluation) {
    TDataChange lock("DEMO", "UPDATE ACTMC SET MC014 = '1'", "UPDATE ACTMC SET MC014 = '0'");
    TfrmZorb71* form = ShownForm();
    EXPECT_FALSE(form->rg01->Enabled());
    EXPECT_EQ(form->rg01->ItemIndex(), 0);
    EXPECT_FALSE(form->chk04->Visible());
    EXPECT_FALSE(User::Choose(*form->rg01, 1));
    EXPECT_EQ(form->rg01->ItemIndex(), 0);
}

// The undo copies the saved rows back and drops the copy, so later tests see the ledger row again.
TEST_F(FormTest, WithoutLedgerParametersTheFormStillStarts) {
    TDataChange none("DEMO", "CREATE TABLE ACTMC_SAVED AS SELECT * FROM ACTMC; DELETE FROM ACTMC",
                     "INSERT INTO ACTMC SELECT * FROM ACTMC_SAVED; DROP TABLE ACTMC_SAVED");
    TfrmZorb71* form = ShownForm();
    // With no ACTMC row, the defaults are empty and the kind stays unlocked, yet the voucher date
    // is still the period end.
    EXPECT_EQ(form->DefaultVoucherType, "");
    EXPECT_EQ(form->DefaultExchangeAccount, "");
    EXPECT_TRUE(form->rg01->Enabled());
    EXPECT_EQ(form->ed03->Text(), "");
    EXPECT_EQ(form->me06->Text(), "2026/12/31");
}

// sp05 gets a row and lbl032 gets a caption first, so the test can see that switching the kind
// clears both.
TEST_F(FormTest, TheKindSwitchesSummaryVoucherTypeCurrenciesAndDirection) {
    TfrmZorb71* form = ShownForm();
    ASSERT_TRUE(form->sp05->AddRow({"USD", "美元"}));
    form->lbl032->SetCaption("调汇凭证");

    // Kind 1 empties the voucher type and its name, disables and empties the currencies, switches
    // the summary, and shows chk04 unchecked.
    ASSERT_TRUE(User::Choose(*form->rg01, 1));
    EXPECT_EQ(form->Kind(), 1);
    EXPECT_EQ(form->ed03->Text(), "");
    EXPECT_EQ(form->lbl032->Caption(), "");
    EXPECT_FALSE(form->sp05->Enabled());
    EXPECT_EQ(form->sp05->RowCount(), 0);
    EXPECT_EQ(form->ed07->Text(), "期间损益结转");
    EXPECT_TRUE(form->chk04->Visible());
    EXPECT_FALSE(form->chk04->Checked());

    // chk04 is checked before switching back, so the later switch to kind 1 can show that the
    // check is not kept.
    ASSERT_TRUE(User::Check(*form->chk04, true));
    ASSERT_TRUE(User::Choose(*form->rg01, 0));
    // Back on exchange, the voucher type is refilled from DefaultVoucherType ("TH"), but its name
    // label stays empty until the type is looked up.
    EXPECT_EQ(form->ed03->Text(), "TH");
    EXPECT_EQ(form->lbl032->Caption(), "") << "the name waits for a lookup";
    EXPECT_TRUE(form->sp05->Enabled());
    EXPECT_EQ(form->ed07->Text(), "期末汇兑损益结转");
    EXPECT_FALSE(form->chk04->Visible());

    // Switching to kind 1 again shows chk04 unchecked, even though it was checked when the form
    // left kind 1.
    ASSERT_TRUE(User::Choose(*form->rg01, 1));
    EXPECT_FALSE(form->chk04->Checked()) << "shown unchecked again";
}

// Tab changes are not blocked by validation, and each tab puts the focus on its own first field.
TEST_F(FormTest, TheFormNeverRefusesATabChangeAndMovesTheFocus) {
    TfrmZorb71* form = ShownForm();
    // A failed check before does not keep the form on its tab.
    form->ValidationFailed = true;
    form->ed03->SetText("XX");
    bool allow = true;
    // OnChanging is called directly with allow = true while ed03 holds an invalid type and
    // ValidationFailed is set. allow must stay true and no dialog may appear. Both values are
    // restored afterwards so the focus checks start from a valid form.
    form->pgOption->OnChanging(form->pgOption, allow);
    EXPECT_TRUE(allow);
    EXPECT_TRUE(DialogTexts().empty());
    form->ed03->SetText("TH");
    form->ValidationFailed = false;

    // The option tab focuses ed03 and the second tab focuses edPrintDate.
    ASSERT_TRUE(User::Focus(*form->ed03));
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption2);
    EXPECT_EQ(form->ActiveControl(), form->edPrintDate);
    ASSERT_TRUE(User::Choose(*form->pgOption, 0));
    EXPECT_EQ(form->ActiveControl(), form->ed03);
}

// The first tab's focus depends on the page showing: on the exchange preview it goes to the
// account ed08 instead of the voucher type.
TEST_F(FormTest, OnTheExchangePreviewTheFirstTabFocusesTheAccount) {
    TfrmZorb71* form = PreviewForm(0);
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    ASSERT_TRUE(User::Choose(*form->pgOption, 0));
    EXPECT_EQ(form->ActiveControl(), form->ed08);
}

} // namespace
} // namespace vondrel::test
