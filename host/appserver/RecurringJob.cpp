/*
 * Validates a recurring job's schedule record and its date rule list, throwing Exception with a
 * readable reason at the first fault found. CheckScheduleRecord checks the run time, then passes
 * the cycle to CheckPattern and the range to CheckRange. CheckDateRuleList checks the announced
 * count and passes each text rule to CheckRule, which splits it into fields and checks its move
 * groups, its value kind and its option positions against the option names. Numeric elements go
 * through WholeNumber, so a number and the decimal text of one are accepted alike.
 */
#include "RecurringJob.h"

#include "platform/DateTime.h"
#include "platform/SysUtils.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vondrel {

namespace {

// Renders a value for an error message: arrays and empty or null values as words, anything else
// quoted, so 5 shows as "5".
std::string Shown(const Variant& value) {
    if (value.IsArray())
        return "an array";
    if (value.IsEmpty() || value.IsNull())
        return "nothing";
    return "\"" + VarToStr(value) + "\"";
}

/// A one-dimensional array with the bounds 0..high (any high bound when high is negative).
bool IsList(const Variant& value, int high = -1) {
    // With the default high of -1 any length passes, so callers that read element 0 check
    // HighBound themselves.
    return value.IsArray() && value.DimCount() == 1 && value.LowBound() == 0 &&
           (high < 0 || value.HighBound() == high);
}

/// A whole number, given as a number or as the text of one in decimal.
std::optional<long long> WholeNumber(const Variant& value) {
    switch (value.Type()) {
    case VarType::Integer:
    case VarType::Int64:
        return value.AsInt64();
    case VarType::Double: {
        const double number = value.AsDouble();
        // A double counts only when it is finite, has no fraction and is below 1e15 in size, so
        // the cast is exact: 3.0 gives 3, while 3.5 gives nothing.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
            return static_cast<long long>(number);
        return std::nullopt;
    }
    case VarType::String:
    case VarType::WideString: {
        const std::string text = Trim(value.AsString());
        // The index where the digits begin: 1 after a sign, so " -42 " trims to "-42", passes the
        // digit check and gives -42.
        const std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
        // At least one digit and at most 12 characters, so a lone "+" or "12a" fails and stoll
        // cannot overflow.
        if (text.size() <= digits || text.size() > 12 ||
            text.find_first_not_of("0123456789", digits) != std::string::npos)
            return std::nullopt;
        return std::stoll(text);
    }
    default:
        return std::nullopt;
    }
}

long long NumberIn(const Variant& value, long long low, long long high, const std::string& what) {
    const std::optional<long long> number = WholeNumber(value);
    // A high of INT32_MAX reads "from 1 on" in the message; for example, NumberIn("7", 0, 6,
    // "weekday") throws "...from 0 to 6, not "7"".
    if (!number || *number < low || *number > high)
        throw Exception("The schedule's " + what + " must be a whole number from " + std::to_string(low) +
                        (high == INT32_MAX ? " on" : " to " + std::to_string(high)) + ", not " +
                        Shown(value));
    return *number;
}

/// A date "yyyymmdd" of the calendar.
bool IsDate8(const std::string& text) {
    // All eight characters are digits before stoi runs, so stoi cannot throw; the year, month and
    // day then go to TryEncodeDate.
    return text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos &&
           TryEncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                         std::stoi(text.substr(6, 2)));
}

std::string DateIn(const Variant& value, const std::string& what) {
    // Only texts are read, so a date given as the number 20240101 is refused, unlike the other
    // numbers.
    const std::string text = value.IsText() ? value.AsString() : std::string();
    if (!IsDate8(text))
        throw Exception("The schedule's " + what + " must be a date YYYYMMDD, not " + Shown(value));
    return text;
}

