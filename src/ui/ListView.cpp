/*
 * Implements a list view whose rows and selection live entirely in TListView. TListItems holds no
 * rows of its own and reads and edits the owner's rows_ vector. TListItem setters report back
 * through the owner's ItemChanging and ItemChanged, which raise OnChanging and OnChange unless an
 * update is open or the view is being destroyed. Caption changes can re-sort the rows when the
 * sort type uses text. Selection and focus are flags and one pointer held by the view. The User*
 * methods act out a person's choices and report a refusal instead of throwing.
 */
#include "ui/ListView.h"

#include "ui/Canvas.h"
#include "ui/Errors.h"
#include "ui/ImageList.h"

#include "platform/SysUtils.h"

#include <algorithm>

namespace vondrel {

// Each enum's name table is built on the first call and shared by every later caller; the names
// are listed in the enum's ordinal order.
const TEnumInfo& TEnumTraits<TViewStyle>::Info() {
    static const TEnumInfo info("TViewStyle", {"vsIcon", "vsSmallIcon", "vsList", "vsReport"});
    return info;
}
const TEnumInfo& TEnumTraits<TSortType>::Info() {
    static const TEnumInfo info("TSortType", {"stNone", "stData", "stText", "stBoth"});
    return info;
}
const TEnumInfo& TEnumTraits<TItemChange>::Info() {
    static const TEnumInfo info("TItemChange", {"ctText", "ctImage", "ctState"});
    return info;
}

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) {
    // The class description is built once in a function-local static, so every TListColumn points
    // at the same TClassInfo.
    static const TClassInfo& info =
        DescribeClass<TListColumn>("TListColumn", [](TClassBuilder<TListColumn>& c) {
            c.Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment);
            c.Property("AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize);
            c.Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption);
            c.Property("ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex);
            c.Property("Width", &TListColumn::Width, &TListColumn::SetWidth);
        });
    SetClass(info);
}

// Each column setter stores the value even when it has not changed, then calls Changed so the
// collection can report the update.
void TListColumn::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void TListColumn::SetWidth(int width) {
    width_ = width;
    Changed();
}

void TListColumn::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

void TListColumn::SetAutoSize(bool value) {
    autoSize_ = value;
    Changed();
}

void TListColumn::SetImageIndex(int value) {
    imageIndex_ = value;
    Changed();
}

// The factory lambda is what AddItem uses to make a new entry, so every item in this collection is
// a TListColumn.
TListColumns::TListColumns()
    : TCollection([](TCollection* owner) { return std::make_unique<TListColumn>(owner); }) {
    static const TClassInfo& info = DescribeClass("TListColumns");
    SetClass(info);
}

// The static_cast holds because the collection's factory only ever creates TListColumn objects.
TListColumn* TListColumns::Add() {
    return static_cast<TListColumn*>(AddItem());
}

TListItem::TListItem(TListView* owner) : owner_(owner), subItems_(std::make_unique<TStringList>()) {
    static const TClassInfo& info = DescribeClass<TListItem>("TListItem", [](TClassBuilder<TListItem>& c) {
        c.Property("Caption", &TListItem::Caption, &TListItem::SetCaption);
        c.Property("Checked", &TListItem::Checked, &TListItem::SetChecked);
        c.Property("ImageIndex", &TListItem::ImageIndex, &TListItem::SetImageIndex);
        c.Property("Selected", &TListItem::Selected, &TListItem::SetSelected);
        c.Property("StateIndex", &TListItem::StateIndex, &TListItem::SetStateIndex);
        c.Property("SubItems", &TListItem::SubItems);
    });
    SetClass(info);
    // Sub-item edits are reported as a ctText change. They pass through no OnChanging veto and
    // never trigger a re-sort.
    subItems_->OnChange = [this](TObject*) {
        if (owner_)
            owner_->ItemChanged(this, ctText);
    };
}

int TListItem::Index() const noexcept {
    // This is a linear search of the owner's rows. A row that has been deleted has a null owner_
    // and reports -1.
    return owner_ ? owner_->items_->IndexOf(this) : -1;
}

