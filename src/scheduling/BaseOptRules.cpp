// The editor of the dynamic date rules (gbDynamicFields): one rule per date option of the
// job, chosen in cbocondition, edited in pnEdit (a single date) or pnSp (a range).
#include "scheduling/BaseOpt.h"

#include "scheduling/DateRules.h"

#include "controls/BitCheckBox.h"
#include "controls/SelectPanel.h"
#include "framework/FieldList.h"
#include "platform/SysUtils.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"

namespace vondrel {

namespace {

/// The framework's own date fields at the end of the list (edDate, meStartDate, meEndDate,
/// edPrintDate) move with no rule.
constexpr std::size_t kFrameworkDateFields = 4;

// Rule flags are stored as "Y" or "N".
const char* YesNo(bool value) {
    return value ? "Y" : "N";
}

std::string Index(const TComboBox* list) {
    return IntToStr(list->ItemIndex());
}

/// A field of a rule (counted from 1), empty when the rule is shorter.
std::string Field(const std::vector<std::string>& fields, std::size_t number) {
    // Example: with 8 fields, number 13 gives "", and that is how RuleKind and the loaders tell a
    // single rule from a range rule.
    return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
}

} // namespace

// Builds eight fields: "1" for a single date, the name, the move flag, seDay1, the two list
// indexes, seDay2, and the kind last.
std::string TfrmBaseOpt::SingleRuleLine(const std::string& name, const std::string& kind) const {
    return JoinRuleFields({"1", name, YesNo(edChangeDate->Checked()), seDay1->Text(), Index(cboDay1),
                           Index(cboDay2), seDay2->Text(), kind});
}

// Builds thirteen fields: "0" for a range, the name, then a flag and four values for the start and
// again for the end, with the kind at field 13.
std::string TfrmBaseOpt::RangeRuleLine(const std::string& name, const std::string& kind) const {
    return JoinRuleFields({"0", name, YesNo(spChangeDate_B->Checked()), seDay_B1->Text(), Index(cboDay_B1),
                           Index(cboDay_B2), seDay_B2->Text(), YesNo(spChangeDate_E->Checked()),
                           seDay_E1->Text(), Index(cboDay_E1), Index(cboDay_E2), seDay_E2->Text(), kind});
}

// Item i of cbocondition and DynamicRules[i] describe the same rule, so both are cleared together
// and filled in the same order.
void TfrmBaseOpt::BuildDateRules() {
    cbocondition->Items()->Clear();
    DynamicRules.clear();

    // The options' captions, by the control they name.
    const int jobOptions = OptionCount - SystemOptionCount;
    // The array has at least one element even when OptionCount is 0.
    Variant names = VarArrayCreate({{1, std::max(OptionCount, 1)}});
    bool named = false;
    try {
        named = GetOptionNames(names, jobOptions);
    } catch (const std::exception&) {
        // Without names, edit fields get no rule, but select panels still get one.
        named = false;
    }
    const auto addRules = [&](const std::string& name, const std::string& kind) {
        TComponent* component = FindComponent(name);
        // A select panel gets one range rule captioned by the panel.
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            cbocondition->Items()->Add(panel->Caption());
            DynamicRules.push_back(RangeRuleLine(name, kind));
            return;
        }
        // A single-line edit gets one rule for each option whose name pair's second element
        // matches the name case-insensitively. Two matches give two entries.
        if (!dynamic_cast<TCustomEdit*>(component) || dynamic_cast<TMemo*>(component) || !named)
            return;
        for (int j = 1; j <= jobOptions; ++j) {
            const Variant& pair = names[j];
            if (!pair.IsArray() || pair.HighBound() - pair.LowBound() < 1 ||
                !SameText(VarToStr(pair[pair.LowBound() + 1]), name))
                continue;
            cbocondition->Items()->Add(VarToStr(pair[pair.LowBound()]));
            DynamicRules.push_back(SingleRuleLine(name, kind));
        }
    };

