/*
 * Applies a run command whose second element is [mode, [restore flag, saved data]]. Apply records
 * it, sets whether the job number is shown, checks or restores the saved options, converts the
 * form once, then runs the mode or clicks OK. CheckSavedOptions accepts saved data only when every
 * saved name points to a component that can take a value, and posts a mismatch message otherwise.
 */
#include "framework/RunCommand.h"

#include "framework/BaseGene.h"
#include "framework/BaseGeneMessages.h"
#include "support/VariantElements.h"

#include "controls/SelectPanel.h"
#include "lib/CodeConverter.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"

namespace vondrel {

namespace {

/// A one-dimensional array with at least one element.
bool IsFilledArray(const Variant& value) {
    // HighBound not below LowBound excludes empty arrays.
    return value.IsArray() && value.DimCount() == 1 && value.HighBound() >= value.LowBound();
}

} // namespace

TRunCommand::TRunCommand(TfrmBaseGene& form) : form_(form) {}

void TRunCommand::Reset() {
    last_ = Variant::Null();
    restore_ = true;
    autoRun_ = false;
}

void TRunCommand::Apply(const Variant& command) {
    const Variant run = command[1];
    // last_ keeps the element even when it is not an array, and nothing more is done then.
    last_ = run;
    if (!run.IsArray())
        return;
    const int mode = run[0].AsInteger();
    form_.ShowJobNumber = mode == 0 || mode == 1;
    autoRun_ = false;

    bool fits = false;
    // A command of a mode alone restores nothing.
    if (const Variant* saved = ElementAt(run, 1); saved && IsFilledArray(*saved)) {
        restore_ = (*saved)[0].AsBoolean();
        const Variant* data = ElementAt(*saved, 1);
        if (data && IsFilledArray(*data))
            fits = restore_ ? form_.CheckSavedOptions(*data) : form_.RestoreOptionsHook(*data);
        // Mode 0 never runs by itself, and other modes only with fitting data.
        autoRun_ = mode != 0 && fits;
    }

    if (!form_.Converted()) {
        form_.ConvertFormOnce();
        // Under system code page "950" the caption becomes the converted program name followed by
        // the caption tag in brackets.
        if (form_.KmConverter().SysCodePage() == "950")
            form_.SetCaption(
                VarToStr(form_.KmConverter().ConvertValue(kConvertGBToBig5, Variant(form_.ProgramName()))) +
                "[" + form_.CaptionTag() + "]");
    }

    // Example: mode 3 with fitting data goes to RunMode(3); mode 1 with fitting data clicks btnOk.
    if (mode > 2 && fits)
        form_.RunMode(mode);
    else if (autoRun_)
        form_.btnOk->Click();
}

bool TRunCommand::CheckSavedOptions(const Variant& data) {
    const bool fits = SavedOptionsFit(data);
    // On a fit the empty identifier clears the message logs.
    form_.PostMessageId(fits ? std::string() : std::string(kMsgRunCommandMismatch));
    return fits;
}

bool TRunCommand::SavedOptionsFit(const Variant& data) const {
    if (!IsFilledArray(data))
        return false;
    // The names are the first element of the data; each entry's second element is a component
    // name.
    const Variant& names = data[data.LowBound()];
    if (!names.IsArray() || names.DimCount() != 1)
        return false;
    for (int i = names.LowBound(); i <= names.HighBound(); ++i) {
        // Each is [caption, component name].
        const Variant* name = ElementAt(names[i], 1);
        // An array or dispatch value cannot name a component.
        if (!name || name->IsArray() || name->IsDispatch())
            return false;
        const TComponent* component = form_.FindComponent(Trim(VarToStr(*name)));
        if (!component || !CanTakeValue(*component))
            return false;
    }
    return true;
}

bool TRunCommand::CanTakeValue(const TComponent& component) {
    // Selection panels and combo boxes always qualify; other components need one of the value
    // properties.
    if (dynamic_cast<const TSelectPanel*>(&component) || dynamic_cast<const TComboBox*>(&component))
        return true;
    for (const char* property : {"ItemIndex", "Checked", "Text", "Lines"})
        if (component.FindProperty(property))
            return true;
    return false;
}

} // namespace vondrel
