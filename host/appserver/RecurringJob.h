#pragma once

#include <vondrel/Variant.h>

namespace vondrel {

/// The checks a recurring job's option array passes before it is queued, so that every later
/// run can read what it keeps. Each raises Exception saying what is wrong.

/// The schedule record (element 3): ["Y", "hh:mm", cycle pattern, cycle range]. The pattern
/// is [0, n] every n days, [1, [n, weekday]] weekly, [2, [0, n, day]] or [2, [1, n, k, weekday]]
/// monthly (k 0..3 the first to fourth, 4 the last), [3, hours] every so many hours; the range
/// [start, 0], [start, 1, runs] or [start, 2, end] with dates "yyyymmdd". Numbers may come as
/// numbers or as texts of numbers.
void CheckScheduleRecord(const Variant& record);

/// The dynamic date rule list (element 4): [count, rule 1, ..., rule count], each rule a line of
/// fields separated by the character 3 whose appended positions point at options of the
/// control the rule names in the option names (element 1, pairs [caption, control name]).
void CheckDateRuleList(const Variant& rules, const Variant& names);

} // namespace vondrel
