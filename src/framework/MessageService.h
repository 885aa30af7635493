#pragma once

#include "ui/Dialogs.h"

#include <vondrel/Variant.h>

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TfrmBaseGene;

/// The messages of a job form: message identifiers posted and logged, their texts fetched
/// from the shell's catalogue in the user's language, and the dialogs that show them with
/// the form's caption and the interface's font. Nothing is said while the user is leaving
/// (the form's cancel button has the focus), and only errors are shown while a page change
/// checks the field being left.
class TMessageService {
public:
    explicit TMessageService(TfrmBaseGene& form);
    TMessageService(const TMessageService&) = delete;
    TMessageService& operator=(const TMessageService&) = delete;

    /// Logs a message identifier ("E;000038", "I;-000004;123") and shows its catalogue
    /// text unless the number starts with "-"; an empty text clears both logs.
    void PostMessageId(const std::string& idText);
    /// Logs an exception's text under "E;-1" without showing it; an empty text clears both
    /// logs.
    void RecordError(const std::string& text);
    /// The catalogue text of a message (with "%s" placeholders).
    void GetMessageText(const std::string& kind, const std::string& number, std::string& text) const;
    /// A message dialog with the form's caption, local button captions and the interface's
    /// font; returns the modal result (0 when not shown because the page is changing).
    TModalResult ShowDialog(const std::string& text, TMsgDlgType dialogType, TMsgDlgButtons buttons);
    /// A catalogue message filled with the arguments, with the kind's dialog type and
    /// buttons (Buttons replaces them when not empty); not logged.
    TModalResult ShowCatalogMessage(const std::string& kind, const std::string& number,
                                    TMsgDlgButtons buttons, const std::vector<Variant>& args);

    /// Every identifier and every distinct text logged, each followed by "; ".
    const std::string& IdLog() const noexcept { return idLog_; }
    const std::string& TextLog() const noexcept { return textLog_; }
    void ClearLogs();

private:
    /// The user is leaving the form: nothing more is said.
    bool UserLeaving() const;

    TfrmBaseGene& form_;
    std::string idLog_;
    std::string textLog_;
};

} // namespace vondrel
