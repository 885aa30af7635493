#pragma once

#include <string>

namespace vondrel {

class TForm;

/// The form as a person at a terminal reads it: one line per control, indented under its
/// parent, with its name, class and text, and marks for the focus, hidden and disabled
/// controls, check states, speed buttons held down, the range of spin edits and pages
/// without a tab; the items of lists and the tabs of page controls by the index "choose"
/// takes. The controls inside a hidden control are counted, not listed.
std::string FormText(const TForm& form);

} // namespace vondrel
