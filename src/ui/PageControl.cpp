/*
 * Implements a tabbed container. Each TTabSheet child is listed in its TPageControl's pages_
 * vector, and that order is the tab order. Reparenting a sheet through SetParent keeps pages_ in
 * step by removing the sheet from the old control and inserting it into the new one. Tab indices
 * count only sheets whose TabVisible is set, and PageOfTab and TTabSheet::TabIndex convert between
 * tab and page positions. SetActivePage shows activePage_, hides the page it leaves and moves
 * focus, without firing events; UserSelectPage wraps it between the OnChanging veto and OnChange.
 * PlacePages gives every sheet the same bounds, and Paint draws the tabs in one row along the top.
 */
#include "ui/PageControl.h"

#include "ui/Canvas.h"
#include "ui/Form.h"

#include <algorithm>

namespace vondrel {

const TEnumInfo& TEnumTraits<TTabPosition>::Info() {
    static const TEnumInfo info("TTabPosition", {"tpTop", "tpBottom", "tpLeft", "tpRight"});
    return info;
}
const TEnumInfo& TEnumTraits<TTabStyle>::Info() {
    static const TEnumInfo info("TTabStyle", {"tsTabs", "tsButtons", "tsFlatButtons"});
    return info;
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // The class description is built once, by the first sheet constructed, and is shared by all
    // later sheets.
    static const TClassInfo& info = DescribeClass<TTabSheet>("TTabSheet", [](TClassBuilder<TTabSheet>& c) {
        c.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex);
        c.Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl);
        c.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex);
        c.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible);
        c.Publish({"BiDiMode", "Caption", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
                   "ShowHint", "OnEnter", "OnExit", "OnResize"});
        c.Event("OnHide", &TTabSheet::OnHide);
        c.Event("OnShow", &TTabSheet::OnShow);
        // The page control places its pages and keeps their order; a description nests them.
        c.Publish({"Left", "Top", "Width", "Height"});
        c.NotStored({"Left", "Top", "Width", "Height", "PageControl", "PageIndex"});
    });
    SetClass(info);
    // A new sheet starts hidden; the page control shows it only when it becomes the active page.
    SetVisible(false);
    SetParentColor(true);
}

TPageControl* TTabSheet::PageControl() const noexcept {
    // Null when the sheet has no parent or its parent is not a page control.
    return dynamic_cast<TPageControl*>(Parent());
}

void TTabSheet::SetPageControl(TPageControl* control) {
    SetParent(control);
}

void TTabSheet::SetParent(TWinControl* parent) {
    // The old control drops the sheet before the base call, because afterwards PageControl()
    // already reports the new parent. Reparenting to the same control skips removal, and
    // InsertPage then ignores the sheet because it is already listed.
    if (TPageControl* old = PageControl(); old && old != parent)
        old->RemovePage(this);
    TWinControl::SetParent(parent);
    if (TPageControl* control = PageControl())
        control->InsertPage(this);
}

int TTabSheet::PageIndex() const noexcept {
    const TPageControl* control = PageControl();
    if (!control)
        return -1;
    const auto& pages = control->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    TPageControl* control = PageControl();
    if (!control)
        return;
    auto& pages = control->pages_;
    // The index is clamped into the list, so with 4 pages 9 becomes 3 and -2 becomes 0. It applies
    // after the erase, so 3 puts the sheet at the end. The active page is unchanged, and nothing
    // is resized because all pages share one set of bounds.
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    pages.erase(std::find(pages.begin(), pages.end(), this));
    pages.insert(pages.begin() + index, this);
    control->Invalidate();
}

