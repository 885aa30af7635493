/*
 * Implements a string grid whose columns follow a collection of column descriptions. Any change to
 * a description calls Changed, which reaches the grid through the collection's OnUpdate.
 * ColumnsChanged then sets the column count to the number of descriptions and, when there is a
 * fixed row, copies the titles into row 0. Keys, clicks and choices look up the current cell's
 * editor. Check-box cells toggle between the column's checked and unchecked texts, pick-list cells
 * take a list item, and edit-button cells fire OnEditButtonClick. Columns beyond the described
 * ones use the default width and plain text editing.
 */
#include "ui/ColumnGrid.h"

#include "ui/ClassInfo.h"
#include "ui/TextEditing.h"

namespace vondrel {

const TEnumInfo& TEnumTraits<TColumnEditor>::Info() {
    static const TEnumInfo info("TColumnEditor", {"ceText", "ceEditButton", "cePickList", "ceCheckBox"});
    return info;
}

// The pick list is created together with the column, so PickList() never yields nullptr for a live
// column.
TGridColumn::TGridColumn(TCollection* collection)
    : TCollectionItem(collection), pickList_(std::make_unique<TStringList>()) {
    static const TClassInfo& info =
        DescribeClass<TGridColumn>("TGridColumn", [](TClassBuilder<TGridColumn>& c) {
            c.Property("CheckedValue", &TGridColumn::CheckedValue, &TGridColumn::SetCheckedValue);
            c.Property("Editor", &TGridColumn::Editor, &TGridColumn::SetEditor);
            c.Property("PickList", &TGridColumn::PickList);
            c.Property("Title", &TGridColumn::Title, &TGridColumn::SetTitle);
            c.Property("UncheckedValue", &TGridColumn::UncheckedValue, &TGridColumn::SetUncheckedValue);
            c.Property("Width", &TGridColumn::Width, &TGridColumn::SetWidth);
        });
    SetClass(info);
}

TGridColumn::~TGridColumn() = default;

// Every setter ends in Changed, so the owning grid recounts its columns and rewrites its titles,
// unless the collection is holding back updates.
void TGridColumn::SetTitle(const std::string& title) {
    title_ = title;
    Changed();
}

void TGridColumn::SetWidth(int width) {
    width_ = width;
    Changed();
}

void TGridColumn::SetEditor(TColumnEditor editor) {
    editor_ = editor;
    Changed();
}

void TGridColumn::SetCheckedValue(const std::string& value) {
    checkedValue_ = value;
    Changed();
}

void TGridColumn::SetUncheckedValue(const std::string& value) {
    uncheckedValue_ = value;
    Changed();
}

// The factory turns every item added through AddItem into a TGridColumn, which is what the
// static_cast in Add and Items relies on.
TGridColumns::TGridColumns()
    : TCollection([](TCollection* owner) { return std::make_unique<TGridColumn>(owner); }) {
    static const TClassInfo& info = DescribeClass("TGridColumns");
    SetClass(info);
}

TGridColumn* TGridColumns::Add() {
    return static_cast<TGridColumn*>(AddItem());
}

TColumnGrid::TColumnGrid(TComponent* owner) : TStringGrid(owner), columns_(std::make_unique<TGridColumns>()) {
    static const TClassInfo& info =
        DescribeClass<TColumnGrid>("TColumnGrid", [](TClassBuilder<TColumnGrid>& c) {
            c.Property("Columns", &TColumnGrid::Columns);
            // The columns decide how many there are.
            c.Publish({"ColCount"}).NotStored({"ColCount"});
            c.Event("OnEditButtonClick", &TColumnGrid::OnEditButtonClick);
            c.Event("OnShowHintCell", &TColumnGrid::OnShowHintCell);
            // Each cell's text, including the fixed row, and the whole text of each column's pick
            // list are passed through the converter's GBToBig5.
            c.ConvertTexts([](TColumnGrid& grid, const ITextConverter& converter) {
                for (int row = 0; row < grid.RowCount(); ++row)
                    for (int col = 0; col < grid.ColCount(); ++col)
                        grid.SetCells(col, row, converter.GBToBig5(grid.Cells(col, row)));
                for (int i = 0; i < grid.Columns()->Count(); ++i) {
                    TGridColumn& column = *grid.Columns()->Items(i);
                    column.PickList()->SetText(converter.GBToBig5(column.PickList()->Text()));
                }
            });
        });
    SetClass(info);
    // The destructor clears this handler, so the collection, which is a member and is destroyed
    // after the destructor body, no longer calls back into the grid.
    columns_->OnUpdate = [this](TCollectionItem*) { ColumnsChanged(); };
}

TColumnGrid::~TColumnGrid() {
    columns_->OnUpdate = nullptr;
}

// With no descriptions, the grid keeps whatever column count it has. When three columns are added
// one by one, each AddItem reports an update, so ColCount goes 1, 2, 3 and the titles are
// rewritten each time.
void TColumnGrid::ColumnsChanged() {
    const int count = columns_->Count();
    if (count == 0)
        return;
    if (ColCount() != count)
        SetColCount(count);
    if (FixedRows() > 0)
        for (int col = 0; col < count; ++col)
            SetCells(col, 0, columns_->Items(col)->Title());
    Invalidate();
}

TGridColumn* TColumnGrid::Column(int col) const noexcept {
    return col >= 0 && col < columns_->Count() ? columns_->Items(col) : nullptr;
}

// A grid with two descriptions that is asked for column 5 returns DefaultColWidth.
int TColumnGrid::ColWidths(int col) const noexcept {
    const TGridColumn* column = Column(col);
    return column ? column->Width() : DefaultColWidth();
}

TColumnEditor TColumnGrid::EditorOf(int col) const noexcept {
    const TGridColumn* column = Column(col);
    return column ? column->Editor() : ceText;
}

// True only when the current cell lies past the fixed rows and columns and inside the grid's
// bounds.
bool TColumnGrid::InDataCell() const noexcept {
    return Row() >= FixedRows() && Col() >= FixedCols() && Row() < RowCount() && Col() < ColCount();
}

// Pick-list and check-box cells answer false. Their text changes only through KeyPress, UserClick,
// UserChoose or SetCellChecked.
bool TColumnGrid::CanEditCell(int col, int) const {
    const TColumnEditor editor = EditorOf(col);
    return editor == ceText || editor == ceEditButton;
}

// Starts from the grid's own Hint and lets OnShowHintCell change it through the reference. While
// the grid is being destroyed, the handler is skipped.
std::string TColumnGrid::CellHint(int col, int row) {
    std::string hint = Hint();
    if (!Destroying())
        OnShowHintCell(this, col, row, hint);
    return hint;
}

// Rows in the fixed area or past the end are ignored. Example: with FixedRows 1 and RowCount 4,
// deleting row 1 copies rows 2 and 3 up into rows 1 and 2, and RowCount becomes 3. With only one
// data row left, that row is blanked instead.
void TColumnGrid::DeleteRow(int row) {
    if (row < FixedRows() || row >= RowCount())
        return;
    if (RowCount() - FixedRows() <= 1) {
        for (int col = 0; col < ColCount(); ++col)
            SetCells(col, row, {});
        return;
    }
    // Closes the in-place editor before the rows shift, so it is not left over a cell whose
    // content has moved.
    SetEditorMode(false);
    for (int r = row; r < RowCount() - 1; ++r)
        for (int col = 0; col < ColCount(); ++col)
            SetCells(col, r, Cells(col, r + 1));
    SetRowCount(RowCount() - 1);
}

// Only an exact match with CheckedValue counts as checked. Any other text, including empty, reads
// as unchecked, and a cell that is not a check-box cell is never checked.
bool TColumnGrid::CellChecked(int col, int row) const {
    const TGridColumn* column = Column(col);
    return column && column->Editor() == ceCheckBox && Cells(col, row) == column->CheckedValue();
}

void TColumnGrid::SetCellChecked(int col, int row, bool checked) {
    const TGridColumn* column = Column(col);
    if (column && column->Editor() == ceCheckBox)
        SetCells(col, row, checked ? column->CheckedValue() : column->UncheckedValue());
}

// Only printable keys (32 and above) in a data cell of an editable grid are handled here. In a
// check-box cell every such key is swallowed and only space toggles the box. In a pick-list cell
// the key is swallowed whether or not an item matches. Everything else goes to TStringGrid.
void TColumnGrid::KeyPress(char32_t& key) {
    if (key >= 32 && InDataCell() && Options().Contains(goEditing)) {
        const TGridColumn* column = Column(Col());
        if (column && column->Editor() == ceCheckBox) {
            if (key == U' ')
                SetCellChecked(Col(), Row(), !CellChecked(Col(), Row()));
            key = 0;
            return;
        }
        if (column && column->Editor() == cePickList) {
            // A typed character picks the first item that begins with it.
            const std::string typed = FromChars(std::u32string_view(&key, 1));
            for (int i = 0; i < column->PickList()->Count(); ++i)
                if (column->PickList()->Get(i).starts_with(typed)) {
                    SetCells(Col(), Row(), column->PickList()->Get(i));
                    break;
                }
            key = 0;
            return;
        }
    }
    TStringGrid::KeyPress(key);
}

// Outside data cells, and in text and pick-list cells, the click goes to TStringGrid. The edit
// button fires without checking goEditing, whereas the check box refuses when editing is off.
TUserResult TColumnGrid::UserClick() {
    if (!InDataCell())
        return TStringGrid::UserClick();
    switch (EditorOf(Col())) {
    case ceEditButton:
        OnEditButtonClick(this);
        return TUserResult::Done();
    case ceCheckBox:
        if (!Options().Contains(goEditing))
            return TUserResult::Refused(Name() + " cannot be edited");
        SetCellChecked(Col(), Row(), !CellChecked(Col(), Row()));
        return TUserResult::Done();
    default:
        return TStringGrid::UserClick();
    }
}

// Answers -1 when the current cell has no check box, 1 when it is checked and 0 when it is not.
int TColumnGrid::UserCheckState() const {
    if (!InDataCell() || EditorOf(Col()) != ceCheckBox)
        return -1;
    return CellChecked(Col(), Row()) ? 1 : 0;
}

// The refusals are tested in order: no pick list, then editing off, then index out of range. For
// example, index 3 on a three-item list is refused.
TUserResult TColumnGrid::UserChoose(int index) {
    const TGridColumn* column = InDataCell() ? Column(Col()) : nullptr;
    if (!column || column->Editor() != cePickList)
        return TUserResult::Refused("the current cell of " + Name() + " offers no list");
    if (!Options().Contains(goEditing))
        return TUserResult::Refused(Name() + " cannot be edited");
    if (index < 0 || index >= column->PickList()->Count())
        return TUserResult::Refused(Name() + " has no item " + std::to_string(index));
    SetCells(Col(), Row(), column->PickList()->Get(index));
    return TUserResult::Done();
}

// Answers -1 outside pick-list cells; otherwise the pick list's IndexOf decides.
int TColumnGrid::UserChoiceIndex(std::string_view text) const {
    const TGridColumn* column = InDataCell() ? Column(Col()) : nullptr;
    if (!column || column->Editor() != cePickList)
        return -1;
    return column->PickList()->IndexOf(text);
}

} // namespace vondrel
