/*
 * Drives a string grid and a spin edit through simulated keys and the User helpers, checking cell
 * editing, Tab and arrow movement, vetoed cell selection and spin-edit range handling. The
 * GridTest fixture builds a shown form holding a 3x3 grid with editing and Tab movement enabled
 * and "7.1" in cell (1,1). It records each OnSetEditText call in edits as "col,row=text", so a
 * test can compare the exact order of edits.
 */
#include "fixtures/UiFixture.h"

#include "ui/Form.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

class GridTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        grid = new TStringGrid(form.get());
        grid->SetName("sgRates");
        grid->SetParent(form.get());
        grid->SetColCount(3);
        grid->SetRowCount(3);
        // goEditing lets a typed key open the editor, and goTabs lets Tab move between cells.
        grid->SetOptions(grid->Options() + TGridOptions{goEditing, goTabs});
        grid->SetCells(1, 1, "7.1");
        // For example, typing '8' in cell (1,1) appends "1,1=8".
        grid->OnSetEditText = [this](TObject*, int col, int row, const std::string& text) {
            edits.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + text);
        };
        form->Show();
    }
    void TearDown() override {
        // The form goes before UiTest::TearDown runs, so teardown runs in the reverse order of
        // SetUp.
        form.reset();
        UiTest::TearDown();
    }
    TOwnedPtr<TForm> form;
    TStringGrid* grid = nullptr;
    std::vector<std::string> edits;
};

TEST_F(GridTest, TypingOnACellOpensTheEditorAndEveryChangeReachesTheCell) {
    // Right after Show the grid has focus on (1,1), the first cell that is not fixed.
    ASSERT_TRUE(grid->Focused());
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    User::Key('8');
    EXPECT_TRUE(grid->EditorMode());
    User::Key(VK_OEM_PERIOD);
    User::Key('2');
    EXPECT_EQ(grid->Cells(1, 1), "8.2") << "typing over a cell replaces it";
    // The first key replaces "7.1" rather than appending to it, so the first record is "8". After
    // that, each key adds one record.
    EXPECT_EQ(edits, (std::vector<std::string>{"1,1=8", "1,1=8.", "1,1=8.2"}));
    User::Key(VK_RETURN);
    EXPECT_FALSE(grid->EditorMode()) << "Enter closes the editor";
    User::Key(VK_RETURN);
    EXPECT_TRUE(grid->EditorMode()) << "and opens it again keeping the text";
    EXPECT_EQ(grid->EditorText(), "8.2");
}

// With column 0 fixed, only columns 1 and 2 take focus. Tab from column 2 wraps to column 1 of the
// next row, and Shift+Tab reverses that.
TEST_F(GridTest, TabAndArrowsMoveAcrossCellsSkippingTheFixedOnes) {
    User::Key(VK_TAB);
    EXPECT_EQ(grid->Col(), 2);
    User::Key(VK_TAB);
    EXPECT_EQ(grid->Col(), 1) << "past the last column to the next row";
    EXPECT_EQ(grid->Row(), 2);
    User::Key(VK_TAB, {ssShift});
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
    User::Key(VK_LEFT);
    User::Key(VK_LEFT);
    EXPECT_EQ(grid->Col(), 1) << "the fixed column cannot be entered";
    User::Key(VK_UP);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, OnSelectCellMayRefuseAMove) {
    // The handler refuses every cell in column 2 and allows all others.
    grid->OnSelectCell = [](TObject*, int col, int, bool& canSelect) { canSelect = col != 2; };
    EXPECT_FALSE(User::SelectCell(*grid, 2, 2));
    EXPECT_TRUE(User::SelectCell(*grid, 1, 2));
    EXPECT_EQ(grid->Row(), 2);
    // Rows now run from 0 to 3, so row 3 becomes selectable.
    grid->SetRowCount(4);
    EXPECT_TRUE(User::SelectCell(*grid, 1, 3)) << "an added row can be entered";
}

TEST_F(GridTest, SetTypesIntoTheCurrentCell) {
    ASSERT_TRUE(User::Set(*grid, "6.5"));
    EXPECT_EQ(grid->Cells(1, 1), "6.5");
    grid->SetOptions(grid->Options() - TGridOptions{goEditing});
    // The failure reason names the grid by its SetName value.
    EXPECT_EQ(User::Set(*grid, "1").Reason, "sgRates cannot be edited");
}

// The range is 0 to 23. Typing "2a5" drops the letter and keeps 25 while the field has focus, and
// leaving clamps it to 23. From 5, two Up presses give 7. SetValue(99) clamps to 23 until both
// bounds are 0.
TEST_F(UiTest, ASpinEditTakesDigitsAndSignsAndKeepsItsRangeOnExit) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* spin = new TSpinEdit(form.get());
    spin->SetName("edHour");
    spin->SetParent(form.get());
    spin->SetMinValue(0);
    spin->SetMaxValue(23);
    // The form gets a second control besides the spin edit.
    auto* other = new TSpinEdit(form.get());
    other->SetParent(form.get());
    form->Show();
    EXPECT_EQ(spin->Text(), "0");
    ASSERT_TRUE(User::Set(*spin, "2a5"));
    EXPECT_EQ(spin->Text(), "25") << "letters are dropped";
    EXPECT_EQ(spin->Value(), 25) << "the range applies when the field is left";
    User::Leave();
    EXPECT_EQ(spin->Text(), "23");
    User::Set(*spin, "x");
    EXPECT_EQ(spin->Text(), "23") << "a letter is no key for a spin edit";
    spin->SetText("x");
    EXPECT_EQ(spin->Value(), 0) << "no number reads as the minimum";
    User::Set(*spin, "5");
    User::Key(VK_UP);
    User::Key(VK_UP);
    EXPECT_EQ(spin->Value(), 7);
    spin->SetValue(99);
    EXPECT_EQ(spin->Text(), "23");
    spin->SetMaxValue(0);
    spin->SetValue(99);
    EXPECT_EQ(spin->Value(), 99) << "equal bounds mean no range";
}

} // namespace
} // namespace vondrel::test
