/*
 * Converts between calendar dates and times and TDateTime day numbers, formats day numbers with
 * patterns, and reads ISO-like text back. Encoding counts the days since 1 January 1 and subtracts
 * kDateDelta; decoding adds it back and peels off 400-, 100-, 4- and 1-year cycles. FormatDateTime
 * decodes the value once, then walks the pattern and carries the previous letter so that "m" after
 * an hour means the minute. DateTimeToStr and TryStrToDateTime are built on these conversions.
 */
#include "platform/DateTime.h"

#include "platform/SysUtils.h"

#include <cmath>
#include <cstdio>

namespace vondrel {

namespace {

// Days from 1 January 1 to 30 December 1899 counted the way EncodeDate counts.
constexpr int kDateDelta = 693594;
// Day numbers of 1 January 1 and 31 December 9999.
constexpr double kMinDay = 1 - kDateDelta;
// TryEncodeDate counts 1 January 1 as 1 and 31 December 9999 as 3652059, so both bounds are those
// counts minus kDateDelta.
constexpr double kMaxDay = 3652059 - kDateDelta;
constexpr double kMillisecondsPerDay = 86400000.0;

const char* const kShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
const char* const kShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

std::string Padded(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

/// 0 = Sunday.
int WeekdayIndex(TDateTime value) {
    // Day 0 (30 December 1899) becomes 693594, whose remainder by 7 is 6, Saturday. trunc keeps
    // -1.25 on day -1, and the second modulo keeps the index in 0..6.
    const long long day = static_cast<long long>(std::trunc(value)) + kDateDelta;
    return static_cast<int>(((day % 7) + 7) % 7);
}

/// Whether an "am/pm" follows an hour (before the next hour of the pattern): that hour
/// then counts on the twelve-hour clock.
bool TwelveHourClock(std::string_view pattern, std::size_t from) {
    // Quoted text is skipped whole, and an unterminated quote ends the search. Another hour letter
    // also ends it, and only the first "a" met decides, so "hh a am/pm" stays on the 24-hour
    // clock.
    for (std::size_t i = from; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
        } else if ((c | 0x20) == 'h') {
            return false;
        } else if ((c | 0x20) == 'a') {
            return StartsText("am/pm", pattern.substr(i));
        }
    }
    return false;
}

} // namespace

int DayOfWeek(TDateTime value) noexcept {
    return WeekdayIndex(value) + 1;
}

bool IsLeapYear(int year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthDays(int year, int month) noexcept {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) noexcept {
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
        day > MonthDays(year, month))
        return std::nullopt;
    long long days = day;
    for (int m = 1; m < month; ++m)
        days += MonthDays(year, m);
    const long long y = year - 1;
    // Example: for 1 January 1900, the day is 1 and there are no earlier months; the 1899 full
    // years add 1899*365 + 474 - 18 + 4 = 693595, so 693596 - 693594 = 2.
    days += y * 365 + y / 4 - y / 100 + y / 400;
    return static_cast<TDateTime>(days - kDateDelta);
}

std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond) noexcept {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    // A fraction of a day: 06:00 gives 0.25.
    return ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
}

DateParts DecodeDate(TDateTime value) noexcept {
    // The whole days decide: before day zero the fraction makes the number more negative.
    if (!std::isfinite(value) || std::trunc(value) < kMinDay || std::trunc(value) > kMaxDay)
        return {};
    constexpr long long kD1 = 365, kD4 = kD1 * 4 + 1, kD100 = kD4 * 25 - 1, kD400 = kD100 * 4 + 1;
    // Zero-based days since 1 January 1. Value 0 gives 693593: 4 whole 400-year cycles reach 1601,
    // 2 centuries reach 1801, 24 four-year cycles reach 1897 and 2 years reach 1899, leaving d =
    // 363, which is 30 December.
    long long t = static_cast<long long>(std::trunc(value)) + kDateDelta - 1;
    long long year = 1;
    year += (t / kD400) * 400;
    t %= kD400;
    long long i = t / kD100;
    long long d = t % kD100;
    // The last day of a 400-year cycle divides to 4 centuries; it is kept as day 36524 of the
    // fourth century, which is 31 December of a year divisible by 400.
    if (i == 4) {
        --i;
        d += kD100;
    }
    year += i * 100;
    i = d / kD4;
    d %= kD4;
    year += i * 4;
    i = d / kD1;
    d %= kD1;
    // Likewise, the last day of a four-year cycle is day 365 of its leap year, not the start of a
    // fifth year.
    if (i == 4) {
        --i;
        d += kD1;
    }
    year += i;
    DateParts parts;
    parts.Year = static_cast<int>(year);
    int month = 1;
    while (d >= MonthDays(parts.Year, month)) {
        d -= MonthDays(parts.Year, month);
        ++month;
    }
    parts.Month = month;
    parts.Day = static_cast<int>(d) + 1;
    return parts;
}

TimeParts DecodeTime(TDateTime value) noexcept {
    if (!std::isfinite(value))
        return {};
    // fabs makes a negative value's fraction count from the start of its day: -1.25 gives 0.25,
    // which is 06:00.
    const double fraction = std::fabs(value - std::trunc(value));
    long long ms = std::llround(fraction * kMillisecondsPerDay);
    // A fraction within half a millisecond of midnight rounds up to a whole day. It is held at
    // 23:59:59.999 because the date comes from trunc and does not advance.
    if (ms >= static_cast<long long>(kMillisecondsPerDay))
        ms = static_cast<long long>(kMillisecondsPerDay) - 1;
    TimeParts parts;
    parts.Millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    parts.Second = static_cast<int>(ms % 60);
    ms /= 60;
    parts.Minute = static_cast<int>(ms % 60);
    parts.Hour = static_cast<int>(ms / 60);
    return parts;
}

