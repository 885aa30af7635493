/*
 * Measures UTF-8 text in terminal columns and lays out aligned tables. DisplayWidth assigns each
 * code point a width taken from its ICU category and East Asian width, and PadToWidth and
 * CutToWidth build on that measure. AlignedTable flattens every cell to one line and finds each
 * column's widest cell. When the table fits MaxWidth, it prints one block. Otherwise it splits the
 * columns into titled groups that repeat the key columns, and columns too wide for a line are cut
 * first. Block renders every row for a chosen list of columns.
 */
#include "TextTable.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <numeric>

namespace vondrel {

namespace {

constexpr int kGap = 2; // blanks between columns

// Combining marks, enclosing marks and format characters take no column, wide and fullwidth
// characters take two, and everything else takes one.
int CodePointWidth(UChar32 c) {
    const int category = u_charType(c);
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
        return 0;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

// Line breaks and tabs would break a row or its alignment, so each becomes a single blank.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return line;
}

/// One block of lines: the given columns of every row.
std::string Block(const std::vector<std::vector<std::string>>& cells, const std::vector<int>& widths,
                  const std::vector<int>& columns, std::string_view indent, const TTableLayout& layout) {
    std::string text;
    for (const auto& row : cells) {
        std::string line(indent);
        // A row may be shorter than the table: its missing cells stay blank.
        int last = -1;
        // last is the position in columns of the last column this row actually has, so trailing
        // absent cells are neither padded nor separated.
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (static_cast<std::size_t>(columns[i]) < row.size())
                last = static_cast<int>(i);
        for (int i = 0; i <= last; ++i) {
            const auto c = static_cast<std::size_t>(columns[static_cast<std::size_t>(i)]);
            const std::string cell = c < row.size() ? row[c] : std::string();
            if (i > 0)
                line.append(kGap, ' ');
            // std::max keeps pad non-negative for any cell wider than its column's width.
            const int pad = std::max(0, widths[c] - DisplayWidth(cell));
            if (c < layout.RightAligned.size() && layout.RightAligned[c])
                line.append(static_cast<std::size_t>(pad), ' ').append(cell);
            else
                line.append(cell).append(i < last ? static_cast<std::size_t>(pad) : 0, ' ');
        }
        // Trailing blanks are trimmed but never into the indent, so an empty row prints as the
        // indent alone.
        while (line.size() > indent.size() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

} // namespace

int DisplayWidth(std::string_view text) {
    int width = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // For an ill-formed sequence U8_NEXT yields a negative code point, and each byte it
        // consumed then counts as one column.
        width += c < 0 ? i - start : CodePointWidth(c);
    }
    return width;
}

std::string PadToWidth(std::string_view text, int width) {
    std::string padded(text);
    padded.append(static_cast<std::size_t>(std::max(0, width - DisplayWidth(text))), ' ');
    return padded;
}

std::string CutToWidth(std::string_view text, int width) {
    if (DisplayWidth(text) <= width)
        return std::string(text);
    const int room = width - DisplayWidth(kCutMark);
    // When even the mark does not fit, the result is the mark's first width bytes, or nothing when
    // width is zero or less.
    if (room < 0)
        return std::string(kCutMark.substr(0, static_cast<std::size_t>(std::max(0, width))));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    int used = 0;
    std::int32_t end = 0;
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        const int w = c < 0 ? i - start : CodePointWidth(c);
        // Stopping before the code point that would overflow keeps a wide character from being
        // split, so text plus mark never exceeds width.
        if (used + w > room)
            break;
        used += w;
        end = i;
    }
    return std::string(text.substr(0, static_cast<std::size_t>(end))) + std::string(kCutMark);
}

std::string AlignedTable(const std::vector<std::vector<std::string>>& rows, std::string_view indent,
                         const TTableLayout& layout) {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> widths;
    for (const auto& row : rows) {
        std::vector<std::string>& line = cells.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            line.push_back(OneLine(row[c]));
            if (widths.size() <= c)
                widths.push_back(0);
            // widths keeps each column's widest cell over all rows, so rows may differ in length
            // and count is the length of the longest row.
            widths[c] = std::max(widths[c], DisplayWidth(line.back()));
        }
    }
    const int count = static_cast<int>(widths.size());
    const int indentWidth = DisplayWidth(indent);
    // Indent plus the widths and the gaps between them: indent 2 with widths 3 and 5 gives 2 + 3 +
    // 2 + 5 = 12.
    auto spanWidth = [&](const std::vector<int>& columns) {
        int width = indentWidth;
        for (std::size_t i = 0; i < columns.size(); ++i)
            width += (i > 0 ? kGap : 0) + widths[static_cast<std::size_t>(columns[i])];
        return width;
    };
    std::vector<int> all(static_cast<std::size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    // A MaxWidth of zero or less means lines are unlimited.
    if (layout.MaxWidth <= 0 || spanWidth(all) <= layout.MaxWidth)
        return Block(cells, widths, all, indent, layout);

    // Too wide for a line: the key columns, then as many others as fit, group after group.
    int keys = std::clamp(layout.KeyColumns, 0, count);
    std::vector<int> keyColumns(all.begin(), all.begin() + keys);
    // Keys that leave no room for another column are not repeated.
    const int minimum = 8;
    // With MaxWidth 40 and keys spanning 32, the check is 32 + 2 + 8 = 42 > 40, so no key columns
    // are repeated.
    if (spanWidth(keyColumns) + kGap + minimum > layout.MaxWidth) {
        keys = 0;
        keyColumns.clear();
    }
    const int keyWidth = keys > 0 ? spanWidth(keyColumns) + kGap : indentWidth;
    const int room = layout.MaxWidth - keyWidth;
    for (int c = keys; c < count; ++c)
        if (widths[static_cast<std::size_t>(c)] > room) {
            // One column wider than a whole line: its cells are cut to fit.
            widths[static_cast<std::size_t>(c)] = std::max(1, room);
            for (auto& row : cells)
                if (static_cast<std::size_t>(c) < row.size())
                    row[static_cast<std::size_t>(c)] = CutToWidth(row[static_cast<std::size_t>(c)], room);
        }
    std::string text;
    for (int first = keys; first < count;) {
        std::vector<int> group = keyColumns;
        int used = keys > 0 ? spanWidth(keyColumns) : indentWidth;
        int last = first;
        for (; last < count; ++last) {
            const int add = (group.empty() ? 0 : kGap) + widths[static_cast<std::size_t>(last)];
            // The last > first test lets every group take at least one column, so the loop always
            // advances, even past a column that overflows.
            if (last > first && used + add > layout.MaxWidth)
                break;
            used += add;
            group.push_back(last);
        }
        // The default title is 1-based: first 3 and last 6 with a count of 9 give "columns 4-6 of
        // 9". GroupTitle instead receives the 0-based first column and the inclusive last.
        const std::string title = layout.GroupTitle
                                      ? layout.GroupTitle(first, last - 1)
                                      : "columns " + std::to_string(first + 1) + "-" + std::to_string(last) +
                                            " of " + std::to_string(count);
        text += std::string(indent) + title + "\n" + Block(cells, widths, group, indent, layout);
        first = last;
    }
    return text;
}

} // namespace vondrel
