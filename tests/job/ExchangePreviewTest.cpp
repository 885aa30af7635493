#include "PreviewCheck.h"
#include "PreviewFixture.h"
#include "PreviewLedger.h"

#include "fixtures/ModuleStatements.h"
#include "job/ExchangePreview.h"

#include <vondrel/Exception.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vondrel::test {
namespace {

// Account, currency, the six dimensions and the project: one balance row.
const std::vector<int> kKey = {1, 15, 3, 5, 7, 9, 11, 13, 21};
constexpr int kColumns = 23;

class ExchangePreviewTest : public PreviewTest {
protected:
    std::vector<std::vector<std::string>> Fill(const TPreviewInputs& inputs) {
        FillExchangePreview(List(kColumns), inputs, Server());
        return Shown();
    }
    std::vector<TExpectedRow> FromLedger(const TPreviewInputs& inputs,
                                         const std::function<bool(const std::string&)>& selected) const {
        return TLedger([this](const std::string& sql) { return Read(sql); }).Revaluation(inputs, selected);
    }
    /// The shown row of one balance.
    static const std::vector<std::string>* RowOf(const std::vector<std::vector<std::string>>& rows,
                                                 const std::string& key) {
        for (const auto& row : rows)
            if (ShownKey(row, kKey) == key)
                return &row;
        return nullptr;
    }
};

/// The key of a balance row: account, currency, customer, supplier, department, staff,
/// item 1, item 2, project.
std::string Balance(std::vector<std::string> fields) {
    fields.resize(kKey.size());
    std::string key;
    for (const std::string& field : fields)
        key += field + "|";
    return key;
}

bool AnyCurrency(const std::string&) {
    return true;
}

TEST_F(ExchangePreviewTest, DemoCompanyMatchesItsLedgerRowByRow) {
    const auto rows = Fill(DemoInputs());
    CheckRows(rows, FromLedger(DemoInputs(), AnyCurrency), kKey, 1, TAmountStyle::Grouped);

    // The hand calculation of the demo company, as the list shows it.
    struct Case {
        std::string key;
        const char* foreign;
        const char* rate;
        const char* revalued;
        const char* difference;
    };
    const Case cases[] = {
        // The US dollar rate dated on the period end is taken, not the later one.
        {Balance({"100201", "USD"}), "     12,500.00", "          7.10", "     88,750.00", "      1,050.00"},
        {Balance({"100202", "EUR"}), "      4,500.00", "          7.80", "     35,100.00", "         50.00"},
        {Balance({"1122", "USD", "C001"}), "      3,000.00", "          7.10", "     21,300.00",
         "        300.00"},
        {Balance({"1122", "USD", "C002"}), "       -500.00", "          7.10", "     -3,550.00",
         "         50.00"},
        // No yen rate up to the period end: rate 1.
        {Balance({"2202", "JPY", "", "S001"}), "   -100,000.00", "          1.00", "   -100,000.00",
         "    -95,200.00"},
        {Balance({"2202", "EUR", "", "S002"}), "     -1,000.00", "          7.80", "     -7,800.00",
         "       -100.00"},
    };
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto* row = RowOf(rows, c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at(16), c.foreign);
        EXPECT_EQ(row->at(18), c.rate);
        EXPECT_EQ(row->at(19), c.revalued);
        EXPECT_EQ(row->at(20), c.difference);
    }
    // The Hong Kong dollars are worth their booked value (10000 x 0.91 = 9100): left out, and
    // the numbers run on without a gap.
    EXPECT_EQ(RowOf(rows, Balance({"100203", "HKD"})), nullptr);
    std::vector<std::string> numbers;
    for (const auto& row : rows)
        numbers.push_back(row[0]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"0001", "0002", "0003", "0004", "0005", "0006"}));
    // Names and the fields shown as the server gives them.
    const auto* customer = RowOf(rows, Balance({"1122", "USD", "C001"}));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->at(2), "应收账款");
    EXPECT_EQ(customer->at(4), "上海华东贸易有限公司");
    EXPECT_EQ(customer->at(17), "     21,000.00");
}

