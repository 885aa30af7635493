#pragma once

#include <functional>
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

/// The text cut to at most the display width, ending in kCutMark when it was cut. A wide
/// character is never split.
std::string CutToWidth(std::string_view text, int width);
/// What marks a cell cut short (narrow on every terminal).
inline constexpr std::string_view kCutMark = "~";

/// How AlignedTable lays out a table.
struct TTableLayout {
    /// Columns (by index) whose cells line up on the right, as numbers do.
    std::vector<bool> RightAligned;
    /// The display width a line may take, indent included; 0 for no limit. A table wider
    /// than that is shown in groups of columns, one after another, each repeating the
    /// first KeyColumns columns so that a row can be found in every group; a column too
    /// wide for a line on its own is cut (CutToWidth).
    int MaxWidth = 0;
    int KeyColumns = 0;
    /// The line above each group of a table shown in groups, given the indexes of the
    /// group's first and last column (not counting the key columns).
    std::function<std::string(int first, int last)> GroupTitle;
};

/// Rows of cells as aligned columns: every column as wide as its widest cell (counted by
/// DisplayWidth), two blanks between columns, no blanks at the end of a line. Line breaks
/// and tabs inside a cell become blanks so that a row stays one line.
std::string AlignedTable(const std::vector<std::vector<std::string>>& rows, std::string_view indent = {},
                         const TTableLayout& layout = {});

} // namespace vondrel
