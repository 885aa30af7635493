/*
 * Checks ArrangeCodeTree, which orders code entries and gives each a depth. A code sits one level
 * below the longest other kept code that begins it, or at depth 0 when none does. Blank codes are
 * dropped. For a repeated code only the first entry survives, together with its name and Choosable
 * flag.
 */
#include "CodeTreeLayout.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

TEST(CodeTreeLayoutTest, EachCodeSitsUnderTheLongestOtherCodeThatBeginsIt) {
    struct Case {
        const char* Name;
        std::vector<std::string> Codes;
        std::vector<std::string> Arranged; // the code indented two blanks a level
    };
    const Case cases[] = {
        {"accounts",
         {"1001", "1002", "100201", "100202", "1122"},
         {"1001", "1002", "  100201", "  100202", "1122"}},
        {"given in any order",
         {"100202", "1122", "1002", "100201"},
         {"1002", "  100201", "  100202", "1122"}},
        {"three levels, back up two",
         {"10", "1002", "100201", "11", "1101"},
         {"10", "  1002", "    100201", "11", "  1101"}},
        // 1003 follows 100201 but is not below it, nor below 1002.
        {"a sibling after a child", {"1002", "100201", "1003"}, {"1002", "  100201", "1003"}},
        {"the nearest parent when one is missing", {"1", "100201", "100202"}, {"1", "  100201", "  100202"}},
        {"items that do not nest", {"I101", "I102", "I201"}, {"I101", "I102", "I201"}},
        {"blank and repeated codes dropped", {"", "6001", "6001", "600101"}, {"6001", "  600101"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TCodeTreeEntry> codes;
        for (const std::string& code : c.Codes)
            codes.push_back({code, "name of " + code, true, 0});
        std::vector<std::string> arranged;
        for (const TCodeTreeEntry& entry : ArrangeCodeTree(codes)) {
            // Two blanks per level, so 100201 under 1002 under 10 has depth 2 and four blanks.
            arranged.push_back(std::string(static_cast<std::size_t>(entry.Depth) * 2, ' ') + entry.Code);
            EXPECT_EQ(entry.Name, "name of " + entry.Code) << "a name stays with its code";
        }
        EXPECT_EQ(arranged, c.Arranged);
    }
}

TEST(CodeTreeLayoutTest, TheFirstOfARepeatedCodeIsKept) {
    // Both entries carry 1002. The first one's name and its false Choosable are what must remain.
    const auto arranged = ArrangeCodeTree({{"1002", "银行存款", false, 0}, {"1002", "again", true, 0}});
    ASSERT_EQ(arranged.size(), 1u);
    EXPECT_EQ(arranged[0].Name, "银行存款");
    EXPECT_FALSE(arranged[0].Choosable);
}

} // namespace
} // namespace vondrel::test
