/*
 * Checks the profit-and-loss preview fill against a ledger the test sums itself. Fill hands the
 * fixture's list of kColumns columns and its server to FillProfitLossPreview and reads back the
 * shown texts, while FromLedger builds the expected rows from plain SQL reads that bypass the code
 * under test; CheckRows compares the two by the key built from kKey. RowOf then picks single rows
 * for column checks. The fixture's `sent` collects every statement sent to the server, so each
 * test clears it before the calls it counts.
 */
#include "PreviewCheck.h"
#include "PreviewFixture.h"
#include "PreviewLedger.h"

#include "fixtures/ModuleStatements.h"
#include "job/ProfitLossPreview.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

// Source account, currency and the six source dimensions.
const std::vector<int> kKey = {1, 29, 3, 5, 7, 9, 11, 13};
// Every column index checked below, up to 37, must stay under this count.
constexpr int kColumns = 38;

class ProfitLossPreviewTest : public PreviewTest {
protected:
    std::vector<std::vector<std::string>> Fill(const TPreviewInputs& inputs) {
        FillProfitLossPreview(List(kColumns), inputs, Server());
        return Shown();
    }
    // The ledger reads through the fixture's Read, so the expected rows come straight from the
    // database and share no code with FillProfitLossPreview.
    std::vector<TExpectedRow> FromLedger(const TPreviewInputs& inputs) const {
        return TLedger([this](const std::string& sql) { return Read(sql); }).ProfitAndLoss(inputs);
    }
    // Linear search returning the first row whose shown key matches; null when none, which is how
    // absent rows are asserted. Keys are written as eight bar-separated fields in kKey order, e.g.
    // "6001|RMB|C001||D02||||" is account 6001, currency RMB, C001 in the first dimension and D02
    // in the third. The pointer lives only as long as `rows`.
    static const std::vector<std::string>* RowOf(const std::vector<std::vector<std::string>>& rows,
                                                 const std::string& key) {
        for (const auto& row : rows)
            if (ShownKey(row, kKey) == key)
                return &row;
        return nullptr;
    }
};

TEST_F(ProfitLossPreviewTest, DemoCompanyMatchesItsLedgerRowByRow) {
    // Maps each module statement name to its SQL, so the one statement sent can be compared with
    // the expected text exactly.
    std::map<std::string, std::string> known;
    for (const TModuleStatement& statement : SimpleSqlStatements())
        known[statement.Name] = statement.Sql;
    struct Case {
        const char* nameMode;
        const char* statement;
        const char* customerName;
    };
    // The two name modes differ only in the customer name shown in column 4: the full name under
    // "2", the short one under "1".
    for (const Case& c : {Case{"2", "profit and loss preview", "上海华东贸易有限公司"},
                          Case{"1", "profit and loss preview, short names", "华东贸易"}}) {
        SCOPED_TRACE(c.statement);
        sent.clear();
        TPreviewInputs inputs = DemoInputs();
        inputs.NameMode = c.nameMode;
        const auto rows = Fill(inputs);
        // Exactly one statement per fill, and it must be the named module statement for that mode.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], known.at(c.statement));
        // Amounts are compared raw; the checks after it pin single columns the generic comparison
        // does not name.
        CheckRows(rows, FromLedger(inputs), kKey, 0, TAmountStyle::Raw);
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[0][0], "0000");
        EXPECT_EQ(rows[1][0], "0001");

        // The sales to C001 go to 4103, which carries the department but no customer.
        const auto* sales = RowOf(rows, "6001|RMB|C001||D02||||");
        ASSERT_NE(sales, nullptr);
        EXPECT_EQ(sales->at(4), c.customerName);
        EXPECT_EQ(sales->at(15), "4103");
        EXPECT_EQ(sales->at(16), "本年利润");
        EXPECT_EQ(sales->at(17), "");
        EXPECT_EQ(sales->at(18), "");
        EXPECT_EQ(sales->at(21), "D02");
        EXPECT_EQ(sales->at(22), "销售部");
        EXPECT_EQ(sales->at(33), "80000");
        // Amounts as their own text, without separators or added decimals.
        const auto* other = RowOf(rows, "6051|RMB|||||||");
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->at(33), "1234.5");
        EXPECT_EQ(other->at(15), "") << "its profit account 4199 does not exist";
        // Item 1 goes with 4103 (kind 1), item 2 does not (kind 0).
        const auto* travel = RowOf(rows, "6602|RMB||||E001|I101||");
        ASSERT_NE(travel, nullptr);
        EXPECT_EQ(travel->at(25), "I101");
        EXPECT_EQ(travel->at(26), "差旅费");
        EXPECT_EQ(travel->at(23), "");
        // 6301 cancels in the local currency (its quantities do not): not listed.
        EXPECT_EQ(RowOf(rows, "6301|RMB|||||||"), nullptr);
    }
}

/// Changes to the demo company, each on a fresh copy.
struct TLedgerChange {
    const char* name;
    std::vector<std::string> statements;
};
void PrintTo(const TLedgerChange& change, std::ostream* os) {
    *os << change.name;
}

