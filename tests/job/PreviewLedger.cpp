/*
 * Works out the preview rows the job should show, straight from the company tables and independent
 * of the server. TLedger reads the balances, the exchange rates and code-keyed lookup tables once,
 * through the read callback. Revaluation and ProfitAndLoss each filter the balances, group them by
 * a key of nine dimension columns and sum them exactly with TDecimal. Each then builds a
 * TExpectedRow with a text for every column and the amounts keyed by column index, in the form
 * CheckRows compares. ShownKey builds the matching key from a row's texts.
 */
#include "PreviewLedger.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace vondrel::test {

namespace {

// When two records share a code, the later one overwrites the earlier.
std::map<std::string, TRecord> ByCode(const std::vector<TRecord>& records, const std::string& code) {
    std::map<std::string, TRecord> table;
    for (const TRecord& record : records)
        table[record.at(code)] = record;
    return table;
}

// A value that does not parse is a test failure but counts as zero, so the rest of the expected
// rows can still be worked out.
TDecimal Amount(const TRecord& record, const std::string& column) {
    const std::optional<TDecimal> value = TDecimal::Parse(record.at(column));
    EXPECT_TRUE(value) << column << " = " << record.at(column);
    return value.value_or(TDecimal{});
}

/// Within the ledger year up to the transfer period, the opening balance included.
bool InRange(const TRecord& balance, const TPreviewInputs& inputs) {
    // Year and period are joined as digits: LE002 "2026" with LE003 "03" gives 202603. With
    // DemoInputs the range runs from 202600, which takes in period "00", to 202612.
    const long long yearPeriod = std::stoll(balance.at("LE002") + balance.at("LE003"));
    return yearPeriod >= std::stoll(inputs.LedgerYear + "00") && yearPeriod <= std::stoll(inputs.Period);
}

// Every value ends with "|", so "1" + "23" and "12" + "3" give different keys as long as no value
// contains a "|".
std::string KeyOf(const TRecord& balance) {
    std::string key;
    for (const char* column :
         {"LE001", "LE004", "LE006", "LE007", "LE008", "LE009", "LE010", "LE011", "LE034"})
        key += balance.at(column) + "|";
    return key;
}

} // namespace

// CheckRows builds this key from both the expected texts and the shown rows, so it only has to
// match between the two. Out-of-range columns throw from at().
std::string ShownKey(const std::vector<std::string>& row, const std::vector<int>& columns) {
    std::string key;
    for (int column : columns)
        key += row.at(static_cast<std::size_t>(column)) + "|";
    return key;
}

// Every query runs once here, so later changes to the database are not seen by this object.
TLedger::TLedger(const std::function<std::vector<TRecord>(const std::string&)>& read)
    : balances_(read("SELECT * FROM ACTLE")), rates_(read("SELECT MG001, MG002, MG007 FROM CMSMG")),
      accounts_(ByCode(read("SELECT * FROM ACTMA"), "MA001")),
      customers_(ByCode(read("SELECT MA001, MA002, MA003 FROM COPMA"), "MA001")),
      suppliers_(ByCode(read("SELECT MA001, MA002, MA003 FROM PURMA"), "MA001")),
      departments_(ByCode(read("SELECT ME001, ME002 FROM CMSME"), "ME001")),
      staff_(ByCode(read("SELECT MV001, MV002 FROM CMSMV"), "MV001")),
      items_(ByCode(read("SELECT MF002, MF003 FROM ACTMF"), "MF002")),
      projects_(ByCode(read("SELECT NO001, NO002 FROM CMSNO"), "NO001")) {}

std::string TLedger::Name(const std::map<std::string, TRecord>& table, const std::string& code,
                          const std::string& column) const {
    const auto found = table.find(code);
    // An unknown code, including an empty one that has no record, gives an empty name rather than
    // a failure.
    return found == table.end() ? "" : found->second.at(column);
}

// This picks the rate with the latest date on or before `date`, comparing date strings as text. Of
// rates with the same date, the first one read is kept; nullopt means the currency has no rate
// yet.
std::optional<TDecimal> TLedger::Rate(const std::string& currency, const std::string& date) const {
    const TRecord* latest = nullptr;
    for (const TRecord& rate : rates_)
        if (rate.at("MG001") == currency && rate.at("MG002") <= date &&
            (!latest || rate.at("MG002") > latest->at("MG002")))
            latest = &rate;
    if (!latest)
        return std::nullopt;
    return Amount(*latest, "MG007");
}

