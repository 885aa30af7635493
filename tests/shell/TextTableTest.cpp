/*
 * Checks the text helpers the shell uses to print forms at a terminal: width in terminal columns,
 * padding and cutting to a width, aligned tables, and FormText's rendering of a list view. Each
 * table is passed as a vector of rows, with row 0 as the header. A TTableLayout can right-align
 * columns, set a maximum line width and name leading key columns. A table wider than the maximum
 * is printed as titled groups of columns, and every group repeats the key columns. The tests
 * compare exact lines, or compare display widths where exact text would be brittle.
 */
#include "TextTable.h"
#include "FormText.h"

#include "ui/Form.h"
#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace vondrel::test {
namespace {

// Wide CJK and fullwidth characters count two columns each, and halfwidth katakana count one. A
// combining accent and a zero-width space count zero. Each byte that is not valid UTF-8, including
// a cut-off sequence, counts one, so broken text still has a width.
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
    // Padding adds spaces up to the display width, not the byte count: 美元 is 4 columns, so two
    // spaces make 6. Text already wider comes back unchanged and is never cut.
    EXPECT_EQ(PadToWidth("美元", 6), "美元  ");
    EXPECT_EQ(PadToWidth("too wide", 3), "too wide");
}

TEST(TextTableTest, ColumnsLineUpWhateverTheScript) {
    // The second argument starts every line and also appears to separate the columns. Column
    // widths come from the widest cell: 6 for 100201 and 12 for 主营业务收入 (six wide characters).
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
        // The search for the last space finds the third column only because none of its cells
        // contains a space.
        const std::size_t third = row.find_last_of(' ') + 1;
        // 2 for the line start, 6 for the first column, 2 for the gap, 12 for the second column
        // and 2 for the next gap give 24.
        EXPECT_EQ(DisplayWidth(row.substr(0, third)), 2 + 6 + 2 + 12 + 2);
    }
    EXPECT_EQ(rows[0], "  代码    名称          余额");
    // The newline inside a cell becomes a space, and the empty last cell adds no trailing padding.
    EXPECT_EQ(rows[3], "  1       two lines") << "a cell stays on its row; no blanks at the end";
}

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(TextTableTest, NumbersLineUpOnTheRight) {
    // With no line start, 科目 pads from 4 to 6 columns and the gap adds 2. Right-aligned 金额 then
    // takes 5 spaces of the 9-column width of 12,500.00, so 9 spaces separate the first two
    // captions.
    TTableLayout layout;
    layout.RightAligned = {false, true, false, true};
    const std::string table = AlignedTable({{"科目", "金额", "币种", "汇率"},
                                            {"100201", "12,500.00", "美元", "7.1"},
                                            {"6603", "-3.50", "RMB", "1"}},
                                           "", layout);
    EXPECT_EQ(Lines(table),
              (std::vector<std::string>{"科目         金额  币种  汇率", "100201  12,500.00  美元   7.1",
                                        "6603        -3.50  RMB      1"}));
}

// A cut text ends in "~" and keeps only whole characters. At width 7, 银行存 (6) plus "~" fits. At
// width 6, 银行存 plus "~" would need 7, so 银行~ is returned. Width 1 leaves just "~", and width 0
// leaves nothing.
TEST(TextTableTest, CutTextsKeepWholeCharactersAndSaySoAtTheEnd) {
    struct Case {
        const char* text;
        int width;
        const char* cut;
    };
    const Case cases[] = {
        {"100201", 6, "100201"},
        {"100201", 5, "1002~"},
        {"银行存款", 8, "银行存款"},
        {"银行存款", 7, "银行存~"},
        {"银行存款", 6, "银行~"},
        {"银a行", 4, "银a~"},
        {"abc", 1, "~"},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " to " + std::to_string(c.width));
        EXPECT_EQ(CutToWidth(c.text, c.width), c.cut);
        EXPECT_LE(DisplayWidth(CutToWidth(c.text, c.width)), c.width);
    }
}

// Thirty-eight columns of Chinese captions, as a wide preview has them.
std::vector<std::vector<std::string>> WideRows(int columns, int rows) {
    // Each caption gets its column number appended, so every caption is distinct and the test can
    // count each one once. Cells are "1002" plus the row number in column 0, and (r+1)(c+1)*100
    // elsewhere.
    static const char* const kWords[] = {"期初余额", "本期借方", "本期贷方", "期末余额",
                                         "外币金额", "汇率",     "调整金额", "汇兑损益"};
    std::vector<std::vector<std::string>> table(1);
    for (int c = 0; c < columns; ++c)
        table[0].push_back(std::string(kWords[c % 8]) + std::to_string(c + 1));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(c == 0 ? "1002" + std::to_string(r) : std::to_string((r + 1) * (c + 1) * 100));
        table.push_back(std::move(row));
    }
    return table;
}

