/*
 * A speed button whose glyph comes from the glyph library by number. Setting GlyphIndex loads the
 * picture and sets the frame count. The description publishes Glyph and NumGlyphs but does not
 * store them, since the index rebuilds both.
 */
#include "controls/GSpeedButton.h"

#include "controls/GlyphLibrary.h"

#include "ui/Dialogs.h"

#include "platform/SysUtils.h"

namespace vondrel {

TGSpeedButton::TGSpeedButton(TComponent* owner) : TSpeedButton(owner) {
    static const TClassInfo& info =
        DescribeClass<TGSpeedButton>("TGSpeedButton", [](TClassBuilder<TGSpeedButton>& c) {
            c.Property("GlyphIndex", &TGSpeedButton::GlyphIndex, &TGSpeedButton::SetGlyphIndex);
            c.Property("HintIndex", &TGSpeedButton::HintIndex, &TGSpeedButton::SetHintIndex);
            // The glyph library gives the glyph of the number.
            c.Publish({"Glyph", "NumGlyphs"});
            c.NotStored({"Glyph", "NumGlyphs"});
        });
    SetClass(info);
}

void TGSpeedButton::SetGlyphIndex(int index) {
    if (index == glyphIndex_)
        return;
    glyphIndex_ = index;
    SetCaption(IntToStr(index));
    // An index of 0 or less, or above the library's highest, leaves no picture and the number as
    // the caption.
    if (index <= 0 || index > MaxGlyphNumber()) {
        Glyph()->Clear();
        SetNumGlyphs(1);
        return;
    }
    TBitmap glyph;
    if (!LoadGlyph(index, glyph)) {
        // The new index and its number caption stay even when loading fails.
        MessageDlg(kGlyphLoadError, mtError, {mbOK});
        return;
    }
    Glyph()->Assign(glyph);
    SetCaption({});
    // The glyph is a strip of square frames: a 64 by 16 bitmap gives 4, and a bitmap of height 0
    // counts as one frame.
    SetNumGlyphs(glyph.Height() > 0 ? glyph.Width() / glyph.Height() : 1);
}

} // namespace vondrel
