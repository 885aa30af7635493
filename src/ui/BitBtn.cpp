/*
 * Implements a button that draws a bitmap glyph on its left with the caption centred over it, and
 * whose preset kinds fill in the caption and modal result. The constructor registers the published
 * properties once per process through a static, then hooks the owned bitmap's change event so that
 * a new bitmap updates the glyph count and repaints.
 */
#include "ui/BitBtn.h"

#include "ui/Canvas.h"

#include <algorithm>

namespace vondrel {

const TEnumInfo& TEnumTraits<TBitBtnKind>::Info() {
    static const TEnumInfo info("TBitBtnKind", {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                                "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"});
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
    static const TClassInfo& info = DescribeClass<TBitBtn>("TBitBtn", [](TClassBuilder<TBitBtn>& c) {
        c.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
        c.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind);
        c.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout);
        c.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin);
        c.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs);
        c.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing);
        c.GlyphButtons([](TBitBtn& button) { return std::vector<TComponent*>{&button}; });
    });
    SetClass(info);
    // A bitmap whose glyph count comes out as 0 keeps the previous count.
    glyph_->OnChange = [this](TObject*) {
        if (const int count = GlyphCountOf(*glyph_))
            numGlyphs_ = count;
        Invalidate();
    };
}

void TBitBtn::SetGlyph(TBitmap* glyph) {
    if (glyph)
        glyph_->Assign(*glyph);
    else
        glyph_->Clear();
}

void TBitBtn::SetNumGlyphs(int value) {
    // The count is kept between 1 and 4: 0 becomes 1 and 7 becomes 4.
    numGlyphs_ = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    struct KindDefaults {
        const char* Caption;
        TModalResult Result;
    };
    // The rows follow the order of the TBitBtnKind names, since the kind indexes this table
    // directly.
    static constexpr KindDefaults kDefaults[] = {
        {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
        {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
        {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
    };
    // bkCustom leaves the caption, the result and the Default and Cancel flags as they are.
    // Example: bkYes sets "&Yes" and mrYes, turns Default on and Cancel off.
    if (kind == bkCustom)
        return;
    SetCaption(kDefaults[kind].Caption);
    SetModalResult(kDefaults[kind].Result);
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
}

TGlyphImage TBitBtn::CurrentGlyph() const {
    return GlyphImageFor(*glyph_, numGlyphs_, EnabledInChain() ? bsUp : bsDisabled);
}

void TBitBtn::Paint(TCanvas& canvas) {
    TButton::Paint(canvas);
    if (!glyph_->Empty()) {
        const TGlyphImage image = CurrentGlyph();
        // A negative margin means 4 pixels, and the glyph is centred vertically; e.g. a height of
        // 24 and a 16-pixel glyph give a top of 4.
        const int left = margin_ >= 0 ? margin_ : 4;
        const int top = (Height() - image.Source.Height()) / 2;
        canvas.DrawGlyph(Bounds(left, top, image.Source.Width(), image.Source.Height()), *glyph_,
                         image.Source, glyph_->TransparentColor());
    }
    canvas.Font()->Assign(*Font());
    // The caption is centred on the whole client area and is not shifted past the glyph.
    canvas.DrawText(Caption(), ClientRect(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace vondrel
