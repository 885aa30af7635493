/*
 * A status bar, aligned to the bottom by default, whose panels live in a TStatusPanels collection
 * that the bar owns. Each panel setter stores its value and calls Changed, and the collection's
 * OnUpdate callback repaints the bar. SimplePanel and SimpleText repaint the bar directly.
 */
#include "ui/StatusBar.h"

namespace vondrel {

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {
    static const TClassInfo& info =
        DescribeClass<TStatusPanel>("TStatusPanel", [](TClassBuilder<TStatusPanel>& c) {
            c.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment);
            c.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
            c.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
        });
    SetClass(info);
}

void TStatusPanel::SetText(const std::string& text) {
    text_ = text;
    Changed();
}

void TStatusPanel::SetWidth(int width) {
    width_ = width;
    Changed();
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

TStatusPanels::TStatusPanels()
    : TCollection([](TCollection* owner) { return std::make_unique<TStatusPanel>(owner); }) {
    static const TClassInfo& info = DescribeClass("TStatusPanels");
    SetClass(info);
}

TStatusPanel* TStatusPanels::Add() {
    return static_cast<TStatusPanel*>(AddItem());
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), panels_(std::make_unique<TStatusPanels>()) {
    static const TClassInfo& info = DescribeClass<TStatusBar>("TStatusBar", [](TClassBuilder<TStatusBar>& c) {
        c.Property("Panels", &TStatusBar::Panels);
        c.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
        c.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
        c.Publish({"Align", "BiDiMode", "Color", "Enabled", "Font", "ParentColor", "ParentFont",
                   "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick", "OnDblClick"});
        // Each panel's text passes through GBToBig5 and goes back through SetText, so each
        // rewritten panel reports a change and the bar repaints.
        c.ConvertTexts([](TStatusBar& bar, const ITextConverter& converter) {
            TStatusPanels& panels = *bar.Panels();
            for (int i = 0; i < panels.Count(); ++i)
                panels.Items(i)->SetText(converter.GBToBig5(panels.Items(i)->Text()));
        });
    });
    SetClass(info);
    SetBounds(0, 0, 200, 19);
    SetColor(clBtnFace);
    SetAlign(alBottom);
    // The callback captures this and is stored in panels_, which the bar owns.
    panels_->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool value) {
    simplePanel_ = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    simpleText_ = text;
    Invalidate();
}

} // namespace vondrel
