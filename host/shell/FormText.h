#pragma once

#include <string>

namespace vondrel {

class TForm;

/// The form as a person at a terminal reads it: one line per control, indented under its
/// parent, with its name, class and text, and marks for the focus, hidden and disabled
/// controls, check states, speed buttons held down, the range of spin edits and pages
/// without a tab; the items of lists and the tabs of page controls by the index "choose"
/// takes. The controls inside a hidden control are counted, not listed. A list view is a
/// table whose columns line up (numbers on the right when the column says so); a long one
/// shows its first rows and its count, and one wider than `width` columns (0: no limit) is
/// shown in groups of columns, each beginning with the row's index and first column.
std::string FormText(const TForm& form, int width = 0);

} // namespace vondrel
