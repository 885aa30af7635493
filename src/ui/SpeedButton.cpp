/*
 * A graphic button drawn from an owned glyph bitmap and a caption, and it can stay down. Changes
 * to the bitmap reach GlyphChanged through the bitmap's OnChange callback, which updates the glyph
 * count and repaints. A nonzero GroupIndex makes the buttons under the same parent with that index
 * act as a set: SetDown on one releases the others, and AllowAllUp decides whether the down button
 * can be raised again. UserClick and DialogChar apply that toggling before Click runs.
 */
#include "ui/SpeedButton.h"

#include "ui/Canvas.h"
#include "ui/WinControl.h"

#include <algorithm>

namespace vondrel {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
    static const TClassInfo& info =
        DescribeClass<TSpeedButton>("TSpeedButton", [](TClassBuilder<TSpeedButton>& c) {
            c.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
            c.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
            c.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
            c.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
            c.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
            c.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout);
            c.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin);
            c.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs);
            c.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing);
            c.Publish({"BiDiMode", "Caption", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
                       "ShowHint", "Visible", "OnClick", "OnDblClick"});
            c.GlyphButtons([](TSpeedButton& button) { return std::vector<TComponent*>{&button}; });
        });
    SetClass(info);
    SetBounds(0, 0, 23, 22);
    SetColor(clBtnFace);
    // The callback captures this and lives in glyph_, which the button owns.
    glyph_->OnChange = [this](TObject*) { GlyphChanged(); };
}

void TSpeedButton::GlyphChanged() {
    // A count of 0 from GlyphCountOf keeps the current NumGlyphs.
    if (const int count = GlyphCountOf(*glyph_))
        numGlyphs_ = count;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* glyph) {
    // The button keeps its own bitmap, so nullptr clears that bitmap rather than replacing it.
    if (glyph)
        glyph_->Assign(*glyph);
    else
        glyph_->Clear();
}

void TSpeedButton::SetNumGlyphs(int value) {
    // Clamped to the range 1 to 4, so 0 becomes 1 and 7 becomes 4.
    numGlyphs_ = std::clamp(value, 1, 4);
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int value) {
    groupIndex_ = value;
    // Group 0 means ungrouped, and an ungrouped button cannot stay down. Buttons already down in
    // the new group are not released.
    if (value == 0)
        down_ = false;
}

void TSpeedButton::SetDown(bool value) {
    if (groupIndex_ == 0)
        value = false;
    if (value == down_)
        return;
    // A down button rises only when AllowAllUp is set.
    if (down_ && !value && !allowAllUp_)
        return;
    down_ = value;
    if (value && Parent()) {
        // Other down buttons of the group among the parent's children are released directly rather
        // than through SetDown, so AllowAllUp cannot keep them down.
        for (TControl* control : Parent()->ChildControls()) {
            auto* other = dynamic_cast<TSpeedButton*>(control);
            if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_)
                other->down_ = false, other->Invalidate();
        }
    }
    Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
    flat_ = value;
    Invalidate();
}

TButtonState TSpeedButton::State() const noexcept {
    if (!EnabledInChain())
        return bsDisabled;
    // Disabled takes precedence over down.
    if (down_)
        return groupIndex_ != 0 ? bsExclusive : bsDown;
    return bsUp;
}

TGlyphImage TSpeedButton::CurrentGlyph() const {
    return GlyphImageFor(*glyph_, numGlyphs_, State());
}

TUserResult TSpeedButton::UserClick() {
    // The mouse puts a grouped button down (or up again) before the click runs.
    if (groupIndex_ != 0) {
        if (!down_)
            SetDown(true);
        else if (allowAllUp_)
            SetDown(false);
    }
    Click();
    return TUserResult::Done();
}

bool TSpeedButton::DialogChar(char32_t key) {
    if (AcceleratorOf(Caption()) != key || !Parent() || !Parent()->Showing())
        return false;
    UserClick();
    return true;
}

void TSpeedButton::Paint(TCanvas& canvas) {
    if (!flat_ || down_) {
        canvas.SetBrushColor(Color());
        canvas.FillRect(ClientRect());
    }
    if (!glyph_->Empty()) {
        const TGlyphImage image = CurrentGlyph();
        const int width = image.Source.Width();
        const int height = image.Source.Height();
        // Without a caption the glyph is centred horizontally; with one it sits at Margin, or at 4
        // when Margin is negative. It is always centred vertically.
        const int left = Caption().empty() ? (Width() - width) / 2 : (margin_ >= 0 ? margin_ : 4);
        canvas.DrawGlyph(Bounds(left, (Height() - height) / 2, width, height), *glyph_, image.Source,
                         glyph_->TransparentColor());
    }
    if (!Caption().empty()) {
        canvas.Font()->Assign(*Font());
        canvas.DrawText(Caption(), ClientRect(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

} // namespace vondrel
