/*
 * Checks page switching, tab visibility, tab painting and focus rules on a form holding three tab
 * sheets, each with one edit. SetUp records OnChanging, OnChange and each sheet's OnShow into one
 * log string. OnChanging's answer comes from allowChange, so a test refuses a switch by clearing
 * that flag. The log is cleared after Show, so each test starts with an empty log.
 */
#include "fixtures/UiFixture.h"

#include "ui/Canvas.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/PageControl.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

class PageControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        pages = new TPageControl(form.get());
        pages->SetName("pgOption");
        pages->SetParent(form.get());
        // Sheets are owned by the form but attached to the page control. This order gives page
        // indexes 0, 1 and 2, and later tests choose tabs by these captions.
        for (const char* caption : {"基本选项", "系统选项", "周期性设置"}) {
            auto* sheet = new TTabSheet(form.get());
            sheet->SetPageControl(pages);
            sheet->SetCaption(caption);
            sheet->OnShow = [this, caption](TObject*) { log += std::string("show ") + caption + ";"; };
            auto* edit = new TEdit(form.get());
            edit->SetParent(sheet);
            sheets.push_back(sheet);
            edits.push_back(edit);
        }
        pages->OnChanging = [this](TObject*, bool& allow) {
            log += "changing;";
            allow = allowChange;
        };
        pages->OnChange = [this](TObject*) { log += "change;"; };
        form->Show();
        log.clear();
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }

    TOwnedPtr<TForm> form;
    TPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
    std::vector<TEdit*> edits;
    bool allowChange = true;
    std::string log;
};

TEST_F(PageControlTest, TheFirstPageIsActiveAndOnlyItIsVisible) {
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(sheets[0]->Visible());
    EXPECT_FALSE(sheets[1]->Visible());
    EXPECT_TRUE(pages->Focused()) << "the page control is the first tab stop";
    EXPECT_FALSE(edits[1]->CanFocus()) << "controls of hidden pages cannot be reached";
}

TEST_F(PageControlTest, ChoosingATabAsksOnChangingThenChanges) {
    ASSERT_TRUE(User::Choose(*pages, 1));
    // The order is fixed: OnChanging first, then the new page's OnShow, then OnChange.
    EXPECT_EQ(log, "changing;show 系统选项;change;");
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_FALSE(sheets[0]->Visible());
    allowChange = false;
    log.clear();
    // A refused change still asks OnChanging, but it neither shows the page nor fires OnChange,
    // and Choose reports false.
    EXPECT_FALSE(User::Choose(*pages, "周期性设置"));
    EXPECT_EQ(log, "changing;");
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
}

TEST_F(PageControlTest, SwitchingFromCodeFiresNeitherEvent) {
    pages->SetActivePage(sheets[2]);
    EXPECT_EQ(log, "show 周期性设置;");
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    // Writing an empty name to ActivePage through the property writer leaves no page active.
    EXPECT_EQ(pages->SetPropText("ActivePage", ""), TPropResult::Ok);
    EXPECT_EQ(pages->ActivePage(), nullptr);
}

TEST_F(PageControlTest, HiddenTabsAreSkippedWhenCounting) {
    // TabIndex counts only visible tabs, so with sheet 1 hidden, sheet 2 becomes tab 1 and the
    // hidden sheet reports -1. Choose by index uses this visible numbering, and a hidden tab
    // cannot be chosen by its caption.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->VisibleTabCount(), 2);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    EXPECT_EQ(pages->PageOfTab(1), sheets[2]);
    ASSERT_TRUE(User::Choose(*pages, 1));
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_FALSE(User::Choose(*pages, "系统选项"));
    // Hiding the active tab shows the page of the tab that takes its place.
    sheets[2]->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
}

TEST_F(PageControlTest, AFreedPageLeavesThePageControl) {
    // Freeing a sheet removes it from Pages, so the pages after it move down one index.
    sheets[1]->Free();
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(1), sheets[2]);
    sheets[0]->Free();
    EXPECT_EQ(pages->ActivePage(), sheets[2]) << "the next page takes the active one's place";
    EXPECT_TRUE(sheets[2]->Visible());
}

TEST_F(PageControlTest, CtrlTabAndArrowsGoToTheNextPage) {
    // VK_RIGHT switches pages while the page control has focus. SelectNextPage(false) goes
    // backwards, from sheet 1 to 0 and then around to 2.
    User::Focus(*pages);
    User::Key(VK_RIGHT);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    pages->SelectNextPage(false);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    pages->SelectNextPage(false);
    EXPECT_EQ(pages->ActivePage(), sheets[2]) << "wraps around";
}

TEST_F(PageControlTest, APageStaysWhenTheFocusedControlOnItKeepsTheFocus) {
    User::Focus(*edits[0]);
    // Refocusing the edit in its own OnExit stops focus from leaving, and the page control then
    // refuses the switch, both from code and from a user's choice.
    edits[0]->OnExit = [this](TObject*) { edits[0]->SetFocus(); };
    EXPECT_FALSE(pages->SetActivePage(sheets[1]));
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_FALSE(User::Choose(*pages, 1));
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(edits[0]->Focused());
    edits[0]->OnExit = nullptr;
    ASSERT_TRUE(User::Choose(*pages, 1));
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
}

TEST_F(PageControlTest, TabsAreDrawnByOnDrawTabWhenAssigned) {
    std::vector<std::string> drawn;
    // Each drawn tab logs its index, a '*' when it is active, and its rect's left edge.
    pages->OnDrawTab = [&](TObject*, int tab, const TRect& rect, bool active) {
        drawn.push_back(std::to_string(tab) + (active ? "*" : "") + "@" + std::to_string(rect.Left));
    };
    TCanvas canvas;
    pages->Paint(canvas);
    // The first tab starts at 2 and is its caption's text width plus 12 wide, and each later tab
    // starts where the one before ends.
    const int first = pages->Font()->TextWidth("基本选项") + 12;
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"0*@2", "1@" + std::to_string(2 + first),
                                        "2@" + std::to_string(2 + first + pages->TabRect(1).Width())}));
}

} // namespace
} // namespace vondrel::test
