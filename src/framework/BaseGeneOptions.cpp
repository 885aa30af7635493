// The job form's options: what it hands to the option array, run command and saved
// option text collaborators.
#include "framework/BaseGene.h"

#include "controls/SelectPanel.h"

namespace vondrel {

void TfrmBaseGene::SelectPanelValue(TSelectPanel* panel, Variant& array, int index) {
    TOptionArrayBuilder::SelectPanelValue(*panel, array, index);
}

bool TfrmBaseGene::CheckSavedOptions(const Variant& data) {
    return runCommand_.CheckSavedOptions(data);
}

std::string TfrmBaseGene::SavedOptionText(const std::string& fieldList) {
    return savedOptions_.Text(fieldList);
}

// The date rules of a condition scheme come with the condition dialog; until a field has
// one, it saves no date.
std::string TfrmBaseGene::ApplySchemeDateRule(TComponent*) {
    return {};
}

void TfrmBaseGene::OptionArrayRequest(bool& built, Variant& optionArray) {
    built = BuildOptionArray();
    optionArray = built ? OptionArray : Variant();
}

} // namespace vondrel
