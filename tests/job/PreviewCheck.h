#pragma once

#include "PreviewLedger.h"

#include <string>
#include <vector>

namespace vondrel::test {

/// How a list shows its amounts.
enum class TAmountStyle {
    Grouped, // thousands separators, two decimals at least, right-aligned in 14 characters
    Raw,     // the number's own text: no separators, no padding
};

/// Compares the rows a list shows with the rows worked out from the ledger: as many rows,
/// numbered from `firstNumber` in four digits, each matched by the key columns, every text
/// column equal and every amount column read as the expected value.
void CheckRows(const std::vector<std::vector<std::string>>& shown, const std::vector<TExpectedRow>& expected,
               const std::vector<int>& keyColumns, int firstNumber, TAmountStyle style);

} // namespace vondrel::test
