/*
 * Gives edits a caption label that follows them. TEditLabelBinding owns a TLabel created on the
 * edit. TKmEdit and TKmDBEdit pass their parent, bounds, visibility, enabled and loaded changes to
 * the binding, each after the base class has handled it. EditLabelPosition works out where the
 * label goes on each side. TKmBtnDBEdit adds a glyph speed button to the right of a data edit and
 * moves it the same way; a click on it either raises OnDialog or asks for a lookup on the edit.
 */
#include "controls/KmEdit.h"

#include "controls/GSpeedButton.h"
#include "controls/LookupRequest.h"

namespace vondrel {

const TEnumInfo& TEnumTraits<TLabelPosition>::Info() {
    static const TEnumInfo info("TLabelPosition", {"lpAbove", "lpBelow", "lpLeft", "lpRight"});
    return info;
}

TPoint EditLabelPosition(TLabelPosition position, int spacing, const TRect& edit, int labelWidth,
                         int labelHeight) {
    // Left and right labels are centred vertically on the edit: with an edit 21 high and a label
    // 13 high, the label's top is 4 below the edit's.
    const int middle = edit.Top + (edit.Height() - labelHeight) / 2;
    switch (position) {
    case lpAbove:
        // Example with an edit at left 100 and top 50 and a spacing of 3: a label 13 high goes
        // above at (100, 34), and a label 30 wide goes left at (67, 54).
        return {edit.Left, edit.Top - labelHeight - spacing};
    case lpBelow:
        return {edit.Left, edit.Bottom + spacing};
    case lpLeft:
        return {edit.Left - labelWidth - spacing, middle};
    case lpRight:
        return {edit.Right + spacing, middle};
    }
    // Reached only for a value outside the four positions; the label then sits on the edit's
    // top-left corner.
    return {edit.Left, edit.Top};
}

TEditLabelBinding::TEditLabelBinding(TWinControl& edit) : edit_(edit) {
    // The edit owns the label. label_ is a component reference that reads null once the label has
    // been freed, and every method checks it.
    auto* label = new TLabel(&edit);
    label->SetName("EditLabel");
    label->SetCaption({});
    label->SetFocusControl(&edit);
    label_ = label;
    // The label goes where the edit goes as soon as its own size changes (font, caption).
    label->OnResize = [this](TObject*) { Place(); };
}

void TEditLabelBinding::SetPosition(TLabelPosition position) {
    position_ = position;
    Place();
}

void TEditLabelBinding::SetSpacing(int spacing) {
    // A negative spacing is ignored, and the previous spacing stays.
    if (spacing < 0)
        return;
    spacing_ = spacing;
    Place();
}

std::string TEditLabelBinding::Caption() const {
    const TLabel* label = label_.Get();
    return label ? label->Caption() : std::string();
}

void TEditLabelBinding::SetCaption(const std::string& caption) {
    if (TLabel* label = label_.Get()) {
        label->SetCaption(caption);
        Place();
    }
}

void TEditLabelBinding::Place() {
    TLabel* label = label_.Get();
    if (!label || edit_.Destroying())
        return;
    const TPoint at =
        EditLabelPosition(position_, spacing_, edit_.BoundsRect(), label->Width(), label->Height());
    // The label keeps its own size and only moves; a caption change resizes it first, and its
    // OnResize then calls back here.
    label->SetBounds(at.X, at.Y, label->Width(), label->Height());
}

void TEditLabelBinding::ParentChanged() {
    if (TLabel* label = label_.Get()) {
        // The label is a sibling of the edit in the edit's parent, not its child, so it can sit
        // outside the edit's bounds.
        label->SetParent(edit_.Parent());
        Place();
    }
}

void TEditLabelBinding::VisibleChanged() {
    if (TLabel* label = label_.Get())
        label->SetVisible(edit_.Visible());
}

void TEditLabelBinding::EnabledChanged() {
    if (TLabel* label = label_.Get())
        label->SetEnabled(edit_.Enabled());
}

namespace {

template <class C>
void DescribeLabelled(TClassBuilder<C>& c) {
    c.Property("Caption", &C::Caption, &C::SetCaption);
    c.Property("LabelPosition", &C::LabelPosition, &C::SetLabelPosition);
    c.Property("LabelSpacing", &C::LabelSpacing, &C::SetLabelSpacing);
}

} // namespace

TKmEdit::TKmEdit(TComponent* owner) : TEdit(owner), binding_(*this) {
    static const TClassInfo& info =
        DescribeClass<TKmEdit>("TKmEdit", [](TClassBuilder<TKmEdit>& c) { DescribeLabelled(c); });
    SetClass(info);
}

void TKmEdit::SetParent(TWinControl* parent) {
    // The base call comes first, so that the binding reads the edit's new parent, bounds or state.
    TEdit::SetParent(parent);
    binding_.ParentChanged();
}

void TKmEdit::SetBounds(int left, int top, int width, int height) {
    TEdit::SetBounds(left, top, width, height);
    binding_.Place();
}

void TKmEdit::VisibleChanged() {
    TEdit::VisibleChanged();
    binding_.VisibleChanged();
}

void TKmEdit::EnabledChanged() {
    TEdit::EnabledChanged();
    binding_.EnabledChanged();
}

void TKmEdit::Loaded() {
    // After a description has been read, the label is placed once with the loaded position,
    // spacing and bounds.
    TEdit::Loaded();
    binding_.Place();
}

TKmDBEdit::TKmDBEdit(TComponent* owner) : TDBEdit(owner), binding_(*this) {
    static const TClassInfo& info =
        DescribeClass<TKmDBEdit>("TKmDBEdit", [](TClassBuilder<TKmDBEdit>& c) { DescribeLabelled(c); });
    SetClass(info);
}

void TKmDBEdit::SetParent(TWinControl* parent) {
    TDBEdit::SetParent(parent);
    binding_.ParentChanged();
}

void TKmDBEdit::SetBounds(int left, int top, int width, int height) {
    TDBEdit::SetBounds(left, top, width, height);
    binding_.Place();
}

void TKmDBEdit::VisibleChanged() {
    TDBEdit::VisibleChanged();
    binding_.VisibleChanged();
}

void TKmDBEdit::EnabledChanged() {
    TDBEdit::EnabledChanged();
    binding_.EnabledChanged();
}

void TKmDBEdit::Loaded() {
    TDBEdit::Loaded();
    binding_.Place();
}

TKmBtnDBEdit::TKmBtnDBEdit(TComponent* owner) : TKmDBEdit(owner) {
    static const TClassInfo& info =
        DescribeClass<TKmBtnDBEdit>("TKmBtnDBEdit", [](TClassBuilder<TKmBtnDBEdit>& c) {
            c.Property("ButtonHint", &TKmBtnDBEdit::ButtonHint, &TKmBtnDBEdit::SetButtonHint);
            c.Property("ButtonSpacing", &TKmBtnDBEdit::ButtonSpacing, &TKmBtnDBEdit::SetButtonSpacing);
            c.Property("GlyphIndex", &TKmBtnDBEdit::GlyphIndex, &TKmBtnDBEdit::SetGlyphIndex);
            c.Event("OnDialog", &TKmBtnDBEdit::OnDialog);
            // The description sees the button as the edit's glyph button only while the button
            // still exists.
            c.GlyphButtons([](TKmBtnDBEdit& edit) {
                std::vector<TComponent*> buttons;
                if (TGSpeedButton* button = edit.Button())
                    buttons.push_back(button);
                return buttons;
            });
        });
    SetClass(info);
    // The edit owns the button, which is made after the class is set and sends its clicks to
    // ButtonClick.
    auto* button = new TGSpeedButton(this);
    button->SetName("F2Button");
    button->SetFlat(true);
    button->SetGlyphIndex(8);
    button->OnClick = TNotifyEvent(this, &TKmBtnDBEdit::ButtonClick);
    button_ = button;
    PlaceButton();
}

void TKmBtnDBEdit::SetButtonSpacing(int value) {
    buttonSpacing_ = value;
    PlaceButton();
}

int TKmBtnDBEdit::GlyphIndex() const noexcept {
    const TGSpeedButton* button = button_.Get();
    return button ? button->GlyphIndex() : 0;
}

void TKmBtnDBEdit::SetGlyphIndex(int value) {
    if (TGSpeedButton* button = button_.Get())
        button->SetGlyphIndex(value);
}

std::string TKmBtnDBEdit::ButtonHint() const {
    const TGSpeedButton* button = button_.Get();
    return button ? button->Hint() : std::string();
}

void TKmBtnDBEdit::SetButtonHint(const std::string& hint) {
    if (TGSpeedButton* button = button_.Get())
        button->SetHint(hint);
}

void TKmBtnDBEdit::PlaceButton() {
    TGSpeedButton* button = button_.Get();
    if (!button || Destroying())
        return;
    // The button is square, as high as the edit, and sits buttonSpacing_ to its right: an edit at
    // left 10, 100 wide and 21 high, with a spacing of 2, gives a 21 by 21 button at left 112.
    button->SetBounds(Left() + Width() + buttonSpacing_, Top(), Height(), Height());
}

void TKmBtnDBEdit::SetParent(TWinControl* parent) {
    TKmDBEdit::SetParent(parent);
    if (TGSpeedButton* button = button_.Get())
        button->SetParent(parent);
    PlaceButton();
}

void TKmBtnDBEdit::SetBounds(int left, int top, int width, int height) {
    TKmDBEdit::SetBounds(left, top, width, height);
    PlaceButton();
}

void TKmBtnDBEdit::VisibleChanged() {
    TKmDBEdit::VisibleChanged();
    if (TGSpeedButton* button = button_.Get())
        button->SetVisible(Visible());
}

void TKmBtnDBEdit::EnabledChanged() {
    TKmDBEdit::EnabledChanged();
    if (TGSpeedButton* button = button_.Get())
        button->SetEnabled(Enabled());
}

void TKmBtnDBEdit::ButtonClick(TObject*) {
    // An assigned OnDialog replaces the lookup entirely.
    if (OnDialog) {
        OnDialog(this);
        return;
    }
    if (CanFocus())
        SetFocus();
    // The lookup request goes only when the edit actually holds the focus; if focusing did not
    // succeed, nothing is sent.
    if (Focused())
        SendLookupRequest(*this, *this);
}

} // namespace vondrel
