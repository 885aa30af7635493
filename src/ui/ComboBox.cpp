/*
 * Implements a combo box holding a list of items, a chosen index and an edit buffer. When
 * Editable() is true, the buffer holds typed text and the index follows the first item that
 * matches it exactly. Otherwise the buffer always shows the chosen item's text. Keys and user
 * choices go through Select or CommitEdit and fire events, while SetText and SetItemIndex fire
 * them only with TNotify::Yes. Change suppresses OnChange while loading or destroying.
 */
#include "ui/ComboBox.h"

#include "platform/SysUtils.h"

namespace vondrel {

const TEnumInfo& TEnumTraits<TComboBoxStyle>::Info() {
    static const TEnumInfo info("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList",
                                                   "csOwnerDrawFixed", "csOwnerDrawVariable"});
    return info;
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TStringList>()) {
    static const TClassInfo& info = DescribeClass<TComboBox>("TComboBox", [](TClassBuilder<TComboBox>& c) {
        c.Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount);
        c.Property("ImeName", &TComboBox::ImeName, &TComboBox::SetImeName);
        // Written by name, as from code, a combo box fires no events.
        c.Property("ItemIndex", &TComboBox::ItemIndex,
                   [](TComboBox& box, int index) { box.SetItemIndex(index); });
        c.Property("Items", &TComboBox::Items);
        c.Property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength);
        c.Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted);
        c.Property("Style", &TComboBox::Style, &TComboBox::SetStyle);
        c.Property("Text", &TComboBox::Text,
                   [](TComboBox& box, const std::string& text) { box.SetText(text); });
        c.Publish({"BiDiMode",    "Color",      "Ctl3D",          "Enabled",    "Font",     "ParentColor",
                   "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",  "ShowHint", "TabOrder",
                   "TabStop",     "Visible",    "OnClick",        "OnDblClick", "OnEnter",  "OnExit",
                   "OnKeyDown",   "OnKeyPress", "OnKeyUp"});
        c.Event("OnChange", &TComboBox::OnChange);
        c.Event("OnDropDown", &TComboBox::OnDropDown);
        // A language file may give new items; the chosen one stays chosen.
        c.ReadLanguage([](TComboBox& box, const ILangRead& read) {
            const int index = box.ItemIndex();
            read.Read(box);
            // Restores the previous choice only if it is still inside the new list. A previous -1
            // is restored as -1.
            if (index < box.Items()->Count())
                box.SetItemIndex(index);
        });
        // Styles other than csSimple become csOwnerDrawFixed, and a box that has items but no
        // choice gets its first item chosen.
        c.ConvertTexts([](TComboBox& box, const ITextConverter&) {
            if (box.Style() != csSimple)
                box.SetStyle(csOwnerDrawFixed);
            if (box.ItemIndex() < 0 && box.Items()->Count() > 0)
                box.SetItemIndex(0);
        });
    });
    SetClass(info);
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    // Every change to the item list runs ItemsChanged, which keeps itemIndex_ inside the list.
    items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

// If the list shrinks from 5 items to 3 while index 4 is chosen, the index becomes -1. A
// non-editable box then shows empty text, while an editable box keeps its typed text.
void TComboBox::ItemsChanged() {
    if (itemIndex_ >= items_->Count()) {
        itemIndex_ = -1;
        if (!Editable())
            edit_.Assign({});
    }
    Invalidate();
}

std::string TComboBox::Text() const {
    if (Editable())
        return edit_.Utf8();
    return itemIndex_ >= 0 && itemIndex_ < items_->Count() ? items_->Get(itemIndex_) : std::string();
}

// In a non-editable box, the text chooses the item IndexOf finds for it, or -1. In an editable
// box, the buffer takes the text and the index becomes the first exact match: "b" in ["a","b","b"]
// gives 1. Text equal to the buffer returns at once without an event.
void TComboBox::SetText(const std::string& text, TNotify notify) {
    if (!Editable()) {
        SetItemIndex(items_->IndexOf(text), notify);
        return;
    }
    if (text == edit_.Utf8())
        return;
    edit_.Assign(text);
    int exact = -1;
    for (int i = 0; i < items_->Count() && exact < 0; ++i)
        if (items_->Get(i) == text)
            exact = i;
    itemIndex_ = exact;
    Invalidate();
    if (notify == TNotify::Yes)
        Change();
}

