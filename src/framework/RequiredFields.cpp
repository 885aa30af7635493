#include "framework/RequiredFields.h"

#include "framework/BaseGene.h"
#include "framework/BaseGeneMessages.h"
#include "framework/FieldList.h"

#include "controls/ExtPageControl.h"
#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/SpeedButton.h"
#include "ui/TextEditing.h"

#include <algorithm>
#include <vector>

namespace vondrel {

namespace {

/// The buttons that start an action, which a missing required field refuses.
inline constexpr const char* kActionButtons[] = {"btnOk", "btnQuery", "btnDesign", "btnPeriod"};

/// A caption without its accelerator: "凭证日期(&D)" gives "凭证日期", "&Date" gives "Date"
/// ("&&" stands for "&").
std::string WithoutHotkey(std::string_view caption) {
    std::string text(caption);
    const std::size_t open = text.rfind("(&");
    if (open != std::string::npos && open + 4 == text.size() && text.back() == ')' && text[open + 2] != '&')
        text.erase(open);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += '&', ++i;
            continue;
        }
        plain += text[i];
    }
    return Trim(plain);
}

/// The label anywhere among the components that names the control.
const TLabel* LabelOf(const TComponent& owner, const TControl& control) {
    for (const TComponent* component : owner.OwnedComponents()) {
        if (auto* label = dynamic_cast<const TLabel*>(component); label && label->FocusControl() == &control)
            return label;
        if (const TLabel* label = LabelOf(*component, control))
            return label;
    }
    return nullptr;
}

} // namespace

TRequiredFields::TRequiredFields(TfrmBaseGene& form) : form_(form) {}

void TRequiredFields::SetRequiredFields(const std::string& spec) {
    const std::string fields = Trim(spec);
    if (!form_.RequiredFields.empty())
        RestoreInitialColours();
    form_.RequiredFields = fields;
    for (const TRequiredEntry& entry : ParseRequiredFields(fields)) {
        auto* control = dynamic_cast<TControl*>(form_.FindComponent(entry.Name));
        if (!control)
            continue;
        Colour(*control, entry.Part);
        HookButtons();
    }
}

void TRequiredFields::RestoreInitialColours() {
    for (const auto& [name, colour] : form_.InitialColours) {
        TComponent* component = nullptr;
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos) {
            component = form_.FindComponent(name);
        } else if (TComponent* panel = form_.FindComponent(std::string_view(name).substr(0, dot))) {
            component = panel->FindComponent(std::string_view(name).substr(dot + 1));
        }
        // Only a colour that changed is put back, so controls that take their parent's
        // colour keep doing so.
        if (auto* control = dynamic_cast<TControl*>(component); control && control->Color() != colour)
            control->SetColor(colour);
    }
}

void TRequiredFields::Colour(TControl& control, int part) {
    if (auto* panel = dynamic_cast<TSelectPanel*>(&control)) {
        if (part == 0 || part == 1)
            panel->FromEdit()->SetColor(RequiredColour);
        if (part == 0 || part == 2)
            panel->ToEdit()->SetColor(RequiredColour);
        if (part == 0 || part == 3)
            panel->List()->SetColor(RequiredColour);
        return;
    }
    if (control.HasProperty("Color"))
        control.SetColor(RequiredColour);
}

void TRequiredFields::HookButtons() {
    if (buttonsHooked_)
        return;
    buttonsHooked_ = true;
    // The handler the form publishes, so that a form that points it elsewhere is obeyed.
    const TNotifyEvent check = form_.GetEvent<TNotifyEvent>("OnRequiredExit").value_or(form_.OnRequiredExit);
    for (const char* name : kActionButtons) {
        auto* button = dynamic_cast<TControl*>(form_.FindComponent(name));
        if (!button)
            continue;
        saved_[std::string(name) + ".OnClick"] = button->OnClick;
        button->OnClick = check;
    }
}

