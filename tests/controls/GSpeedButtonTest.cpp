/*
 * Checks the glyph library and TGSpeedButton, which loads a numbered glyph from it in place of its
 * caption. LoadGlyph fills a bitmap for numbers 1 to MaxGlyphNumber and fails for any other
 * number. SetGlyphSource swaps the functions the library reads from, which lets a test make
 * loading fail. The button tests cover loading, clearing for out-of-range numbers, repeated
 * numbers, a reported load failure and the hint number.
 */
#include "fixtures/UiFixture.h"

#include "controls/GSpeedButton.h"
#include "controls/GlyphLibrary.h"

#include "ui/Form.h"

namespace vondrel::test {
namespace {

class GSpeedButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        button = new TGSpeedButton(form.get());
        button->SetParent(form.get());
    }
    void TearDown() override {
        form.reset();
        // Passes an empty source after every test, once the form is gone, so a source installed by
        // one test is not left in place for the next.
        SetGlyphSource({});
        UiTest::TearDown();
    }
    TOwnedPtr<TForm> form;
    TGSpeedButton* button = nullptr;
};

TEST(GlyphLibrary, EveryNumberUpToTheMaximumLoads) {
    const int max = MaxGlyphNumber();
    ASSERT_GE(max, 8) << "the lookup glyph is number 8";
    for (int number = 1; number <= max; ++number) {
        SCOPED_TRACE(number);
        TBitmap glyph;
        ASSERT_TRUE(LoadGlyph(number, glyph));
        EXPECT_EQ(glyph.Width(), 16);
        EXPECT_EQ(glyph.Height(), 16);
        // The bottom-left pixel of the 16 × 16 image is its transparent colour, and at least one
        // of the 256 pixels differs from it.
        EXPECT_EQ(glyph.TransparentColor(), glyph.Pixel(0, 15));
        EXPECT_NE(std::count(glyph.Pixels().begin(), glyph.Pixels().end(), glyph.TransparentColor()), 256)
            << "a glyph draws something";
    }
    // Failing numbers leave the bitmap as it was, still 3 wide.
    TBitmap untouched(3, 3);
    EXPECT_FALSE(LoadGlyph(0, untouched));
    EXPECT_FALSE(LoadGlyph(max + 1, untouched));
    EXPECT_EQ(untouched.Width(), 3);
    TBitmap a;
    TBitmap b;
    LoadGlyph(1, a);
    LoadGlyph(8, b);
    EXPECT_FALSE(a.SameAs(b));
}

TEST_F(GSpeedButtonTest, AGlyphNumberLoadsItsGlyphInPlaceOfTheCaption) {
    button->SetGlyphIndex(5);
    TBitmap expected;
    ASSERT_TRUE(LoadGlyph(5, expected));
    EXPECT_TRUE(button->Glyph()->SameAs(expected));
    EXPECT_EQ(button->Caption(), "");
    EXPECT_EQ(button->NumGlyphs(), 1);
    EXPECT_EQ(button->GlyphIndex(), 5);
}

TEST_F(GSpeedButtonTest, ZeroOrANumberBeyondTheLibraryClearsTheGlyphAndShowsTheNumber) {
    button->SetGlyphIndex(5);
    // Out-of-range numbers are shown as caption text and raise no dialog.
    button->SetGlyphIndex(0);
    EXPECT_TRUE(button->Glyph()->Empty());
    EXPECT_EQ(button->Caption(), "0");
    button->SetGlyphIndex(MaxGlyphNumber() + 1);
    EXPECT_TRUE(button->Glyph()->Empty());
    EXPECT_EQ(button->Caption(), std::to_string(MaxGlyphNumber() + 1));
    EXPECT_TRUE(Driver().Dialogs().empty());
}

TEST_F(GSpeedButtonTest, SettingTheNumberItAlreadyHasDoesNothing) {
    button->SetGlyphIndex(5);
    button->SetCaption("Mine");
    // The same number again does not reload, so the caption set by hand survives.
    button->SetGlyphIndex(5);
    EXPECT_EQ(button->Caption(), "Mine");
}

// Installed as the loader in place of the library's own; returning 0 makes each load through it
// fail.
int32_t NoGlyphs(VorlenBitmap*, int32_t) {
    return 0;
}

TEST_F(GSpeedButtonTest, AGlyphTheLibraryCannotDeliverIsReportedAndTheOldOneStays) {
    button->SetGlyphIndex(3);
    TBitmap before;
    before.Assign(*button->Glyph());
    SetGlyphSource({&GetMaxBmpID, &NoGlyphs});
    // The failed load shows one error dialog with an OK button and keeps the previous glyph, while
    // the caption shows the number.
    button->SetGlyphIndex(4);
    ASSERT_EQ(DialogTexts(), (std::vector<std::string>{"读取 BMP 发生错误"}));
    const TUiRecord shown = Driver().Dialogs()[0];
    EXPECT_EQ(shown.DialogType, mtError);
    EXPECT_EQ(shown.Buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(button->Glyph()->SameAs(before));
    EXPECT_EQ(button->Caption(), "4");
}

TEST_F(GSpeedButtonTest, TheHintNumberIsOnlyKept) {
    // HintIndex is stored as given, and no hint text is taken from it.
    EXPECT_EQ(button->SetPropText("HintIndex", "12"), TPropResult::Ok);
    EXPECT_EQ(button->HintIndex(), 12);
    EXPECT_EQ(button->Hint(), "");
    EXPECT_EQ(button->SetPropText("GlyphIndex", "2"), TPropResult::Ok);
    EXPECT_FALSE(button->Glyph()->Empty());
}

} // namespace
} // namespace vondrel::test
