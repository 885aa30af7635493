/*
 * Binds the two key handlers to the class description by name and gives the dialog its owner
 * form's caption when it has none of its own. F2 to F4, whether pressed or sent as the matching
 * user message, are routed to a control's KeyDown.
 */
#include "scheduling/KMDialog.h"

#include "ui/Memo.h"
#include "ui/StringGrid.h"

namespace vondrel {

TfrmKMDialog::TfrmKMDialog(TComponent* owner) : TKMForm(owner) {
    // The class description is built once, on first construction, and shared by every instance.
    static const TClassInfo& info =
        DescribeClass<TfrmKMDialog>("TfrmKMDialog", [](TClassBuilder<TfrmKMDialog>& c) {
            c.Method("FormKeyDown", &TfrmKMDialog::FormKeyDown);
            c.Method("FormKeyPress", &TfrmKMDialog::FormKeyPress);
        });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmKMDialog::FormCreate(TObject* sender) {
    TKMForm::FormCreate(sender);
    // A dialog designed with a caption of its own keeps it.
    if (const auto* owner = dynamic_cast<const TForm*>(Owner()); owner && Caption().empty())
        SetCaption(owner->Caption());
    ConvertFormOnce();
}

void TfrmKMDialog::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    if ((key == VK_F2 || key == VK_F3 || key == VK_F4) && shift.Empty()) {
        const Word offered = key;
        // The key is cleared so the form does no further handling of it; the control receives the
        // saved copy.
        key = 0;
        OfferKey(ActiveControl(), offered);
    }
}

void TfrmKMDialog::FormKeyPress(TObject*, char32_t& key) {
    if (key != U'\r')
        return;
    TWinControl* focused = ActiveControl();
    if (!focused || dynamic_cast<TMemo*>(focused) || dynamic_cast<TStringGrid*>(focused))
        return;
    key = 0;
    SelectNext(focused, true, true);
}

void TfrmKMDialog::WndProc(TMessage& message) {
    if (message.Msg == WM_DIALOGF2 || message.Msg == WM_DIALOGF3 || message.Msg == WM_DIALOGF4) {
        // The three messages are consecutive, so the offset from WM_DIALOGF2 selects VK_F2, VK_F3
        // or VK_F4 in turn.
        OfferKey(FindControl(message.LParam), static_cast<Word>(VK_F2 + (message.Msg - WM_DIALOGF2)));
        return;
    }
    TKMForm::WndProc(message);
}

void TfrmKMDialog::OfferKey(TWinControl* control, Word key) {
    // A missing or disabled control gets nothing.
    if (!control || !control->Enabled())
        return;
    // A control without a lookup on the key lets it pass.
    control->KeyDown(key, {});
}

} // namespace vondrel
