// The keyboard of the job form: Esc, F1, F2, the file properties, page switching and
// Enter moving on.
#include "framework/BaseGene.h"

#include "controls/ExtPageControl.h"
#include "ui/MaskEdit.h"
#include "ui/Memo.h"
#include "ui/StringGrid.h"
#include "ui/UiDriver.h"

namespace vondrel {

// Each key the form handles is set to 0 before its action so the focused control does not also act
// on it. All other keys pass through unchanged.
void TfrmBaseGene::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    const bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
    case VK_ESCAPE:
        key = 0;
        Close();
        return;
    case VK_F1:
        key = 0;
        ShowHelp();
        return;
    case VK_F2:
        key = 0;
        HandleF2Key(VK_F2, ActiveControl());
        return;
    // Ctrl+Alt+V opens the shell's property sheet for ModulePath() through the "properties" verb.
    // A V without both modifiers is left as typed.
    case 'V':
        if (ctrl && shift.Contains(ssAlt)) {
            key = 0;
            TShellExecuteInfo info;
            info.Mask = SEE_MASK_INVOKEIDLIST;
            info.Window = Handle();
            info.Verb = "properties";
            info.File = ModulePath();
            ShellExecuteEx(info);
        }
        return;
    case VK_TAB:
        if (ctrl) {
            key = 0;
            // Ctrl+Tab moves to the next page, and Ctrl+Shift+Tab moves to the previous one.
            pgOption->SelectNextPage(!shift.Contains(ssShift));
        }
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (ctrl) {
            // The direction must be read before key is cleared; afterwards the comparison would
            // always be false. Ctrl+PgDn moves forward and Ctrl+PgUp moves back.
            const bool forward = key == VK_NEXT;
            key = 0;
            pgOption->SelectNextPage(forward);
        }
        return;
    default:
        return;
    }
}

void TfrmBaseGene::FormKeyPress(TObject*, char32_t& key) {
    if (key != U'\r')
        return;
    TWinControl* focused = ActiveControl();
    // In a grid, Enter moves one cell right. At the last column it goes to the first non-fixed
    // column of the next row, adding a row first when the current row is the last. For example,
    // with 4 columns, Col 3 and the last row selected, RowCount grows by 1.
    if (auto* grid = dynamic_cast<TStringGrid*>(focused)) {
        key = 0;
        if (grid->Col() < grid->ColCount() - 1) {
            grid->MoveTo(grid->Col() + 1, grid->Row());
        } else {
            if (grid->Row() >= grid->RowCount() - 1)
                grid->SetRowCount(grid->RowCount() + 1);
            grid->MoveTo(grid->FixedCols(), grid->Row() + 1);
        }
        return;
    }
    if (auto* memo = dynamic_cast<TMemo*>(focused); memo && memo->CaretPos().Y <= 1)
        return; // the first lines of a memo take the line break
    key = 0;
    SelectNext(focused, true, true);
}

void TfrmBaseGene::HandleF2Key(Word, TWinControl* control) {
    if (!control)
        return;
    // Focus moves only when the control can take it, the form is visible and the control is not
    // already active. The date chooser then opens only for edPrintDate with a dispatch
    // LookupService.
    if (control->CanFocus() && Visible() && ActiveControl() != control)
        FocusControl(control);
    // Without the date chooser the typed date stays as it is.
    if (control == edPrintDate && LookupService.IsDispatch()) {
        std::string date;
        PickDate(edPrintDate->Text(), date);
        edPrintDate->SetText(date);
    }
}

} // namespace vondrel