void TListItem::SetCaption(const std::string& caption) {
    // Setting the same caption again returns early, so no events fire.
    if (caption == caption_)
        return;
    // OnChanging can veto the change; the caption then stays as it was.
    if (owner_ && !owner_->ItemChanging(this, ctText))
        return;
    caption_ = caption;
    if (owner_) {
        owner_->ItemChanged(this, ctText);
        // CaptionChanged may re-sort the rows, so this item's Index can differ once the call
        // returns.
        owner_->CaptionChanged();
    }
}

void TListItem::SetSelected(bool value) {
    // A row with no owner cannot be selected or deselected.
    if (value == selected_ || !owner_)
        return;
    // In single-select mode, the other selected rows are cleared through their own SetSelected, so
    // each one raises its own events.
    if (value && !owner_->multiSelect_)
        for (const auto& row : owner_->rows_)
            if (row.get() != this && row->selected_)
                row->SetSelected(false);
    if (!owner_->ItemChanging(this, ctState))
        return;
    selected_ = value;
    owner_->ItemChanged(this, ctState);
    // OnSelectItem is skipped while the view is being destroyed, though OnChange has already been
    // raised by then.
    if (!owner_->Destroying())
        owner_->OnSelectItem(owner_, this, value);
}

bool TListItem::Focused() const noexcept {
    // Focus is a single pointer on the view, so at most one row is focused.
    return owner_ && owner_->focused_ == this;
}

void TListItem::SetFocused(bool value) {
    if (!owner_)
        return;
    // Clearing focus only takes effect when this row is the one that holds it.
    if (value)
        owner_->focused_ = this;
    else if (owner_->focused_ == this)
        owner_->focused_ = nullptr;
}

// Image and check changes raise OnChange only; there is no OnChanging veto for them.
void TListItem::SetImageIndex(int value) {
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    if (owner_)
        owner_->ItemChanged(this, ctImage);
}

void TListItem::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    if (owner_)
        owner_->ItemChanged(this, ctState);
}

// The owner destroys the row before Delete returns, so the caller must not touch the item
// afterwards.
void TListItem::Delete() {
    if (owner_)
        owner_->items_->Delete(Index());
}

// TListItems is a view over owner_->rows_ and stores no rows itself.
TListItems::TListItems(TListView* owner) : owner_(owner) {
    static const TClassInfo& info = DescribeClass("TListItems");
    SetClass(info);
}

int TListItems::Count() const noexcept {
    return static_cast<int>(owner_->rows_.size());
}

