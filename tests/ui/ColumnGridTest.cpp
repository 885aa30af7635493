// A grid whose columns carry their editors: titles and widths, check boxes, pick lists, the
// edit button, cell hints and removing rows.
#include "fixtures/UiFixture.h"

#include "ui/ColumnGrid.h"
#include "ui/Form.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

// Builds a grid with no fixed columns and three rows: the header row and two data rows, with
// editing turned on. It then adds four columns: an edit-button cell, a text cell, a two-item pick
// list and a check box that stores Y or N. OnEditButtonClick counts clicks, so tests can tell an
// edit-button click from other clicks.
class ColumnGridTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        grid = new TColumnGrid(form.get());
        grid->SetName("grList");
        grid->SetParent(form.get());
        grid->SetFixedCols(0);
        grid->SetRowCount(3);
        grid->SetOptions(grid->Options() + TGridOptions{goEditing});
        // Each call appends to the Columns collection, so the order of the calls below fixes
        // column indexes 0 to 3.
        const auto add = [this](const char* title, int width, TColumnEditor editor) {
            TGridColumn* column = grid->Columns()->Add();
            column->SetTitle(title);
            column->SetWidth(width);
            column->SetEditor(editor);
            return column;
        };
        add("代码", 47, ceEditButton);
        add("名称", 50, ceText);
        TGridColumn* kind = add("类型", 68, cePickList);
        kind->PickList()->Add("1.系统用户");
        kind->PickList()->Add("5.Portal用户");
        TGridColumn* flag = add("消息", 33, ceCheckBox);
        flag->SetCheckedValue("Y");
        flag->SetUncheckedValue("N");
        grid->OnEditButtonClick = [this](TObject*) { ++buttonClicks; };
        form->Show();
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    TOwnedPtr<TForm> form;
    TColumnGrid* grid = nullptr;
    int buttonClicks = 0;
};

TEST_F(ColumnGridTest, TheColumnsMakeTheGridsColumnsTitlesAndWidths) {
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->Cells(0, 0), "代码");
    EXPECT_EQ(grid->Cells(3, 0), "消息");
    EXPECT_EQ(grid->ColWidths(2), 68);
    // Index 9 is past the four columns, and its width comes back as DefaultColWidth.
    EXPECT_EQ(grid->ColWidths(9), grid->DefaultColWidth());
    grid->Columns()->Items(1)->SetTitle("姓名");
    EXPECT_EQ(grid->Cells(1, 0), "姓名");
}

TEST_F(ColumnGridTest, OnlyTextCellsTakeTyping) {
    ASSERT_TRUE(User::SelectCell(*grid, 1, 1));
    ASSERT_TRUE(User::Type(*grid, "张三"));
    EXPECT_EQ(grid->Cells(1, 1), "张三");
    ASSERT_TRUE(User::SelectCell(*grid, 0, 1));
    ASSERT_TRUE(User::Type(*grid, "KM"));
    EXPECT_EQ(grid->Cells(0, 1), "KM") << "an edit-button cell is typed into as well";

    // A check box takes the space bar and nothing else; F2 opens no editor on it.
    ASSERT_TRUE(User::SelectCell(*grid, 3, 1));
    // The check box cell takes neither character and stays empty. The space bar further down sets
    // it to the CheckedValue "Y".
    ASSERT_TRUE(User::Type(*grid, "xY"));
    EXPECT_EQ(grid->Cells(3, 1), "");
    ASSERT_TRUE(User::Key(VK_F2));
    EXPECT_FALSE(grid->EditorMode());
    ASSERT_TRUE(User::Key(VK_SPACE));
    EXPECT_EQ(grid->Cells(3, 1), "Y");
    EXPECT_TRUE(grid->CellChecked(3, 1));

    // A pick list takes the first item that begins with the typed character.
    ASSERT_TRUE(User::SelectCell(*grid, 2, 1));
    ASSERT_TRUE(User::Type(*grid, "5"));
    EXPECT_EQ(grid->Cells(2, 1), "5.Portal用户");
    // No item starts with "9", so the cell keeps its value and no editor opens.
    ASSERT_TRUE(User::Type(*grid, "9"));
    EXPECT_EQ(grid->Cells(2, 1), "5.Portal用户");
    EXPECT_FALSE(grid->EditorMode());
}

TEST_F(ColumnGridTest, ClicksAndChoicesGoToWhatTheCurrentCellShows) {
    ASSERT_TRUE(User::SelectCell(*grid, 0, 2));
    ASSERT_TRUE(User::Click(*grid));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(grid->UserCheckState(), -1);
    // Choose fails because the edit-button column has no pick list.
    EXPECT_FALSE(User::Choose(*grid, "1.系统用户")) << "no list in this cell";

    ASSERT_TRUE(User::SelectCell(*grid, 3, 2));
    // Check writes the column's CheckedValue or UncheckedValue into the cell. It does not count as
    // an edit-button click.
    ASSERT_TRUE(User::Check(*grid, true));
    EXPECT_EQ(grid->Cells(3, 2), "Y");
    ASSERT_TRUE(User::Check(*grid, false));
    EXPECT_EQ(grid->Cells(3, 2), "N");
    EXPECT_EQ(buttonClicks, 1);

    ASSERT_TRUE(User::SelectCell(*grid, 2, 2));
    ASSERT_TRUE(User::Choose(*grid, "1.系统用户"));
    EXPECT_EQ(grid->Cells(2, 2), "1.系统用户");
    // Choose accepts only one of the column's PickList items.
    EXPECT_FALSE(User::Choose(*grid, "2.别的"));

    // A grid that cannot be edited takes neither.
    grid->SetOptions(grid->Options() - TGridOptions{goEditing});
    // Without goEditing, Choose and Click are refused, and the check box keeps the "N" set
    // earlier.
    EXPECT_FALSE(User::Choose(*grid, 1));
    ASSERT_TRUE(User::SelectCell(*grid, 3, 2));
    EXPECT_FALSE(User::Click(*grid));
    EXPECT_EQ(grid->Cells(3, 2), "N");
}

TEST_F(ColumnGridTest, CellHintsAndRemovedRows) {
    grid->SetHint("grid");
    // The handler replaces the hint only for column 0 below the header; other cells keep the
    // grid's own hint.
    grid->OnShowHintCell = [](TObject*, int col, int row, std::string& hint) {
        if (col == 0 && row > 0)
            hint = "[F2]";
    };
    EXPECT_EQ(grid->CellHint(0, 1), "[F2]");
    EXPECT_EQ(grid->CellHint(1, 1), "grid");

    for (int row = 1; row < 3; ++row)
        grid->SetCells(0, row, "R" + std::to_string(row));
    // Deleting row 1 shifts row 2 up, so "R2" is now at row 1 and the row count drops to 2.
    grid->DeleteRow(1);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 1), "R2");
    // Row 0 is the fixed header and is not removed.
    grid->DeleteRow(0);
    EXPECT_EQ(grid->Cells(0, 0), "代码") << "the header stays";
    // With one data row left, deleting it clears its cells instead of removing it, which keeps a
    // data row below the header.
    grid->DeleteRow(1);
    EXPECT_EQ(grid->RowCount(), 2) << "the last row is cleared, not removed";
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_EQ(grid->FixedRows(), 1);
}

} // namespace
} // namespace vondrel::test
