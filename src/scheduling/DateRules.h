#pragma once

#include <vondrel/Variant.h>

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// Fields of a dynamic date rule line (separated by the character with code 3), counted from 1.
/// A single-date rule (kind "1"): kind, control name, moves "Y"/"N", n, unit ("0" week, "1"
/// month), mode ("0" add days, "1" first day, "2" last day), days, value kind ("D" date, "M"
/// month), then the option's position once packed. A range rule (kind "0"): kind, name, the
/// start's five fields, the end's five fields, value kind, position.
inline constexpr char kRuleSeparator = '\x03';
/// The fields of a line (field 1 at index 0); none for the empty line.
std::vector<std::string> RuleFields(std::string_view line);
std::string JoinRuleFields(const std::vector<std::string>& fields);

/// Appends to every rule the positions j of the option names (element 1 of the option array, pairs
/// [caption, control name]) whose control name equals the rule's field 2, and returns the rule list
/// [count, rule 1, ..., rule count] sent as element 4 of a recurring job's option array.
/// Positions a rule carries from an earlier packing are replaced, not repeated.
Variant PackDateRules(std::vector<std::string>& rules, const Variant& optionNames);

/// The date "yyyymmdd" (or month "yyyymm" for a base of fewer than seven characters) that a
/// rule gives for the base: n weeks (unit "0") or months (unit "1") on, then `days` more
/// (mode "0") or the first (mode "1") or last (mode "2") day of that week or month. A month
/// moves by n months only. Empty for a base that is no date and for another unit or mode.
std::string ShiftRuleDate(std::string_view base, int n, std::string_view unit, int days,
                          std::string_view mode);
/// The Sunday (mode "1") or otherwise the Saturday of the week n weeks after the base's week.
std::string AlignToWeek(std::string_view base, int n, std::string_view mode);

/// The option values for the run date "yyyymmdd", or the empty text on any failure: a run
/// date that is no date, a rule list that is not [count, rules...], a rule that cannot be read
/// or whose position lies outside the values. The schedule record is not read. A range rule
/// whose option holds no range (a list) leaves that option unchanged.
Variant ApplyDynamicDates(const Variant& values, const Variant& schedule, const Variant& rules,
                          std::string_view runDate);

} // namespace vondrel
