/*
 * Tests a radio button that paints its own caption, and a radio group that builds one such button
 * per item line. The free functions KmRadioCaptionOffset and KmRadioGroupLayout are checked alone
 * as arithmetic. The fixtures then place real controls on a form and use user simulation for
 * accelerators, clicks and choices. The group fixture's OnClick handler records ItemIndex at each
 * click, so tests can compare the sequence of choices that fired events.
 */
#include "fixtures/UiFixture.h"

#include "controls/KmRadioGroup.h"

#include "ui/Canvas.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

TEST(KmRadioButton, TheCaptionOffsetGrowsWithTheFontSize) {
    // Each step of the offset appears at both its first and its last font size: 9 and 15 both give
    // 19, and 16 gives 20. Sizes of zero or below give the same 44 as 81 does.
    const std::pair<int, int> table[] = {{1, 17},  {8, 17},  {9, 19},  {15, 19}, {16, 20}, {17, 20},
                                         {18, 21}, {23, 21}, {24, 23}, {29, 23}, {30, 25}, {35, 25},
                                         {36, 27}, {41, 27}, {42, 29}, {43, 29}, {44, 31}, {60, 31},
                                         {61, 39}, {80, 39}, {81, 44}, {0, 44},  {-9, 44}};
    for (const auto& [points, offset] : table) {
        SCOPED_TRACE(points);
        EXPECT_EQ(KmRadioCaptionOffset(points), offset);
    }
}

class KmRadioTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    // Creates a button owned and parented by the form, so the form frees it in TearDown.
    TKmRadioButton* AddButton(const char* name, const char* caption) {
        auto* button = new TKmRadioButton(form.get());
        button->SetName(name);
        button->SetParent(form.get());
        button->SetCaption(caption);
        return button;
    }
    TOwnedPtr<TForm> form;
    TEdit* edit = nullptr;
};