// Any index outside -1..Count-1 becomes -1, so SetItemIndex(5) on three items clears the choice.
// The early return also requires the buffer to show the item, so choosing the same index again
// after typing rewrites the buffer.
void TComboBox::SetItemIndex(int index, TNotify notify) {
    if (index < -1 || index >= items_->Count())
        index = -1;
    if (index == itemIndex_ && (index < 0 || edit_.Utf8() == items_->Get(index)))
        return;
    itemIndex_ = index;
    edit_.Assign(index >= 0 ? items_->Get(index) : std::string());
    Invalidate();
    if (notify == TNotify::Yes) {
        Click();
        Change();
    }
}

// Moving to a non-editable style replaces the buffer with the chosen item's text. Moving to an
// editable style keeps the buffer as it is.
void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style == style_)
        return;
    const int index = itemIndex_;
    style_ = style;
    if (!Editable())
        edit_.Assign(index >= 0 && index < items_->Count() ? items_->Get(index) : std::string());
    Invalidate();
}

void TComboBox::Change() {
    if (!Destroying() && !Loading())
        OnChange(this);
}

// Choosing the index already chosen does nothing, so an arrow key pressed at either end of the
// list fires no events.
void TComboBox::Select(int index) {
    if (index == itemIndex_)
        return;
    SetItemIndex(index, TNotify::Yes);
}

void TComboBox::DropDown() {
    if (!Destroying())
        OnDropDown(this);
}

// Runs after each change to the buffer. The index follows the first exact match or becomes -1, and
// OnChange fires without OnClick.
void TComboBox::CommitEdit() {
    int exact = -1;
    const std::string text = edit_.Utf8();
    for (int i = 0; i < items_->Count() && exact < 0; ++i)
        if (items_->Get(i) == text)
            exact = i;
    itemIndex_ = exact;
    Invalidate();
    Change();
}

// Alt with an arrow opens the list. A plain arrow steps through the items and clamps at the ends:
// from -1 either arrow chooses item 0, and Up from item 0 stays at 0. Delete edits only an
// editable buffer, and commits only when the buffer reports a change.
void TComboBox::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == VK_UP || key == VK_DOWN) {
        if (shift.Contains(ssAlt)) {
            DropDown();
            return;
        }
        const int count = items_->Count();
        if (count == 0)
            return;
        int index = itemIndex_ < 0 ? 0 : itemIndex_ + (key == VK_DOWN ? 1 : -1);
        index = std::clamp(index, 0, count - 1);
        Select(index);
    } else if (key == VK_DELETE && Editable()) {
        if (edit_.Delete())
            CommitEdit();
    }
}

// Zero, Enter (13) and Escape (27) are ignored. In a non-editable box, the search starts after the
// chosen item and wraps round. With items ["Apple","Avocado","Banana"] and item 0 chosen, "A"
// picks item 1, and pressing it again picks item 0. From -1 the search starts at item 0. An empty
// list runs no steps, so it never divides by zero.
void TComboBox::KeyPress(char32_t& key) {
    TWinControl::KeyPress(key);
    if (key == 0 || key == 13 || key == 27)
        return;
    if (!Editable()) {
        // A letter chooses the next item that begins with it.
        if (key < 32)
            return;
        const std::string letter = FromChars(std::u32string(1, key));
        const int count = items_->Count();
        for (int step = 1; step <= count; ++step) {
            const int index = (itemIndex_ + step + count) % count;
            if (StartsText(letter, items_->Get(index))) {
                Select(index);
                break;
            }
        }
        return;
    }
    // Backspace and printable keys edit the buffer, and Insert is bounded by maxLength_.
    if (key == 8) {
        if (edit_.Backspace())
            CommitEdit();
    } else if (key >= 32) {
        if (edit_.Insert(std::u32string_view(&key, 1), maxLength_))
            CommitEdit();
    }
}

// Focus by mouse puts the caret at the end of the text, while focus by keyboard selects all of it.
void TComboBox::DoEnter() {
    if (FocusingByMouse())
        edit_.SetCaret(static_cast<int>(edit_.Text.size()));
    else
        edit_.SelectAll();
    TWinControl::DoEnter();
}

// For an index in range, fires OnDropDown first and then selects as a user would, with OnClick and
// OnChange.
TUserResult TComboBox::UserChoose(int index) {
    if (index < 0 || index >= items_->Count())
        return TUserResult::Refused(Name() + " has no item " + std::to_string(index));
    DropDown();
    Select(index);
    return TUserResult::Done();
}

// Compares exactly and returns the first of any duplicates.
int TComboBox::UserChoiceIndex(std::string_view text) const {
    for (int i = 0; i < items_->Count(); ++i)
        if (items_->Get(i) == text)
            return i;
    return -1;
}

TUserResult TComboBox::UserCanType() const {
    if (!Editable())
        return TUserResult::Refused(Name() + " is a list to choose from");
    return TUserResult::Done();
}

} // namespace vondrel
