/*
 * Renders a live form as indented text. FormText writes the form's heading and hands each
 * top-level child to AppendControl. AppendControl writes one line per control and recurses into
 * windowed children two spaces deeper. AppendItems puts the rows of list views, the items of combo
 * boxes and the visible tabs of page controls under their control's line. A hidden windowed
 * control that holds anything is not descended into; CountInside only counts what it holds. The
 * width passes unchanged to the list-view table layout.
 */
#include "FormText.h"

#include "TextTable.h"

#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/PageControl.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"

namespace vondrel {

namespace {

/// Rows shown of a long list; the rest are counted.
constexpr int kListRowsShown = 40;

/// Cells of a row before the list's own columns: the selection mark and the row's index.
constexpr int kRowCells = 2;

// Only list views, combo boxes and page controls add lines here; other controls add nothing.
void AppendItems(const TControl& control, const std::string& indent, int width, std::string& text) {
    if (const auto* list = dynamic_cast<const TListView*>(&control)) {
        // A table whose columns line up, Chinese texts counted double as a terminal shows them.
        const int columns = list->Columns()->Count();
        TTableLayout layout;
        // The mark and index cells are left aligned; then each list column follows its own
        // alignment.
        layout.RightAligned.assign(static_cast<std::size_t>(kRowCells), false);
        for (int c = 0; c < columns; ++c)
            layout.RightAligned.push_back(list->Columns()->Items(c)->Alignment() == taRightJustify);
        layout.MaxWidth = width;
        // The mark, the index and the list's first column, three cells, begin every group of
        // columns when the table is split by width.
        layout.KeyColumns = kRowCells + 1;
        layout.GroupTitle = [columns](int first, int last) {
            // Table column c is shown as list column c - 2 + 1, so table column 2, the list's
            // first column, is shown as column 1.
            return "columns " + std::to_string(first - kRowCells + 1) + "-" +
                   std::to_string(last - kRowCells + 1) + " of " + std::to_string(columns) + ":";
        };
        std::vector<std::vector<std::string>> rows;
        // Without columns there is no header, and each row is just mark, index and caption.
        if (list->Columns()->Count() > 0) {
            std::vector<std::string> header{"", ""};
            for (int c = 0; c < list->Columns()->Count(); ++c)
                header.push_back(list->Columns()->Items(c)->Caption());
            rows.push_back(std::move(header));
        }
        const int count = list->Items()->Count();
        // At most 40 rows are listed. With 55 rows, rows 0 to 39 are shown, followed by "... 15
        // more rows (55 in all)".
        for (int r = 0; r < count && r < kListRowsShown; ++r) {
            const TListItem* item = list->Items()->Item(r);
            std::vector<std::string> row{item->Selected() ? "*" : "", "[" + std::to_string(r) + "]",
                                         item->Caption()};
            for (int s = 0; s < item->SubItems()->Count(); ++s)
                row.push_back(item->SubItems()->Get(s));
            rows.push_back(std::move(row));
        }
        text += AlignedTable(rows, indent, layout);
        if (count > kListRowsShown)
            text += indent + "  ... " + std::to_string(count - kListRowsShown) + " more rows (" +
                    std::to_string(count) + " in all)\n";
    } else if (const auto* combo = dynamic_cast<const TComboBox*>(&control)) {
        // Each item is shown with its index, and the item at ItemIndex gets "* ".
        for (int i = 0; i < combo->Items()->Count(); ++i)
            text += indent + (i == combo->ItemIndex() ? "* " : "  ") + "[" + std::to_string(i) + "] " +
                    combo->Items()->Get(i) + "\n";
    } else if (const auto* pages = dynamic_cast<const TPageControl*>(&control)) {
        // The tabs a person can choose, by the index "choose" takes.
        for (int t = 0; t < pages->VisibleTabCount(); ++t) {
            const TTabSheet* page = pages->PageOfTab(t);
            text += indent + (page == pages->ActivePage() ? "* " : "  ") + "[" + std::to_string(t) + "] " +
                    page->Caption() + "\n";
        }
    }
}

/// The controls inside a control, counted through every level.
int CountInside(const TWinControl& control) {
    // Every descendant counts. A panel holding two edits and a group box with one button gives 4.
    int count = 0;
    for (const TControl* child : control.ChildControls()) {
        ++count;
        if (const auto* windowed = dynamic_cast<const TWinControl*>(child))
            count += CountInside(*windowed);
    }
    return count;
}

// Writes the control's line in the order name, class, text, then marks, then items, then children.
// An unnamed control is shown by its class in parentheses.
void AppendControl(const TControl& control, int depth, int width, std::string& text) {
    text += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    text += control.Name().empty() ? "(" + control.ClassName() + ")" : control.Name();
    text += " " + control.ClassName();
    if (const std::string value = control.Text(); !value.empty())
        text += " \"" + value + "\"";
    if (const int state = control.UserCheckState(); state >= 0)
        text += state == 1 ? " [x]" : state == 2 ? " [-]" : " [ ]";
    if (const auto* button = dynamic_cast<const TSpeedButton*>(&control); button && button->Down())
        text += " [down]";
    if (const auto* spin = dynamic_cast<const TSpinEdit*>(&control);
        spin && spin->MinValue() != spin->MaxValue())
        text += " (" + std::to_string(spin->MinValue()) + ".." + std::to_string(spin->MaxValue()) + ")";
    const auto* windowed = dynamic_cast<const TWinControl*>(&control);
    if (windowed && windowed->Focused())
        text += " <focus>";
    if (const auto* page = dynamic_cast<const TTabSheet*>(&control); page && !page->TabVisible())
        text += " (no tab)";
    if (!control.Visible())
        text += " (hidden)";
    if (!control.Enabled())
        text += " (disabled)";
    // What a hidden control holds cannot be reached; it is counted, not listed.
    const int inside = windowed && !control.Visible() ? CountInside(*windowed) : 0;
    if (inside > 0)
        text += " [" + std::to_string(inside) + (inside == 1 ? " control" : " controls") + " inside]";
    text += "\n";
    // Items sit two spaces deeper than the control's own line.
    AppendItems(control, std::string(static_cast<std::size_t>(depth) * 2 + 2, ' '), width, text);
    if (windowed && inside == 0)
        for (const TControl* child : windowed->ChildControls())
            AppendControl(*child, depth + 1, width, text);
}

} // namespace

// The heading carries the form's name, class and caption, plus marks for modal and not shown.
// Top-level controls start at depth 1, two spaces in.
std::string FormText(const TForm& form, int width) {
    std::string text = "== " + form.Name() + " " + form.ClassName() + " \"" + form.Caption() + "\"";
    if (form.Modal())
        text += " (modal)";
    if (!form.Visible())
        text += " (not shown)";
    text += "\n";
    for (const TControl* child : form.ChildControls())
        AppendControl(*child, 1, width, text);
    return text;
}

} // namespace vondrel
