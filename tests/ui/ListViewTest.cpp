/*
 * Tests a report-style list view through the user simulation. It covers selection events and their
 * refusal, text sorting and custom comparison, in-place caption editing, column clicks, double
 * clicks, deletion and arrow-key movement. The fixture builds a shown form holding one list,
 * lstCondition, with two columns and three rows in a fixed order. It logs each selection change as
 * + or - followed by the caption, so tests compare exact sequences. Captions() reads the current
 * row order for the sorting and deletion checks.
 */
#include "fixtures/UiFixture.h"

#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/UserSimulation.h"

#include "platform/SysUtils.h"

namespace vondrel::test {
namespace {

class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        list = new TListView(form.get());
        list->SetName("lstCondition");
        list->SetParent(form.get());
        list->SetViewStyle(vsReport);
        list->Columns()->Add()->SetCaption("方案名称");
        list->Columns()->Add()->SetCaption("创建时间");
        for (const char* name : {"月结", "期末", "年度"}) {
            TListItem* item = list->Items()->Add();
            item->SetCaption(name);
            item->SubItems()->Add("2024/01/05");
        }
        list->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
            log += (selected ? "+" : "-") + item->Caption() + ";";
        };
        form->Show();
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < list->Items()->Count(); ++i)
            captions.push_back(list->Items()->Item(i)->Caption());
        return captions;
    }

    TOwnedPtr<TForm> form;
    TListView* list = nullptr;
    std::string log;
};

TEST_F(ListViewTest, SelectingRowsFiresTheSelectionEvents) {
    // Selecting row 1 fires one selection event and also makes it the focused item.
    ASSERT_TRUE(User::Select(*list, {1}));
    EXPECT_EQ(log, "+期末;");
    EXPECT_EQ(list->Selected()->Caption(), "期末");
    EXPECT_EQ(list->ItemFocused(), list->Items()->Item(1));
    // Choosing another row deselects the old one before selecting the new one, giving two more
    // entries.
    ASSERT_TRUE(User::Choose(*list, 2));
    EXPECT_EQ(log, "+期末;-期末;+年度;");
    // Without multi-select, selecting two rows fails with a reason that names the list.
    EXPECT_EQ(User::Select(*list, {0, 1}).Reason, "lstCondition selects one row at a time");
    list->SetMultiSelect(true);
    ASSERT_TRUE(User::Select(*list, {0, 1}));
    EXPECT_EQ(list->SelCount(), 2);
    // An empty set clears the selection, while row 5 does not exist and fails.
    ASSERT_TRUE(User::Select(*list, {}));
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_FALSE(User::Select(*list, {5}));
}

TEST_F(ListViewTest, OnChangingCanRefuseASelection) {
    list->OnChanging = [](TObject*, TListItem* item, TItemChange change, bool& allow) {
        // Only state changes on that one row are refused, so selecting it leaves nothing selected
        // while other rows select normally.
        allow = !(change == ctState && item->Caption() == "年度");
    };
    User::Select(*list, {2});
    EXPECT_EQ(list->Selected(), nullptr);
    User::Select(*list, {0});
    EXPECT_EQ(list->Selected(), list->Items()->Item(0));
}

TEST_F(ListViewTest, ASortedListKeepsCaptionOrderThroughOnCompareWhenAssigned) {
    list->SetSortType(stText);
    // Setting stText sorts at once, and items added afterwards are placed in order, so Abc comes
    // first.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"年度", "月结", "期末"}));
    list->Items()->Add()->SetCaption("Abc");
    EXPECT_EQ(Captions().front(), "Abc");
    // Once OnCompare is assigned, AlphaSort uses its reversed comparison and moves Abc to the end.
    list->OnCompare = [](TObject*, TListItem* a, TListItem* b, int, int& result) {
        result = -CompareText(a->Caption(), b->Caption());
    };
    list->AlphaSort();
    EXPECT_EQ(Captions().back(), "Abc");
}

TEST_F(ListViewTest, InPlaceEditingAsksBeforeAndMayChangeTheNewCaption) {
    std::vector<std::string> edited;
    // OnEdited gets the old caption and the proposed one. Whatever caption holds after the handler
    // becomes the item's new caption.
    list->OnEdited = [&](TObject*, TListItem* item, std::string& caption) {
        edited.push_back(item->Caption() + "->" + caption);
        if (Trim(caption).empty())
            caption = item->Caption(); // a blank name keeps the old one
    };
    ASSERT_TRUE(User::EditCaption(*list, 0, "月末"));
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "月末");
    ASSERT_TRUE(User::EditCaption(*list, 0, "  "));
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "月末");
    EXPECT_EQ(edited, (std::vector<std::string>{"月结->月末", "月末->  "}));
    // A refusal in OnEditing makes EditCaption fail, and a read-only list fails with a stated
    // reason.
    list->OnEditing = [](TObject*, TListItem*, bool& allow) { allow = false; };
    EXPECT_FALSE(User::EditCaption(*list, 1, "x"));
    list->SetReadOnly(true);
    EXPECT_EQ(User::EditCaption(*list, 1, "x").Reason, "lstCondition is read-only");
}

TEST_F(ListViewTest, ColumnClicksDoubleClicksAndDeletion) {
    std::vector<std::string> columns;
    list->OnColumnClick = [&](TObject*, TListColumn* column) { columns.push_back(column->Caption()); };
    ASSERT_TRUE(User::ClickColumn(*list, 1));
    EXPECT_EQ(columns, (std::vector<std::string>{"创建时间"}));
    list->SetShowColumnHeaders(false);
    // With the headers hidden there is no column to click, so the click fails.
    EXPECT_FALSE(User::ClickColumn(*list, 1));
    int doubleClicks = 0;
    list->OnDblClick = [&](TObject*) { ++doubleClicks; };
    User::Select(*list, {1});
    ASSERT_TRUE(User::DoubleClick(*list));
    EXPECT_EQ(doubleClicks, 1);
    std::vector<std::string> deleted;
    list->OnDeletion = [&](TObject*, TListItem* item) { deleted.push_back(item->Caption()); };
    // Deleting the selected row leaves nothing selected. Clear then reports the two remaining rows
    // in order, after the row already deleted.
    list->Selected()->Delete();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"月结", "年度"}));
    EXPECT_EQ(list->Selected(), nullptr);
    list->Items()->Clear();
    EXPECT_EQ(deleted, (std::vector<std::string>{"期末", "年度", "月结"}));
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelection) {
    User::Select(*list, {0});
    // Three downs from row 0 stop at the last row, 2, instead of going past it.
    User::Key(VK_DOWN);
    User::Key(VK_DOWN);
    User::Key(VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 2);
    User::Key(VK_UP);
    EXPECT_EQ(list->ItemIndex(), 1);
}

} // namespace
} // namespace vondrel::test
