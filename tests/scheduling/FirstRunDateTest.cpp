/*
 * Checks FirstRunDateOf, which takes an eight-digit start text and a schedule pattern and returns
 * the first run date as text, or "" when there is none. The expected dates come from an oracle
 * that works out each cycle day by day with the calendar helpers DaysFromCivil, CivilFromDays,
 * Weekday and MonthLength. Cycles() pairs each pattern with its oracle lambda, and the first test
 * runs every pair over every start day from 2023 to 2029. Named cases pin month-end clamping,
 * weekday edges, patterns given as text and the calendar's bounds. The last test lists hourly and
 * malformed input that must give "".
 */
#include "scheduling/FirstRunDate.h"

#include "Calendar.h"

#include <gtest/gtest.h>

#include <functional>

namespace vondrel::test {
namespace {

// Patterns as the job form builds them: the spin edits' texts stay texts, list indexes are
// integers.
Variant EveryDays(const char* n) {
    // Kind 0 carries only the count as text. The oracle for it is the start day itself, whatever
    // the count.
    return VarArrayOf({0, n});
}
Variant Weekly(const char* n, int w) {
    // Kind 1 wraps the count text and a weekday index in an inner array. The index uses Weekday's
    // numbering, in which the named cases use 3 for a Wednesday.
    return VarArrayOf({1, VarArrayOf({n, w})});
}
Variant MonthlyOnDay(const char* n, const char* d) {
    // In kind 2, the inner array's first element picks the form. Form 0 holds the month count and
    // the day of month, both as text.
    return VarArrayOf({2, VarArrayOf({0, n, d})});
}
Variant MonthlyOnWeekday(const char* n, int k, int w) {
    // Form 1 holds the month count as text, then k as an integer from 0 to 4, where 4 means the
    // last one, then the weekday.
    return VarArrayOf({2, VarArrayOf({1, n, k, w})});
}
Variant EveryHours(double h) {
    // Kind 3 takes a number of hours as a double. FirstRunDateOf gives no date for it, as the last
    // test checks.
    return VarArrayOf({3, h});
}

/// Month `offset` months after the month of the date, as year and month.
std::pair<int, int> MonthAfter(const CivilDate& date, int offset) {
    // Turns year and month into a single count of months, so the offset carries into the year. For
    // example, 2025-11 with offset 3 gives index 24313, which is year 2026 and month 24313 % 12 +
    // 1 = 2, so February 2026.
    const int index = date.Year * 12 + (date.Month - 1) + offset;
    return {index / 12, index % 12 + 1};
}

// The oracle: what each cycle means, counted day by day.

/// The first weekday w on or after the start, then n - 1 weeks later.
long long ExpectedWeekly(long long start, int n, int w) {
    // Moves forward at most six days. For example, from Thursday 2025-04-03 with w = 3 it reaches
    // 2025-04-09, and n = 2 adds 7 days to give 2025-04-16, as in the named case.
    long long day = start;
    while (Weekday(day) != w)
        ++day;
    return day + 7LL * (n - 1);
}

/// Day d of a month, or its last day when the month is shorter.
long long DayOfMonth(int y, int m, int d) {
    // Clamps the day to the month's length, so day 31 in April gives April 30 and day 29 in
    // February 2023 gives February 28.
    return DaysFromCivil(y, m, std::min(d, MonthLength(y, m)));
}

/// The first such day on or after the start, then n - 1 months later.
long long ExpectedMonthlyOnDay(long long start, int n, int d) {
    const CivilDate s = CivilFromDays(start);
    // The loop stops at offset 0 or 1, because the clamped day in the month after the start always
    // lies after the start. The n - 1 months are counted from that month, and the day is clamped
    // again there. For example, a start of 2024-01-31 with d = 30 fails at January 30, moves to
    // February, and gives min(30, 29) = 2024-02-29.
    for (int offset = 0;; ++offset) {
        const auto [y, m] = MonthAfter(s, offset);
        if (DayOfMonth(y, m, d) >= start) {
            const auto [ny, nm] = MonthAfter(s, offset + n - 1);
            return DayOfMonth(ny, nm, d);
        }
    }
}

/// The k-th (k = 4: the last) weekday w of a month, found by walking its days.
long long NthWeekday(int y, int m, int k, int w) {
    // Every month has at least 28 days, so each weekday occurs at least four times, and at(k) for
    // k up to 3 is always in range.
    std::vector<long long> matches;
    for (int d = 1; d <= MonthLength(y, m); ++d)
        if (Weekday(DaysFromCivil(y, m, d)) == w)
            matches.push_back(DaysFromCivil(y, m, d));
    return k == 4 ? matches.back() : matches.at(static_cast<std::size_t>(k));
}

/// In the month n - 1 months after the start's; when that day lies before the start, the
/// month after that.
long long ExpectedMonthlyOnWeekday(long long start, int n, int k, int w) {
    // Unlike the day-of-month oracle, this one jumps straight to the month n - 1 months after the
    // start's month. For example, a start of 2025-04-26 with n = 2 and the last Friday looks at
    // May and gives 2025-05-30. With n = 1 it finds April 25, which is before the start, so it
    // moves on to May 30.
    const CivilDate s = CivilFromDays(start);
    const auto [y, m] = MonthAfter(s, n - 1);
    const long long day = NthWeekday(y, m, k, w);
    if (day >= start)
        return day;
    const auto [ny, nm] = MonthAfter(s, n);
    return NthWeekday(ny, nm, k, w);
}

// The name labels failures, the pattern is passed to FirstRunDateOf, and expected maps a start day
// number to the oracle's day number.
struct Cycle {
    std::string name;
    Variant pattern;
    std::function<long long(long long)> expected;
};

std::vector<Cycle> Cycles() {
    std::vector<Cycle> cycles;
    // 999 checks that a large count changes nothing, since every-n-days runs first on its start
    // day.
    for (const char* n : {"1", "3", "999"})
        cycles.push_back({std::string("every ") + n + " days", EveryDays(n), [](long long s) { return s; }});
    for (int n : {1, 2, 5}) {
        for (int w = 0; w <= 6; ++w) {
            // The count goes in as text, as the job form's spin edit gives it, while the weekday
            // stays an integer list index.
            const std::string text = std::to_string(n);
            cycles.push_back({"every " + text + " weeks on weekday " + std::to_string(w),
                              Weekly(text.c_str(), w),
                              [n, w](long long s) { return ExpectedWeekly(s, n, w); }});
        }
    }
    for (int n : {1, 2, 12}) {
        // Days 29 to 31 exercise clamping in February and in 30-day months.
        for (int d : {1, 15, 28, 29, 30, 31}) {
            const std::string nText = std::to_string(n);
            const std::string dText = std::to_string(d);
            cycles.push_back({"every " + nText + " months on day " + dText,
                              MonthlyOnDay(nText.c_str(), dText.c_str()),
                              [n, d](long long s) { return ExpectedMonthlyOnDay(s, n, d); }});
        }
    }
    for (int n : {1, 2, 3}) {
        // Together with the loops above, this makes 3 + 21 + 18 + 105 = 147 cycles.
        for (int k = 0; k <= 4; ++k) {
            for (int w = 0; w <= 6; ++w) {
                const std::string text = std::to_string(n);
                cycles.push_back({"every " + text + " months on the " + std::to_string(k) + ". weekday " +
                                      std::to_string(w),
                                  MonthlyOnWeekday(text.c_str(), k, w),
                                  [n, k, w](long long s) { return ExpectedMonthlyOnWeekday(s, n, k, w); }});
            }
        }
    }
    return cycles;
}

TEST(FirstRunDate, EveryCycleOnEveryStartDayAgreesWithTheCalendar) {
    // Two leap years among them, and 2024-2029 covers every weekday of every day of month.
    const long long first = DaysFromCivil(2023, 1, 1);
    // The range covers 7 years including the leap years 2024 and 2028, so 2557 start days per
    // cycle.
    const long long last = DaysFromCivil(2029, 12, 31);
    for (const Cycle& cycle : Cycles()) {
        int mismatches = 0;
        std::string firstMismatch;
        for (long long day = first; day <= last; ++day) {
            const std::string start = Text8(day);
            // The oracle's day goes through the same Text8 as the start, so the two are compared
            // as texts, the form FirstRunDateOf returns.
            const std::string want = Text8(cycle.expected(day));
            const std::string got = FirstRunDateOf(start, cycle.pattern);
            // The post-increment counts every mismatch but records the message only for the first.
            if (got != want && mismatches++ == 0)
                firstMismatch = "start " + start + ": got " + got + ", want " + want;
        }
        EXPECT_EQ(mismatches, 0) << cycle.name << ", first: " << firstMismatch;
    }
}

TEST(FirstRunDate, NamedCases) {
    struct Case {
        const char* name;
        const char* start;
        Variant pattern;
        const char* expected;
    };
    // 2025-04-02 is a Wednesday.
    const Case cases[] = {
        {"weekly on Wednesday from a Wednesday", "20250402", Weekly("1", 3), "20250402"},
        {"weekly on Wednesday from a Thursday", "20250403", Weekly("1", 3), "20250409"},
        {"every 2 weeks from a Wednesday", "20250402", Weekly("2", 3), "20250409"},
        {"every 2 weeks from a Thursday", "20250403", Weekly("2", 3), "20250416"},
        {"day 31 in a 30-day month", "20250410", MonthlyOnDay("1", "31"), "20250430"},
        {"day 15 from the 31st", "20250131", MonthlyOnDay("1", "15"), "20250215"},
        {"day 31 from 31 January every month", "20250131", MonthlyOnDay("1", "31"), "20250131"},
        {"day 30 from 31 January: February's last day", "20240131", MonthlyOnDay("1", "30"), "20240229"},
        {"day 29 in a common February", "20230201", MonthlyOnDay("1", "29"), "20230228"},
        {"day 29 in a leap February", "20240201", MonthlyOnDay("1", "29"), "20240229"},
        {"day 10 every 12 months, day passed", "20251215", MonthlyOnDay("12", "10"), "20261210"},
        // The last Friday of April 2025 is the 25th.
        {"last Friday after this month's", "20250426", MonthlyOnWeekday("1", 4, 5), "20250530"},
        {"last Friday on the day itself", "20250425", MonthlyOnWeekday("1", 4, 5), "20250425"},
        {"first Monday of next month", "20250408", MonthlyOnWeekday("1", 0, 1), "20250505"},
        {"every 2 months: the month after the start's, passed or not", "20250426",
         MonthlyOnWeekday("2", 4, 5), "20250530"},
        {"every n days starts on the start", "20240229", EveryDays("7"), "20240229"},
        {"a pattern of wide texts", "20250403", VarArrayOf({1, VarArrayOf({u"1", 3})}), "20250409"},
        {"a kind given as text", "20250403", VarArrayOf({"1", VarArrayOf({"1", "3"})}), "20250409"},
        {"the last day of the calendar", "99991231", EveryDays("1"), "99991231"},
        {"the first valid start", "17530101", Weekly("1", 1), "17530101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstRunDateOf(c.start, c.pattern), c.expected);
    }
}

TEST(FirstRunDate, EveryHoursAndBadPatternsGiveNoDate) {
    struct Case {
        const char* name;
        const char* start;
        Variant pattern;
    };
    // The last two cases have first runs that would fall past 9999-12-31: the second Sunday after
    // 9999-12-31, and January 10 of the year after 9999.
    const Case cases[] = {
        {"every h hours", "20250402", EveryHours(1.5)},
        {"no array", "20250402", Variant(0)},
        {"empty", "20250402", Variant()},
        {"kind only", "20250402", VarArrayOf({0})},
        {"unknown kind", "20250402", VarArrayOf({4, "1"})},
        {"negative kind", "20250402", VarArrayOf({-1, "1"})},
        {"kind not a number", "20250402", VarArrayOf({"x", "1"})},
        {"every 0 days", "20250402", EveryDays("0")},
        {"every blank days", "20250402", EveryDays("")},
        {"weekly without its array", "20250402", VarArrayOf({1, "1"})},
        {"weekly without weekday", "20250402", VarArrayOf({1, VarArrayOf({"1"})})},
        {"weekday 7", "20250402", Weekly("1", 7)},
        {"weekday -1", "20250402", Weekly("1", -1)},
        {"every 0 weeks", "20250402", Weekly("0", 3)},
        {"weeks not a number", "20250402", Weekly("x", 3)},
        {"weeks a fraction", "20250402", VarArrayOf({1, VarArrayOf({1.5, 3})})},
        {"monthly of an unknown form", "20250402", VarArrayOf({2, VarArrayOf({2, "1", "1"})})},
        {"day 0", "20250402", MonthlyOnDay("1", "0")},
        {"day 32", "20250402", MonthlyOnDay("1", "32")},
        {"every 0 months", "20250402", MonthlyOnDay("0", "1")},
        {"monthly without day", "20250402", VarArrayOf({2, VarArrayOf({0, "1"})})},
        {"fifth weekday", "20250402", MonthlyOnWeekday("1", 5, 1)},
        {"weekday of month 7", "20250402", MonthlyOnWeekday("1", 0, 7)},
        {"monthly weekday without weekday", "20250402", VarArrayOf({2, VarArrayOf({1, "1", 0})})},
        {"start of seven digits", "2025040", EveryDays("1")},
        {"start of nine digits", "202504021", EveryDays("1")},
        {"start no date", "20250230", EveryDays("1")},
        {"start blank", "", EveryDays("1")},
        {"start before 1753", "17521231", EveryDays("1")},
        {"first run after the calendar's end", "99991231", Weekly("2", 0)},
        {"monthly after the calendar's end", "99991215", MonthlyOnDay("1", "10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstRunDateOf(c.start, c.pattern), "");
    }
}

} // namespace
} // namespace vondrel::test
