#include "PreviewCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace vondrel::test {

void CheckRows(const std::vector<std::vector<std::string>>& shown, const std::vector<TExpectedRow>& expected,
               const std::vector<int>& keyColumns, int firstNumber, TAmountStyle style) {
    EXPECT_EQ(shown.size(), expected.size());
    std::map<std::string, const TExpectedRow*> byKey;
    for (const TExpectedRow& row : expected)
        EXPECT_TRUE(byKey.emplace(ShownKey(row.Texts, keyColumns), &row).second)
            << "the key tells rows apart";

    const std::regex grouped(R"( *-?\d{1,3}(,\d{3})*\.\d{2,})");
    const std::regex raw(R"(-?\d+(\.\d+)?)");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::vector<std::string>& row = shown[i];
        const std::string key = ShownKey(row, keyColumns);
        SCOPED_TRACE("row " + std::to_string(i) + ": " + key);
        char number[16];
        std::snprintf(number, sizeof number, "%04d", firstNumber + static_cast<int>(i));
        EXPECT_EQ(row.at(0), number);

        const auto found = byKey.find(key);
        if (found == byKey.end()) {
            ADD_FAILURE() << "a row the ledger does not give";
            continue;
        }
        const TExpectedRow& want = *found->second;
        ASSERT_EQ(row.size(), want.Texts.size());
        for (std::size_t c = 1; c < row.size(); ++c) {
            const auto amount = want.Amounts.find(static_cast<int>(c));
            if (amount == want.Amounts.end()) {
                EXPECT_EQ(row[c], want.Texts[c]) << "column " << c;
                continue;
            }
            const std::optional<TDecimal> read = TDecimal::FromShown(row[c]);
            EXPECT_TRUE(read) << "column " << c << " shows " << row[c];
            // Float noise in a server sum (92.4700000000001) shows here as a wrong value.
            EXPECT_EQ(read.value_or(TDecimal{}), amount->second)
                << "column " << c << " shows '" << row[c] << "'";
            if (style == TAmountStyle::Grouped) {
                EXPECT_TRUE(std::regex_match(row[c], grouped))
                    << "column " << c << " shows '" << row[c] << "'";
                EXPECT_GE(row[c].size(), 14u) << "column " << c;
            } else {
                EXPECT_TRUE(std::regex_match(row[c], raw)) << "column " << c << " shows '" << row[c] << "'";
            }
        }
    }
}

} // namespace vondrel::test