TEST_F(ExchangePreviewTest, SendsTheBalanceQueryAndOneRateQueryPerBalance) {
    std::map<std::string, std::string> known;
    for (const TModuleStatement& statement : SimpleSqlStatements())
        known[statement.Name] = statement.Sql;

    struct Case {
        const char* name;
        const char* nameMode;
        const char* statement;
    };
    for (const Case& c : {Case{"full names", "2", "foreign balances, all currencies"},
                          Case{"short names", "1", "foreign balances, short names"}}) {
        SCOPED_TRACE(c.name);
        sent.clear();
        TPreviewInputs inputs = DemoInputs();
        inputs.NameMode = c.nameMode;
        Fill(inputs);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], known.at(c.statement));
        // Every balance row asks for its rate, the zero-difference one included, and a
        // currency is asked again for each of its rows: no rate is kept between rows.
        std::multiset<std::string> rates(sent.begin() + 1, sent.end());
        EXPECT_EQ(rates.size(), 7u);
        EXPECT_EQ(rates.count(known.at("US dollar rates up to the period end")), 3u);
        EXPECT_EQ(rates.count(known.at("euro rates up to the period end")), 2u);
        EXPECT_EQ(rates.count(known.at("Hong Kong dollar rate up to the period end")), 1u);
        EXPECT_EQ(rates.count(known.at("no yen rate")), 1u);
    }
}

TEST_F(ExchangePreviewTest, CurrencySelectionsNeverListTheLocalCurrency) {
    struct Case {
        const char* name;
        Variant selection;
        std::set<std::string> currencies; // empty: every one
    };
    const Case cases[] = {
        {"nothing chosen", RangeOf("", ""), {}},
        {"one currency", RangeOf("USD", "USD"), {"USD"}},
        {"a range", RangeOf("EUR", "HKD"), {"EUR", "HKD"}},
        {"an open end", RangeOf("", "HKD"), {"EUR", "HKD"}},
        {"a range over the local currency", RangeOf("A", "Z"), {}},
        {"a list", ListOf({"EUR", "JPY"}), {"EUR", "JPY"}},
        {"a list with the local currency", ListOf({"RMB", "USD"}), {"RMB", "USD"}},
        {"only the local currency", ListOf({"RMB"}), {"RMB"}},
        {"an empty list", ListOf({}), {}},
    };
    // Balances in the local currency on a revalued account, which the list must not show.
    ASSERT_FALSE(Read("SELECT * FROM ACTLE WHERE LE001 = '1122' AND LE004 = 'RMB'").empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto selected = [&](const std::string& currency) {
            return c.currencies.empty() || c.currencies.count(currency) > 0;
        };
        TPreviewInputs inputs = DemoInputs();
        inputs.Selection = c.selection;
        const auto rows = Fill(inputs);
        CheckRows(rows, FromLedger(inputs, selected), kKey, 1, TAmountStyle::Grouped);
        for (const auto& row : rows)
            EXPECT_NE(row[15], "RMB");
    }
}

