#include "scheduling/FirstRunDate.h"

#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "support/DateRoutines.h"
#include "support/TextRoutines.h"
#include "support/VariantElements.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace vondrel {

namespace {

constexpr int kEveryDays = 0;
constexpr int kWeekly = 1;
constexpr int kMonthly = 2;
constexpr int kEveryHours = 3;
constexpr int kOnDayOfMonth = 0;
constexpr int kOnWeekdayOfMonth = 1;
constexpr int kLastWeekday = 4;

/// The whole number a pattern element stands for: the form keeps the spin edits' texts, the
/// list indexes as integers.
std::optional<int> IntegerOf(const Variant* value) {
    if (!value)
        return std::nullopt;
    switch (value->Type()) {
    case VarType::Integer:
    case VarType::Int64:
        if (value->AsInt64() < INT32_MIN || value->AsInt64() > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(value->AsInt64());
    case VarType::Double: {
        const double number = value->AsDouble();
        if (number != std::trunc(number) || number < INT32_MIN || number > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(number);
    }
    case VarType::String:
    case VarType::WideString:
        return TryStrToInt(value->AsString());
    default:
        return std::nullopt;
    }
}

std::optional<int> IntegerIn(const Variant* value, int low, int high) {
    const std::optional<int> number = IntegerOf(value);
    if (!number || *number < low || *number > high)
        return std::nullopt;
    return number;
}

int DayOfWeek8(const std::string& date8) {
    return DayOfWeek(Date8ToDate(date8));
}

/// ShiftDate8 by days, empty for an amount no date can be shifted by.
std::string ShiftDays(const std::string& date8, long long days) {
    if (date8.empty() || days < -4000000 || days > 4000000)
        return {};
    return ShiftDate8(Variant(date8), "D", static_cast<int>(days));
}

std::string ShiftMonths(const std::string& date8, long long months) {
    if (date8.empty() || months < -200000 || months > 200000)
        return {};
    return ShiftDate8(Variant(date8), "M", static_cast<int>(months));
}

std::string LastDayOfMonth(const std::string& date8) {
    const int year = std::stoi(date8.substr(0, 4));
    const int month = std::stoi(date8.substr(4, 2));
    return date8.substr(0, 6) + PadLeft(std::to_string(DaysInMonth(year, month)), {2, '0'});
}

/// The first weekday w on or after the start, then n - 1 weeks on.
std::string Weekly(const std::string& start, int n, int w) {
    const int target = w + 1;
    const long long weeks = target < DayOfWeek8(start) ? n : n - 1LL;
    const std::string shifted = ShiftDays(start, 7 * weeks);
    if (shifted.empty())
        return {};
    return ShiftDays(shifted, target - DayOfWeek8(shifted));
}

/// Day d of the month n - 1 months on, or n months when d lies before the start's day; a
/// day the month lacks gives its last day.
std::string MonthlyOnDay(const std::string& start, int n, int d) {
    const int startDay = std::stoi(start.substr(6, 2));
    const std::string month = ShiftMonths(start, d >= startDay ? n - 1LL : n);
    if (month.empty())
        return {};
    const std::string onDay = month.substr(0, 6) + PadLeft(std::to_string(d), {2, '0'});
    if (Date8ToDate(onDay) != 0 && IsValidDate8(onDay))
        return onDay;
    return LastDayOfMonth(month);
}

/// The k-th (or the last) weekday w of the month `months` after the start's month.
std::string WeekdayOfMonth(const std::string& start, long long months, int k, int w) {
    const std::string first = ShiftMonths(start.substr(0, 6) + "01", months);
    if (first.empty())
        return {};
    if (k == kLastWeekday) {
        const std::string last = LastDayOfMonth(first);
        const int back = DayOfWeek8(last) - (w + 1);
        return ShiftDays(last, -(back >= 0 ? back : back + 7));
    }
    const int ahead = (w + 1) - DayOfWeek8(first);
    return ShiftDays(first, (ahead >= 0 ? ahead : ahead + 7) + 7LL * k);
}

/// In the month n - 1 months on; when that day has passed already (only with n = 1), in
/// the month after.
std::string MonthlyOnWeekday(const std::string& start, int n, int k, int w) {
    const std::string first = WeekdayOfMonth(start, n - 1LL, k, w);
    if (first.empty() || first >= start)
        return first;
    return WeekdayOfMonth(start, n, k, w);
}

std::string Monthly(const std::string& start, const Variant& parameters) {
    const std::optional<int> form = IntegerOf(ElementAt(parameters, 0));
    const std::optional<int> n = IntegerIn(ElementAt(parameters, 1), 1, INT32_MAX);
    if (!form || !n)
        return {};
    if (*form == kOnDayOfMonth) {
        const std::optional<int> d = IntegerIn(ElementAt(parameters, 2), 1, 31);
        return d ? MonthlyOnDay(start, *n, *d) : std::string();
    }
    if (*form == kOnWeekdayOfMonth) {
        const std::optional<int> k = IntegerIn(ElementAt(parameters, 2), 0, kLastWeekday);
        const std::optional<int> w = IntegerIn(ElementAt(parameters, 3), 0, 6);
        return k && w ? MonthlyOnWeekday(start, *n, *k, *w) : std::string();
    }
    return {};
}

} // namespace

std::string FirstRunDateOf(std::string_view start, const Variant& cyclePattern) {
    const std::string startDate(start);
    if (Date8ToDate(startDate) == 0 || !IsValidDate8(startDate))
        return {};
    const Variant* parameters = ElementAt(cyclePattern, 1);
    const std::optional<int> kind = IntegerOf(ElementAt(cyclePattern, 0));
    if (!kind || !parameters)
        return {};
    switch (*kind) {
    case kEveryDays:
        return IntegerIn(parameters, 1, INT32_MAX) ? startDate : std::string();
    case kWeekly: {
        const std::optional<int> n = IntegerIn(ElementAt(*parameters, 0), 1, INT32_MAX);
        const std::optional<int> w = IntegerIn(ElementAt(*parameters, 1), 0, 6);
        return n && w ? Weekly(startDate, *n, *w) : std::string();
    }
    case kMonthly:
        return Monthly(startDate, *parameters);
    case kEveryHours:
    default:
        return {};
    }
}

} // namespace vondrel
