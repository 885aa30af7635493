/*
 * Splits the comma lists a job form declares its fields with, and reads each required-field entry
 * as a name, a test flag and a panel part.
 */
#include "framework/FieldList.h"

#include "platform/SysUtils.h"
#include "support/TextRoutines.h"

namespace vondrel {

std::vector<std::string> SplitFieldList(std::string_view list) {
    std::vector<std::string> names;
    std::string rest(list);
    while (!rest.empty()) {
        std::string name;
        CutToken(rest, ",", name);
        name = Trim(name);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<TRequiredEntry> ParseRequiredFields(std::string_view list) {
    std::vector<TRequiredEntry> entries;
    std::string rest(list);
    while (!rest.empty()) {
        std::string text;
        CutToken(rest, ",", text);
        std::string name;
        std::string flag;
        CutToken(text, ";", name);
        CutToken(text, ";", flag);
        TRequiredEntry entry;
        entry.Name = Trim(name);
        if (entry.Name.empty())
            continue;
        flag = Trim(flag);
        // Example: "ed05;N" and "ed07;1" are only coloured, while "me06;Y;2" is tested and colours
        // the to field.
        entry.Tested = !SameText(flag, "N") && !TryStrToInt(flag);
        const auto part = TryStrToInt(text);
        // A part that is missing or outside 0 to 3 falls back to 0, which means all three parts.
        entry.Part = part && *part >= 0 && *part <= 3 ? *part : 0;
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace vondrel