TEST_F(ExchangePreviewTest, PeriodsRateDatesAndNameModes) {
    struct Case {
        const char* name;
        const char* period;
        const char* endDate;
        const char* nameMode;
    };
    const Case cases[] = {
        {"the day before the US dollar rate of the period end", "202612", "20261230", "2"},
        {"the end of November", "202611", "20261130", "2"},
        {"June, before any rate: everything at 1", "202606", "20260630", "2"},
        {"short names", "202612", "20261231", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPreviewInputs inputs = DemoInputs();
        inputs.Period = c.period;
        inputs.PeriodEndDate = c.endDate;
        inputs.NameMode = c.nameMode;
        const auto rows = Fill(inputs);
        EXPECT_FALSE(rows.empty());
        CheckRows(rows, FromLedger(inputs, AnyCurrency), kKey, 1, TAmountStyle::Grouped);
    }
}

TEST_F(ExchangePreviewTest, HalfCentsRoundTheRevaluedBalanceAndTinyDifferencesVanish) {
    const std::string insert =
        "INSERT INTO ACTLE (LE001, LE002, LE003, LE004, LE006, LE007, LE008, LE009, LE010, "
        "LE011, LE012, LE013, LE014, LE016, LE017, LE026, LE034) VALUES ";
    // Pounds without any rate, by project: 100.005 booked at nothing, and at half a cent.
    Change(insert + "('100201', '2026', '12', 'GBP', '', '', '', '', '', '', 0, 100.005, 0, 0, 0, 0, 'P02')");
    Change(insert +
           "('100201', '2026', '12', 'GBP', '', '', '', '', '', '', 0, 100.005, 0.005, 0, 0, 0, 'P01')");
    // 10000 at 0.07 is 700 to the cent, though not in binary floating point.
    Change("INSERT INTO CMSMG (MG001, MG002, MG003, MG004, MG005, MG006, MG007) VALUES "
           "('AUD', '20261201', 0.07, 0.07, 0.07, 0.07, 0.07)");
    Change(insert + "('100201', '2026', '12', 'AUD', '', '', '', '', '', '', 0, 10000, 700, 0, 0, 0, '')");

    const auto rows = Fill(DemoInputs());
    CheckRows(rows, FromLedger(DemoInputs(), AnyCurrency), kKey, 1, TAmountStyle::Grouped);
    EXPECT_EQ(RowOf(rows, Balance({"100201", "AUD"})), nullptr);
    EXPECT_EQ(rows.size(), 8u);

    struct Case {
        const char* project;
        const char* projectName;
        const char* local;
    };
    for (const Case& c :
         {Case{"P02", "ERP升级", "          0.00"}, Case{"P01", "新厂建设", "         0.005"}}) {
        SCOPED_TRACE(c.project);
        const auto* pound = RowOf(rows, Balance({"100201", "GBP", "", "", "", "", "", "", c.project}));
        ASSERT_NE(pound, nullptr);
        EXPECT_EQ(pound->at(16), "       100.005");
        EXPECT_EQ(pound->at(17), c.local);
        EXPECT_EQ(pound->at(18), "          1.00");
        EXPECT_EQ(pound->at(19), "        100.01");
        // From the rounded revalued balance: 100.01 - 0.005 rounds to 100.01, where the
        // unrounded 100.005 - 0.005 would give 100.00.
        EXPECT_EQ(pound->at(20), "        100.01");
        EXPECT_EQ(pound->at(21), c.project);
        EXPECT_EQ(pound->at(22), c.projectName);
    }
}

TEST_F(ExchangePreviewTest, TextsInTheStatementsCannotBreakThem) {
    // A currency code with a quote in the ledger: its rate query stays one text.
    Change("INSERT INTO ACTLE (LE001, LE002, LE003, LE004, LE006, LE007, LE008, LE009, LE010, LE011, LE012, "
           "LE013, LE014, LE016, LE017, LE026, LE034) VALUES "
           "('100201', '2026', '12', 'U''S', '', '', '', '', '', '', 0, 50, 0, 0, 0, 0, '')");
    const auto rows = Fill(DemoInputs());
    CheckRows(rows, FromLedger(DemoInputs(), AnyCurrency), kKey, 1, TAmountStyle::Grouped);
    const auto* odd = RowOf(rows, Balance({"100201", "U'S"}));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->at(18), "          1.00");
    EXPECT_NE(
        std::find(sent.begin(), sent.end(),
                  " Select  MG007 from $$CMSMG CMSMG WHERE MG001='U''S' and MG002<='20261231'  Order by "
                  "MG002 desc "),
        sent.end());

    // The bounds of the ledger range stand without quotes: anything but digits asks nothing.
    for (const auto& [year, period] : {std::pair{"2026", "202612 OR 1=1"}, std::pair{"", "202612"}}) {
        SCOPED_TRACE(period);
        sent.clear();
        TPreviewInputs inputs = DemoInputs();
        inputs.LedgerYear = year;
        inputs.Period = period;
        EXPECT_TRUE(Fill(inputs).empty());
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(ExchangePreviewTest, FailingServerKeepsTheRowsShownSoFar) {
    FillExchangePreview(List(kColumns), DemoInputs(), Server());
    const auto all = Shown();
    ASSERT_EQ(all.size(), 6u);

    // Call 1 is the balance query; calls 2 to 8 ask for the rates of the balances in the
    // server's order, the third being the Hong Kong dollars that are not shown.
    struct Case {
        int failingCall;
        std::size_t rowsKept;
    };
    const Case cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {8, 5}, {9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("failing call " + std::to_string(c.failingCall));
        sent.clear();
        FillExchangePreview(*list, DemoInputs(), ServerFailingAt(c.failingCall));
        const auto kept = Shown();
        EXPECT_EQ(kept, std::vector<std::vector<std::string>>(all.begin(), all.begin() + c.rowsKept));
        EXPECT_EQ(sent.size(), std::min<std::size_t>(c.failingCall, 8));
    }
}

TEST_F(ExchangePreviewTest, AnswerThatIsNotANumberEndsTheList) {
    const TSimpleSql real = Server();
    int calls = 0;
    struct Case {
        const char* name;
        int call;
        Variant answer;
        std::size_t rowsKept;
    };
    const Case cases[] = {
        {"a rate that is no number", 3, VarArrayOf({VarArrayOf({"abc"})}), 1},
        {"a null rate", 2, VarArrayOf({VarArrayOf({Variant::Null()})}), 0},
        {"a rate row without fields", 3, VarArrayOf({VarArrayOf(std::vector<Variant>{})}), 1},
        {"no rows at all: rate 1", 2, VarArrayOf(std::vector<Variant>{}), 6},
        {"balances that are no list", 1, Variant("ERROR"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        FillExchangePreview(List(kColumns), DemoInputs(),
                            [&](const std::string& sql, const std::string& fields) {
                                const Variant answer = real(sql, fields);
                                return ++calls == c.call ? c.answer : answer;
                            });
        EXPECT_EQ(list->Items()->Count(), static_cast<int>(c.rowsKept));
    }
}

} // namespace
} // namespace vondrel::test
