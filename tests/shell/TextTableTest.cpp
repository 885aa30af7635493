#include "TextTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vondrel::test {
namespace {

TEST(TextTableTest, WidthCountsColumnsAsATerminalShowsThem) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"KM01", 4},
        {"损益结转", 8},
        {"損益結轉[DEMO]", 14},
        {"ＡＢ１", 6}, // fullwidth forms
        {"ｶﾅ", 2},     // halfwidth katakana stay narrow
        {"한국", 4},
        {"e\xCC\x81", 1}, // e and a combining acute accent
        {"a\xE2\x80\x8B"
         "b",
         2},             // a zero-width space between
        {"\xFF\xFE", 2}, // bytes that are no UTF-8 count one each
        {"\xE6\x8D", 2}, // a cut-off sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DisplayWidth(c.text), c.width);
    }
    EXPECT_EQ(PadToWidth("美元", 6), "美元  ");
    EXPECT_EQ(PadToWidth("too wide", 3), "too wide");
}

TEST(TextTableTest, ColumnsLineUpWhateverTheScript) {
    const std::string table = AlignedTable({{"代码", "名称", "余额"},
                                            {"100201", "美元户", "12500"},
                                            {"6001", "主营业务收入", "80000"},
                                            {"1", "two\nlines", ""}},
                                           "  ");
    std::istringstream lines(table);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line))
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 4u);
    // The third column starts at the same display column in every row that has one.
    for (const std::string& row : {rows[0], rows[1], rows[2]}) {
        SCOPED_TRACE(row);
        const std::size_t third = row.find_last_of(' ') + 1;
        EXPECT_EQ(DisplayWidth(row.substr(0, third)), 2 + 6 + 2 + 12 + 2);
    }
    EXPECT_EQ(rows[0], "  代码    名称          余额");
    EXPECT_EQ(rows[3], "  1       two lines") << "a cell stays on its row; no blanks at the end";
}

} // namespace
} // namespace vondrel::test
