/*
 * A grid of text cells stored in cells_ as rows of column strings, with a current cell (col_,
 * row_) that is kept out of the fixed rows and columns. MoveTo moves the current cell on request
 * after asking OnSelectCell; keys, Tab wrapping and SetCol/SetRow all go through it. ShowEditor
 * opens an in-place editor whose initial text can be replaced by OnGetEditText. Each keystroke the
 * editor accepts passes through EditorChanged into cells_ and OnSetEditText, so closing the editor
 * has nothing left to commit.
 */
#include "ui/StringGrid.h"

#include <algorithm>

namespace vondrel {

const TEnumInfo& TEnumTraits<TGridOption>::Info() {
    static const TEnumInfo info(
        "TGridOption", {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                        "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
                        "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"});
    return info;
}

TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner) {
    static const TClassInfo& info =
        DescribeClass<TStringGrid>("TStringGrid", [](TClassBuilder<TStringGrid>& c) {
            c.Property("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount);
            c.Property("DefaultColWidth", &TStringGrid::DefaultColWidth, &TStringGrid::SetDefaultColWidth);
            c.Property("DefaultRowHeight", &TStringGrid::DefaultRowHeight, &TStringGrid::SetDefaultRowHeight);
            c.Property("FixedCols", &TStringGrid::FixedCols, &TStringGrid::SetFixedCols);
            c.Property("FixedRows", &TStringGrid::FixedRows, &TStringGrid::SetFixedRows);
            c.Property("Options", &TStringGrid::Options, &TStringGrid::SetOptions);
            c.Property("RowCount", &TStringGrid::RowCount, &TStringGrid::SetRowCount);
            c.Publish({"Align",       "BiDiMode",   "Color",          "Ctl3D",      "Enabled",  "Font",
                       "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu",  "ShowHint", "TabOrder",
                       "TabStop",     "Visible",    "OnClick",        "OnDblClick", "OnEnter",  "OnExit",
                       "OnKeyDown",   "OnKeyPress", "OnKeyUp"});
            c.Event("OnGetEditText", &TStringGrid::OnGetEditText);
            c.Event("OnSelectCell", &TStringGrid::OnSelectCell);
            c.Event("OnSetEditText", &TStringGrid::OnSetEditText);
            // Every cell is rewritten through SetCells, which also refreshes the open editor when
            // it is on that cell.
            c.ConvertTexts([](TStringGrid& grid, const ITextConverter& converter) {
                for (int row = 0; row < grid.RowCount(); ++row)
                    for (int col = 0; col < grid.ColCount(); ++col)
                        grid.SetCells(col, row, converter.GBToBig5(grid.Cells(col, row)));
            });
        });
    SetClass(info);
    SetTabStop(true);
    SetBounds(0, 0, 320, 120);
    Resize(colCount_, rowCount_);
}

void TStringGrid::Resize(int cols, int rows) {
    // Shrinking drops the text of removed cells, and new cells start empty.
    cells_.resize(static_cast<std::size_t>(rows));
    for (auto& row : cells_)
        row.resize(static_cast<std::size_t>(cols));
    colCount_ = cols;
    rowCount_ = rows;
    // The current cell is pulled back inside the new size and past the fixed part; the min stops
    // the lower bound from exceeding the upper. With 5 columns and 1 fixed, col_ 7 becomes 4 and
    // col_ 0 becomes 1.
    col_ = std::clamp(col_, std::min(fixedCols_, cols - 1), std::max(cols - 1, 0));
    row_ = std::clamp(row_, std::min(fixedRows_, rows - 1), std::max(rows - 1, 0));
    Invalidate();
}

void TStringGrid::SetColCount(int value) {
    // At least one column remains, and the fixed count is cut so one column stays outside it: 3
    // fixed columns out of 3 become 2.
    if (value < 1)
        value = 1;
    if (fixedCols_ >= value)
        fixedCols_ = value - 1;
    Resize(value, rowCount_);
}

void TStringGrid::SetRowCount(int value) {
    if (value < 1)
        value = 1;
    if (fixedRows_ >= value)
        fixedRows_ = value - 1;
    Resize(colCount_, value);
}

void TStringGrid::SetFixedCols(int value) {
    // Clamped so one column stays outside the fixed part, so with 5 columns a value of 9 becomes
    // 4. The current column then moves out of the fixed part.
    fixedCols_ = std::clamp(value, 0, colCount_ - 1);
    col_ = std::max(col_, fixedCols_);
    Invalidate();
}

void TStringGrid::SetFixedRows(int value) {
    fixedRows_ = std::clamp(value, 0, rowCount_ - 1);
    row_ = std::max(row_, fixedRows_);
    Invalidate();
}

void TStringGrid::SetOptions(TGridOptions value) {
    options_ = value;
    if (options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing) && Focused())
        ShowEditor();
    Invalidate();
}

bool TStringGrid::InRange(int col, int row) const noexcept {
    return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_;
}

std::string TStringGrid::Cells(int col, int row) const {
    return InRange(col, row) ? cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                             : std::string();
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    if (!InRange(col, row))
        return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    // Keeps the open editor showing the new text when its cell is changed from outside.
    if (editorMode_ && col == col_ && row == row_)
        editor_.Assign(text);
    Invalidate();
}

void TStringGrid::SetCol(int value) {
    MoveTo(value, row_);
}

void TStringGrid::SetRow(int value) {
    MoveTo(col_, value);
}

