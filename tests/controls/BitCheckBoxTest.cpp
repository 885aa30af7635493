/*
 * Drives a TBitCheckBox on a form through simulated clicks and keys, and through painting onto a
 * recording TCanvas. SetUp gives the box an OnClick handler that appends each new state to states,
 * plus a TEdit that can hold the focus elsewhere. Ops paints the box afresh and keeps only one
 * kind of recorded drawing operation. The tests cover the default size and glyphs, the order of
 * states, how many images a glyph bitmap holds, where glyph and caption are drawn, the disabled
 * look and the focus rectangle.
 */
#include "fixtures/UiFixture.h"

#include "controls/BitCheckBox.h"

#include "ui/Canvas.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

class BitCheckBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        box = new TBitCheckBox(form.get());
        box->SetName("chkLog");
        box->SetParent(form.get());
        // The & marks L as the accelerator, so Alt+L reaches the box, and the drawn text leaves
        // the & out.
        box->SetCaption("记录&Log");
        // Reads State inside the handler, so states records the state each click produced.
        box->OnClick = [this](TObject*) { states.push_back(box->State()); };
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    // Clears first so only this paint's operations count; the pointers refer into canvas.Ops(),
    // and each result is read before the next call on the same canvas.
    std::vector<const TDrawOp*> Ops(TCanvas& canvas, TDrawOp::Kind kind) {
        canvas.Clear();
        box->Paint(canvas);
        std::vector<const TDrawOp*> ops;
        for (const TDrawOp& op : canvas.Ops())
            if (op.What == kind)
                ops.push_back(&op);
        return ops;
    }

    TOwnedPtr<TForm> form;
    TBitCheckBox* box = nullptr;
    TEdit* edit = nullptr;
    std::vector<int> states;
};

TEST_F(BitCheckBoxTest, IsCreatedAsATabStopOfItsSize) {
    EXPECT_EQ(box->Width(), 97);
    EXPECT_EQ(box->Height(), 17);
    EXPECT_TRUE(box->TabStop());
    EXPECT_TRUE(box->ParentCtl3D());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    EXPECT_EQ(box->State(), cbUnchecked);
    for (TBitmap* glyph : {box->CheckedGlyph(), box->UncheckedGlyph(), box->GrayedGlyph()}) {
        EXPECT_EQ(glyph->Width(), 19);
        EXPECT_EQ(glyph->Height(), 14);
    }
    EXPECT_FALSE(box->CheckedGlyph()->SameAs(*box->UncheckedGlyph()));
    EXPECT_FALSE(box->CheckedGlyph()->SameAs(*box->GrayedGlyph()));
}

TEST_F(BitCheckBoxTest, ClicksCycleThroughTheStates) {
    form->Show();
    box->SetAllowGrayed(true);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(User::Click(*box));
    EXPECT_EQ(states, (std::vector<int>{cbGrayed, cbChecked, cbUnchecked}));
    box->SetAllowGrayed(false);
    states.clear();
    User::Click(*box);
    User::Click(*box);
    EXPECT_EQ(states, (std::vector<int>{cbChecked, cbUnchecked}));
    box->SetState(cbGrayed, TNotify::No);
    User::Click(*box);
    EXPECT_EQ(box->State(), cbChecked) << "grayed goes to checked";
}

TEST_F(BitCheckBoxTest, SpaceAndTheAcceleratorToggleIt) {
    form->Show();
    User::Focus(*edit);
    // Focus starts on the edit, so the check shows that Alt+L moves the focus as well as toggling
    // the box.
    User::Key('L', {ssAlt});
    EXPECT_TRUE(box->Focused()) << "the accelerator also focuses it";
    EXPECT_TRUE(box->Checked());
    User::Key(VK_SPACE);
    EXPECT_FALSE(box->Checked());
    // Setting State through property text does notify, so states gains cbGrayed.
    EXPECT_EQ(box->SetPropText("State", "cbGrayed"), TPropResult::Ok);
    EXPECT_EQ(states.back(), cbGrayed);
}