int TTabSheet::TabIndex() const noexcept {
    const TPageControl* control = PageControl();
    // Only tab-visible sheets before this one are counted. For pages A, B (tab hidden), C, sheet C
    // has tab index 1 and B has -1.
    if (!control || !tabVisible_)
        return -1;
    int index = 0;
    for (const TTabSheet* page : control->pages_) {
        if (page == this)
            return index;
        if (page->tabVisible_)
            ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value) {
    if (value == tabVisible_)
        return;
    tabVisible_ = value;
    if (TPageControl* control = PageControl())
        control->TabVisibilityChanged(this);
}

void TTabSheet::BeforeDestruction() {
    // Removing the sheet before the base teardown keeps the control from holding a pointer to it
    // and lets the control choose another active page.
    if (TPageControl* control = PageControl())
        control->RemovePage(this);
    TWinControl::BeforeDestruction();
}

void TTabSheet::VisibleChanged() {
    TWinControl::VisibleChanged();
    // While loading or destroying, neither OnShow nor OnHide fires. Otherwise the control toggles
    // visibility on activation, so these events follow page switches.
    if (Loading() || Destroying())
        return;
    if (Visible())
        OnShow(this);
    else
        OnHide(this);
}

void TTabSheet::TextChanged(TNotify notify) {
    TWinControl::TextChanged(notify);
    // The caption is the tab's text and sets the tab's automatic width, so the tabs are repainted.
    if (TPageControl* control = PageControl())
        control->Invalidate();
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    static const TClassInfo& info =
        DescribeClass<TPageControl>("TPageControl", [](TClassBuilder<TPageControl>& c) {
            c.Property("ActivePage", &TPageControl::ActivePage,
                       [](TPageControl& control, TTabSheet* page) { control.SetActivePage(page); });
            c.Property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack);
            c.Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine);
            c.Property("OwnerDraw", &TPageControl::OwnerDraw, &TPageControl::SetOwnerDraw);
            c.Property("Style", &TPageControl::Style, &TPageControl::SetStyle);
            c.Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight);
            c.Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition);
            c.Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth);
            c.Publish({"Align", "BiDiMode", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
                       "ShowHint", "TabOrder", "TabStop", "Visible", "OnEnter", "OnExit", "OnResize"});
            c.Event("OnChange", &TPageControl::OnChange);
            c.Event("OnChanging", &TPageControl::OnChanging);
            c.Event("OnDrawTab", &TPageControl::OnDrawTab);
        });
    SetClass(info);
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
    SetColor(clBtnFace);
}

TTabSheet* TPageControl::Pages(int index) const noexcept {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    // A sheet that is already listed is ignored, so repeated calls from SetParent add it only
    // once.
    if (std::find(pages_.begin(), pages_.end(), page) != pages_.end())
        return;
    pages_.push_back(page);
    PlacePages();
    // The first tab-visible sheet inserted while no page is active becomes active. Any other sheet
    // is hidden unless it is already the active one.
    if (!activePage_ && page->TabVisible())
        SetActivePage(page);
    else
        page->SetVisible(page == activePage_);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found == pages_.end())
        return;
    if (page == activePage_) {
        // The successor is found before the erase because FindNextPage needs the sheet's position.
        // FindNextPage returns the sheet itself when it is the only tab-visible page, and that
        // case means there is no successor.
        TTabSheet* next = FindNextPage(page, true, true);
        if (next == page)
            next = nullptr;
        // Clearing activePage_ first means SetActivePage sees no old page, so it hands over no
        // focus and leaves the removed sheet's visibility alone. During destruction no page is
        // activated.
        activePage_ = nullptr;
        pages_.erase(std::find(pages_.begin(), pages_.end(), page));
        if (next && !Destroying())
            SetActivePage(next);
    } else {
        pages_.erase(found);
    }
    Invalidate();
}

int TPageControl::VisibleTabCount() const noexcept {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const TTabSheet* p) { return p->TabVisible(); }));
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const noexcept {
    // Short-circuiting decrements tabIndex only on tab-visible pages, so the page returned is the
    // one holding that tab. A negative index never reaches zero and gives nullptr.
    for (TTabSheet* page : pages_)
        if (page->TabVisible() && tabIndex-- == 0)
            return page;
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool forward, bool checkTabVisible) const noexcept {
    if (pages_.empty())
        return nullptr;
    const int count = PageCount();
    int start = static_cast<int>(std::find(pages_.begin(), pages_.end(), current) - pages_.begin());
    // A current sheet that is not listed, such as nullptr, starts the walk so the first step lands
    // on the first page going forward or on the last page going backward.
    if (start == count)
        start = forward ? count - 1 : 0;
    int i = start;
    do {
        // Steps wrap around: with 3 pages, forward from index 2 goes to 0 and backward from 0 goes
        // to 2. The start page is checked last, so it is returned only when no other page
        // qualifies.
        i = forward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = pages_[static_cast<std::size_t>(i)];
        if (!checkTabVisible || page->TabVisible())
            return page;
    } while (i != start);
    return nullptr;
}

