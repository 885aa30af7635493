/*
 * Writes the values of a form's controls to a text and restores them from it, one CR LF line per
 * "name.property" entry of a field list, with lines matched to entries by position. Text parses
 * each entry to a component and property and has Line read the value by the property's kind. Load
 * sends each line either to RestorePanel for selection panels or to Restore, which parses it by
 * the same kinds and writes it back. Date fields leave as the form's scheme date rule text and
 * come back in the form's date layout. A value that does not fit raises through DoesNotFit, and
 * Load turns that into false.
 */
#include "framework/SavedOptions.h"

#include "framework/BaseGene.h"
#include "framework/FieldList.h"

#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "support/DateRoutines.h"
#include "ui/ComboBox.h"

#include <algorithm>

namespace vondrel {

namespace {

// Ends each saved line; Lines cuts the text at the same pair.
constexpr std::string_view kLineEnd = "\r\n";
// Separates the fields inside a selection panel's line, and the two dates the scheme date rule
// gives.
constexpr char kFieldSeparator = '\3';

// Cuts at every separator, and the loop stops once the rest is empty: "a;b;" gives "a" and "b",
// "a;;b" keeps an empty middle piece, ";a" keeps an empty first piece, and empty text gives no
// pieces.
std::vector<std::string> Cut(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t cut = text.find(separator);
        pieces.emplace_back(text.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + separator.size());
    }
    return pieces;
}

// Raised for each value that cannot be parsed or written; the message names the line and the
// control it was meant for.
[[noreturn]] void DoesNotFit(const std::string& what) {
    throw Exception("The saved value " + what + " does not fit its control");
}

// The same two words Restore accepts back for Boolean properties, without regard to case.
const char* BooleanName(bool value) {
    return value ? "True" : "False";
}

} // namespace

TSavedOptions::TSavedOptions(TfrmBaseGene& form) : form_(form) {}

std::vector<std::string> TSavedOptions::Entries(std::string_view fieldList) {
    std::vector<std::string> entries = Cut(fieldList, ";");
    for (std::string& entry : entries)
        entry = Trim(entry);
    return entries;
}

std::vector<std::string> TSavedOptions::Lines(std::string_view text) {
    return Cut(text, kLineEnd);
}

// Splits at the first dot only, so "grid.font.size" names the control "grid" and the property
// "font.size"; a missing dot or an empty side gives an entry with no component, as does a name
// FindComponent cannot find.
TSavedOptions::TEntry TSavedOptions::Parse(const std::string& entry) const {
    const std::size_t dot = entry.find('.');
    if (dot == std::string::npos)
        return {};
    const std::string name = Trim(entry.substr(0, dot));
    const std::string property = Trim(entry.substr(dot + 1));
    if (name.empty() || property.empty())
        return {};
    return {form_.FindComponent(name), property};
}

bool TSavedOptions::IsDateField(const TComponent& component) const {
    // Whole names: a control whose name is part of a date field's name is no date field.
    for (const std::string& name : SplitFieldList(form_.DateFields))
        if (SameText(name, component.Name()))
            return true;
    return false;
}

bool TSavedOptions::IsDateText(const TComponent& component, std::string_view property) const {
    // A date field's other texts (its mask, say) are no dates.
    return SameText(property, "Text") && IsDateField(component);
}

// Trims the saved text, reads it as an eight-digit date and formats it with the form's current
// date layout and separator.
std::string TSavedOptions::DisplayDate(const std::string& date8) {
    return FormatDateAs(form_.DateType(), form_.DateSeparator(), Date8ToDate(Trim(date8)));
}

// ---- Saving ---------------------------------------------------------------------------

std::string TSavedOptions::Text(std::string_view fieldList) {
    std::string text;
    for (const std::string& entry : Entries(fieldList)) {
        const TEntry parsed = Parse(entry);
        if (parsed.Component)
            text += Line(parsed);
        // The line end is added even for an entry without a component, so line i of the text
        // always belongs to entry i of the field list when Load reads it back.
        text += kLineEnd;
    }
    return text;
}

std::string TSavedOptions::Line(const TEntry& entry) {
    TComponent& component = *entry.Component;
    // Only the property "style" makes a panel save its saved text; any other property of a panel
    // is read below like an ordinary published property.
    if (auto* panel = dynamic_cast<TSelectPanel*>(&component); panel && SameText(entry.Property, "style")) {
        if (panel->Style() != sp_Range || !IsDateField(*panel))
            return panel->SavedText();
        // A date panel keeps the two dates its date rule gives, not what it shows.
        const std::string dates = form_.ApplySchemeDateRule(panel);
        // The dates are split at the first separator; without one, the first date is the whole
        // text and the second is empty.
        const std::size_t cut = dates.find(kFieldSeparator);
        return panel->SavedText(dates.substr(0, cut), cut == std::string::npos ? "" : dates.substr(cut + 1));
    }
    const TPropInfo* info = component.FindProperty(entry.Property);
    // A combo box without a published property of that name still saves its ItemIndex, which
    // Restore reads back the same way.
    if (!info) {
        if (auto* combo = dynamic_cast<TComboBox*>(&component))
            return IntToStr(combo->ItemIndex());
        return {};
    }
    // A property without a read accessor gives an empty line.
    if (!info->Read)
        return {};
    const Variant value = info->Read(component);
    switch (info->Kind) {
    case TPropKind::Integer:
    case TPropKind::Set:
        return IntToStr(value.AsInt64());
    case TPropKind::Boolean:
        return BooleanName(value.AsBoolean());
    case TPropKind::Enumeration:
        // An enumeration saves its value's name when name lookup is available, otherwise its
        // ordinal as a number.
        return info->Enum ? info->Enum->NameOf(value.AsInteger()) : IntToStr(value.AsInt64());
    case TPropKind::Float:
        return FloatToStr(value.AsDouble());
    case TPropKind::Text:
        // A date field's Text is saved as the scheme date rule gives it, not as the control shows
        // it.
        return IsDateText(component, entry.Property) ? form_.ApplySchemeDateRule(&component)
                                                     : value.AsString();
    default:
        return {};
    }
}

