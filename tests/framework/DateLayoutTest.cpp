// The company's date layout as date fields show it: masks, blank texts and the reading of
// a displayed date, checked against the calendar of std::chrono.
#include "framework/DateLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace vondrel::test {
namespace {

using namespace std::chrono;

TEST(DateLayout, MaskAndBlankTextFollowTheLayout) {
    struct Case {
        int type;
        const char* separator;
        const char* mask;
        const char* blank;
    };
    const Case cases[] = {
        {1, "/", "9999/99/99;1; ", "    /  /  "}, {2, "/", "99/99/9999;1; ", "  /  /    "},
        {3, "-", "99-99-9999;1; ", "  -  -    "}, {4, "/", "99/99/99;1; ", "  /  /  "},
        {5, ".", "999.99.99;1; ", "   .  .  "},   {0, "/", "/99/99;1; ", "/  /  "},
        {6, "/", "/99/99;1; ", "/  /  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TDateLayout layout(c.type, c.separator);
        EXPECT_EQ(layout.EditMask(), c.mask);
        EXPECT_EQ(layout.BlankText(), c.blank);
    }
}

/// The day written in the layout the way a person may type it: parts padded with zeros,
/// without them, or padded with blanks as a masked edit holds a short part.
std::string Display(int type, const std::string& s, const year_month_day& day, int padding) {
    const int y = static_cast<int>(day.year());
    const unsigned m = static_cast<unsigned>(day.month());
    const unsigned d = static_cast<unsigned>(day.day());
    const int shown = type >= 4 ? y - 1911 : y;
    char month[8];
    char dayOf[8];
    if (padding == 0) {
        std::snprintf(month, sizeof month, "%02u", m);
        std::snprintf(dayOf, sizeof dayOf, "%02u", d);
    } else if (padding == 1) {
        std::snprintf(month, sizeof month, "%u", m);
        std::snprintf(dayOf, sizeof dayOf, "%u", d);
    } else {
        std::snprintf(month, sizeof month, "%-2u", m);
        std::snprintf(dayOf, sizeof dayOf, "%-2u", d);
    }
    char year[8];
    std::snprintf(year, sizeof year, type == 5 ? "%03d" : type == 4 ? "%02d" : "%04d", shown);
    switch (type) {
    case 2:
        return month + s + dayOf + s + year;
    case 3:
        return dayOf + s + month + s + year;
    default:
        return year + s + month + s + dayOf;
    }
}

std::string Stored(const year_month_day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

TEST(DateLayout, EveryDayOfTheLayoutsIsReadAsTheCalendarsDay) {
    // From the first day of the ROC calendar to the end of the century, every day in the
    // first layout and every fifth one in the others.
    const sys_days first = year{1912} / January / 1;
    const sys_days last = year{2099} / December / 31;
    for (int type = 1; type <= 5; ++type) {
        for (const char* separator : {"/", "-", "."}) {
            const TDateLayout layout(type, separator);
            const int step = type == 1 && std::string(separator) == "/" ? 1 : 5;
            int checked = 0;
            for (sys_days day = first; day <= last; day += days{step}) {
                const year_month_day ymd(day);
                const int padding = checked++ % 3;
                const std::string text = Display(type, separator, ymd, padding);
                ASSERT_EQ(layout.Parse(text), Stored(ymd)) << "type " << type << ": " << text;
            }
        }
    }
}

TEST(DateLayout, TextsThatAreNoDateComeBackAsTheyAreOrEmpty) {
    struct Case {
        int type;
        std::string text;
        std::string parsed;
    };
    const Case cases[] = {
        {1, "", ""},
        {1, "    /  /  ", ""},
        {1, "  /  /", ""},
        {1, "2026/AB/01", "2026/AB/01"},
        {1, "2026/12", "2026/12"},
        {1, "2026/12/31/7", "2026/12/31/7"},
        {1, "2026/ /01", "2026/ /01"},
        {1, "2026/-1/01", "2026/-1/01"},
        {3, "31/12/2026", "20261231"},
        {2, "12/31/2026", "20261231"},
        // A day past the month's end is read as written; the validity check refuses it.
        {1, "2026/02/30", "20260230"},
        {1, "2026/13/01", "20261301"},
        {4, "93/1/12", "20040112"},
        {5, "093/01/12", "20040112"},
        {4, "115/12/31", "20261231"},
        // The ROC calendar has no year 0.
        {4, "00/02/10", "00/02/10"},
        {5, "000/02/10", "000/02/10"},
        {0, "2026/01/01", ""},
        {7, "2026/01/01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TDateLayout(c.type, "/").Parse(c.text), c.parsed);
    }
}

TEST(DateLayout, ASeparatorOfSeveralCharactersIsCutAsAWhole) {
    const TDateLayout layout(1, "--");
    EXPECT_EQ(layout.EditMask(), "9999--99--99;1; ");
    EXPECT_EQ(layout.Parse("2026--1--5"), "20260105");
    EXPECT_EQ(layout.Parse("2026-1-5"), "2026-1-5");
}

} // namespace
} // namespace vondrel::test