    const std::vector<std::string> dateFields = SplitFieldList(DateFields);
    // Example: 6 names keep the first 2, and 4 or fewer keep none.
    const std::size_t ownDates =
        dateFields.size() > kFrameworkDateFields ? dateFields.size() - kFrameworkDateFields : 0;
    for (std::size_t i = 0; i < ownDates; ++i)
        addRules(dateFields[i], "D");
    for (const std::string& name : SplitFieldList(MonthFields)) {
        // Set before each month rule is built, because the rule line reads these lists. Date rules
        // built earlier keep whatever indexes the lists had.
        cboDay_B1->SetItemIndex(1);
        cboDay1->SetItemIndex(1);
        addRules(name, "M");
    }

    // With no rules the whole group is disabled and nothing is selected.
    if (cbocondition->Items()->Count() == 0) {
        gbDynamicFields->SetEnabled(false);
        return;
    }
    cbocondition->SetItemIndex(0);
    cboconditionChange(cbocondition);
    gbDynamicFields->SetEnabled(true);
}

// Out of range gives "D". A range rule keeps its kind at field 13 and a single rule at field 8.
std::string TfrmBaseOpt::RuleKind(int index) const {
    if (index < 0 || index >= static_cast<int>(DynamicRules.size()))
        return "D";
    const std::vector<std::string> fields = RuleFields(DynamicRules[static_cast<std::size_t>(index)]);
    return Field(fields, Field(fields, 1) == "0" ? 13 : 8);
}

void TfrmBaseOpt::EnableDays(TComboBox* mode, TSpinEdit* days, TBitCheckBox* box) {
    // Example: the days spin is enabled only with the box checked, the mode list enabled and mode
    // index 0.
    days->SetEnabled(box->Checked() && mode->Enabled() && mode->ItemIndex() == 0);
}

// A month rule locks the unit, mode and days. The end of a month range also forces unit index 1.
void TfrmBaseOpt::EnableRuleControls(TBitCheckBox* box, TSpinEdit* n, TComboBox* unit, TComboBox* mode,
                                     TSpinEdit* days, bool month, bool end) {
    const bool moves = box->Checked();
    n->SetEnabled(moves);
    if (month) {
        // A month moves by months only.
        if (end)
            unit->SetItemIndex(1);
        unit->SetEnabled(false);
        mode->SetEnabled(false);
        days->SetEnabled(false);
        return;
    }
    unit->SetEnabled(moves);
    mode->SetEnabled(moves);
    EnableDays(mode, days, box);
}

void TfrmBaseOpt::cboconditionChange(TObject*) {
    // Cleared first, so the list changes made while loading do not store a half-loaded rule
    // through cboDay2Change and its like.
    RuleEditing = false;
    try {
        const int index = cbocondition->ItemIndex();
        if (index < 0 || index >= static_cast<int>(DynamicRules.size()))
            return;
        const std::vector<std::string> f = RuleFields(DynamicRules[static_cast<std::size_t>(index)]);
        // Non-numeric fields load as index 0.
        const auto number = [&](std::size_t field) { return StrToIntDef(Field(f, field), 0); };
        if (Field(f, 1) == "0") {
            const bool month = Field(f, 13) == "M";
            pnSp->SetVisible(true);
            spChangeDate_B->SetChecked(Field(f, 3) == "Y", TNotify::No);
            seDay_B1->SetText(Field(f, 4), TNotify::No);
            cboDay_B1->SetItemIndex(number(5));
            cboDay_B2->SetItemIndex(number(6));
            seDay_B2->SetText(Field(f, 7), TNotify::No);
            EnableRuleControls(spChangeDate_B, seDay_B1, cboDay_B1, cboDay_B2, seDay_B2, month, false);
            spChangeDate_E->SetChecked(Field(f, 8) == "Y", TNotify::No);
            seDay_E1->SetText(Field(f, 9), TNotify::No);
            cboDay_E1->SetItemIndex(number(10));
            cboDay_E2->SetItemIndex(number(11));
            seDay_E2->SetText(Field(f, 12), TNotify::No);
            EnableRuleControls(spChangeDate_E, seDay_E1, cboDay_E1, cboDay_E2, seDay_E2, month, true);
        } else {
            pnSp->SetVisible(false);
            edChangeDate->SetChecked(Field(f, 3) == "Y", TNotify::No);
            seDay1->SetText(Field(f, 4), TNotify::No);
            cboDay1->SetItemIndex(number(5));
            cboDay2->SetItemIndex(number(6));
            seDay2->SetText(Field(f, 7), TNotify::No);
            EnableRuleControls(edChangeDate, seDay1, cboDay1, cboDay2, seDay2, Field(f, 8) == "M", false);
        }
        pnEdit->SetVisible(!pnSp->Visible());
        // Writes the rule back from the controls, so the stored line matches what is shown,
        // including any forced unit.
        StoreDateRule();
    } catch (const std::exception&) {
        // The controls keep what was set.
    }
}

