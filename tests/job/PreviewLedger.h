#pragma once

#include "PreviewFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vondrel::test {

/// A row the preview list should show, worked out from the ledger's own rows: the texts of
/// every column, and for the amount columns the exact value a person should read there.
struct TExpectedRow {
    std::vector<std::string> Texts;
    std::map<int, TDecimal> Amounts; // by column
};

/// The company's ledger read with plain SQL, past the server, summed by the test.
class TLedger {
public:
    explicit TLedger(const std::function<std::vector<TRecord>(const std::string&)>& read);

    /// The exchange revaluation list: every foreign balance of the revalued accounts with a
    /// non-zero difference at the period-end rate, in no particular order.
    std::vector<TExpectedRow> Revaluation(const TPreviewInputs& inputs,
                                          const std::function<bool(const std::string&)>& selected) const;
    /// The period profit-and-loss list, in no particular order.
    std::vector<TExpectedRow> ProfitAndLoss(const TPreviewInputs& inputs) const;

    /// The rate a currency is revalued at; nothing when it has none up to the date.
    std::optional<TDecimal> Rate(const std::string& currency, const std::string& date) const;

private:
    std::string Name(const std::map<std::string, TRecord>& table, const std::string& code,
                     const std::string& column) const;

    std::vector<TRecord> balances_, rates_;
    std::map<std::string, TRecord> accounts_, customers_, suppliers_, departments_, staff_, items_, projects_;
};

/// The key the list shows for a row: account, currency and dimensions from the given columns.
std::string ShownKey(const std::vector<std::string>& row, const std::vector<int>& columns);

} // namespace vondrel::test