void TRequiredFields::ButtonClick(TObject* sender) {
    form_.ValidationFailed = false;
    auto* button = dynamic_cast<TControl*>(sender);
    if (!button)
        return;
    const auto is = [&](const char* name) { return SameText(button->Name(), name); };
    auto* period = dynamic_cast<TControl*>(form_.FindComponent("btnPeriod"));
    // btnPeriod is down after the click that switches the recurring mode on.
    auto* periodButton = dynamic_cast<TSpeedButton*>(period);
    const bool periodDown = periodButton && periodButton->Down();
    const bool test = is("btnOk") || is("btnQuery") || is("btnDesign") || (period && periodDown);
    if (test)
        form_.ValidationFailed = form_.CheckRequiredFields(form_.RequiredFields);
    if (form_.ValidationFailed) {
        // The recurring mode does not come on while a field is missing. Another button
        // leaves the mode as the user set it.
        if (button == period && periodButton) {
            TExtPageControl* pages = form_.pgOption;
            const int count = pages ? pages->PageCount() : 0;
            if (count > 0 && pages->ActivePage() != pages->Pages(count - 1)) {
                periodButton->SetDown(false);
                pages->Pages(count - 1)->SetTabVisible(false);
            }
        }
        return;
    }
    const auto saved = saved_.find(button->Name() + ".OnClick");
    if (saved == saved_.end())
        return;
    const TNotifyEvent previous = saved->second;
    previous(sender);
}

bool TRequiredFields::CheckRequiredFields(const std::string& spec) {
    for (const TRequiredEntry& entry : ParseRequiredFields(spec)) {
        if (!entry.Tested)
            continue;
        auto* control = dynamic_cast<TControl*>(form_.FindComponent(entry.Name));
        if (!control || !IsEmpty(*control))
            continue;
        // The field is shown before the message, so the message stands over it and the
        // focus comes back to it afterwards.
        ShowField(*control);
        const std::string caption = CaptionOf(*control);
        form_.PostMessageId(caption.empty() ? std::string(kMsgRequiredEmpty)
                                            : std::string(kMsgRequiredEmpty) + ";" + caption);
        return true;
    }
    return false;
}

void TRequiredFields::ShowField(TControl& control) {
    std::vector<TTabSheet*> sheets;
    for (TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(parent))
            sheets.push_back(sheet);
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet)
        if (TPageControl* pages = (*sheet)->PageControl())
            pages->SetActivePage(*sheet);

    if (!control.Enabled())
        return;
    TWinControl* target = dynamic_cast<TWinControl*>(&control);
    if (auto* panel = dynamic_cast<TSelectPanel*>(&control))
        target = panel->EntryControl();
    if (!target || !target->CanFocus() || !form_.Visible())
        return;
    try {
        form_.FocusControl(target);
    } catch (const std::exception&) {
        // An exit check elsewhere kept the focus; the message still names the field.
    }
}

std::string TRequiredFields::CaptionOf(const TControl& control) const {
    if (const TLabel* label = LabelOf(form_, control))
        return WithoutHotkey(label->Caption());
    std::string caption;
    if (control.GetPropText("Caption", caption) == TPropResult::Ok)
        return WithoutHotkey(caption);
    return {};
}

bool TRequiredFields::IsEmpty(const TControl& control) const {
    if (auto* panel = dynamic_cast<const TSelectPanel*>(&control)) {
        if (panel->IsRangeMode())
            return IsEmptyText(*panel->FromEdit()) || IsEmptyText(*panel->ToEdit());
        return panel->RowCount() == 0;
    }
    return IsEmptyText(control);
}

bool TRequiredFields::IsEmptyText(const TControl& control) const {
    std::string text;
    if (control.GetPropText("Text", text) != TPropResult::Ok)
        return false;
    text = Trim(text);
    if (text.empty())
        return true;
    // Literals that the mask keeps in the text are no input.
    if (auto* masked = dynamic_cast<const TCustomMaskEdit*>(&control);
        masked && masked->IsMasked() && masked->Mask().SaveLiterals() &&
        text == Trim(FromChars(masked->Mask().Format(U"", U' '))))
        return true;
    // A plain date field shows the blank layout as a guide for typing.
    const std::vector<std::string> dateFields = SplitFieldList(form_.DateFields);
    if (std::find_if(dateFields.begin(), dateFields.end(), [&](const std::string& name) {
            return SameText(name, control.Name());
        }) != dateFields.end())
        return text == Trim(form_.BlankDateText());
    return false;
}

} // namespace vondrel