bool TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet of another control, or one with no control, is refused. nullptr is accepted and
    // leaves no page active.
    if (page && page->PageControl() != this)
        return false;
    if (page == activePage_)
        return true;
    TForm* form = GetParentForm(this);
    TTabSheet* old = activePage_;
    if (form && old && old->ContainsControl(form->ActiveControl()) && form->Active() && old->CanFocus()) {
        // The focus leaves the page first; a control that keeps it keeps the page too.
        form->SetActiveControl(old);
        // A false return leaves activePage_ and the visibility of every page as they were.
        if (form->ActiveControl() != old)
            return false;
    }
    activePage_ = page;
    if (page)
        page->SetVisible(true);
    // Focus parked on the old sheet moves into the new page if that page can take it, and
    // otherwise onto the page control. This happens before the old page is hidden below.
    if (form && old && form->ActiveControl() == old) {
        if (page && page->CanFocus())
            form->SetActiveControl(page);
        else if (CanFocus())
            form->SetActiveControl(this);
    }
    if (old && old != page)
        old->SetVisible(false);
    // Only when the focus lands on the new sheet itself is it passed to the first control that
    // FindNextControl yields inside the page.
    if (form && page && form->ActiveControl() == page && form->Active())
        if (TWinControl* first = page->FindNextControl(nullptr, true, true, false))
            first->SetFocus();
    Invalidate();
    return true;
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(Pages(index));
}

void TPageControl::TabVisibilityChanged(TTabSheet* page) {
    if (page == activePage_ && !page->TabVisible()) {
        // The page of the tab that takes its place (or of the last tab) becomes active.
        int tabIndex = 0;
        for (TTabSheet* p : pages_) {
            if (p == page)
                break;
            if (p->TabVisible())
                ++tabIndex;
        }
        const int count = VisibleTabCount();
        // Example: with tabs A, B, C and B active, hiding B gives tabIndex 1 and count 2, so C
        // takes over. Hiding C instead gives tabIndex 2, clamped to 1, so B takes over. With no
        // visible tab left, no page is active.
        SetActivePage(count == 0 ? nullptr : PageOfTab(std::min(tabIndex, count - 1)));
    } else if (!activePage_ && page->TabVisible()) {
        SetActivePage(page);
    }
    Invalidate();
}

