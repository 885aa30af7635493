#pragma once

#include "ui/Colors.h"
#include "ui/Event.h"

#include <map>
#include <string>

namespace vondrel {

class TControl;
class TfrmBaseGene;

/// The light yellow of a field that must be filled in, on every job form.
inline constexpr TColor RequiredColour = RGB(255, 255, 175);

/// The required option fields of a job form: the controls the form's RequiredFields name
/// are coloured, and the action buttons (btnOk, btnQuery, btnDesign, btnPeriod) check them
/// before their own click handlers run.
class TRequiredFields {
public:
    explicit TRequiredFields(TfrmBaseGene& form);
    TRequiredFields(const TRequiredFields&) = delete;
    TRequiredFields& operator=(const TRequiredFields&) = delete;

    /// Declares the required fields ("name;flag;part,..."): the colours of a previous list
    /// go back to the initial ones, the named controls are coloured, and the first time
    /// the action buttons are hooked.
    void SetRequiredFields(const std::string& spec);
    /// True when a tested field of the list is empty: its page is shown, it gets the focus
    /// and the required-field message names it.
    bool CheckRequiredFields(const std::string& spec);
    /// The handler installed on the action buttons.
    void ButtonClick(TObject* sender);

    /// Whether the control counts as empty: no text but blanks (and, with an edit mask that
    /// keeps its literals, nothing but the literals); a blank date layout in a date field;
    /// a selection panel with an empty end in range mode or no row in list mode. A control
    /// without a text is never empty.
    bool IsEmpty(const TControl& control) const;

private:
    void RestoreInitialColours();
    void Colour(TControl& control, int part);
    void HookButtons();
    /// Shows the control's page and focuses it when it can be.
    void ShowField(TControl& control);
    /// What the user knows the field by: the label that names it, else its own caption.
    std::string CaptionOf(const TControl& control) const;
    bool IsEmptyText(const TControl& control) const;

    TfrmBaseGene& form_;
    bool buttonsHooked_ = false;
    /// The click handlers the action buttons had, by name ("btnOk.OnClick").
    std::map<std::string, TNotifyEvent> saved_;
};

} // namespace vondrel