TEST_F(KmRadioTest, PaintsItsCaptionOverTheButtonFace) {
    TKmRadioButton* button = AddButton("rdoQueue", "放入工作队列");
    // The size a new button takes with this caption, before any font change.
    EXPECT_EQ(button->Width(), 113);
    EXPECT_EQ(button->Height(), 17);
    // Size 9 maps to caption offset 19 in the table above, which is where the text rectangle
    // starts.
    button->Font()->SetSize(9);
    button->SetColor(clBtnFace);
    TCanvas canvas;
    button->Paint(canvas);
    const auto& ops = canvas.Ops();
    ASSERT_GE(ops.size(), 2u);
    // The last two drawing operations are the background fill and then the caption text. The fill
    // is the caption rectangle grown by 4 on each side, Rect(15, -4, 117, 21).
    const TDrawOp& fill = ops[ops.size() - 2];
    const TDrawOp& text = ops.back();
    EXPECT_EQ(fill.What, TDrawOp::Kind::FillRect);
    EXPECT_EQ(fill.Rect, Rect(19 - 4, -4, 113 + 4, 17 + 4));
    EXPECT_EQ(fill.Color, clBtnFace);
    EXPECT_EQ(text.Text, "放入工作队列");
    EXPECT_EQ(text.Rect, Rect(19, 0, 113, 17));
    EXPECT_EQ(text.Flags, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(text.FontHeight, -12);
    button->Font()->SetSize(24);
    // Size 24 maps to offset 23 in the table, and CaptionRect follows the font without another
    // Paint.
    EXPECT_EQ(button->CaptionRect().Left, 23);
}

TEST_F(KmRadioTest, CheckingOneUnchecksTheOthersAndMovesTheTabStop) {
    TKmRadioButton* queue = AddButton("rdoQueue", "放入工作队列");
    TKmRadioButton* realTime = AddButton("rdoRealTime", "实时生成信息(&R)");
    queue->SetChecked(true);
    std::vector<std::string> clicks;
    realTime->OnClick = [&](TObject*) { clicks.push_back("click"); };
    realTime->OnDblClick = [&](TObject*) { clicks.push_back("double"); };
    form->Show();
    // Alt+R matches the &R in the second caption.
    User::Key('R', {ssAlt});
    EXPECT_TRUE(realTime->Focused()) << "the accelerator focuses it";
    EXPECT_FALSE(realTime->Checked()) << "without checking it";
    // The double click yields a click and then a double-click event. It also checks realTime,
    // unchecks queue and hands the tab stop to the checked button.
    ASSERT_TRUE(User::DoubleClick(*realTime));
    EXPECT_EQ(clicks, (std::vector<std::string>{"click", "double"}));
    EXPECT_FALSE(queue->Checked());
    EXPECT_FALSE(queue->TabStop());
    EXPECT_TRUE(realTime->TabStop());
    // With clicks disabled, a quiet uncheck followed by a check must add nothing to clicks.
    realTime->SetClicksDisabled(true);
    realTime->SetChecked(false, TNotify::No);
    realTime->SetChecked(true);
    EXPECT_EQ(clicks.size(), 2u) << "clicks held back";
}

TEST(KmRadioGroup, LayoutSplitsTheButtonsIntoColumns) {
    // 5 items in 2 columns: 3 in the first, 2 in the second.
    const auto layout = KmRadioGroupLayout(5, 2, 210, 100, 13, false);
    ASSERT_EQ(layout.size(), 5u);
    // Each column gets (210 - 10) / 2 = 100 pixels, and three rows share 100 - 13 - 5 = 82 pixels,
    // 27 each. The leftover 82 % 3 = 1 halves to 0, and adding caption height 13 plus 1 gives a
    // top of 14.
    const int width = (210 - 10) / 2;
    const int height = (100 - 13 - 5) / 3;
    const int top = (82 % 3) / 2 + 13 + 1;
    const std::vector<TRect> expected = {
        Bounds(8, top, width, height),
        Bounds(8, top + height, width, height),
        Bounds(8, top + 2 * height, width, height),
        Bounds(width + 8, top, width, height),
        Bounds(width + 8, top + height, width, height),
    };
    // The first column fills from top to bottom before the second one starts at 100 + 8 = 108.
    EXPECT_EQ(layout, expected);
    // Right-to-left mirrors each left edge within the width: 210 - 8 - 100 = 102 and 210 - 108 -
    // 100 = 2.
    const auto mirrored = KmRadioGroupLayout(5, 2, 210, 100, 13, true);
    EXPECT_EQ(mirrored[0].Left, 210 - 8 - width);
    EXPECT_EQ(mirrored[3].Left, 210 - (width + 8) - width);
    // Zero columns lay out as one column and 40 as sixteen.
    EXPECT_EQ(KmRadioGroupLayout(3, 0, 210, 100, 13, false), KmRadioGroupLayout(3, 1, 210, 100, 13, false));
    EXPECT_EQ(KmRadioGroupLayout(3, 40, 210, 100, 13, false), KmRadioGroupLayout(3, 16, 210, 100, 13, false));
    EXPECT_TRUE(KmRadioGroupLayout(0, 2, 210, 100, 13, false).empty());
}

// A two-item group, 210 by 60, with a plain edit beside it. clicks gets the group's ItemIndex each
// time OnClick fires.
class KmRadioGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        group = new TKmRadioGroup(form.get());
        group->SetName("rg01");
        group->SetParent(form.get());
        group->SetBounds(8, 8, 210, 60);
        group->SetCaption("转账类型");
        group->Items()->SetText("汇兑损益结转\r\n期间损益结转");
        group->OnClick = [this](TObject*) { clicks.push_back(group->ItemIndex()); };
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    TOwnedPtr<TForm> form;
    TKmRadioGroup* group = nullptr;
    TEdit* edit = nullptr;
    std::vector<int> clicks;
};

TEST_F(KmRadioGroupTest, HasOneButtonPerLineWithItsCaption) {
    ASSERT_EQ(group->ButtonCount(), 2);
    EXPECT_EQ(group->Buttons(1)->Caption(), "期间损益结转");
    EXPECT_EQ(group->Buttons(0)->Parent(), group);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->Columns(), 1);
    // Adding or deleting item lines adds or removes buttons, and the buttons left take the
    // captions of the lines left.
    group->Items()->Add("第三种");
    ASSERT_EQ(group->ButtonCount(), 3);
    group->Items()->Delete(0);
    EXPECT_EQ(group->ButtonCount(), 2);
    EXPECT_EQ(group->Buttons(0)->Caption(), "期间损益结转");
}

