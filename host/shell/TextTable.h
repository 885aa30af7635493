#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// The columns a UTF-8 text takes on a terminal: two for East Asian wide and fullwidth
/// characters (Chinese, Japanese, Korean, fullwidth forms), none for combining marks and
/// format characters, one for the rest. A byte that is not part of well-formed UTF-8
/// counts one.
int DisplayWidth(std::string_view text);

/// The text padded with blanks to the display width.
std::string PadToWidth(std::string_view text, int width);

/// Rows of cells as aligned columns: every column as wide as its widest cell (counted by
/// DisplayWidth), two blanks between columns, no blanks at the end of a line. Line breaks
/// and tabs inside a cell become blanks so that a row stays one line.
std::string AlignedTable(const std::vector<std::vector<std::string>>& rows, std::string_view indent = {});

} // namespace vondrel
