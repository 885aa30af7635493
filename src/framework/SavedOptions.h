#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TComponent;
class TSelectPanel;
class TfrmBaseGene;
struct TPropInfo;

/// The saved option text of a condition scheme: for each entry "name.property" of a field
/// list, one line with that control's value, ended by CR LF, read through the published
/// property of that name; and restoring the controls from such a text. Selection panels
/// travel as their saved text; date fields as "YYYYMMDD" dates.
class TSavedOptions {
public:
    explicit TSavedOptions(TfrmBaseGene& form);
    TSavedOptions(const TSavedOptions&) = delete;
    TSavedOptions& operator=(const TSavedOptions&) = delete;

    /// One line per entry of the field list; an entry that cannot be read gives an empty
    /// line.
    std::string Text(std::string_view fieldList);
    /// Restores the controls of the field list from the lines of the text, entry by line,
    /// as far as both go. False when a value does not fit its control or a panel's list
    /// cannot be rebuilt; the controls restored before keep their new values. A property
    /// of a kind that holds no value ends the restore (true).
    bool Load(std::string_view fieldList, std::string_view text);

    /// The entries of a field list ("a.text;b.itemindex;"), trimmed; the empty text after
    /// the last ";" is no entry.
    static std::vector<std::string> Entries(std::string_view fieldList);
    /// The lines of a text cut at CR LF; the empty text after the last CR LF is no line.
    static std::vector<std::string> Lines(std::string_view text);

private:
    struct TEntry {
        TComponent* Component = nullptr;
        std::string Property;
    };
    /// The component and property an entry names; no component for an invalid entry or
    /// a missing component.
    TEntry Parse(const std::string& entry) const;
    std::string Line(const TEntry& entry);
    enum class TRestored { Next, Stop };
    /// Restores one control (raises when the line does not fit it).
    TRestored Restore(const TEntry& entry, const std::string& line);
    /// False when the panel's saved list cannot be rebuilt.
    bool RestorePanel(TSelectPanel& panel, const std::string& line);
    /// Whether the control is one of the form's date fields.
    bool IsDateField(const TComponent& component) const;
    /// Whether the property is the date of one of the form's date fields.
    bool IsDateText(const TComponent& component, std::string_view property) const;
    /// A "YYYYMMDD" text in the form's date layout (empty for no date).
    std::string DisplayDate(const std::string& date8);

    TfrmBaseGene& form_;
};

} // namespace vondrel
