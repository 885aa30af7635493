/*
 * Checks a list view's rows against the rows worked out from the ledger, reporting each mismatch
 * as a test failure rather than stopping at the first. CheckRows checks the count and the
 * four-digit row number, then finds the expected row by the key columns. Differences then compares
 * every other column. It compares text columns exactly, and it reads amount columns as exact
 * decimals and checks them against the list's amount style.
 */
#include "PreviewCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace vondrel::test {

namespace {

/// What differs between a shown row and an expected one; empty when they agree.
std::vector<std::string> Differences(const std::vector<std::string>& row, const TExpectedRow& want,
                                     TAmountStyle style) {
    // Both patterns are compiled once and reused by every call; regex_match must cover the whole
    // text, so a stray character anywhere fails the shape check.
    static const std::regex grouped(R"( *-?\d{1,3}(,\d{3})*\.\d{2,})");
    static const std::regex raw(R"(-?\d+(\.\d+)?)");
    std::vector<std::string> found;
    if (row.size() != want.Texts.size())
        return {"the row has " + std::to_string(row.size()) + " columns, not " + std::to_string(want.Texts.size())};
    // Column 0 holds the row number, which CheckRows checks on its own, so the comparison starts
    // at column 1.
    for (std::size_t c = 1; c < row.size(); ++c) {
        const std::string where = "column " + std::to_string(c) + " shows '" + row[c] + "'";
        // A column listed in Amounts is compared by value and shape, so its entry in Texts is
        // never read; any other column must match its text exactly.
        const auto amount = want.Amounts.find(static_cast<int>(c));
        if (amount == want.Amounts.end()) {
            if (row[c] != want.Texts[c])
                found.push_back(where + ", not '" + want.Texts[c] + "'");
            continue;
        }
        // Float noise in a server sum (92.4700000000001) shows here as a wrong value.
        const std::optional<TDecimal> read = TDecimal::FromShown(row[c]);
        if (!read || *read != amount->second)
            found.push_back(where + ", not " + amount->second.Text());
        // Grouped also needs the padded width: "      1,234.50" is 14 characters and passes, while
        // "1,234.50" alone matches the pattern but is too short.
        const bool shape = style == TAmountStyle::Grouped
                               ? std::regex_match(row[c], grouped) && row[c].size() >= 14
                               : std::regex_match(row[c], raw);
        if (!shape)
            found.push_back(where + ": not an amount as this list shows amounts");
    }
    return found;
}

} // namespace

void CheckRows(const std::vector<std::vector<std::string>>& shown, const std::vector<TExpectedRow>& expected,
               const std::vector<int>& keyColumns, int firstNumber, TAmountStyle style) {
    EXPECT_EQ(shown.size(), expected.size());
    // Rows may share their key (balances that differ only in a dimension the list does not
    // show); a shown row then takes the first unused expected row it agrees with.
    std::multimap<std::string, const TExpectedRow*> byKey;
    for (const TExpectedRow& row : expected)
        byKey.emplace(ShownKey(row.Texts, keyColumns), &row);

    // The row number comes from the shown position, not the match: with firstNumber 1 the third
    // row (i = 2) must show "0003".
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::vector<std::string>& row = shown[i];
        const std::string key = ShownKey(row, keyColumns);
        SCOPED_TRACE("row " + std::to_string(i) + ": " + key);
        char number[16];
        std::snprintf(number, sizeof number, "%04d", firstNumber + static_cast<int>(i));
        EXPECT_EQ(row.at(0), number);

        // An empty range means no expected row is left with this key, either because none had it
        // or because earlier shown rows used them all up.
        auto [first, last] = byKey.equal_range(key);
        if (first == last) {
            ADD_FAILURE() << "a row the ledger does not give";
            continue;
        }
        // The first candidate's differences are reported when no candidate agrees fully; the
        // search stops at the first one that does.
        auto match = first;
        std::vector<std::string> differences = Differences(row, *match->second, style);
        for (auto candidate = std::next(first); !differences.empty() && candidate != last; ++candidate)
            if (Differences(row, *candidate->second, style).empty()) {
                match = candidate;
                differences.clear();
            }
        for (const std::string& difference : differences)
            ADD_FAILURE() << difference;
        // Erasing the used entry keeps a second shown row with the same key from matching the same
        // expected row again.
        byKey.erase(match);
    }
}

} // namespace vondrel::test
