#include "CodeTreeLayout.h"

#include <algorithm>

namespace vondrel {

std::vector<TCodeTreeEntry> ArrangeCodeTree(std::vector<TCodeTreeEntry> codes) {
    std::erase_if(codes, [](const TCodeTreeEntry& entry) { return entry.Code.empty(); });
    std::stable_sort(codes.begin(), codes.end(),
                     [](const TCodeTreeEntry& a, const TCodeTreeEntry& b) { return a.Code < b.Code; });
    codes.erase(
        std::unique(codes.begin(), codes.end(),
                    [](const TCodeTreeEntry& a, const TCodeTreeEntry& b) { return a.Code == b.Code; }),
        codes.end());
    // In code order every code follows the codes that begin it, and the codes a code begins
    // follow it without a gap: the chain of open parents is a stack.
    std::vector<const std::string*> parents;
    for (TCodeTreeEntry& entry : codes) {
        while (!parents.empty() && !entry.Code.starts_with(*parents.back()))
            parents.pop_back();
        entry.Depth = static_cast<int>(parents.size());
        parents.push_back(&entry.Code);
    }
    return codes;
}

} // namespace vondrel