class ReceivingAccountTest : public ProfitLossPreviewTest,
                             public testing::WithParamInterface<TLedgerChange> {};

// Each change is applied, and then the fill and the ledger must still agree row by row on the
// changed data.
TEST_P(ReceivingAccountTest, DecidesTheCarriedDimensions) {
    for (const std::string& statement : GetParam().statements)
        Change(statement);
    CheckRows(Fill(DemoInputs()), FromLedger(DemoInputs()), kKey, 0, TAmountStyle::Raw);
}

// The generator names each instance after its change, so a failing case reads like "item_kind_3"
// rather than a number.
INSTANTIATE_TEST_SUITE_P(
    Ledgers, ReceivingAccountTest,
    testing::Values(
        TLedgerChange{"customers_suppliers_staff",
                      {"UPDATE ACTMA SET MA039 = 'Y', MA040 = 'Y', MA041 = 'Y' WHERE MA001 = '4103'"}},
        TLedgerChange{"no_department_no_project",
                      {"UPDATE ACTMA SET MA009 = 'N', MA045 = 'N' WHERE MA001 = '4103'"}},
        TLedgerChange{"item_kinds_swapped",
                      {"UPDATE ACTMA SET MA012 = '0', MA014 = '2' WHERE MA001 = '4103'",
                       "UPDATE ACTLE SET LE011 = 'I201' WHERE LE001 = '6602' AND LE009 = 'E002'"}},
        TLedgerChange{"item_kind_3", {"UPDATE ACTMA SET MA012 = '3' WHERE MA001 = '4103'"}},
        TLedgerChange{"profit_account_missing", {"UPDATE ACTMA SET MA029 = '4199' WHERE MA001 = '6602'"}},
        TLedgerChange{"profit_account_may_not_receive",
                      {"UPDATE ACTMA SET MA016 = 'N' WHERE MA001 = '4103'"}},
        TLedgerChange{"supplier_on_a_source_row",
                      {"UPDATE ACTLE SET LE007 = 'S001' WHERE LE001 = '6401'",
                       "UPDATE ACTMA SET MA040 = 'Y' WHERE MA001 = '4103'"}},
        TLedgerChange{"december_past_the_period", {"UPDATE ACTLE SET LE003 = '13' WHERE LE003 = '12'"}}),
    [](const testing::TestParamInfo<TLedgerChange>& info) { return std::string(info.param.name); });

// With 6602's profit account pointed at 4199, which has no account row, the source item stays in
// columns 11 and 12, but every receiving column, item included, stays blank.
TEST_F(ProfitLossPreviewTest, MissingProfitAccountCarriesNoItem) {
    Change("UPDATE ACTMA SET MA029 = '4199' WHERE MA001 = '6602'");
    const auto rows = Fill(DemoInputs());
    const auto* travel = RowOf(rows, "6602|RMB||||E001|I101||");
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->at(11), "I101");
    EXPECT_EQ(travel->at(12), "差旅费");
    for (int column : {15, 16, 17, 21, 23, 25, 26, 27, 28, 36, 37})
        EXPECT_EQ(travel->at(column), "") << "column " << column;
}

TEST_F(ProfitLossPreviewTest, FailureKeepsTheRowsShownSoFar) {
    const auto all = Fill(DemoInputs());
    ASSERT_EQ(all.size(), 9u);

    sent.clear();
    // A failing server still leaves the list empty, because it is cleared before the query is
    // sent.
    FillProfitLossPreview(*list, DemoInputs(), ServerFailingAt(1));
    EXPECT_EQ(list->Items()->Count(), 0) << "the list is emptied before the query";

    // An answer whose fourth row lacks its last fields: the rows before it stay.
    const TSimpleSql real = Server();
    FillProfitLossPreview(*list, DemoInputs(), [&](const std::string& sql, const std::string& fields) {
        Variant answer = real(sql, fields);
        // Only the fourth row of the real answer is shortened; the expected result is the first
        // three rows of the full fill, so filling stops at the bad row without clearing what it
        // already added.
        answer[answer.LowBound() + 3].Redim(20);
        return answer;
    });
    EXPECT_EQ(Shown(), std::vector<std::vector<std::string>>(all.begin(), all.begin() + 3));

    // A period that is not all digits would stand in the statement as it is: nothing is asked.
    sent.clear();
    TPreviewInputs inputs = DemoInputs();
    // The text is not all digits, so no statement may be sent and the list stays empty.
    inputs.Period = "202612 OR 1=1";
    EXPECT_TRUE(Fill(inputs).empty());
    EXPECT_TRUE(sent.empty());

    // No rows, or an answer that is no list of rows: an empty list.
    for (const Variant& answer : {Variant(), Variant::Null(), Variant("ERROR")}) {
        FillProfitLossPreview(*list, DemoInputs(),
                              [&](const std::string&, const std::string&) { return answer; });
        EXPECT_EQ(list->Items()->Count(), 0);
    }
}

} // namespace
} // namespace vondrel::test
