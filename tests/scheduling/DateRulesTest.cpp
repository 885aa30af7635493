/*
 * Checks the date rules of scheduled options against the Calendar helpers and fixed cases. A rule
 * line is a set of fields joined by character 3. PackDateRules appends the option positions whose
 * name matches a rule's second field. ShiftRuleDate and AlignToWeek move a date by weeks or months
 * and snap it to a week or month end. ApplyDynamicDates takes the packed rules and a run date and
 * rewrites the option values at those positions. Any failure there turns the whole result into an
 * empty text.
 */
#include "scheduling/DateRules.h"

#include "scheduling/FirstRunDate.h"

#include "Calendar.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

// Tags that open a value array: kRange marks a two-date range, kList a list of dates.
const std::string kRange(1, '\x04');
const std::string kList(1, '\x05');

/// A rule line from its fields, joined with the character 3 spelt out.
std::string Line(std::initializer_list<const char*> fields) {
    // A separator only goes between fields, so one field gives no separator and no fields give "".
    std::string line;
    for (const char* field : fields) {
        if (!line.empty())
            line += '\x03';
        line += field;
    }
    return line;
}

Variant RuleList(std::initializer_list<std::string> lines) {
    // Element 0 is the rule count as an integer; ApplyDynamicDates is expected to reject a count
    // that does not match the lines that follow.
    std::vector<Variant> list{Variant(static_cast<int>(lines.size()))};
    for (const std::string& line : lines)
        list.emplace_back(line);
    return VarArrayOf(std::move(list));
}

