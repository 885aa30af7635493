#include "TextTable.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace vondrel {

namespace {

int CodePointWidth(UChar32 c) {
    const int category = u_charType(c);
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
        return 0;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return line;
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
        width += c < 0 ? i - start : CodePointWidth(c);
    }
    return width;
}

std::string PadToWidth(std::string_view text, int width) {
    std::string padded(text);
    padded.append(static_cast<std::size_t>(std::max(0, width - DisplayWidth(text))), ' ');
    return padded;
}

std::string AlignedTable(const std::vector<std::vector<std::string>>& rows, std::string_view indent) {
    std::vector<int> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths.push_back(0);
            widths[c] = std::max(widths[c], DisplayWidth(OneLine(row[c])));
        }
    std::string text;
    for (const auto& row : rows) {
        std::string line(indent);
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += "  ";
            line += c + 1 < row.size() ? PadToWidth(OneLine(row[c]), widths[c]) : OneLine(row[c]);
        }
        while (line.size() > indent.size() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

} // namespace vondrel
