// The carry-forward job's option positions on the demo company: what each kind records at
// 1 to 16 (and the batch form at 17 and 18), the refusals, and the form made ready for a
// next run after a collection.
#include "Zorb71FormFixture.h"

#include "controls/BitCheckBox.h"
#include "controls/KmRadioGroup.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using OptionsTest = Zorb71FormTest;

// Reads any Variant as a string, so codes, dates and flags are all compared as text.
std::string Text(const Variant& value) {
    return VarToStr(value);
}

/// [caption, component] of an option name pair.
std::pair<std::string, std::string> Pair(const Variant& name) {
    // Each entry in the names array is itself an array holding [caption, component name] at
    // indexes 0 and 1.
    return {VarToStr(name[0]), VarToStr(name[1])};
}

// The expected names at option positions 1 to 17 (kNames[i - 1] is position i). Position 18 is
// checked separately, by its component name only.
const std::vector<std::pair<std::string, std::string>> kNames = {{"凭证单别", "ed03"},
                                                                 {"凭证日期", "me06"},
                                                                 {"摘要", "ed07"},
                                                                 {"汇兑损益入账科目", "ed08"},
                                                                 {"部门编号", "ed09"},
                                                                 {"客户编号", "ed10"},
                                                                 {"人员编号", "ed11"},
                                                                 {"供应商编号", "ed12"},
                                                                 {"核算项目一编号", "ed13"},
                                                                 {"核算项目二编号", "ed14"},
                                                                 {"选择币种", "sp05"},
                                                                 {"转账类型", "rg01"},
                                                                 {"按科目余额方向反向结转", "chk04"},
                                                                 {"转账年期", "me02"},
                                                                 {"凭证自动过账", "chk15"},
                                                                 {"项目编号", "ed15"},
                                                                 {"生成Log文档", "chkLog"}};

// The exchange kind fills every position. The currencies form a range, the summary has surrounding
// spaces, and auto-posting is on.
TEST_F(OptionsTest, TheExchangeKindRecordsItsOptionsInOrder) {
    TfrmZorb71* form = ShownForm();
    // The range mode is asserted so that FromEdit and ToEdit are the edits the range is read from.
    ASSERT_TRUE(form->sp05->IsRangeMode());
    ASSERT_TRUE(User::Set(*form->sp05->FromEdit(), "EUR"));
    ASSERT_TRUE(User::Set(*form->sp05->ToEdit(), "USD"));
    ASSERT_TRUE(User::Set(*form->ed07, " 十二月调汇 "));
    ASSERT_TRUE(User::Check(*form->chk15, true));
    // Next moves to the exchange preview, where the department and the project that 6603 demands
    // are filled. Leave commits the last edit.
    ASSERT_TRUE(User::Click(*form->btnNext));
    ASSERT_TRUE(User::Set(*form->ed09, "D01"));
    ASSERT_TRUE(User::Set(*form->ed15, "P01"));
    ASSERT_TRUE(User::Leave());
    // A preview row is added because an empty exchange preview is refused with 200565.
    form->lv01->Items()->Add();

    // OptionArray[1] holds the names and OptionArray[2] the values, both indexed 1 to 18. If the
    // build fails, the message prints the dialogs it showed.
    ASSERT_TRUE(form->BuildOptionArray()) << ::testing::PrintToString(DialogTexts());
    const Variant& names = form->OptionArray[1];
    const Variant& values = form->OptionArray[2];
    ASSERT_EQ(values.HighBound(), 18);
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(Pair(names[i]), kNames[i - 1]) << i;
    EXPECT_EQ(Text(names[18][1]), "edPrintDate");

    // The voucher type, the date as yyyymmdd, the summary with its spaces trimmed, the ledger's
    // account, and the department. Positions 6 to 10 are the four unset dimensions and the second
    // analysis item.
    EXPECT_EQ(Text(values[1]), "TH");
    EXPECT_EQ(Text(values[2]), "20261231");
    EXPECT_EQ(Text(values[3]), "十二月调汇");
    EXPECT_EQ(Text(values[4]), "6603");
    EXPECT_EQ(Text(values[5]), "D01");
    for (int i = 6; i <= 10; ++i)
        EXPECT_EQ(Text(values[i]), "") << i;
    // The currency value is an array: a one-character marker at 0, then the range's from and to
    // ends.
    const Variant& currencies = values[11];
    ASSERT_TRUE(currencies.IsArray());
    EXPECT_EQ(Text(currencies[0]), std::string(1, '\4'));
    EXPECT_EQ(Text(currencies[1]), "EUR");
    EXPECT_EQ(Text(currencies[2]), "USD");
    // Position 12 pairs the kind's code with its name. 13 is chk04 as N/Y, 14 the period, 15
    // auto-posting, 16 the project, 17 the log switch, and 18 the print date parsed from
    // edPrintDate.
    EXPECT_EQ(Text(values[12][0]), "1");
    EXPECT_EQ(Text(values[12][1]), "汇兑损益结转");
    EXPECT_EQ(Text(values[13]), "N");
    EXPECT_EQ(Text(values[14]), "202612");
    EXPECT_EQ(Text(values[15]), "Y");
    EXPECT_EQ(Text(values[16]), "P01");
    EXPECT_EQ(Text(values[17]), "N");
    EXPECT_EQ(Text(values[18]), form->ParseDisplayDate(form->edPrintDate->Text()));
}

