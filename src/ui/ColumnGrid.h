#pragma once

#include "ui/Collection.h"
#include "ui/StringGrid.h"
#include "ui/Strings.h"

#include <memory>
#include <string>
#include <string_view>

namespace vondrel {

/// How a column's cells are edited: typed text, typed text with a button at the right of
/// the cell (OnEditButtonClick), a choice from the column's pick list, or a check box
/// whose cell holds the column's checked or unchecked value.
enum TColumnEditor { ceText, ceEditButton, cePickList, ceCheckBox };
template <>
struct TEnumTraits<TColumnEditor> {
    static const TEnumInfo& Info();
};

/// A column of a column grid: its title (shown in the first fixed row), width and editor.
class TGridColumn : public TCollectionItem {
public:
    explicit TGridColumn(TCollection* collection);
    ~TGridColumn() override;

    const std::string& Title() const noexcept { return title_; }
    void SetTitle(const std::string& title);
    int Width() const noexcept { return width_; }
    void SetWidth(int width);
    TColumnEditor Editor() const noexcept { return editor_; }
    void SetEditor(TColumnEditor editor);
    /// The texts a pick-list cell chooses from.
    TStrings* PickList() const noexcept { return pickList_.get(); }
    /// What a check-box cell holds checked and unchecked; any other text counts as unchecked.
    const std::string& CheckedValue() const noexcept { return checkedValue_; }
    void SetCheckedValue(const std::string& value);
    const std::string& UncheckedValue() const noexcept { return uncheckedValue_; }
    void SetUncheckedValue(const std::string& value);

private:
    std::string title_;
    int width_ = 64;
    TColumnEditor editor_ = ceText;
    std::unique_ptr<TStringList> pickList_;
    std::string checkedValue_ = "1";
    std::string uncheckedValue_ = "0";
};

class TGridColumns : public TCollection {
public:
    TGridColumns();
    TGridColumn* Add();
    TGridColumn* Items(int index) const noexcept { return static_cast<TGridColumn*>(Item(index)); }
};

using TShowHintCellEvent = TEvent<TObject*, int, int, std::string&>;

/// A string grid whose columns are described one by one (Columns): the grid has as many
/// columns as it describes, each with its title in the first fixed row, its width and its
/// editor. A check-box cell toggles with a click or the space bar; a pick-list cell takes
/// the item chosen, or the first item beginning with a typed character; an edit-button
/// cell runs OnEditButtonClick when its button is clicked. Only text and edit-button
/// cells open the in-place text editor.
class TColumnGrid : public TStringGrid {
public:
    explicit TColumnGrid(TComponent* owner);
    ~TColumnGrid() override;

    TGridColumns* Columns() const noexcept { return columns_.get(); }
    /// The column's description; nullptr for a column the grid does not describe.
    TGridColumn* Column(int col) const noexcept;
    int ColWidths(int col) const noexcept;

    /// The hint the cell shows: the grid's hint as OnShowHintCell leaves it.
    std::string CellHint(int col, int row);
    /// Removes a row below the fixed ones; the last one left is cleared instead, so that
    /// the grid keeps a row to type in.
    void DeleteRow(int row);
    /// The check box of a check-box cell.
    bool CellChecked(int col, int row) const;
    void SetCellChecked(int col, int row, bool checked);

    TNotifyEvent OnEditButtonClick;
    TShowHintCellEvent OnShowHintCell;

    void KeyPress(char32_t& key) override;
    /// Clicks what the current cell shows: its edit button or its check box.
    TUserResult UserClick() override;
    int UserCheckState() const override;
    /// Chooses an item of the current cell's pick list.
    TUserResult UserChoose(int index) override;
    int UserChoiceIndex(std::string_view text) const override;

protected:
    bool CanEditCell(int col, int row) const override;

private:
    void ColumnsChanged();
    TColumnEditor EditorOf(int col) const noexcept;
    bool InDataCell() const noexcept;

    std::unique_ptr<TGridColumns> columns_;
};

} // namespace vondrel
