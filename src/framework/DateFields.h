#pragma once

#include "framework/DateLayout.h"

#include "ui/Component.h"
#include "ui/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace vondrel {

class TControl;
class TWinControl;
class TfrmBaseGene;

/// The date option fields of a job form: the controls named in the form's DateFields get
/// the form's date handlers on their OnEnter and OnExit (the handlers they had are kept and
/// run after a check that passes); entering prepares a field for the company's date
/// layout, leaving checks that it holds a real day.
class TDateFields {
public:
    explicit TDateFields(TfrmBaseGene& form);
    TDateFields(const TDateFields&) = delete;
    TDateFields& operator=(const TDateFields&) = delete;

    /// The company's date layout (system parameters "Sys001" and "Sys002").
    TDateLayout Layout() const;

    /// Declares the date fields ("name,name,..."): put in front of those declared before,
    /// unless the list already holds the print date (a whole list declared again).
    void SetDateFields(const std::string& list);
    /// Entering: gives the field its mask (or blank text). Leaving: true when every end of
    /// the field is blank or a real day; otherwise the first bad end has the focus and
    /// Message() is the invalid-date message. A control that cannot be a date field is a
    /// mistake of the job, told in a message box.
    bool Check(TControl* control, bool entering);
    /// The message of the last check; empty when it passed.
    const std::string& Message() const noexcept { return message_; }

    /// The handlers installed on the date fields.
    void FieldEnter(TObject* sender);
    void FieldExit(TObject* sender);

private:
    void Handle(TObject* sender, bool entering);
    /// Installs the form's handlers, keeping the control's own.
    void Hook(TWinControl& control);
    /// Gives the control its own handlers back.
    void Unhook(TWinControl& control);
    TWinControl* FindField(std::string_view name) const;

    TfrmBaseGene& form_;
    /// The handlers the fields had, by name and event ("me06.OnEnter").
    std::map<std::string, TNotifyEvent> saved_;
    std::string message_;
    TComponentRef<TWinControl> failedField_;
};

} // namespace vondrel