TEST_F(BitCheckBoxTest, AGlyphsImageCountFollowsItsShapeWithinOneAndTwo) {
    struct Case {
        int Width;
        int Height;
        int Count;
    };
    // The cases show the rule: 38 = 2 × 19 gives 2, 57 = 3 × 19 is held at 2, and 40 is no whole
    // multiple of 14, so it gives 1.
    const Case cases[] = {{38, 19, 2}, {19, 19, 1}, {57, 19, 2}, {19, 14, 1}, {40, 14, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        // Each case starts from a count of 1, so the result comes from the new bitmap alone.
        box->SetCheckedNumGlyphs(1);
        TBitmap glyph(c.Width, c.Height);
        box->SetCheckedGlyph(&glyph);
        EXPECT_EQ(box->CheckedNumGlyphs(), c.Count);
    }
    // Counts given directly are kept within 1 and 2: 5 becomes 2 and 0 becomes 1.
    box->SetGrayedNumGlyphs(5);
    EXPECT_EQ(box->GrayedNumGlyphs(), 2);
    box->SetGrayedNumGlyphs(0);
    EXPECT_EQ(box->GrayedNumGlyphs(), 1);
    TBitmap wide(38, 19);
    box->SetUncheckedGlyph(&wide);
    ASSERT_EQ(box->UncheckedNumGlyphs(), 2);
    box->SetUncheckedGlyph(nullptr);
    EXPECT_EQ(box->UncheckedGlyph()->Width(), 19) << "no bitmap brings the default image back";
    EXPECT_EQ(box->UncheckedNumGlyphs(), 1);
}

TEST_F(BitCheckBoxTest, TheGlyphSitsLeftOrRightAndTheCaptionBesideIt) {
    TCanvas canvas;
    auto glyphs = Ops(canvas, TDrawOp::Kind::Glyph);
    ASSERT_EQ(glyphs.size(), 1u);
    // The box is 17 high and the glyph 14, so its top is (17 - 14) / 2 = 1.
    EXPECT_EQ(glyphs[0]->Rect, Bounds(0, 1, 19, 14)) << "left edge, centred vertically";
    EXPECT_EQ(glyphs[0]->Bitmap, box->UncheckedGlyph());
    // The bottom-left pixel, (0, 13) in a 14-high image, gives the colour drawn as transparent.
    EXPECT_EQ(glyphs[0]->TransparentColor, box->UncheckedGlyph()->Pixel(0, 13));
    auto texts = Ops(canvas, TDrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Rect.Left, 23) << "glyph width + 4";
    EXPECT_EQ(texts[0]->Text, "记录Log");
    EXPECT_TRUE(texts[0]->Flags & DT_SINGLELINE);
    EXPECT_TRUE(texts[0]->Flags & DT_VCENTER);

    // taLeftJustify puts the caption at x = 1 and the glyph at the right edge, 97 - 19 = 78.
    box->SetAlignment(taLeftJustify);
    box->SetState(cbChecked, TNotify::No);
    glyphs = Ops(canvas, TDrawOp::Kind::Glyph);
    EXPECT_EQ(glyphs[0]->Rect, Bounds(97 - 19, 1, 19, 14)) << "right edge";
    EXPECT_EQ(glyphs[0]->Bitmap, box->CheckedGlyph());
    EXPECT_EQ(Ops(canvas, TDrawOp::Kind::Text)[0]->Rect.Left, 1);
    EXPECT_EQ(canvas.Ops().front().What, TDrawOp::Kind::FillRect) << "the face is filled first";
}

TEST_F(BitCheckBoxTest, ADisabledBoxShowsTheSecondImageAndAnEmbossedCaption) {
    TBitmap twoImages(38, 19);
    box->SetUncheckedGlyph(&twoImages);
    box->SetEnabled(false);
    TCanvas canvas;
    auto glyphs = Ops(canvas, TDrawOp::Kind::Glyph);
    // The 38-wide bitmap holds two 19-wide images; a disabled box draws from x = 19, the second
    // image, and enabling it returns to x = 0.
    EXPECT_EQ(glyphs[0]->Source, Bounds(19, 0, 19, 19));
    auto texts = Ops(canvas, TDrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // Embossing draws the caption twice: the highlight first, one pixel right and down, then the
    // shadow over it.
    EXPECT_EQ(texts[0]->Color, clBtnHighlight);
    EXPECT_EQ(texts[0]->At.X, texts[1]->At.X + 1);
    EXPECT_EQ(texts[0]->At.Y, texts[1]->At.Y + 1);
    EXPECT_EQ(texts[1]->Color, clBtnShadow);
    box->SetCtl3D(false);
    texts = Ops(canvas, TDrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u) << "no highlight without the 3-D look";
    EXPECT_EQ(texts[0]->Color, clBtnShadow);
    box->SetEnabled(true);
    EXPECT_EQ(Ops(canvas, TDrawOp::Kind::Glyph)[0]->Source, Bounds(0, 0, 19, 19));
}

TEST_F(BitCheckBoxTest, TheFocusRectangleSurroundsTheCaption) {
    TCanvas canvas;
    EXPECT_TRUE(Ops(canvas, TDrawOp::Kind::FocusRect).empty());
    form->Show();
    User::Focus(*box);
    const auto rects = Ops(canvas, TDrawOp::Kind::FocusRect);
    ASSERT_EQ(rects.size(), 1u);
    const int width = box->Font()->TextWidth("记录Log");
    const int height = box->Font()->TextHeight();
    // The caption is centred in the 17-high box, and the rectangle reaches one pixel past the text
    // on each side, from 22 (text left 23 minus 1) to 23 + width + 1.
    const int top = (17 - height) / 2;
    EXPECT_EQ(rects[0]->Rect, Rect(22, top - 1, 23 + width + 1, top + height + 1));
}

} // namespace
} // namespace vondrel::test
