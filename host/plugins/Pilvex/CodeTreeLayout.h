#pragma once

#include <string>
#include <vector>

namespace vondrel {

/// A code as the code tree shows it.
struct TCodeTreeEntry {
    std::string Code;
    std::string Name;
    /// False for a code that only holds others (a parent account): shown, not taken.
    bool Choosable = true;
    /// How many codes above it: its parent is the longest other code that begins it.
    int Depth = 0;
};

/// The codes in tree order: each code after its parent, siblings by code. Blank and
/// repeated codes are dropped (the first of a code is kept).
std::vector<TCodeTreeEntry> ArrangeCodeTree(std::vector<TCodeTreeEntry> codes);

} // namespace vondrel
