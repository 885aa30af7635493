#include "framework/DateFields.h"

#include "framework/BaseGene.h"
#include "framework/BaseGeneMessages.h"
#include "framework/FieldList.h"

#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "support/DateRoutines.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/MaskEdit.h"

#include <algorithm>
#include <vector>

namespace vondrel {

namespace {

inline constexpr const char* kPrintDateField = "edPrintDate";
/// The kinds of control a date field may be, as the message box names them.
inline constexpr const char* kDateFieldKinds = "TSelectPanel, TMaskedit, TEdit";

/// A stored date of exactly eight digits that names a real day in the suite's range.
bool IsStoredDate(const std::string& date) {
    return date.size() == 8 &&
           std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           IsValidDate8(date);
}

} // namespace

TDateFields::TDateFields(TfrmBaseGene& form) : form_(form) {}

TDateLayout TDateFields::Layout() const {
    return TDateLayout(form_.DateType(), form_.DateSeparator());
}

TWinControl* TDateFields::FindField(std::string_view name) const {
    return dynamic_cast<TWinControl*>(form_.FindComponent(name));
}

void TDateFields::SetDateFields(const std::string& list) {
    std::string fields = Trim(list);
    if (fields == form_.DateFields)
        return;
    const std::string previous = form_.DateFields;
    if (!previous.empty())
        for (const std::string& name : SplitFieldList(previous))
            if (TWinControl* control = FindField(name))
                Unhook(*control);
    // A list that holds the print date is a whole list; any other goes in front.
    if (fields.find(kPrintDateField) == std::string::npos && !previous.empty())
        fields += "," + previous;
    form_.DateFields = fields;

    const TDateLayout layout = Layout();
    for (const std::string& name : SplitFieldList(fields)) {
        TWinControl* control = FindField(name);
        if (!control)
            continue;
        Hook(*control);
        if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
            panel->SetValueType(vt_Date);
            panel->SetDateSign(layout.Separator());
            const int type = layout.Type();
            panel->SetDateType(type >= 1 && type <= 5 ? static_cast<TDateType>(type) : dt_NoneCare);
        }
    }
}

void TDateFields::Hook(TWinControl& control) {
    // A field named twice keeps the handlers it had, never the form's own.
    if (!(control.OnEnter == form_.OnDateFieldEnter)) {
        saved_[control.Name() + ".OnEnter"] = control.OnEnter;
        control.OnEnter = form_.OnDateFieldEnter;
    }
    if (!(control.OnExit == form_.OnDateFieldExit)) {
        saved_[control.Name() + ".OnExit"] = control.OnExit;
        control.OnExit = form_.OnDateFieldExit;
    }
}

void TDateFields::Unhook(TWinControl& control) {
    const auto restore = [&](TNotifyEvent& slot, const TNotifyEvent& installed, const std::string& key) {
        const auto saved = saved_.find(key);
        if (saved == saved_.end())
            return;
        // A handler the job put there since is the job's to keep.
        if (slot == installed)
            slot = saved->second;
        saved_.erase(saved);
    };
    restore(control.OnEnter, form_.OnDateFieldEnter, control.Name() + ".OnEnter");
    restore(control.OnExit, form_.OnDateFieldExit, control.Name() + ".OnExit");
}

bool TDateFields::Check(TControl* control, bool entering) {
    message_.clear();
    failedField_ = nullptr;
    const TDateLayout layout = Layout();

    std::vector<TCustomEdit*> ends;
    if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
        if (entering) {
            panel->SetEditMask(layout.EditMask());
            return true;
        }
        ends = {panel->FromEdit(), panel->ToEdit()};
    } else if (auto* masked = dynamic_cast<TCustomMaskEdit*>(control)) {
        if (entering) {
            masked->SetEditMask(layout.EditMask(), TNotify::No);
            return true;
        }
        ends = {masked};
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
        if (entering) {
            // The blank layout is a guide for typing; a date already there stays.
            if (Trim(edit->Text()).empty())
                edit->SetText(layout.BlankText(), TNotify::No);
            return true;
        }
        ends = {edit};
    } else {
        ShowMessage(form_.FormText(kTextDatePramError) + "\r" + kDateFieldKinds);
        return false;
    }

    for (TCustomEdit* end : ends) {
        const std::string date = layout.Parse(end->Text());
        if (date.empty() || IsStoredDate(date))
            continue;
        message_ = kMsgInvalidDate;
        failedField_ = end;
        if (end->CanFocus() && form_.Visible()) {
            try {
                form_.FocusControl(end);
            } catch (const std::exception&) {
                // The field cannot take the focus after all; the message still tells.
            }
        }
        return false;
    }
    return true;
}

void TDateFields::FieldEnter(TObject* sender) {
    Handle(sender, true);
}

void TDateFields::FieldExit(TObject* sender) {
    Handle(sender, false);
}

void TDateFields::Handle(TObject* sender, bool entering) {
    // Leaving for the cancel button: the user abandons the form, nothing is checked.
    if (!entering && form_.btnCancel && form_.ActiveControl() == form_.btnCancel)
        return;
    form_.ValidationFailed = false;
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control)
        return;
    const std::string& name = control->Name();
    if (!name.empty() && form_.DateFields.find(name) != std::string::npos) {
        form_.ValidationFailed = !form_.DateFieldCheck(control, entering);
        const TComponentRef<TWinControl> failed = failedField_;
        form_.PostMessageId(message_);
        // The error dialog hands the focus back to where it was going: the bad end keeps it.
        if (failed && failed->CanFocus() && form_.Visible()) {
            try {
                form_.FocusControl(failed.Get());
            } catch (const std::exception&) {
            }
        }
    }
    if (form_.ValidationFailed)
        return;
    const auto saved = saved_.find(name + (entering ? ".OnEnter" : ".OnExit"));
    if (saved == saved_.end())
        return;
    // A copy: the handler may declare the fields again, which drops the saved ones.
    const TNotifyEvent previous = saved->second;
    previous(sender);
}

} // namespace vondrel
