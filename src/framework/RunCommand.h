#pragma once

#include <vondrel/Variant.h>

namespace vondrel {

class TComponent;
class TfrmBaseGene;

/// What a job form does with the run command a shell hands it: [ignored, [mode, [restore
/// flag, [names, values]]]]. Modes 0 and 1 show the job number, higher modes submit
/// silently; a mode other than 0 submits by itself (clicks btnOk) when the saved options
/// fit the form, and a mode above 2 runs the form's RunMode instead.
class TRunCommand {
public:
    explicit TRunCommand(TfrmBaseGene& form);
    TRunCommand(const TRunCommand&) = delete;
    TRunCommand& operator=(const TRunCommand&) = delete;

    /// Forgets the last command: null, restore flag set, no automatic run.
    void Reset();
    /// Applies a run command. A command that has no element 1, or whose mode or restore
    /// flag cannot be read, raises (the controller then answers -1).
    void Apply(const Variant& command);
    /// True when every option the saved names ([[caption, name], ...]) name is a control
    /// of the form that can take a value; else "W;000014". The message logs are cleared
    /// on success.
    bool CheckSavedOptions(const Variant& data);

    const Variant& LastCommand() const noexcept { return last_; }
    bool RestoreFlag() const noexcept { return restore_; }
    bool AutoRun() const noexcept { return autoRun_; }

    /// A selection panel, a combo box, or a control with a published ItemIndex, Checked,
    /// Text or Lines.
    static bool CanTakeValue(const TComponent& component);

private:
    bool SavedOptionsFit(const Variant& data) const;

    TfrmBaseGene& form_;
    Variant last_ = Variant::Null();
    bool restore_ = true;
    bool autoRun_ = false;
};

} // namespace vondrel
