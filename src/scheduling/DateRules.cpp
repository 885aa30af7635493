/*
 * Splits, packs and evaluates dynamic date rules, each stored as a line of fields separated by
 * kRuleSeparator. PackDateRules appends the positions of the options whose control name matches
 * the rule and builds the list [count, rules...]. ApplyDynamicDates takes that list and a run
 * date, and rewrites the option value at each rule's first position on a copy of the values. A
 * single rule replaces the value with a moved date. A range rule moves element 1 (start) and/or
 * element 2 (end) of a three-element range array. Every move goes through ShiftRuleDate, and one
 * unreadable rule fails the whole evaluation.
 */
#include "scheduling/DateRules.h"

#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "support/DateRoutines.h"
#include "support/TextRoutines.h"

#include <algorithm>
#include <optional>

namespace vondrel {

namespace {

// An array counts as a range only when its element 0 equals this marker and it has exactly
// elements 0..2. Any other array is treated as a list.
constexpr std::string_view kRangeMarker = "\x04";
constexpr std::string_view kSingleRule = "1";
constexpr std::string_view kRangeRule = "0";
// Fields of a rule as the form stores it, before packing appends the option's position.
constexpr std::size_t kSingleRuleFields = 8;
// Single rule layout: kind, name, then the five move fields 3–7, with the value kind at 8 and the
// position at 9. Range rule layout: start fields 3–7, end fields 8–12, value kind at 13 and
// position at 14.
constexpr std::size_t kRangeRuleFields = 13;

/// ShiftDate8 by days, empty for an amount no date can be shifted by.
std::string ShiftDays(std::string_view date8, long long days) {
    // These bounds keep the cast to int from overflowing. An amount such as 7 × a huge n gives
    // empty, and the rule then fails.
    if (days < -4000000 || days > 4000000)
        return {};
    return ShiftDate8(Variant(date8), "D", static_cast<int>(days));
}

/// The rule's field n (from 1); empty beyond its last field.
const std::string& Field(const std::vector<std::string>& fields, std::size_t n) {
    // A static empty string keeps the returned reference valid for missing fields.
    static const std::string none;
    return n >= 1 && n <= fields.size() ? fields[n - 1] : none;
}

/// Where a moving date goes, from the fields first + 1..first + 4 of a rule (n, unit, mode,
/// days); nothing when they cannot be read.
std::optional<std::string> MovedDate(const std::vector<std::string>& fields, std::size_t first,
                                     const std::string& base) {
    const std::string& n = Field(fields, first + 1);
    const std::string& unit = Field(fields, first + 2);
    const std::string& mode = Field(fields, first + 3);
    const std::string& days = Field(fields, first + 4);
    // Zero n, zero mode and zero days mean "keep the base". The base returns unchanged without
    // reading the unit, so a month base "yyyymm" stays a month.
    if (n == "0" && mode == "0" && days == "0")
        return base;
    const std::optional<int> weeksOrMonths = TryStrToInt(n);
    const std::optional<int> dayCount = TryStrToInt(days);
    if (!weeksOrMonths || !dayCount)
        return std::nullopt;
    std::string shifted = ShiftRuleDate(base, *weeksOrMonths, unit, *dayCount, mode);
    if (shifted.empty())
        return std::nullopt;
    return shifted;
}

bool IsRange(const Variant& value) {
    return value.IsArray() && value.DimCount() == 1 && value.LowBound() == 0 && value.HighBound() == 2 &&
           value[0].IsText() && value[0].AsString() == kRangeMarker;
}

/// Applies one rule to the values; false when the rule cannot be applied.
bool ApplyRule(const std::vector<std::string>& fields, const std::string& runDate, Variant& values) {
    const std::string& kind = Field(fields, 1);
    const bool range = kind == kRangeRule;
    if (!range && kind != kSingleRule)
        return false;
    const std::size_t kindField = range ? kRangeRuleFields : kSingleRuleFields;
    const std::string& valueKind = Field(fields, kindField);
    if (valueKind != "D" && valueKind != "M")
        return false;
    // A month-valued option gets the run date's first six characters. ShiftRuleDate treats fewer
    // than seven characters as a month and moves it by months only.
    const std::string base = valueKind == "D" ? runDate : runDate.substr(0, 6);
    const std::optional<int> position = TryStrToInt(Field(fields, kindField + 1));
    // Only the first position after the value kind is used. A position outside the values' bounds
    // fails the rule instead of indexing out of range.
    if (!position || *position < values.LowBound() || *position > values.HighBound())
        return false;
    Variant& value = values[*position];

    if (!range) {
        // A rule whose move flag is anything but "Y" succeeds and leaves the stored value as it
        // is.
        if (Field(fields, 3) != "Y")
            return true;
        const std::optional<std::string> moved = MovedDate(fields, 3, base);
        if (!moved)
            return false;
        value = *moved;
        return true;
    }
    // A list of dates has no start or end to move.
    if (!IsRange(value))
        return true;
    // The start's fields begin at 3 and set element 1; the end's fields begin at 8 and set element
    // 2. Each half moves only when its own flag is "Y". A failed end move fails the rule even
    // after the start has already moved.
    for (const auto& [first, end] : {std::pair<std::size_t, int>{3, 1}, {8, 2}}) {
        if (Field(fields, first) != "Y")
            continue;
        const std::optional<std::string> moved = MovedDate(fields, first, base);
        if (!moved)
            return false;
        value[end] = *moved;
    }
    return true;
}

} // namespace

// The empty line gives no fields. A trailing separator gives a final empty field, so
// JoinRuleFields restores the line exactly.
std::vector<std::string> RuleFields(std::string_view line) {
    std::vector<std::string> fields;
    if (line.empty())
        return fields;
    for (;;) {
        const std::size_t at = line.find(kRuleSeparator);
        fields.emplace_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

std::string JoinRuleFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += kRuleSeparator;
        line += fields[i];
    }
    return line;
}

Variant PackDateRules(std::vector<std::string>& rules, const Variant& optionNames) {
    const bool named = optionNames.IsArray() && optionNames.DimCount() == 1;
    // Element 0 holds the count and the rules follow at 1..count. ApplyDynamicDates checks this
    // count against the list's high bound.
    std::vector<Variant> list{Variant(static_cast<int>(rules.size()))};
    for (std::string& rule : rules) {
        std::vector<std::string> fields = RuleFields(rule);
        // A second submission must not send the positions of the first one again.
        const std::size_t stored = Field(fields, 1) == kSingleRule  ? kSingleRuleFields
                                   : Field(fields, 1) == kRangeRule ? kRangeRuleFields
                                                                    : fields.size();
        // A packed single rule of 9 fields is cut back to 8 before its current position is
        // appended. Unknown kinds keep all their fields.
        if (fields.size() > stored)
            fields.resize(stored);
        const std::string& name = Field(fields, 2);
        // This runs only for a one-dimensional name array. Every pair whose element 1 matches
        // appends its index j, so a duplicated control name appends several positions. A rule with
        // an empty name gets none.
        for (int j = named ? optionNames.LowBound() : 0; named && j <= optionNames.HighBound(); ++j) {
            const Variant& pair = optionNames[j];
            if (!name.empty() && pair.IsArray() && pair.DimCount() == 1 && pair.LowBound() <= 1 &&
                pair.HighBound() >= 1 && VarToStr(pair[1]) == name)
                fields.push_back(std::to_string(j));
        }
        // The rule is rewritten in the caller's vector as well, so the caller keeps the packed
        // lines.
        rule = JoinRuleFields(fields);
        list.emplace_back(rule);
    }
    return VarArrayOf(std::move(list));
}

std::string ShiftRuleDate(std::string_view base, int n, std::string_view unit, int days,
                          std::string_view mode) {
    // The unit, mode and days are ignored for a month base. "01" is appended to make it a date,
    // the date is shifted n months, and six characters are kept.
    if (base.size() < 7) {
        const std::string month = ShiftDate8(Variant(std::string(base) + "01"), "M", n);
        return month.substr(0, std::min<std::size_t>(month.size(), 6));
    }
    if (unit == "1") {
        const std::string moved = ShiftDate8(Variant(base), "M", n);
        if (moved.empty())
            return {};
        if (mode == "0")
            return ShiftDays(moved, days);
        if (mode == "1")
            return moved.substr(0, 6) + "01";
        if (mode == "2") {
            // The last day comes from the shifted year and month. A shift landing in February of a
            // leap year gives day 29.
            const int lastDay = DaysInMonth(std::stoi(moved.substr(0, 4)), std::stoi(moved.substr(4, 2)));
            return moved.substr(0, 6) + PadLeft(std::to_string(lastDay), {2, '0'});
        }
        return {};
    }
    if (unit == "0") {
        // A week shift needs a real date; Date8ToDate returning 0 marks a base that is not one.
        if (Date8ToDate(base) == 0)
            return {};
        // With n = 2 and days = 3 the result is 17 days on. The 7LL keeps the product out of int
        // overflow until ShiftDays checks it.
        if (mode == "0")
            return ShiftDays(base, 7LL * n + days);
        if (mode == "1" || mode == "2")
            return AlignToWeek(base, n, mode);
    }
    return {};
}

std::string AlignToWeek(std::string_view base, int n, std::string_view mode) {
    const std::string week = ShiftDays(base, 7LL * n);
    if (week.empty())
        return {};
    const int dayOfWeek = DayOfWeek(Date8ToDate(week));
    // DayOfWeek numbers the days 1 to 7. Mode "1" steps back to day 1, and any other mode steps
    // forward to day 7; a week landing on day 4 moves −3 or +3.
    return ShiftDays(week, mode == "1" ? 1 - dayOfWeek : 7 - dayOfWeek);
}

Variant ApplyDynamicDates(const Variant& values, const Variant&, const Variant& rules,
                          std::string_view runDate) {
    // Failure comes back as empty text rather than an exception, so callers must tell it apart
    // from an array.
    const Variant failed{""};
    const std::string run(runDate);
    if (run.size() != 8 || Date8ToDate(run) == 0 || !values.IsArray() || values.DimCount() != 1 ||
        !rules.IsArray() || rules.DimCount() != 1 || rules.LowBound() != 0)
        return failed;
    std::optional<int> count;
    // The count may be an integer or text. ["2", r1, r2] has high bound 2 and passes; any mismatch
    // fails.
    if (rules[0].Type() == VarType::Integer || rules[0].Type() == VarType::Int64 || rules[0].IsText())
        count = TryStrToInt(VarToStr(rules[0]));
    if (!count || *count != rules.HighBound())
        return failed;
    // Rules work on a copy, so a failure midway leaves the caller's values untouched. A later rule
    // on the same position overrides an earlier one.
    Variant result = values;
    for (int i = 1; i <= *count; ++i) {
        if (!rules[i].IsText() || !ApplyRule(RuleFields(rules[i].AsString()), run, result))
            return failed;
    }
    return result;
}

} // namespace vondrel