TEST_F(KmRadioGroupTest, ClickingAButtonChoosesItsLine) {
    form->Show();
    // Choosing by index both checks and focuses that button.
    ASSERT_TRUE(User::Choose(*group, 1));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(group->Buttons(1)->Focused());
    ASSERT_TRUE(User::Click(*group->Buttons(0)));
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_FALSE(group->Buttons(1)->Checked());
    ASSERT_TRUE(User::Choose(*group, "期间损益结转"));
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
    group->SetEnabled(false);
    EXPECT_FALSE(group->Buttons(0)->Enabled());
    // Disabling the group disables its buttons, and Choose then fails with a reason that names the
    // group.
    EXPECT_EQ(User::Choose(*group, 0).Reason, "rg01 is disabled");
}

TEST_F(KmRadioGroupTest, ItemIndexIsKeptInRangeAndSettingItClicksTheButton) {
    // Indexes above the last item clamp to it, so 5 becomes 1. A negative index becomes -1 and
    // unchecks the button.
    group->SetItemIndex(5);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    group->SetItemIndex(-7);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_FALSE(group->Buttons(1)->Checked());
    EXPECT_EQ(group->SetPropText("ItemIndex", "0"), TPropResult::Ok);
    // Only the moves to 1 and to 0 are recorded. Clearing the choice to -1 adds no click.
    EXPECT_EQ(clicks, (std::vector<int>{1, 0})) << "a change of ItemIndex fires the group's click";
    // Replacing the lines with the same text keeps index 0. Clearing the lines resets it to -1.
    group->Items()->SetText("汇兑损益结转\r\n期间损益结转");
    EXPECT_EQ(group->ItemIndex(), 0) << "new captions keep the choice";
    group->Items()->Clear();
    EXPECT_EQ(group->ItemIndex(), -1);
}

TEST_F(KmRadioGroupTest, ColumnsAreKeptWithinOneAndSixteenAndLayoutFollowsSizeAndFont) {
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(99);
    EXPECT_EQ(group->Columns(), 16);
    group->SetColumns(2);
    // Two columns of 100 pixels put the second button at the top of column two, left 108. Widening
    // to 310 moves it to 150 + 8 = 158.
    const int width = (210 - 10) / 2;
    EXPECT_EQ(group->Buttons(1)->Left(), width + 8);
    group->SetWidth(310);
    EXPECT_EQ(group->Buttons(1)->Left(), (310 - 10) / 2 + 8);
    const int topBefore = group->Buttons(0)->Top();
    group->Font()->SetHeight(-20);
    EXPECT_GT(group->Buttons(0)->Top(), topBefore) << "a taller caption pushes the buttons down";
    // The mirrored position is checked after an explicit ArrangeButtons: 310 - 8 - 150 = 152.
    group->SetBiDiMode(bdRightToLeft);
    group->ArrangeButtons();
    EXPECT_EQ(group->Buttons(0)->Left(), 310 - 8 - (310 - 10) / 2);
}

class TfrmGroup : public TForm {
public:
    explicit TfrmGroup(TComponent* owner) : TForm(owner) {
        group = new TKmRadioGroup(this);
        group->SetParent(this);
        group->SetItemIndex(1); // as a form file may: before the items
        group->Items()->SetText("a\r\nb\r\nc");
        group->SetColumns(2);
    }
    TKmRadioGroup* group;
};

// Index 1, set before the items existed, survives their arrival and checks the second button.
TEST_F(UiTest, AnItemIndexSetWhileTheFormIsBuiltWaitsForTheItems) {
    TOwnedPtr<TfrmGroup> form(Create<TfrmGroup>(nullptr));
    EXPECT_EQ(form->group->ItemIndex(), 1);
    EXPECT_TRUE(form->group->Buttons(1)->Checked());
}

} // namespace
} // namespace vondrel::test
