#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// The names of a comma-separated field list, blanks around them removed, empty ones
/// left out.
std::vector<std::string> SplitFieldList(std::string_view list);

/// One entry of a required-field list: "Name;Flag;Part".
struct TRequiredEntry {
    std::string Name;
    /// False for the flag "N" (any case) or a number: the control is only coloured.
    bool Tested = true;
    /// For a selection panel, which parts are coloured: 0 all three, 1 the from field,
    /// 2 the to field, 3 the list.
    int Part = 0;

    friend bool operator==(const TRequiredEntry&, const TRequiredEntry&) = default;
};

/// The entries of a required-field list ("ed03;;0, me06, ed05;N"), in order; entries
/// without a name are left out.
std::vector<TRequiredEntry> ParseRequiredFields(std::string_view list);

} // namespace vondrel