TListItem* TListItems::Item(int index) const noexcept {
    return index >= 0 && index < Count() ? owner_->rows_[static_cast<std::size_t>(index)].get() : nullptr;
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

TListItem* TListItems::Insert(int index) {
    // An index equal to Count appends. For example, with 3 rows Insert(3) appends and Insert(4)
    // throws.
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    auto& rows = owner_->rows_;
    // The new row starts unselected and raises no OnChange; the view only repaints.
    rows.insert(rows.begin() + index, std::make_unique<TListItem>(owner_));
    owner_->Invalidate();
    return rows[static_cast<std::size_t>(index)].get();
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    auto& rows = owner_->rows_;
    TListItem* item = rows[static_cast<std::size_t>(index)].get();
    // OnDeletion runs while the row is still in the list and still owned.
    if (!owner_->Destroying())
        owner_->OnDeletion(owner_, item);
    if (owner_->focused_ == item)
        owner_->focused_ = nullptr;
    // The row goes first, so that handlers asked about the selection no longer see it.
    std::unique_ptr<TListItem> removed = std::move(rows[static_cast<std::size_t>(index)]);
    rows.erase(rows.begin() + index);
    removed->owner_ = nullptr;
    owner_->Invalidate();
}

void TListItems::Clear() {
    // Deleting from the end avoids shifting the remaining rows. Each row still raises its own
    // OnDeletion.
    while (Count() > 0)
        Delete(Count() - 1);
}

int TListItems::IndexOf(const TListItem* item) const noexcept {
    const auto& rows = owner_->rows_;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TListItems::BeginUpdate() noexcept {
    // Update calls nest through a counter. While the counter is above zero, OnChanging, OnChange
    // and caption re-sorts are suppressed.
    ++owner_->updateCount_;
}

void TListItems::EndUpdate() {
    // Only the outermost EndUpdate re-sorts and repaints. An EndUpdate with no open update is
    // ignored, so the counter never goes below zero.
    if (owner_->updateCount_ > 0 && --owner_->updateCount_ == 0) {
        owner_->CaptionChanged();
        owner_->Invalidate();
    }
}

TListView::TListView(TComponent* owner)
    : TWinControl(owner), columns_(std::make_unique<TListColumns>()),
      items_(std::make_unique<TListItems>(this)) {
    static const TClassInfo& info = DescribeClass<TListView>("TListView", [](TClassBuilder<TListView>& c) {
        c.Property("Checkboxes", &TListView::Checkboxes, &TListView::SetCheckboxes);
        c.Property("ColumnClick", &TListView::ColumnClick, &TListView::SetColumnClick);
        c.Property("Columns", &TListView::Columns);
        c.Property("GridLines", &TListView::GridLines, &TListView::SetGridLines);
        c.Property("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection);
        c.Property("Items", &TListView::Items);
        c.Property("LargeImages", &TListView::LargeImages, &TListView::SetLargeImages);
        c.Property("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect);
        c.Property("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly);
        c.Property("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect);
        c.Property("ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders);
        c.Property("SmallImages", &TListView::SmallImages, &TListView::SetSmallImages);
        c.Property("SortType", &TListView::SortType, &TListView::SetSortType);
        c.Property("ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle);
        c.Publish({"Align",       "BiDiMode",   "Color",          "Ctl3D",      "Enabled",  "Font",
                   "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu",  "ShowHint", "TabOrder",
                   "TabStop",     "Visible",    "OnClick",        "OnDblClick", "OnEnter",  "OnExit",
                   "OnKeyDown",   "OnKeyPress", "OnKeyUp"});
        c.Event("OnChange", &TListView::OnChange);
        c.Event("OnChanging", &TListView::OnChanging);
        c.Event("OnColumnClick", &TListView::OnColumnClick);
        c.Event("OnCompare", &TListView::OnCompare);
        c.Event("OnDeletion", &TListView::OnDeletion);
        c.Event("OnEdited", &TListView::OnEdited);
        c.Event("OnEditing", &TListView::OnEditing);
        c.Event("OnSelectItem", &TListView::OnSelectItem);
        // The name "Columns" indexes the columns; any other name indexes the item rows.
        c.IndexedItem([](TListView& list, std::string_view name, int index) -> TObject* {
            if (SameText(name, "Columns"))
                return list.Columns()->Items(index);
            return list.Items()->Item(index);
        });
        // Sub-items beyond the columns are not shown, so they stay as they are.
        c.ConvertTexts([](TListView& list, const ITextConverter& converter) {
            TListColumns& columns = *list.Columns();
            for (int i = 0; i < columns.Count(); ++i)
                columns.Items(i)->SetCaption(converter.GBToBig5(columns.Items(i)->Caption()));
            TListItems& items = *list.Items();
            for (int i = 0; i < items.Count(); ++i) {
                TListItem& item = *items[i];
                item.SetCaption(converter.GBToBig5(item.Caption()));
                TStrings& subItems = *item.SubItems();
                // The j < columns.Count() bound limits the conversion to sub-items that have a
                // column.
                for (int j = 0; j < subItems.Count() && j < columns.Count(); ++j)
                    subItems.Put(j, converter.GBToBig5(subItems.Get(j)));
            }
        });
    });
    SetClass(info);
    SetTabStop(true);
    // The default size is 250 by 150.
    SetBounds(0, 0, 250, 150);
    // Any update in the column collection repaints the view.
    columns_->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

TListView::~TListView() = default;

void TListView::SetViewStyle(TViewStyle value) {
    viewStyle_ = value;
    Invalidate();
}

void TListView::SetMultiSelect(bool value) {
    multiSelect_ = value;
    // When multi-select is turned off, only the first selected row in list order stays selected.
    // For example, if the rows at indexes 1, 3 and 4 are selected, only row 1 remains.
    if (!value) {
        bool first = true;
        for (const auto& row : rows_)
            if (row->selected_) {
                if (!first)
                    row->SetSelected(false);
                first = false;
            }
    }
}

void TListView::SetSortType(TSortType value) {
    sortType_ = value;
    // Any sort type other than stNone sorts the rows at once through AlphaSort.
    if (value != stNone)
        AlphaSort();
}

TImageList* TListView::LargeImages() const noexcept {
    return largeImages_.Get();
}

void TListView::SetLargeImages(TImageList* images) {
    largeImages_ = images;
}

TImageList* TListView::SmallImages() const noexcept {
    return smallImages_.Get();
}

void TListView::SetSmallImages(TImageList* images) {
    smallImages_ = images;
}

// Returns the first selected row in list order, or nullptr when nothing is selected.
TListItem* TListView::Selected() const noexcept {
    for (const auto& row : rows_)
        if (row->selected_)
            return row.get();
    return nullptr;
}

void TListView::SetSelected(TListItem* item) {
    // A null item clears the whole selection.
    if (!item) {
        ClearSelection();
        return;
    }
    // In multi-select mode, SetSelected(true) on the item would leave other rows selected, so they
    // are cleared here first. In single-select mode, the item's own SetSelected clears them.
    if (multiSelect_)
        for (const auto& row : rows_)
            if (row.get() != item)
                row->SetSelected(false);
    item->SetSelected(true);
}

int TListView::SelCount() const noexcept {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row->selected_; }));
}

// ItemIndex is the index of the first selected row, or -1 when no row is selected.
int TListView::ItemIndex() const noexcept {
    const TListItem* item = Selected();
    return item ? item->Index() : -1;
}

void TListView::SetItemIndex(int index) {
    SetSelected(items_->Item(index));
}

void TListView::ClearSelection() {
    for (const auto& row : rows_)
        row->SetSelected(false);
}

bool TListView::ItemChanging(TListItem* item, TItemChange change) {
    // While an update is open or the view is being destroyed, no handler is asked and every change
    // is allowed.
    bool allow = true;
    if (!Destroying() && updateCount_ == 0)
        OnChanging(this, item, change, allow);
    return allow;
}

void TListView::ItemChanged(TListItem* item, TItemChange change) {
    if (!Destroying() && updateCount_ == 0)
        OnChange(this, item, change);
    // The view repaints even when the OnChange event is suppressed.
    Invalidate();
}

void TListView::CaptionChanged() {
    // Only stText and stBoth re-sort on caption changes. The sorting_ flag stops a re-entrant sort
    // when a compare handler changes a caption mid-sort.
    if ((sortType_ == stText || sortType_ == stBoth) && updateCount_ == 0 && !sorting_)
        AlphaSort();
}

int TListView::Compare(TListItem* a, TListItem* b) {
    // An OnCompare handler receives 0 as its extra argument, and its result starts at 0, meaning
    // equal.
    if (OnCompare) {
        int result = 0;
        OnCompare(this, a, b, 0, result);
        return result;
    }
    const int caseless = CompareText(a->caption_, b->caption_);
    // When CompareText reports 0, std::string::compare decides by bytes, so two different captions
    // never compare equal.
    return caseless != 0 ? caseless : a->caption_.compare(b->caption_);
}

void TListView::AlphaSort() {
    // std::stable_sort keeps equal rows in their current order. It moves the unique_ptrs, so item
    // pointers stay valid while their Index values change.
    sorting_ = true;
    std::stable_sort(rows_.begin(), rows_.end(),
                     [this](const auto& a, const auto& b) { return Compare(a.get(), b.get()) < 0; });
    sorting_ = false;
    Invalidate();
}

void TListView::CustomSort(const std::function<int(const TListItem&, const TListItem&)>& compare) {
    // CustomSort does not set sorting_, and the compare function receives the items by reference.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    Invalidate();
}

bool TListView::EditCaption(TListItem* item, const std::string& text) {
    // Editing fails for a null item, an item from another view, or a read-only view.
    if (!item || item->owner_ != this || readOnly_)
        return false;
    bool allow = true;
    OnEditing(this, item, allow);
    if (!allow)
        return false;
    std::string caption = text;
    // OnEdited may change the caption, delete the item or destroy the view. self and the owner
    // check stop the write in those cases, yet the call still returns true.
    TComponentRef<TListView> self(this);
    OnEdited(this, item, caption);
    if (self && item->owner_ == this)
        item->SetCaption(caption);
    return true;
}

void TListView::KeyDown(Word& key, TShiftState shift) {
    // The base class handles the key first. Only up and down arrows on a non-empty list move the
    // selection.
    TWinControl::KeyDown(key, shift);
    if ((key != VK_UP && key != VK_DOWN) || rows_.empty())
        return;
    // Movement starts from the focused row, or else from the first selected row.
    const int current = focused_ ? focused_->Index() : ItemIndex();
    // With no starting row, the selection goes to row 0 in either direction. Otherwise it clamps:
    // with 5 rows and row 4 current, down stays on row 4, and with row 0 current, up stays on row
    // 0.
    const int next =
        std::clamp(current < 0 ? 0 : current + (key == VK_DOWN ? 1 : -1), 0, items_->Count() - 1);
    TListItem* item = items_->Item(next);
    SetSelected(item);
    focused_ = item;
}

TUserResult TListView::UserChoose(int row) {
    // Choosing a single row is a one-element UserSelect.
    const int rows[] = {row};
    return UserSelect(rows);
}

int TListView::UserChoiceIndex(std::string_view caption) const {
    // Returns the index of the first row whose caption matches exactly, or -1.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->caption_ == caption)
            return static_cast<int>(i);
    return -1;
}

TUserResult TListView::UserSelect(std::span<const int> rows) {
    // Every requested row is checked before anything changes, so a refusal leaves the selection
    // untouched.
    for (int row : rows)
        if (!items_->Item(row))
            return TUserResult::Refused(Name() + " has no row " + std::to_string(row));
    if (rows.size() > 1 && !multiSelect_)
        return TUserResult::Refused(Name() + " selects one row at a time");
    std::vector<TListItem*> chosen;
    for (int row : rows)
        chosen.push_back(items_->Item(row));
    // The rows are copied first, so the loop works on a fixed list of pointers while selection
    // handlers run.
    std::vector<TListItem*> all;
    for (const auto& row : rows_)
        all.push_back(row.get());
    // Rows that were not chosen are deselected before the chosen rows are selected, and the last
    // chosen row takes focus before Click runs.
    for (TListItem* row : all)
        if (std::find(chosen.begin(), chosen.end(), row) == chosen.end())
            row->SetSelected(false);
    for (TListItem* item : chosen)
        item->SetSelected(true);
    if (!chosen.empty())
        focused_ = chosen.back();
    Click();
    return TUserResult::Done();
}

TUserResult TListView::UserClickColumn(int column) {
    TListColumn* col = columns_->Items(column);
    // A column click counts only in report view with column headers shown. OnColumnClick also
    // needs ColumnClick to be set.
    if (!col || viewStyle_ != vsReport || !showColumnHeaders_)
        return TUserResult::Refused(Name() + " shows no column header " + std::to_string(column));
    if (columnClick_ && !Destroying())
        OnColumnClick(this, col);
    return TUserResult::Done();
}

void TListView::Paint(TCanvas& canvas) {
    TWinControl::Paint(canvas);
    canvas.Font()->Assign(*Font());
    // Each header and row is one font line tall plus 2 pixels.
    const int line = Font()->TextHeight() + 2;
    int top = 0;
    if (viewStyle_ == vsReport && showColumnHeaders_) {
        int left = 0;
        for (int i = 0; i < columns_->Count(); ++i) {
            const TListColumn* column = columns_->Items(i);
            // A column with a width of 0 or less is drawn 50 wide. For example, widths 0 and 80
            // place the second caption at left 50.
            const int width = column->Width() > 0 ? column->Width() : 50;
            canvas.DrawText(column->Caption(), Bounds(left, top, width, line), DT_SINGLELINE | DT_VCENTER);
            left += width;
        }
        top += line;
    }
    for (const auto& row : rows_) {
        // A selected row is highlighted when HideSelection is off or the view has focus.
        if (row->selected_ && (!hideSelection_ || Focused())) {
            canvas.SetBrushColor(clHighlight);
            canvas.FillRect(Bounds(0, top, Width(), line));
        }
        // Row text is inset 2 pixels from the left edge and drawn with DT_NOPREFIX.
        canvas.DrawText(row->caption_, Bounds(2, top, Width(), line),
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        top += line;
    }
}

} // namespace vondrel