std::vector<TExpectedRow>
TLedger::Revaluation(const TPreviewInputs& inputs,
                     const std::function<bool(const std::string&)>& selected) const {
    struct TSums {
        const TRecord* First = nullptr;
        TDecimal Foreign, Local;
    };
    std::map<std::string, TSums> groups;
    for (const TRecord& balance : balances_) {
        const auto account = accounts_.find(balance.at("LE001"));
        const std::string& currency = balance.at("LE004");
        // Only balances of accounts with MA027 "Y", inside the period range, in a selected foreign
        // currency take part.
        if (account == accounts_.end() || account->second.at("MA027") != "Y" || !InRange(balance, inputs) ||
            currency == inputs.LocalCurrency || !selected(currency))
            continue;
        TSums& sums = groups[KeyOf(balance)];
        // The first balance of a group supplies the code and name texts for the whole group.
        if (!sums.First)
            sums.First = &balance;
        sums.Foreign = sums.Foreign + Amount(balance, "LE013") - Amount(balance, "LE016");
        sums.Local = sums.Local + Amount(balance, "LE014") - Amount(balance, "LE017");
    }

    const bool shortNames = inputs.NameMode == "1";
    std::vector<TExpectedRow> rows;
    for (const auto& [key, sums] : groups) {
        const TRecord& b = *sums.First;
        // A currency with no rate on the period end date is valued at rate 1.
        const TDecimal rate = Rate(b.at("LE004"), inputs.PeriodEndDate).value_or(*TDecimal::Parse("1"));
        const TDecimal revalued = sums.Foreign * rate;
        // A group is left out only when the revalued amount equals the booked local amount
        // exactly, before any rounding. Operator* has already dropped digits past the twelfth
        // decimal.
        if (revalued - sums.Local == TDecimal{})
            continue;
        TExpectedRow row;
        // The texts run from index 0 to 22. Index 0 is the row number, which is checked elsewhere.
        // The blanks at 16 to 20 stand for the amount columns, whose texts are never compared.
        row.Texts = {"",
                     b.at("LE001"),
                     Name(accounts_, b.at("LE001"), "MA003"),
                     b.at("LE006"),
                     Name(customers_, b.at("LE006"), shortNames ? "MA002" : "MA003"),
                     b.at("LE007"),
                     Name(suppliers_, b.at("LE007"), shortNames ? "MA002" : "MA003"),
                     b.at("LE008"),
                     Name(departments_, b.at("LE008"), "ME002"),
                     b.at("LE009"),
                     Name(staff_, b.at("LE009"), "MV002"),
                     b.at("LE010"),
                     Name(items_, b.at("LE010"), "MF003"),
                     b.at("LE011"),
                     Name(items_, b.at("LE011"), "MF003"),
                     b.at("LE004"),
                     "",
                     "",
                     "",
                     "",
                     "",
                     b.at("LE034"),
                     Name(projects_, b.at("LE034"), "NO002")};
        // The difference rounds twice. With foreign 100, rate 6.5 and local 640, revalued is 650,
        // column 19 is 650.00 and column 20 is 10.00.
        row.Amounts = {{16, sums.Foreign},
                       {17, sums.Local},
                       {18, rate},
                       {19, revalued.Cents()},
                       {20, (revalued.Cents() - sums.Local).Cents()}};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TExpectedRow> TLedger::ProfitAndLoss(const TPreviewInputs& inputs) const {
    struct TSums {
        const TRecord* First = nullptr;
        TDecimal DebitLocal, CreditLocal, DebitForeign, CreditForeign, DebitQuantity, CreditQuantity;
    };
    std::map<std::string, TSums> groups;
    for (const TRecord& balance : balances_) {
        const auto account = accounts_.find(balance.at("LE001"));
        if (account == accounts_.end() || !InRange(balance, inputs))
            continue;
        const TRecord& a = account->second;
        // Only accounts with MA028 "Y", MA006 "2" and MA010 "Y" are carried forward; each sum
        // keeps debit and credit apart.
        if (a.at("MA028") != "Y" || a.at("MA006") != "2" || a.at("MA010") != "Y")
            continue;
        TSums& sums = groups[KeyOf(balance)];
        if (!sums.First)
            sums.First = &balance;
        sums.DebitLocal = sums.DebitLocal + Amount(balance, "LE014");
        sums.CreditLocal = sums.CreditLocal + Amount(balance, "LE017");
        sums.DebitForeign = sums.DebitForeign + Amount(balance, "LE013");
        sums.CreditForeign = sums.CreditForeign + Amount(balance, "LE016");
        sums.DebitQuantity = sums.DebitQuantity + Amount(balance, "LE012");
        sums.CreditQuantity = sums.CreditQuantity + Amount(balance, "LE026");
    }

    const bool shortNames = inputs.NameMode == "1";
    std::vector<TExpectedRow> rows;
    for (const auto& [key, sums] : groups) {
        // A group whose local debit equals its local credit has nothing to carry and gives no row.
        if (sums.DebitLocal - sums.CreditLocal == TDecimal{})
            continue;
        const TRecord& b = *sums.First;
        // The receiving account counts only when it is active and may receive balances.
        const TRecord* receiving = nullptr;
        // The source account is certain to be in accounts_ because the first loop skipped unknown
        // accounts, so at() here does not throw.
        const auto target = accounts_.find(accounts_.at(b.at("LE001")).at("MA029"));
        if (target != accounts_.end() && target->second.at("MA010") == "Y" &&
            target->second.at("MA016") == "Y")
            receiving = &target->second;
        // With no receiving account every flag is false, so every carried dimension column below
        // comes out empty.
        auto flag = [&](const char* column) { return receiving && receiving->at(column) == "Y"; };
        auto item = [&](const char* column) { return receiving && receiving->at(column) != "0"; };
        auto when = [](bool carried, const std::string& text) { return carried ? text : std::string(); };

        const std::string customer = b.at("LE006"), supplier = b.at("LE007"), department = b.at("LE008"),
                          person = b.at("LE009"), item1 = b.at("LE010"), item2 = b.at("LE011"),
                          project = b.at("LE034");
        const std::string customerName = Name(customers_, customer, shortNames ? "MA002" : "MA003");
        const std::string supplierName = Name(suppliers_, supplier, shortNames ? "MA002" : "MA003");
        const std::string departmentName = Name(departments_, department, "ME002");
        const std::string personName = Name(staff_, person, "MV002");
        const std::string item1Name = Name(items_, item1, "MF003");
        const std::string item2Name = Name(items_, item2, "MF003");
        TExpectedRow row;
        // There are 38 texts: the source dimensions at 3 to 14, the receiving account at 15 to 16
        // and the carried dimensions at 17 to 28. The currency is at 29, blanks for the amounts at
        // 30 to 35 and the project at 36 to 37.
        row.Texts = {"",
                     b.at("LE001"),
                     Name(accounts_, b.at("LE001"), "MA003"),
                     customer,
                     customerName,
                     supplier,
                     supplierName,
                     department,
                     departmentName,
                     person,
                     personName,
                     item1,
                     item1Name,
                     item2,
                     item2Name,
                     receiving ? receiving->at("MA001") : "",
                     receiving ? receiving->at("MA003") : "",
                     when(flag("MA039"), customer),
                     when(flag("MA039"), customerName),
                     when(flag("MA040"), supplier),
                     when(flag("MA040"), supplierName),
                     when(flag("MA009"), department),
                     when(flag("MA009"), departmentName),
                     when(flag("MA041"), person),
                     when(flag("MA041"), personName),
                     when(item("MA012"), item1),
                     when(item("MA012"), item1Name),
                     when(item("MA014"), item2),
                     when(item("MA014"), item2Name),
                     b.at("LE004"),
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     when(flag("MA045"), project),
                     when(flag("MA045"), Name(projects_, project, "NO002"))};
        row.Amounts = {{30, sums.DebitForeign}, {31, sums.CreditForeign}, {32, sums.DebitLocal},
                       {33, sums.CreditLocal},  {34, sums.DebitQuantity}, {35, sums.CreditQuantity}};
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vondrel::test
