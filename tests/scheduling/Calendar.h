/*
 * Gives the tests their own day arithmetic, independent of the code under test. DaysFromCivil and
 * CivilFromDays convert between a date and a day count where 1 January 1970 is 0. Weekday,
 * MonthLength, Text8 and DaysOf build on that pair, the last two through eight-digit YYYYMMDD
 * text.
 */
#pragma once

#include <cstdio>
#include <string>

namespace vondrel::test {

/// Plain day counting for the tests, independent of the date routines under test: days from
/// 1 January 1970 of a proleptic Gregorian date, and back.
struct CivilDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

inline long long DaysFromCivil(int y, int m, int d) {
    // January and February count with the year before, so each counted year starts in March and
    // ends with any leap day. 719468 then moves the count so that 1970-01-01 traces to exactly 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

/// 0 = Sunday ... 6 = Saturday; 1 January 1970 was a Thursday.
inline int Weekday(long long days) {
    // The second modulo keeps days before 1970 in 0..6: day -5 gives (-1 + 7) % 7 = 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

inline int MonthLength(int y, int m) {
    // The first day of the next month minus the first of this one, so February 2024 gives 29;
    // December wraps to January of the next year.
    return static_cast<int>(DaysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) -
                            DaysFromCivil(y, m, 1));
}

inline std::string Text8(long long days) {
    const CivilDate c = CivilFromDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", c.Year, c.Month, c.Day);
    return text;
}

inline long long DaysOf(const std::string& text8) {
    return DaysFromCivil(std::stoi(text8.substr(0, 4)), std::stoi(text8.substr(4, 2)),
                         std::stoi(text8.substr(6, 2)));
}

} // namespace vondrel::test