// Rebuilds the line from the controls and keeps the old name, kind and single or range type. An
// out-of-range index changes nothing.
void TfrmBaseOpt::StoreDateRule() {
    const int index = cbocondition->ItemIndex();
    if (index < 0 || index >= static_cast<int>(DynamicRules.size()))
        return;
    try {
        std::string& rule = DynamicRules[static_cast<std::size_t>(index)];
        const std::vector<std::string> old = RuleFields(rule);
        rule = Field(old, 1) == "0" ? RangeRuleLine(Field(old, 2), Field(old, 13))
                                    : SingleRuleLine(Field(old, 2), Field(old, 8));
    } catch (const std::exception&) {
        // The rule keeps its last line.
    }
}

// ---- The rule controls ----------------------------------------------------------------

void TfrmBaseOpt::edChangeDateClick(TObject*) {
    // Enablement is recomputed from the selected rule's kind before the line is stored.
    EnableRuleControls(edChangeDate, seDay1, cboDay1, cboDay2, seDay2,
                       RuleKind(cbocondition->ItemIndex()) == "M", false);
    StoreDateRule();
}

void TfrmBaseOpt::spChangeDate_BClick(TObject*) {
    EnableRuleControls(spChangeDate_B, seDay_B1, cboDay_B1, cboDay_B2, seDay_B2,
                       RuleKind(cbocondition->ItemIndex()) == "M", false);
    StoreDateRule();
}

void TfrmBaseOpt::spChangeDate_EClick(TObject*) {
    EnableRuleControls(spChangeDate_E, seDay_E1, cboDay_E1, cboDay_E2, seDay_E2,
                       RuleKind(cbocondition->ItemIndex()) == "M", true);
    StoreDateRule();
}

void TfrmBaseOpt::cboDay2Change(TObject*) {
    EnableDays(cboDay2, seDay2, edChangeDate);
    // Stores only once the user has entered a rule spin edit, not while cboconditionChange is
    // loading.
    if (RuleEditing)
        StoreDateRule();
}

void TfrmBaseOpt::cboDay_B2Change(TObject*) {
    EnableDays(cboDay_B2, seDay_B2, spChangeDate_B);
    if (RuleEditing)
        StoreDateRule();
}

void TfrmBaseOpt::cboDay_E2Change(TObject*) {
    EnableDays(cboDay_E2, seDay_E2, spChangeDate_E);
    if (RuleEditing)
        StoreDateRule();
}

void TfrmBaseOpt::seDay1Change(TObject*) {
    if (RuleEditing)
        StoreDateRule();
}

void TfrmBaseOpt::seDay_B1Change(TObject*) {
    if (RuleEditing)
        StoreDateRule();
}

void TfrmBaseOpt::seDay1Enter(TObject*) {
    // Set when the user enters the spin edit and cleared again by cboconditionChange.
    RuleEditing = true;
}

void TfrmBaseOpt::seDay_B1Enter(TObject*) {
    RuleEditing = true;
}

void TfrmBaseOpt::seDay_B1Exit(TObject* sender) {
    auto* spin = dynamic_cast<TSpinEdit*>(sender);
    if (!spin)
        return;
    const auto number = TryStrToInt(spin->Text());
    // Example: "" and "00" become "0", while "0" is left as it is.
    if ((!number || *number == 0) && spin->Text() != "0")
        spin->SetText("0");
}

} // namespace vondrel
