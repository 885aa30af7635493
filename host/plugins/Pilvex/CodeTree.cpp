/*
 * Fills the code-tree window. The constructor loads the layout, lists the arranged codes indented
 * by depth and preselects the row that matches the current text. lvCodesSelectItem copies a
 * choosable row's code into edCode, and btnOkClick takes whatever edCode then holds. Row indexes
 * in lvCodes equal indexes in codes_ because rows are added in codes_ order.
 */
#include "CodeTree.h"

#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"

namespace vondrel {

TfrmCodeTree::TfrmCodeTree(TComponent* owner, const std::string& title, std::vector<TCodeTreeEntry> codes,
                           const std::string& current)
    : TForm(owner), codes_(ArrangeCodeTree(std::move(codes))) {
    // The description is built once, for the first window, and names the handlers and fields that
    // the layout refers to.
    static const TClassInfo& info =
        DescribeClass<TfrmCodeTree>("TfrmCodeTree", [](TClassBuilder<TfrmCodeTree>& c) {
            c.Method("lvCodesSelectItem", &TfrmCodeTree::lvCodesSelectItem);
            c.Method("btnOkClick", &TfrmCodeTree::btnOkClick);
            c.Field("lvCodes", &TfrmCodeTree::lvCodes);
            c.Field("lblCode", &TfrmCodeTree::lblCode);
            c.Field("edCode", &TfrmCodeTree::edCode);
            c.Field("btnOk", &TfrmCodeTree::btnOk);
            c.Field("btnCancel", &TfrmCodeTree::btnCancel);
        });
    SetClass(info);
    ReadDescription(Description());
    // When the layout could not be read, the constructor stops before touching lvCodes or edCode.
    if (DescriptionFailure())
        return;
    if (!title.empty())
        SetCaption(Caption() + " - " + title);
    const std::string start = Trim(current);
    edCode->SetText(start, TNotify::No);
    TListItem* startRow = nullptr;
    for (const TCodeTreeEntry& entry : codes_) {
        TListItem* item = lvCodes->Items()->Add();
        // A code that only holds others is bracketed: it can be opened, not taken.
        const std::string code = entry.Choosable ? entry.Code : "[" + entry.Code + "]";
        // Two spaces per level, so a choosable code at depth 2 shows as four spaces followed by
        // the code.
        item->SetCaption(std::string(static_cast<std::size_t>(entry.Depth) * 2, ' ') + code);
        item->SubItems()->Add(entry.Name);
        // The trimmed text is compared exactly, so a code differing only in case is not
        // preselected.
        if (!start.empty() && entry.Code == start)
            startRow = item;
    }
    if (startRow) {
        lvCodes->SetSelected(startRow);
        lvCodes->SetItemFocused(startRow);
        // Selecting the row wrote its code again; the field keeps the text as it came.
        edCode->SetText(start, TNotify::No);
    }
}

void TfrmCodeTree::lvCodesSelectItem(TObject*, TListItem* item, bool selected) {
    if (!selected || !item)
        return;
    const int row = item->Index();
    // A row outside codes_ is ignored, and a bracketed row leaves edCode as it was.
    if (row < 0 || row >= static_cast<int>(codes_.size()))
        return;
    const TCodeTreeEntry& entry = codes_[static_cast<std::size_t>(row)];
    if (entry.Choosable)
        edCode->SetText(entry.Code);
}

void TfrmCodeTree::btnOkClick(TObject*) {
    chosen_ = Trim(edCode->Text());
    SetModalResult(mrOk);
}

} // namespace vondrel