bool TStringGrid::MoveTo(int col, int row) {
    // Fixed and out-of-range cells are refused. Because the setters keep fixed counts at 0 or
    // more, negative indices are refused too.
    if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_)
        return false;
    if (col == col_ && row == row_)
        return true;
    bool canSelect = true;
    if (!Destroying())
        OnSelectCell(this, col, row, canSelect);
    if (!canSelect)
        return false;
    const bool editing = editorMode_;
    // The editor closes on the old cell and reopens on the new one only with goAlwaysShowEditor;
    // otherwise moving ends editing.
    HideEditor();
    col_ = col;
    row_ = row;
    if (editing && options_.Contains(goAlwaysShowEditor))
        ShowEditor();
    Invalidate();
    return true;
}

void TStringGrid::SetEditorMode(bool value) {
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TStringGrid::ShowEditor() {
    // Row-select grids and cells refused by CanEditCell do not open the editor, and editorMode_
    // keeps its value.
    if (!options_.Contains(goEditing) || options_.Contains(goRowSelect) || !CanEditCell(col_, row_))
        return;
    // The editor opens on the cell's text, selected: a typed character replaces it.
    std::string text = Cells(col_, row_);
    if (!Destroying())
        OnGetEditText(this, col_, row_, text);
    editor_.Assign(text);
    editor_.SelectAll();
    editorMode_ = true;
}

void TStringGrid::HideEditor() {
    // Edits are already in cells_, so closing the editor only clears the flag.
    editorMode_ = false;
}

void TStringGrid::EditorChanged() {
    const std::string text = editor_.Utf8();
    // Writes cells_ directly rather than through SetCells, which would assign the text back into
    // the editor.
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = text;
    if (!Destroying())
        OnSetEditText(this, col_, row_, text);
    Invalidate();
}

unsigned TStringGrid::DialogCode() const {
    // Arrows are always wanted; in row-select mode Tab and characters are left to the dialog.
    unsigned code = DLGC_WANTARROWS;
    if (options_.Contains(goRowSelect))
        return code;
    if (options_.Contains(goTabs))
        code |= DLGC_WANTTAB;
    if (options_.Contains(goEditing))
        code |= DLGC_WANTCHARS;
    return code;
}

void TStringGrid::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    switch (key) {
    case VK_UP:
        MoveTo(col_, row_ - 1);
        break;
    case VK_DOWN:
        MoveTo(col_, row_ + 1);
        break;
    case VK_LEFT:
        // While the editor is open, Left, Right, Home and End do not move the current cell; Up and
        // Down always try.
        if (!editorMode_)
            MoveTo(col_ - 1, row_);
        break;
    case VK_RIGHT:
        if (!editorMode_)
            MoveTo(col_ + 1, row_);
        break;
    case VK_HOME:
        if (!editorMode_)
            MoveTo(fixedCols_, row_);
        break;
    case VK_END:
        if (!editorMode_)
            MoveTo(colCount_ - 1, row_);
        break;
    case VK_TAB:
        if (options_.Contains(goTabs)) {
            // Tab wraps across rows. With 5 columns and 1 fixed, Tab from column 4 of row 2 goes
            // to column 1 of row 3, and Shift+Tab from column 1 goes to column 4 of the row above.
            // At the grid's edge, or on an OnSelectCell veto, the cell stays.
            if (shift.Contains(ssShift)) {
                if (!MoveTo(col_ - 1, row_))
                    MoveTo(colCount_ - 1, row_ - 1);
            } else if (!MoveTo(col_ + 1, row_)) {
                MoveTo(fixedCols_, row_ + 1);
            }
        }
        break;
    case VK_F2:
        ShowEditor();
        break;
    case VK_DELETE:
        if (editorMode_ && editor_.Delete())
            EditorChanged();
        break;
    default:
        break;
    }
}

void TStringGrid::KeyPress(char32_t& key) {
    TWinControl::KeyPress(key);
    if (key == 0)
        return;
    if (key == 13) {
        // Enter toggles the editor unless it is meant to stay open, and Enter is consumed either
        // way.
        if (!options_.Contains(goAlwaysShowEditor)) {
            if (editorMode_)
                HideEditor();
            else
                ShowEditor();
        }
        key = 0;
        return;
    }
    if (key == 27) {
        // Escape only closes the editor; the text typed so far is already stored.
        HideEditor();
        return;
    }
    if (!options_.Contains(goEditing))
        return;
    if (!editorMode_) {
        // A control character does not open the editor. A printable character opens it and is then
        // typed into it.
        if (key < 32)
            return;
        ShowEditor();
        // A cell that takes no editor takes no typing either.
        if (!editorMode_)
            return;
    }
    if (key == 8) {
        if (editor_.Backspace())
            EditorChanged();
    } else if (key >= 32) {
        if (editor_.Insert(std::u32string_view(&key, 1)))
            EditorChanged();
    }
}

void TStringGrid::DoExit() {
    // Losing focus closes the editor unless it is meant to stay open.
    if (!options_.Contains(goAlwaysShowEditor))
        HideEditor();
    TWinControl::DoExit();
}

TUserResult TStringGrid::UserCanType() const {
    if (!options_.Contains(goEditing))
        return TUserResult::Refused(Name() + " cannot be edited");
    return TUserResult::Done();
}

void TStringGrid::UserSelectAll() {
    if (!editorMode_)
        ShowEditor();
    editor_.SelectAll();
}

} // namespace vondrel