TEST(RuleFields, SplitAndJoin) {
    const std::string line = Line({"1", "ed03", "Y", "-1", "1", "2", "0", "D"});
    const std::vector<std::string> fields = RuleFields(line);
    EXPECT_EQ(fields, (std::vector<std::string>{"1", "ed03", "Y", "-1", "1", "2", "0", "D"}));
    EXPECT_EQ(JoinRuleFields(fields), line);
    EXPECT_TRUE(RuleFields("").empty());
    // Splitting keeps every empty field, n separators giving n + 1 fields. The exception is the
    // empty line, which gives none.
    EXPECT_EQ(RuleFields("a\x03"), (std::vector<std::string>{"a", ""}))
        << "a trailing separator ends an empty field";
    EXPECT_EQ(RuleFields("\x03\x03"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(JoinRuleFields({"", ""}), "\x03");
}

/// Option names as the form's option array holds them (positions 1..n, pairs [caption, name]).
Variant OptionNames() {
    // Bounds 1..5 match the 1-based positions that PackDateRules writes into the rules. ed03 is
    // there twice, at 2 and 4.
    Variant names = VarArrayCreate({{1, 5}});
    names[1] = VarArrayOf({"期间", "ed01"});
    names[2] = VarArrayOf({"凭证日期", "ed03"});
    names[3] = VarArrayOf({"币种", "sp05"});
    names[4] = VarArrayOf({"凭证日期(再)", "ed03"});
    names[5] = VarArrayOf({u"打印日期", u"edPrintDate"});
    return names;
}

TEST(PackDateRules, AppendsEveryMatchingPositionAndCountsTheRules) {
    const std::string single = Line({"1", "ed03", "N", "0", "0", "0", "0", "D"});
    const std::string range = Line({"0", "sp05", "N", "0", "0", "0", "0", "Y", "0", "0", "2", "0", "D"});
    const std::string orphan = Line({"1", "ed09", "Y", "0", "0", "0", "0", "D"});
    const std::string printDate = Line({"1", "edPrintDate", "Y", "0", "0", "0", "0", "D"});
    std::vector<std::string> rules{single, range, orphan, printDate};

    // For example, ed03 matches positions 2 and 4, so "\x03" "2\x03" "4" is appended. sp05 gets 3,
    // edPrintDate gets 5, and ed09 matches nothing and stays as it was.
    const Variant list = PackDateRules(rules, OptionNames());

    const std::vector<std::string> packed{single + "\x03"
                                                   "2\x03"
                                                   "4",
                                          range + "\x03"
                                                  "3",
                                          orphan,
                                          printDate + "\x03"
                                                      "5"};
    EXPECT_EQ(rules, packed) << "the form's rules carry their positions";
    EXPECT_EQ(list, RuleList({packed[0], packed[1], packed[2], packed[3]}));
    EXPECT_EQ(list.LowBound(), 0);
    EXPECT_EQ(list[0].Type(), VarType::Integer);

    // The rules already carry their positions, so a second packing must leave them and the list
    // unchanged instead of appending again.
    EXPECT_EQ(PackDateRules(rules, OptionNames()), list) << "packing again sends the same positions once";
    EXPECT_EQ(rules, packed);

    std::vector<std::string> none;
    // An empty rule set still gives a list holding just the count 0.
    EXPECT_EQ(PackDateRules(none, OptionNames()), VarArrayOf({0}));
    std::vector<std::string> unnamed{single};
    EXPECT_EQ(PackDateRules(unnamed, Variant()), RuleList({single})) << "no option names, no positions";
}

// ---- ShiftRuleDate and AlignToWeek -----------------------------------------------------

TEST(ShiftRuleDate, Cases) {
    struct Case {
        const char* name;
        const char* base;
        int n;
        const char* unit;
        int days;
        const char* mode;
        const char* expected;
    };
    // Unit "0" counts weeks and "1" months. Mode "0" adds the days, "1" snaps to the Sunday or
    // first of the month, and "2" to the Saturday or last of the month. For example, 20240131 plus
    // a month is held at 20240229, then plus a day gives 20240301. With a Sunday snap the 99 days
    // are not added. A six-digit month moves n months whichever of the two units is given. Any
    // base, unit or mode that cannot be worked gives "". So does a result past year 9999.
    const Case cases[] = {
        {"last day of the month before, leap year", "20240315", -1, "1", 0, "2", "20240229"},
        {"last day of the month before, common year", "20230315", -1, "1", 0, "2", "20230228"},
        {"first day of the month after", "20231215", 1, "1", 0, "1", "20240101"},
        {"a month on from the 31st, then a day", "20240131", 1, "1", 1, "0", "20240301"},
        {"a month back, days back across the year", "20240210", -1, "1", -15, "0", "20231226"},
        {"a week on, a day back", "20240315", 1, "0", -1, "0", "20240321"},
        {"weeks and days across a leap day", "20240226", 0, "0", 3, "0", "20240229"},
        {"eleven weeks back", "20240315", -11, "0", 0, "0", "20231229"},
        // 15 March 2024 is a Friday.
        {"Sunday of the week", "20240315", 0, "0", 99, "1", "20240310"},
        {"Saturday of the next week", "20240315", 1, "0", 0, "2", "20240323"},
        {"month option a month back", "202403", -1, "0", 0, "0", "202402"},
        {"month option across the year", "202401", -1, "1", 5, "2", "202312"},
        {"month option a year on", "202412", 12, "0", 0, "0", "202512"},
        {"month option that is no month", "202413", 1, "0", 0, "0", ""},
        {"month option blank", "", 1, "0", 0, "0", ""},
        {"base no date", "20240230", 0, "0", 1, "0", ""},
        {"base no date, months", "2024023x", 1, "1", 0, "1", ""},
        {"unknown unit", "20240315", 1, "2", 0, "0", ""},
        {"unknown mode, weeks", "20240315", 1, "0", 0, "3", ""},
        {"unknown mode, months", "20240315", 1, "1", 0, "3", ""},
        {"beyond the calendar", "99991225", 1, "0", 0, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShiftRuleDate(c.base, c.n, c.unit, c.days, c.mode), c.expected);
    }
}

TEST(AlignToWeek, SundayAndSaturdayOfTheWeekNWeeksOnAgreeWithTheCalendar) {
    // Every day from late 2023 to early 2025, through the leap day and both year changes, is
    // checked against the reference. The Sunday is the shifted day less its weekday, and the
    // Saturday is six days after that Sunday. ASSERT stops at the first mismatch.
    for (long long day = DaysFromCivil(2023, 12, 20); day <= DaysFromCivil(2025, 1, 10); ++day) {
        const std::string base = Text8(day);
        for (int n : {-2, 0, 1, 53}) {
            const long long week = day + 7LL * n;
            const std::string sunday = Text8(week - Weekday(week));
            const std::string saturday = Text8(week + 6 - Weekday(week));
            ASSERT_EQ(AlignToWeek(base, n, "1"), sunday) << base << " n " << n;
            ASSERT_EQ(AlignToWeek(base, n, "2"), saturday) << base << " n " << n;
            // A week shift with a snap in ShiftRuleDate must give the same Sunday and Saturday as
            // AlignToWeek.
            ASSERT_EQ(ShiftRuleDate(base, n, "0", 0, "1"), sunday) << base << " n " << n;
            ASSERT_EQ(ShiftRuleDate(base, n, "0", 0, "2"), saturday) << base << " n " << n;
        }
    }
    EXPECT_EQ(AlignToWeek("20240230", 0, "1"), "");
}

// ---- ApplyDynamicDates -----------------------------------------------------------------

/// Option values: 1 a date, 2 a date range, 3 a month, 4 a list of dates, 5 a text.
Variant Values() {
    // Positions 1..5 as the values hold them; each test takes a fresh copy.
    Variant values = VarArrayCreate({{1, 5}});
    values[1] = "20240101";
    values[2] = VarArrayOf({kRange, "20240101", "20240131"});
    values[3] = "202401";
    values[4] = VarArrayOf({kList, VarArrayOf({"20240105"}), VarArrayOf({"20240106"})});
    values[5] = "ABC";
    return values;
}

// ApplyDynamicDates still works when this is replaced by an empty Variant, so the outcomes here do
// not rest on its contents.
const Variant kSchedule = VarArrayOf({"Y", "08:30", VarArrayOf({0, "1"}), VarArrayOf({"20240315", 0})});

TEST(ApplyDynamicDates, MovesTheDatesOfTheRunDate) {
    struct Case {
        const char* name;
        std::string rule;
        int position;
        Variant expected;
    };
    // A single rule's fields are: kind "1", name, moves Y/N, n, unit, mode, days, value kind D or
    // M, then positions. A range rule (kind "0") has the same five moving fields twice, for the
    // start and the end. For example, the end with n 0, unit months and mode 2 gives 20240331.
    // Each shift starts from the run date, 20240315, not from the current value.
    const Case cases[] = {
        {"the run date itself", Line({"1", "ed01", "Y", "0", "0", "0", "0", "D", "1"}), 1, "20240315"},
        {"a date that does not move", Line({"1", "ed01", "N", "-1", "1", "2", "0", "D", "1"}), 1, "20240101"},
        {"last day of the month before", Line({"1", "ed01", "Y", "-1", "1", "2", "0", "D", "1"}), 1,
         "20240229"},
        {"Sunday of this week", Line({"1", "ed01", "Y", "0", "0", "1", "0", "D", "1"}), 1, "20240310"},
        {"a week on less a day", Line({"1", "ed01", "Y", "1", "0", "0", "-1", "D", "1"}), 1, "20240321"},
        {"the month before", Line({"1", "ed02", "Y", "-1", "0", "0", "0", "M", "3"}), 3, "202402"},
        {"the run date's month", Line({"1", "ed02", "Y", "0", "0", "0", "0", "M", "3"}), 3, "202403"},
        {"a range whose end moves",
         Line({"0", "sp05", "N", "-1", "1", "1", "0", "Y", "0", "1", "2", "0", "D", "2"}), 2,
         VarArrayOf({kRange, "20240101", "20240331"})},
        {"a range whose start moves",
         Line({"0", "sp05", "Y", "-1", "1", "1", "0", "N", "0", "1", "2", "0", "D", "2"}), 2,
         VarArrayOf({kRange, "20240201", "20240131"})},
        {"a range whose ends both move",
         Line({"0", "sp05", "Y", "0", "0", "0", "0", "Y", "0", "0", "2", "0", "D", "2"}), 2,
         VarArrayOf({kRange, "20240315", "20240316"})},
        {"a list is no range and stays",
         Line({"0", "sp06", "Y", "0", "0", "0", "0", "Y", "0", "0", "2", "0", "D", "4"}), 4, Values()[4]},
        {"positions of a repeated packing", Line({"1", "ed01", "Y", "0", "0", "0", "1", "D", "1", "1"}), 1,
         "20240316"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant expected = Values();
        // Only the rule's position may change; every other value must come back as Values() gave
        // it.
        expected[c.position] = c.expected;
        EXPECT_EQ(ApplyDynamicDates(Values(), kSchedule, RuleList({c.rule}), "20240315"), expected);
    }
}

TEST(ApplyDynamicDates, RulesApplyInTurnAndNoRulesChangeNothing) {
    // Both rules on position 1 count from the run date and the later one wins: 20240315 plus 2
    // days is 20240317. The third replaces the text "ABC" at position 5 with the run date.
    const Variant rules = RuleList({Line({"1", "ed01", "Y", "0", "0", "0", "0", "D", "1"}),
                                    Line({"1", "ed01", "Y", "0", "0", "0", "2", "D", "1"}),
                                    Line({"1", "ed05", "Y", "0", "0", "0", "0", "D", "5"})});
    Variant expected = Values();
    expected[1] = "20240317";
    expected[5] = "20240315";
    EXPECT_EQ(ApplyDynamicDates(Values(), kSchedule, rules, "20240315"), expected);
    EXPECT_EQ(ApplyDynamicDates(Values(), kSchedule, VarArrayOf({0}), "20240315"), Values());
    EXPECT_EQ(ApplyDynamicDates(Values(), Variant(), VarArrayOf({"0"}), "20240315"), Values())
        << "the schedule is not read; a count given as text";
}

TEST(ApplyDynamicDates, AnyFailureGivesTheEmptyText) {
    const std::string good = Line({"1", "ed01", "Y", "0", "0", "0", "0", "D", "1"});
    struct Case {
        const char* name;
        Variant values;
        Variant rules;
        const char* runDate;
    };
    // A single bad rule fails the whole call, even after a good one and even for a date that does
    // not move. The checks cover a missing or out-of-range position, bad numbers, a wrong count, a
    // run date that is not a full date, and values or rules that are not arrays.
    const Case cases[] = {
        {"position missing", Values(), RuleList({Line({"1", "ed01", "Y", "0", "0", "0", "0", "D"})}),
         "20240315"},
        {"position missing, date not moving", Values(),
         RuleList({Line({"1", "ed01", "N", "0", "0", "0", "0", "D"})}), "20240315"},
        {"range position missing", Values(),
         RuleList({Line({"0", "sp05", "N", "0", "0", "0", "0", "Y", "0", "0", "0", "0", "D"})}), "20240315"},
        {"position not a number", Values(),
         RuleList({Line({"1", "ed01", "Y", "0", "0", "0", "0", "D", "x"})}), "20240315"},
        {"position outside the values", Values(),
         RuleList({Line({"1", "ed01", "Y", "0", "0", "0", "0", "D", "6"})}), "20240315"},
        {"position 0", Values(), RuleList({Line({"1", "ed01", "Y", "0", "0", "0", "0", "D", "0"})}),
         "20240315"},
        {"a later rule fails", Values(), RuleList({good, Line({"1", "ed01", "Y", "0", "0", "0", "0", "D"})}),
         "20240315"},
        {"n not a number", Values(), RuleList({Line({"1", "ed01", "Y", "x", "0", "0", "1", "D", "1"})}),
         "20240315"},
        {"days blank", Values(), RuleList({Line({"1", "ed01", "Y", "1", "0", "0", "", "D", "1"})}),
         "20240315"},
        {"unknown unit", Values(), RuleList({Line({"1", "ed01", "Y", "1", "7", "0", "0", "D", "1"})}),
         "20240315"},
        {"unknown value kind", Values(), RuleList({Line({"1", "ed01", "Y", "0", "0", "0", "0", "X", "1"})}),
         "20240315"},
        {"unknown rule kind", Values(), RuleList({Line({"2", "ed01", "Y", "0", "0", "0", "0", "D", "1"})}),
         "20240315"},
        {"empty rule", Values(), RuleList({""}), "20240315"},
        {"count larger than the rules", Values(), VarArrayOf({2, good}), "20240315"},
        {"count smaller than the rules", Values(), VarArrayOf({0, good}), "20240315"},
        {"count not a number", Values(), VarArrayOf({"x", good}), "20240315"},
        {"rule not a text", Values(), VarArrayOf({1, 5}), "20240315"},
        {"rules not an array", Values(), Variant(""), "20240315"},
        {"values not an array", Variant(""), RuleList({good}), "20240315"},
        {"run date blank", Values(), RuleList({good}), ""},
        {"run date no date", Values(), RuleList({good}), "20240230"},
        {"run date a month", Values(), RuleList({good}), "202403"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant result = ApplyDynamicDates(c.values, kSchedule, c.rules, c.runDate);
        // The failure result must be a String variant holding "", not an empty Variant or the
        // input values.
        EXPECT_EQ(result.Type(), VarType::String);
        EXPECT_EQ(result, Variant(""));
    }
}

TEST(DateRules, PackedRulesGiveTheFirstRunValues) {
    // Every second Monday from Friday 15 March 2024: first run on Monday 25 March.
    const std::string firstRun = FirstRunDateOf("20240315", VarArrayOf({1, VarArrayOf({"2", 1})}));
    ASSERT_EQ(firstRun, "20240325");
    std::vector<std::string> rules{
        Line({"1", "ed03", "Y", "-1", "1", "2", "0", "D"}),
        Line({"0", "sp05", "Y", "0", "0", "1", "0", "Y", "0", "0", "2", "0", "D"})};
    Variant values = VarArrayCreate({{1, 5}});
    values[1] = "202401";
    values[2] = "20240101";
    values[3] = VarArrayOf({kRange, "", ""});
    values[4] = "20240101";
    values[5] = "20240315";
    // ed03 packs to positions 2 and 4. Only position 2 changes, to the last day of February, so
    // position 4 keeps 20240101. The range at 3 is snapped to that week's Sunday and Saturday.
    const Variant list = PackDateRules(rules, OptionNames());

    Variant expected = values;
    expected[2] = "20240229";
    expected[3] = VarArrayOf({kRange, "20240324", "20240330"});
    EXPECT_EQ(ApplyDynamicDates(values, kSchedule, list, firstRun), expected)
        << "the first position of a control shown twice governs; the other keeps its value";
}

} // namespace
} // namespace vondrel::test