void CheckPattern(const Variant& pattern) {
    if (!IsList(pattern, 1))
        throw Exception("The schedule's cycle must be [kind, parameters]");
    const Variant& p = pattern[1];
    // The kind is limited to 0..3 here, so the default branch below handles kind 3 only.
    switch (NumberIn(pattern[0], 0, 3, "cycle kind")) {
    case 0:
        NumberIn(p, 1, INT32_MAX, "number of days");
        return;
    case 1:
        if (!IsList(p, 1))
            throw Exception("A weekly cycle must be [1, [weeks, weekday]]");
        NumberIn(p[0], 1, INT32_MAX, "number of weeks");
        NumberIn(p[1], 0, 6, "weekday");
        return;
    case 2:
        // Element 0 must exist before it picks the monthly form; its value then fixes the length,
        // with 3 elements for a day and 4 for a weekday.
        if (!IsList(p) || p.HighBound() < 0)
            throw Exception("A monthly cycle must be [2, [0, months, day]] or [2, [1, months, k, weekday]]");
        if (NumberIn(p[0], 0, 1, "kind of monthly cycle") == 0) {
            if (p.HighBound() != 2)
                throw Exception("A monthly cycle on a day must be [0, months, day]");
            NumberIn(p[1], 1, INT32_MAX, "number of months");
            NumberIn(p[2], 1, 31, "day of the month");
        } else {
            if (p.HighBound() != 3)
                throw Exception("A monthly cycle on a weekday must be [1, months, k, weekday]");
            NumberIn(p[1], 1, INT32_MAX, "number of months");
            NumberIn(p[2], 0, 4, "week of the month");
            NumberIn(p[3], 0, 6, "weekday");
        }
        return;
    // Kind 3 alone accepts a fraction: 0.5 or "1.5" hours pass, while 0, "-1", infinity or NaN
    // fail.
    default: {
        std::optional<double> hours;
        if (p.IsNumeric())
            hours = p.AsDouble();
        else if (p.IsText())
            hours = TryStrToFloat(p.AsString());
        if (!hours || !std::isfinite(*hours) || *hours <= 0)
            throw Exception("The schedule's hours must be a number above 0, not " + Shown(p));
    }
    }
}

void CheckRange(const Variant& range) {
    // Element 1 must exist before the kind is read from it.
    if (!IsList(range) || range.HighBound() < 1)
        throw Exception("The schedule's range must be [start, 0], [start, 1, runs] or [start, 2, end]");
    const std::string start = DateIn(range[0], "start date");
    const long long kind = NumberIn(range[1], 0, 2, "kind of range");
    // The length must match the kind: 2 elements for kind 0 and 3 for kinds 1 and 2.
    if (range.HighBound() != (kind == 0 ? 1 : 2))
        throw Exception("The schedule's range must be [start, 0], [start, 1, runs] or [start, 2, end]");
    if (kind == 1)
        NumberIn(range[2], 1, INT32_MAX, "number of runs");
    // Fixed-width "yyyymmdd" texts compare in date order, so an end equal to the start passes; the
    // end is read only for kind 2.
    if (kind == 2 && DateIn(range[2], "end date") < start)
        throw Exception("The schedule ends on " + range[2].AsString() + ", before it starts on " + start);
}

// Splits on character 3 and keeps empty fields: "a\x03\x03b" gives "a", "", "b". The result always
// has one field at least, so f[0] can always be read.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find('\x03', from);
        fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return fields;
        from = at + 1;
    }
}

// Uses WholeNumber's text rules: surrounding spaces are trimmed, a sign is allowed and the text
// holds at most 12 characters.
bool IsInteger(const std::string& text) {
    return WholeNumber(Variant(text)).has_value();
}

/// Why the five fields from `first` (moves, n, unit, mode, days) cannot be read; empty when
/// they can.
std::string MoveFault(const std::vector<std::string>& f, std::size_t first) {
    // Field numbers in messages count from 1, so first = 2 shows as "(field 3)".
    const std::string at = " (field " + std::to_string(first + 1) + ")";
    if (f[first] != "Y" && f[first] != "N")
        return "says neither Y nor N whether the date moves" + at;
    if (!IsInteger(f[first + 1]) || !IsInteger(f[first + 4]))
        return "has weeks, months or days that are not whole numbers" + at;
    if (f[first + 2] != "0" && f[first + 2] != "1")
        return "has a unit other than 0 (weeks) or 1 (months)" + at;
    if (f[first + 3] != "0" && f[first + 3] != "1" && f[first + 3] != "2")
        return "has a mode other than 0, 1 or 2" + at;
    return {};
}

