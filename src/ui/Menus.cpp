/*
 * Builds menus as a tree of TMenuItem objects linked by plain parent_ and items_ pointers, which
 * record position but not ownership. Radio items share a checked state with siblings of the same
 * GroupIndex under the same parent. TPopupMenu owns a root item and shows the menu through the
 * current UI driver. Popup raises OnPopup, asks the driver for the chosen item, and clicks it only
 * if it and every item above it are enabled and visible.
 */
#include "ui/Menus.h"

#include "ui/Errors.h"
#include "ui/UiDriver.h"

#include "platform/SysUtils.h"

#include <algorithm>

namespace vondrel {

const TEnumInfo& TEnumTraits<TPopupAlignment>::Info() {
    static const TEnumInfo info("TPopupAlignment", {"paLeft", "paRight", "paCenter"});
    return info;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    static const TClassInfo& info = DescribeClass<TMenuItem>("TMenuItem", [](TClassBuilder<TMenuItem>& c) {
        c.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
        c.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked);
        c.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault);
        c.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled);
        c.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex);
        c.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
        c.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex);
        c.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem);
        c.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut);
        c.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible);
        c.Event("OnClick", &TMenuItem::OnClick);
    });
    SetClass(info);
}

TMenuItem::~TMenuItem() = default;

// Links are cut in both directions before destruction, so no parent or child keeps a pointer to
// this item.
void TMenuItem::BeforeDestruction() {
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    items_.clear();
    if (parent_)
        parent_->Remove(this);
    TComponent::BeforeDestruction();
}

void TMenuItem::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    // Only checking a radio item turns its siblings off. Unchecking never checks another item.
    if (value && radioItem_)
        TurnSiblingsOff();
}

void TMenuItem::SetRadioItem(bool value) {
    radioItem_ = value;
    if (value && checked_)
        TurnSiblingsOff();
}

// Moving a checked radio item to a new group clears the other checked radio items in that group.
void TMenuItem::SetGroupIndex(std::uint8_t value) {
    groupIndex_ = value;
    if (radioItem_ && checked_)
        TurnSiblingsOff();
}

// Siblings have checked_ set directly rather than through SetChecked, which avoids recursion. Only
// items under the same parent are affected.
void TMenuItem::TurnSiblingsOff() {
    if (!parent_)
        return;
    for (TMenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
            sibling->checked_ = false;
}

TMenuItem* TMenuItem::Items(int index) const noexcept {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // A null item or the item itself is ignored.
    if (!item || item == this)
        return;
    // The item is detached first, so when it is reinserted into the same parent the index is
    // counted without it.
    if (item->parent_)
        item->parent_->Remove(item);
    // Out-of-range indexes are clamped. For example, with 2 items Insert(9, x) appends and
    // Insert(-1, x) puts x first.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (item->radioItem_ && item->checked_)
        item->TurnSiblingsOff();
}

TComponent* TMenuItem::GetParentComponent() const noexcept {
    if (!parent_)
        return nullptr;
    // An item directly under a popup menu's root item reports the menu as its parent component, so
    // the root item itself never shows up as a parent.
    auto* menu = dynamic_cast<TPopupMenu*>(parent_->Owner());
    return menu && menu->Items() == parent_ ? static_cast<TComponent*>(menu) : parent_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    // A popup menu adds the item to its root item. A null parent only detaches the item, and any
    // other kind of component throws.
    if (auto* menu = dynamic_cast<TPopupMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
    else if (!parent && parent_)
        parent_->Remove(this);
    else if (parent)
        throw EComponentError("A menu item cannot sit in " + parent->Name() + ", a " + parent->ClassName());
}

void TMenuItem::Remove(TMenuItem* item) {
    // Removing an item that is not a child does nothing.
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end())
        return;
    items_.erase(found);
    item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const noexcept {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

bool TMenuItem::Available() const noexcept {
    // The check walks up through every parent, so one disabled or hidden ancestor makes the item
    // unavailable.
    for (const TMenuItem* item = this; item; item = item->parent_)
        if (!item->enabled_ || !item->visible_)
            return false;
    return true;
}

void TMenuItem::Click() {
    // OnClick is skipped while the item is being destroyed.
    if (!Destroying())
        OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {
    static const TClassInfo& info = DescribeClass<TPopupMenu>("TPopupMenu", [](TClassBuilder<TPopupMenu>& c) {
        c.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment);
        c.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup);
        c.Property("OwnerDraw", &TPopupMenu::OwnerDraw, &TPopupMenu::SetOwnerDraw);
        c.Event("OnPopup", &TPopupMenu::OnPopup);
        c.OwnerDraw([](TPopupMenu& menu) { menu.SetOwnerDraw(true); });
    });
    SetClass(info);
}

TMenuItem* TPopupMenu::Popup(int x, int y) {
    // OnPopup or the driver may destroy the menu, so self is checked after each of them.
    TComponentRef<TPopupMenu> self(this);
    OnPopup(this);
    if (!self)
        return nullptr;
    TMenuItem* chosen = CurrentUiDriver().TrackPopupMenu(*this, TPoint{x, y});
    if (!self || !chosen)
        return nullptr;
    // Choosing an unavailable item counts as no choice, and it is not clicked.
    if (!chosen->Available())
        return nullptr;
    chosen->Click();
    return chosen;
}

namespace {

// The search is depth-first and pre-order, so the first name match in menu order wins; the root
// item itself is not tested.
TMenuItem* FindIn(TMenuItem* item, std::string_view name) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (SameText(child->Name(), name))
            return child;
        if (TMenuItem* found = FindIn(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

TMenuItem* TPopupMenu::FindItem(std::string_view name) const noexcept {
    return FindIn(items_, name);
}

} // namespace vondrel
