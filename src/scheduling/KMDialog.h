#pragma once

#include "framework/KMForm.h"

namespace vondrel {

/// The user messages that stand for F2, F3 and F4 on the control their LParam names.
inline constexpr UINT WM_DIALOGF2 = WM_USER + 10;
inline constexpr UINT WM_DIALOGF3 = WM_USER + 11;
inline constexpr UINT WM_DIALOGF4 = WM_USER + 12;

/// The small dialog base of the framework: a dialog box that takes its owner form's caption
/// (unless it has one of its own) and converts its texts for the interface when it is
/// created. Enter moves to the next control, except in memos and grids, which take it
/// themselves; F2, F3 and F4, and the three user messages that stand for them, are offered
/// to the focused control (or the control the message names), which runs its lookup when it
/// offers one.
class TfrmKMDialog : public TKMForm {
public:
    explicit TfrmKMDialog(TComponent* owner);
    /// The form's description, compiled from KMDialog.dfm.
    static const TFormResource& Description();

    void WndProc(TMessage& message) override;

protected:
    void FormCreate(TObject* sender) override;
    virtual void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    virtual void FormKeyPress(TObject* sender, char32_t& key);

    /// Hands F2, F3 or F4 to the control as if it had been pressed there.
    void OfferKey(TWinControl* control, Word key);
};

} // namespace vondrel