// Kind 1 empties ed03, so a voucher type is typed to pass the option page. chk04 is checked so
// that position 13 reads Y.
TEST_F(OptionsTest, ThePeriodKindRecordsItsDirectionAndAnEmptySelection) {
    TfrmZorb71* form = ShownForm();
    ASSERT_TRUE(User::Choose(*form->rg01, 1));
    ASSERT_TRUE(User::Set(*form->ed03, "ZZ"));
    ASSERT_TRUE(User::Check(*form->chk04, true));
    ASSERT_TRUE(User::Click(*form->btnNext));
    // An lv02 row stands in for a found profit-and-loss line, so the collection is not refused.
    form->lv02->Items()->Add();

    ASSERT_TRUE(form->BuildOptionArray()) << ::testing::PrintToString(DialogTexts());
    const Variant& names = form->OptionArray[1];
    const Variant& values = form->OptionArray[2];
    ASSERT_EQ(values.HighBound(), 18);
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(Pair(names[i]), kNames[i - 1]) << "the same names for both kinds: " << i;
    EXPECT_EQ(Text(names[18][1]), "edPrintDate");
    EXPECT_EQ(Text(values[1]), "ZZ");
    EXPECT_EQ(Text(values[3]), "期间损益结转");
    // The account, the dimensions and the project are all empty in this kind's run.
    for (int i : {4, 5, 6, 7, 8, 9, 10, 16})
        EXPECT_EQ(Text(values[i]), "") << i;
    const Variant& currencies = values[11];
    ASSERT_TRUE(currencies.IsArray());
    // Emptied by the kind: a range with both ends empty.
    ASSERT_EQ(currencies.HighBound(), 2);
    EXPECT_EQ(Text(currencies[0]), std::string(1, '\4'));
    EXPECT_EQ(Text(currencies[1]), "");
    EXPECT_EQ(Text(currencies[2]), "");
    // Kind 1's code is "2", with its own name. The direction is Y and auto-posting is off.
    EXPECT_EQ(Text(values[12][0]), "2");
    EXPECT_EQ(Text(values[12][1]), "期间损益结转");
    EXPECT_EQ(Text(values[13]), "Y");
    EXPECT_EQ(Text(values[14]), "202612");
    EXPECT_EQ(Text(values[15]), "N");
    EXPECT_EQ(Text(values[17]), "N");
}

// The dimensions are filled so that only the empty list can fail. ClearRecord drops the dialogs of
// earlier steps, so exactly one message is expected; its argument is empty.
TEST_F(OptionsTest, AnEmptyExchangePreviewIsRefused) {
    TfrmZorb71* form = PreviewForm(0);
    form->lv01->Items()->Clear();
    ASSERT_TRUE(User::Set(*form->ed09, "D01"));
    ASSERT_TRUE(User::Set(*form->ed15, "P01"));
    Driver().ClearRecord();
    EXPECT_FALSE(form->BuildOptionArray());
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"200565[]"});
}

// One row is present and the project is filled, so the only gap is the department. The message
// names its caption, the focus moves to ed09, and the preview keeps its rows.
TEST_F(OptionsTest, AnEmptyRequiredDimensionIsRefusedByName) {
    TfrmZorb71* form = PreviewForm(0);
    form->lv01->Items()->Add();
    const int rows = form->lv01->Items()->Count();
    ASSERT_TRUE(User::Set(*form->ed15, "P01"));
    Driver().ClearRecord();
    EXPECT_FALSE(form->BuildOptionArray());
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"000003[部门编号]"});
    EXPECT_EQ(form->ActiveControl(), form->ed09);
    EXPECT_EQ(form->lv01->Items()->Count(), rows) << "nothing is cleared";
}

// A successful collection readies the form for another run. Both lists, the department, and the
// dimension name labels are cleared, while the account and the project are kept.
TEST_F(OptionsTest, ACollectionClearsThePreviewsAndTheDimensions) {
    TfrmZorb71* form = PreviewForm(0);
    ASSERT_TRUE(User::Set(*form->ed09, "D01"));
    ASSERT_TRUE(User::Leave());
    ASSERT_TRUE(User::Set(*form->ed15, "P01"));
    ASSERT_TRUE(User::Leave());
    form->lv01->Items()->Add();
    form->lv02->Items()->Add();
    form->lbl132->SetCaption("差旅费");

    ASSERT_TRUE(form->BuildOptionArray());
    EXPECT_EQ(form->lv01->Items()->Count(), 0);
    EXPECT_EQ(form->lv02->Items()->Count(), 0);
    EXPECT_EQ(form->ed09->Text(), "");
    EXPECT_EQ(form->lbl092->Caption(), "");
    EXPECT_EQ(form->lbl132->Caption(), "");
    EXPECT_EQ(form->ed08->Text(), "6603") << "the account stays";
    EXPECT_EQ(form->ed15->Text(), "P01") << "the project stays";

    // A second submission from the same page needs a new preview.
    Driver().ClearRecord();
    // With the lists now empty, Ok from the same page is refused with 100148, whose argument is
    // the text shown.
    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"100148[找不到符合的信息 !]"});
}

// Ok sends exactly one Request, and index 2 of its option array holds the values. The form may be
// freed once it closes, so TComponentRef is tested before ResultCode and Visible are read.
TEST_F(OptionsTest, OkQueuesTheJobWithTheOptionsAndClosesTheForm) {
    TfrmZorb71* form = PreviewForm(1);
    form->lv02->Items()->Add();
    TComponentRef<TfrmZorb71> alive(form);
    ASSERT_TRUE(User::Click(*form->btnOk));
    ASSERT_EQ(Requests().size(), 1u);
    const Variant values = Requests()[0][2];
    EXPECT_EQ(Text(values[12][1]), "期间损益结转");
    EXPECT_EQ(Text(values[14]), "202612");
    if (alive) {
        EXPECT_EQ(alive->ResultCode, 1) << alive->MessageIdLog();
        EXPECT_FALSE(alive->Visible());
    }
}

} // namespace
} // namespace vondrel::test