// ---- Restoring ------------------------------------------------------------------------

bool TSavedOptions::Load(std::string_view fieldList, std::string_view text) {
    const std::vector<std::string> entries = Entries(fieldList);
    const std::vector<std::string> lines = Lines(text);
    try {
        // Runs to the shorter of the two lists, so surplus entries or surplus lines are ignored.
        for (std::size_t i = 0; i < std::min(entries.size(), lines.size()); ++i) {
            const TEntry entry = Parse(entries[i]);
            // An entry whose control cannot be found skips its line without ending the restore.
            if (!entry.Component)
                continue;
            if (auto* panel = dynamic_cast<TSelectPanel*>(entry.Component)) {
                form_.BeforeRestoreValue(panel, lines[i]);
                // A panel that cannot take its line ends the restore at once with false; the
                // entries after it keep their old values.
                if (!RestorePanel(*panel, lines[i]))
                    return false;
                continue;
            }
            // A property kind that holds no value stops the restore with true, leaving the later
            // entries untouched.
            if (Restore(entry, lines[i]) == TRestored::Stop)
                return true;
        }
    } catch (const std::exception&) {
        // Failures raised by Restore land here; controls restored before keep their new values.
        return false;
    }
    return true;
}

bool TSavedOptions::RestorePanel(TSelectPanel& panel, const std::string& line) {
    std::string saved = line;
    std::vector<std::string> fields = Cut(line, std::string_view(&kFieldSeparator, 1));
    if (!fields.empty() && fields.front() == "sp_Range" && IsDateField(panel)) {
        // The mask first, so that the dates are written into it.
        panel.SetEditMask(form_.DateEditMask());
        // Padding to three fields lets a line with missing dates still be rebuilt: "sp_Range"
        // alone becomes a range with two empty dates.
        fields.resize(std::max<std::size_t>(fields.size(), 3));
        saved =
            fields[0] + kFieldSeparator + DisplayDate(fields[1]) + kFieldSeparator + DisplayDate(fields[2]);
    }
    // Any result of ReadSavedText other than Failed counts as restored.
    return panel.ReadSavedText(saved) != TSavedTextResult::Failed;
}

TSavedOptions::TRestored TSavedOptions::Restore(const TEntry& entry, const std::string& line) {
    TComponent& component = *entry.Component;
    // The form hears of every value before it is written, whether or not it then fits.
    form_.BeforeRestoreValue(&component, line);
    // Every write must report Ok; any other result raises with the line and the control's name and
    // property.
    const auto write = [&](const Variant& value) {
        if (component.SetPropValue(entry.Property, value) != TPropResult::Ok)
            DoesNotFit("\"" + line + "\" of " + component.Name() + "." + entry.Property);
    };
    const TPropInfo* info = component.FindProperty(entry.Property);
    if (!info) {
        // A combo box without the named property takes the line as its ItemIndex, which must be an
        // integer; any other control without the property is left alone but still passed to
        // AfterRestoreValue.
        if (auto* combo = dynamic_cast<TComboBox*>(&component)) {
            const auto index = TryStrToInt(line);
            if (!index)
                DoesNotFit("\"" + line + "\" of " + component.Name());
            combo->SetItemIndex(*index);
        }
        form_.AfterRestoreValue(&component, line);
        return TRestored::Next;
    }
    switch (info->Kind) {
    case TPropKind::Integer:
    case TPropKind::Set: {
        const auto number = TryStrToInt64(line);
        if (!number)
            DoesNotFit("\"" + line + "\" of " + component.Name() + "." + entry.Property);
        write(Variant(static_cast<long long>(*number)));
        break;
    }
    case TPropKind::Boolean:
        // Only "True" or "False", in any case, are accepted; "1" or "yes" raises.
        if (SameText(line, "True"))
            write(Variant(true));
        else if (SameText(line, "False"))
            write(Variant(false));
        else
            DoesNotFit("\"" + line + "\" of " + component.Name() + "." + entry.Property);
        break;
    case TPropKind::Enumeration: {
        // Without name lookup, every enumeration line raises.
        const std::optional<int> ordinal = info->Enum ? info->Enum->ValueOf(line) : std::nullopt;
        if (!ordinal)
            DoesNotFit("\"" + line + "\" of " + component.Name() + "." + entry.Property);
        write(Variant(*ordinal));
        break;
    }
    case TPropKind::Float: {
        const auto number = TryStrToFloat(line);
        if (!number)
            DoesNotFit("\"" + line + "\" of " + component.Name() + "." + entry.Property);
        write(Variant(*number));
        break;
    }
    case TPropKind::Text:
        if (IsDateText(component, entry.Property)) {
            // The mask is set before the date is written, so the date is entered into the date
            // layout's mask; a control without an EditMask property just gets the text.
            if (component.FindProperty("EditMask"))
                component.SetPropText("EditMask", form_.DateEditMask());
            write(Variant(DisplayDate(line)));
        } else {
            write(Variant(line));
        }
        break;
    default:
        // Other kinds write nothing and skip AfterRestoreValue.
        return TRestored::Stop;
    }
    form_.AfterRestoreValue(&component, line);
    return TRestored::Next;
}

} // namespace vondrel