TEST(TextTableTest, AWideTableComesInGroupsOfColumnsThatFitTheLine) {
    const auto rows = WideRows(38, 3);
    TTableLayout layout;
    layout.MaxWidth = 80;
    layout.KeyColumns = 1;
    // Column 0 is the key and stays left-aligned. Every other column is numeric and right-aligned.
    layout.RightAligned.assign(38, true);
    layout.RightAligned[0] = false;
    const std::vector<std::string> lines = Lines(AlignedTable(rows, "  ", layout));
    std::multiset<std::string> captions;
    int groups = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LE(DisplayWidth(lines[i]), 80);
        if (lines[i].rfind("  columns ", 0) == 0) {
            ++groups;
            // This makes sure the title's four following lines (header and three rows) exist
            // before they are indexed.
            ASSERT_LT(i + 4, lines.size() + 1);
            // Each group: its title, the header row and the three rows, every one beginning
            // with the key column.
            EXPECT_EQ(lines[i + 1].rfind("  期初余额1  ", 0), 0u) << "the key column heads each group";
            // The line start of two spaces is followed by row 0's key 10020, proving the key
            // column leads the data rows too.
            EXPECT_EQ(lines[i + 2].substr(0, 2 + 5), "  10020");
            std::istringstream words(lines[i + 1]);
            std::string word;
            // The first word is the key caption, which every group repeats, so it is skipped. Only
            // the group's own captions are counted.
            words >> word; // the key column
            while (words >> word)
                captions.insert(word);
            // The columns of the group line up: each number ends where its caption ends.
            EXPECT_EQ(DisplayWidth(lines[i + 1]), DisplayWidth(lines[i + 2]));
        }
    }
    EXPECT_GT(groups, 3);
    // Each group prints exactly five lines: the title, the header and three rows, with nothing
    // between groups.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(groups) * 5);
    EXPECT_EQ(captions.size(), 37u) << "every other column shown once";
    for (int c = 1; c < 38; ++c)
        EXPECT_EQ(captions.count(rows[0][static_cast<std::size_t>(c)]), 1u) << c;
    EXPECT_EQ(lines[0], "  columns 2-7 of 38");
}

TEST(TextTableTest, AColumnWiderThanTheLineIsCut) {
    TTableLayout layout;
    layout.MaxWidth = 30;
    layout.KeyColumns = 1;
    const std::string name = "银行存款-美元户-中国银行上海分行营业部外汇账户";
    const std::vector<std::string> lines =
        Lines(AlignedTable({{"100201", name}, {"1001", "库存现金"}}, "", layout));
    ASSERT_EQ(lines.size(), 3u);
    // The title is printed even when a single group holds all the non-key columns.
    EXPECT_EQ(lines[0], "columns 2-2 of 2");
    // The key column is 6 wide and the gap is 2, leaving 22 of the 30 columns. The name up to 中国
    // is 20 columns, and the next wide character plus "~" would need 23, so the cut stops at 21
    // columns.
    EXPECT_EQ(lines[1], "100201  银行存款-美元户-中国~")
        << "30 columns: one is left, a wide one would not fit";
    EXPECT_EQ(lines[2], "1001    库存现金");
    // Without a limit nothing is cut or grouped.
    EXPECT_EQ(Lines(AlignedTable({{"100201", name}}, "", {}))[0], "100201  " + name);
}

TEST(TextTableTest, AListOnAFormShowsItsCountAndStaysWithinTheTerminal) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    form->SetName("frmWide");
    auto* list = new TListView(form.get());
    list->SetName("lvWide");
    list->SetParent(form.get());
    const auto rows = WideRows(38, 50);
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
        TListColumn* column = list->Columns()->Add();
        column->SetCaption(rows[0][c]);
        if (c > 0)
            column->SetAlignment(taRightJustify);
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(rows[r][0]);
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            item->SubItems()->Add(rows[r][c]);
    }
    // Selecting row 1 lets the test check the selection mark in the printed rows.
    list->Items()->Item(1)->SetSelected(true);

    // A width of 100 makes FormText apply the column groups. With 50 rows, the closing line shows
    // the listing stops after 40 rows and reports the other 10.
    const std::vector<std::string> lines = Lines(FormText(*form, 100));
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_LE(DisplayWidth(line), 100);
    }
    EXPECT_EQ(lines.back(), "      ... 10 more rows (50 in all)");
    const auto title = std::find(lines.begin(), lines.end(), "    columns 2-8 of 38:");
    ASSERT_NE(title, lines.end()) << FormText(*form, 100);
    // The mark, the row's index and its first column head every group; numbers on the right.
    EXPECT_EQ(title[1].rfind(std::string(13, ' ') + "期初余额1  ", 0), 0u);
    EXPECT_EQ(title[3].rfind("    *  [1]   10021  ", 0), 0u);
    EXPECT_EQ(DisplayWidth(title[1]), DisplayWidth(title[2])) << "right-aligned: rows end together";

    // Without a width the table is one block, as before.
    const std::vector<std::string> whole = Lines(FormText(*form));
    // Without a width argument, FormText prints the list as one block with no group titles.
    EXPECT_EQ(
        std::count_if(whole.begin(), whole.end(),
                      [](const std::string& line) { return line.find("columns ") != std::string::npos; }),
        0);
}

} // namespace
} // namespace vondrel::test