void CheckRule(int index, const std::string& line, const Variant& names) {
    const std::string rule = "Date rule " + std::to_string(index);
    const std::vector<std::string> f = Fields(line);
    // Kind "0" is a range with two move groups, at fields 2 and 7; kind "1" is a single date with
    // one group, at field 2.
    const bool range = f[0] == "0";
    if (!range && f[0] != "1")
        throw Exception(rule + " is neither a single-date rule (1) nor a range rule (0)");
    // Kind, name, the moves (one or two of five fields each), the value kind.
    const std::size_t valueKind = range ? 12 : 7;
    // This size check keeps each MoveFault index below valueKind: the last group ends at field 11
    // for a range (value kind at 12) and at field 6 for a single date (at 7).
    if (f.size() <= valueKind)
        throw Exception(rule + " has " + std::to_string(f.size()) + " fields, too few for its kind");
    const std::string& control = f[1];
    if (Trim(control).empty())
        throw Exception(rule + " names no option");
    for (const std::size_t first : range ? std::vector<std::size_t>{2, 7} : std::vector<std::size_t>{2})
        if (const std::string fault = MoveFault(f, first); !fault.empty())
            throw Exception(rule + " (" + control + ") " + fault);
    if (f[valueKind] != "D" && f[valueKind] != "M")
        throw Exception(rule + " (" + control + ") is neither for a date (D) nor a month (M)");
    // At least one option position must follow the value kind.
    if (f.size() == valueKind + 1)
        throw Exception(rule + " (" + control + ") has no option position: the job has no option " + control);
    for (std::size_t i = valueKind + 1; i < f.size(); ++i) {
        const std::optional<long long> position = WholeNumber(Variant(f[i]));
        // The bounds are checked before names is indexed, so a position such as "9" outside them
        // throws rather than reads.
        const bool inside = position && *position >= names.LowBound() && *position <= names.HighBound();
        const Variant* pair = inside ? &names[static_cast<int>(*position)] : nullptr;
        // The pair must have an element 1 that equals the control exactly; for example, control
        // "KTO" with names[4] = ["Account", "KTO"] accepts position "4".
        const bool named = pair && pair->IsArray() && pair->DimCount() == 1 && pair->LowBound() <= 1 &&
                           pair->HighBound() >= 1 && VarToStr((*pair)[1]) == control;
        if (!named)
            throw Exception(rule + " (" + control + ") gives the position \"" + f[i] +
                            "\", which is no option " + control + " of the job");
    }
}

} // namespace

void CheckScheduleRecord(const Variant& record) {
    // Exactly four elements, the first of which is the text "Y".
    if (!IsList(record, 3) || !record[0].IsText() || record[0].AsString() != "Y")
        throw Exception("The schedule record (element 3) must be [\"Y\", run time, cycle, range]");
    const std::string time = record[1].IsText() ? record[1].AsString() : std::string();
    // The sign test is needed because IsInteger accepts "+" or "-": "-1:30" fails here, "07:45"
    // passes, and "24:00" fails on the hours.
    const bool clock = time.size() == 5 && time[2] == ':' && IsInteger(time.substr(0, 2)) &&
                       IsInteger(time.substr(3, 2)) && time.find_first_of("+-") == std::string::npos &&
                       std::stoi(time.substr(0, 2)) <= 23 && std::stoi(time.substr(3, 2)) <= 59;
    if (!clock)
        throw Exception("The schedule's run time must be hh:mm, not " + Shown(record[1]));
    // The cycle is checked before the range, so its fault is the one reported.
    CheckPattern(record[2]);
    CheckRange(record[3]);
}

void CheckDateRuleList(const Variant& rules, const Variant& names) {
    if (!IsList(rules) || rules.HighBound() < 0)
        throw Exception("The date rules (element 4) must be [count, rule 1, ...]");
    // The count may be a number or a text and must equal the number of rules after it: [2, r1, r2]
    // passes, and [0] alone is a valid empty list.
    const std::optional<long long> count = WholeNumber(rules[0]);
    if (!count || *count != rules.HighBound())
        throw Exception("The date rules (element 4) announce " + Shown(rules[0]) + " rules but hold " +
                        std::to_string(rules.HighBound()));
    // Rules are numbered by their array index, so messages match positions in the list.
    for (int i = 1; i <= rules.HighBound(); ++i) {
        if (!rules[i].IsText())
            throw Exception("Date rule " + std::to_string(i) + " is not a text");
        CheckRule(i, rules[i].AsString(), names);
    }
}

} // namespace vondrel