bool TPageControl::CanChange() {
    bool allow = true;
    // During destruction OnChanging is not called, and the change is allowed.
    if (!Destroying())
        OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() {
    if (!Destroying())
        OnChange(this);
}

bool TPageControl::UserSelectPage(TTabSheet* page) {
    // Sheets of other controls and hidden tabs are refused. Reselecting the active page succeeds
    // without firing any event.
    if (!page || page->PageControl() != this || !page->TabVisible())
        return false;
    if (page == activePage_)
        return true;
    if (!CanChange())
        return false;
    if (!SetActivePage(page))
        return false;
    // OnChange fires only after the veto has passed and SetActivePage has succeeded, because the
    // switch can still fail over focus.
    Change();
    return true;
}

bool TPageControl::SelectNextPage(bool forward) {
    TTabSheet* page = FindNextPage(activePage_, forward, true);
    // With no other tab-visible page, the search returns the active page, and that counts as no
    // move.
    if (!page || page == activePage_)
        return false;
    return UserSelectPage(page);
}

void TPageControl::SetTabHeight(int value) {
    // Negative heights become 0, which selects the automatic height of the font's text height plus
    // 6. The page area depends on the tab height, so the pages are placed again.
    tabHeight_ = value < 0 ? 0 : value;
    PlacePages();
}

void TPageControl::SetTabWidth(int value) {
    tabWidth_ = value < 0 ? 0 : value;
    // Tab width does not affect the page area, so a repaint is enough.
    Invalidate();
}

TRect TPageControl::TabRect(int tabIndex) const {
    // Tabs start at x 2, y 2, and each is as wide as its stripped caption plus 12 unless TabWidth
    // is set. With text height 13 and caption widths 30 and 40, tab 0 is at left 2 with width 42
    // and height 19, and tab 1 is at left 44 with width 52.
    const int height = tabHeight_ > 0 ? tabHeight_ : Font()->TextHeight() + 6;
    int left = 2;
    for (int i = 0; i <= tabIndex; ++i) {
        const TTabSheet* page = PageOfTab(i);
        // An index past the visible tabs gives an empty rectangle; a negative index skips the loop
        // and gives one as well.
        if (!page)
            return {};
        const int width =
            tabWidth_ > 0 ? tabWidth_ : Font()->TextWidth(StripAccelerator(page->Caption())) + 12;
        if (i == tabIndex)
            return Bounds(left, 2, width, height);
        left += width;
    }
    return {};
}

void TPageControl::AdjustClientRect(TRect& rect) const {
    const int height = tabHeight_ > 0 ? tabHeight_ : Font()->TextHeight() + 6;
    // The page area starts 2 pixels below the tab row, which is 21 pixels down for a height of 19,
    // and is then inset by the negative inflation.
    rect.Top += height + 2;
    rect = rect.Inflated(-4, -4);
}

void TPageControl::ContentResized() {
    TWinControl::ContentResized();
    PlacePages();
}

void TPageControl::PlacePages() {
    TRect area = ClientRect();
    AdjustClientRect(area);
    // Every sheet, visible or not, gets the same bounds, so switching pages needs no layout.
    for (TTabSheet* page : pages_)
        page->SetBounds(area.Left, area.Top, area.Width(), area.Height());
}

void TPageControl::Paint(TCanvas& canvas) {
    TWinControl::Paint(canvas);
    // canvas_ is set only while the tabs are drawn and is reset to nullptr before returning.
    canvas_ = &canvas;
    const int count = VisibleTabCount();
    for (int i = 0; i < count; ++i)
        DrawTab(canvas, i, TabRect(i), i == TabIndex());
    canvas_ = nullptr;
}

void TPageControl::DrawTab(TCanvas& canvas, int tabIndex, const TRect& rect, bool active) {
    // An assigned OnDrawTab replaces the default drawing entirely.
    if (OnDrawTab) {
        OnDrawTab(this, tabIndex, rect, active);
        return;
    }
    DrawTabDefault(canvas, tabIndex, rect, active);
}

void TPageControl::DrawTabDefault(TCanvas& canvas, int tabIndex, const TRect& rect, bool) {
    const TTabSheet* page = PageOfTab(tabIndex);
    canvas.Font()->Assign(*Font());
    // The active flag is unused, and a tab index without a page draws an empty caption.
    canvas.DrawText(page ? page->Caption() : std::string(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TPageControl::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // Right moves to the next tab and Left to the previous one, wrapping around. Both go through
    // UserSelectPage, so OnChanging can veto.
    if (key == VK_LEFT || key == VK_RIGHT)
        SelectNextPage(key == VK_RIGHT);
}

TUserResult TPageControl::UserChoose(int tabIndex) {
    TTabSheet* page = PageOfTab(tabIndex);
    if (!page)
        return TUserResult::Refused(Name() + " has no tab " + std::to_string(tabIndex));
    if (page == activePage_)
        return TUserResult::Done();
    // Refused when OnChanging vetoes or the focus cannot leave the old page.
    if (!UserSelectPage(page))
        return TUserResult::Refused("the page of " + Name() + " did not change");
    return TUserResult::Done();
}

int TPageControl::UserChoiceIndex(std::string_view caption) const {
    for (int i = 0; i < VisibleTabCount(); ++i)
        if (StripAccelerator(PageOfTab(i)->Caption()) == StripAccelerator(caption))
            return i;
    return -1;
}

} // namespace vondrel