TDateTime MinDateTime() noexcept {
    return kMinDay;
}
TDateTime MaxDateTime() noexcept {
    return kMaxDay;
}

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    std::string out;
    // The letter of the previous pattern element: "m" right after an hour is the minute.
    char lastLetter = 0;
    std::size_t i = 0;
    // Counts the run of the same letter, in either case, starting at i; each case uses the count
    // to choose its form and to advance i.
    auto run = [&](char letter) {
        std::size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == letter)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lower = static_cast<char>(c | 0x20);
        // An unterminated quote copies the rest of the pattern.
        if (c == '"' || c == '\'') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        if (lower == 'a' && StartsText("am/pm", pattern.substr(i))) {
            // In the letter case the pattern writes it.
            out.append(pattern.substr(time.Hour < 12 ? i : i + 3, 2));
            i += 5;
            lastLetter = 'a';
            continue;
        }
        std::size_t n = 0;
        switch (lower) {
        case 'y':
            n = run('y');
            out += n <= 2 ? Padded(date.Year % 100, 2) : Padded(date.Year, 4);
            break;
        case 'm':
            n = run('m');
            // Only letters update lastLetter, so "hh:mm" still gives the minute after the colon,
            // while three or more m always give a month name. The Month check skips names for an
            // out-of-range value, whose parts are all 0.
            if (lastLetter == 'h' && n <= 2)
                out += n == 1 ? std::to_string(time.Minute) : Padded(time.Minute, 2);
            else if (n == 1)
                out += std::to_string(date.Month);
            else if (n == 2)
                out += Padded(date.Month, 2);
            else if (date.Month >= 1)
                out += n == 3 ? kShortMonthNames[date.Month - 1] : kLongMonthNames[date.Month - 1];
            break;
        case 'd':
            n = run('d');
            if (n == 1)
                out += std::to_string(date.Day);
            else if (n == 2)
                out += Padded(date.Day, 2);
            else if (n == 3)
                out += kShortDayNames[WeekdayIndex(value)];
            else
                out += kLongDayNames[WeekdayIndex(value)];
            break;
        case 'h': {
            n = run('h');
            int hour = time.Hour;
            // 0 becomes 12 and 13..23 become 1..11.
            if (TwelveHourClock(pattern, i + n))
                hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
            out += n == 1 ? std::to_string(hour) : Padded(hour, 2);
            break;
        }
        case 'n':
            n = run('n');
            out += n == 1 ? std::to_string(time.Minute) : Padded(time.Minute, 2);
            break;
        case 's':
            n = run('s');
            out += n == 1 ? std::to_string(time.Second) : Padded(time.Second, 2);
            break;
        case 'z':
            n = run('z');
            // Seven milliseconds are "7" with one or two z and "007" with three or more.
            out += n >= 3 ? Padded(time.Millisecond, 3) : std::to_string(time.Millisecond);
            break;
        case 'c':
            n = 1;
            out += DateTimeToStr(value);
            break;
        default:
            n = 1;
            out += c;
            break;
        }
        // Any letter, even one copied unchanged, becomes the previous letter; other characters
        // leave it unchanged.
        if (lower >= 'a' && lower <= 'z')
            lastLetter = lower;
        i += n;
    }
    return out;
}

std::string DateTimeToStr(TDateTime value) {
    // A whole value such as 2.0 gives the date alone, "1900-01-01".
    if (value - std::trunc(value) == 0)
        return FormatDateTime("yyyy-mm-dd", value);
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", value);
}

std::optional<TDateTime> TryStrToDateTime(std::string_view text) noexcept {
    const std::string trimmed = Trim(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    char sep1 = 0, sep2 = 0;
    int consumed = 0;
    // Up to four year digits and two month and day digits. The two separators must be the same,
    // "-" or "/"; %n records where the date ended.
    if (std::sscanf(trimmed.c_str(), "%4d%c%2d%c%2d%n", &year, &sep1, &month, &sep2, &day, &consumed) != 5 ||
        sep1 != sep2 || (sep1 != '-' && sep1 != '/'))
        return std::nullopt;
    std::string_view rest = std::string_view(trimmed).substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        if (rest.front() != ' ' && rest.front() != 'T')
            return std::nullopt;
        const std::string timeText = Trim(rest.substr(1));
        int used = 0;
        // Each %n is reached only if the part before it matched, so used marks the end of the last
        // part read. The time text must end exactly there, and at least the hour and minute are
        // needed.
        const int read = std::sscanf(timeText.c_str(), "%2d:%2d%n:%2d%n.%3d%n", &hour, &minute, &used,
                                     &second, &used, &ms, &used);
        if (read < 2 || static_cast<std::size_t>(used) != timeText.size())
            return std::nullopt;
    }
    const auto date = TryEncodeDate(year, month, day);
    const auto time = TryEncodeTime(hour, minute, second, ms);
    if (!date || !time)
        return std::nullopt;
    // Before 30 December 1899 the time is subtracted so that the fraction counts from the start of
    // the day: 29 December 06:00 is -1 - 0.25 = -1.25.
    return *date >= 0 ? *date + *time : *date - *time;
}

} // namespace vondrel
