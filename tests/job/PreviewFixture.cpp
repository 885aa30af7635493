/*
 * Gives the preview tests a shared fixture and its helpers. TDecimal holds exact decimal amounts
 * as 128-bit counts of 10^-12 for parsing, rounding and printing. PreviewTest sets up a
 * report-style list view on a form and wraps the server's SIMPLESQL call, recording every
 * statement in `sent`. It also reads and changes the demo company's SQLite file directly.
 * DemoInputs, RangeOf and ListOf build the option values the job takes.
 */
#include "PreviewFixture.h"

#include "platform/ClassFactory.h"

#include <vondrel/Exception.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace vondrel::test {

// Parse takes the text by value because it strips the sign from its own copy.
std::optional<TDecimal> TDecimal::Parse(std::string text) {
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    }
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digitsOnly = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // This rejects ".5", "-" and "1e3", and it also rejects a text with more than 12 decimals,
    // because those digits could not be stored exactly.
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) || fraction.size() > 12)
        return std::nullopt;
    __int128 units = 0;
    // The text is scaled by padding the fraction to 12 digits: "-12.5" becomes "12" + "5" + eleven
    // zeros, which gives 12500000000000 units before the sign is applied.
    for (char c : whole + fraction + std::string(12 - fraction.size(), '0'))
        units = units * 10 + (c - '0');
    return TDecimal{negative ? -units : units};
}

std::optional<TDecimal> TDecimal::FromShown(std::string text) {
    std::erase(text, ' ');
    std::erase(text, ',');
    return Parse(text);
}

TDecimal TDecimal::Cents() const {
    constexpr long long cent = kScale / 100;
    const __int128 magnitude = Units < 0 ? -Units : Units;
    const __int128 rounded = (magnitude + cent / 2) / cent * cent;
    return {Units < 0 ? -rounded : rounded};
}

std::string TDecimal::Text() const {
    __int128 magnitude = Units < 0 ? -Units : Units;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    // Padding to 13 digits leaves at least one whole digit: 0.5 is 500000000000 units, which
    // becomes "0500000000000" and then "0.500000000000".
    if (digits.size() < 13)
        digits.insert(0, 13 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - 12) + "." + digits.substr(digits.size() - 12);
    // Trailing zeros stop at the point, so 100 stays "100" after the dot is dropped, and zero
    // prints as "0" with no sign.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return (Units < 0 ? "-" : "") + text;
}

void PrintTo(const TDecimal& value, std::ostream* os) {
    *os << value.Text();
}

// The base setup runs before anything here. The list is created with the form passed in and is
// never deleted on its own; TearDown releases it by resetting the form before the base teardown
// runs.
void PreviewTest::SetUp() {
    UiTest::SetUp();
    server = CreateOleObject("Quorvex.dmReportCounter");
    form.reset(Create<TForm>(nullptr));
    list = new TListView(form.get());
    list->SetName("lvPreview");
    list->SetParent(form.get());
    list->SetViewStyle(vsReport);
}

void PreviewTest::TearDown() {
    form.reset();
    UiTest::TearDown();
}

TSimpleSql PreviewTest::Server() {
    // No call can be numbered 0, since `sent` already has one entry when it is compared, so this
    // server never fails.
    return ServerFailingAt(0);
}

TSimpleSql PreviewTest::ServerFailingAt(int failing) {
    return [this, failing](const std::string& sql, const std::string& fields) {
        // The statement is recorded before the failure check, so the failing call also shows up in
        // `sent`.
        sent.push_back(sql);
        if (static_cast<int>(sent.size()) == failing)
            throw Exception("The connection to the application server was lost");
        Variant args = VarArrayOf({Variant(sql), Variant(fields), "", "N"});
        return server.Call("GetCounter", "SIMPLESQL", args,
                           VarArrayOf({kDemoCompanyCode, kDemoDatabaseName}));
    };
}

TListView& PreviewTest::List(int columns) {
    list->Columns()->Clear();
    for (int c = 0; c < columns; ++c)
        list->Columns()->Add()->SetCaption("c" + std::to_string(c));
    return *list;
}

std::vector<std::vector<std::string>> PreviewTest::Shown() const {
    std::vector<std::vector<std::string>> rows;
    const std::size_t columns = static_cast<std::size_t>(list->Columns()->Count());
    for (int i = 0; i < list->Items()->Count(); ++i) {
        const TListItem* item = list->Items()->Item(i);
        std::vector<std::string> row{item->Caption()};
        for (int s = 0; s < item->SubItems()->Count(); ++s)
            row.push_back(item->SubItems()->Get(s));
        EXPECT_EQ(row.size(), columns) << "row " << i << " fills every column";
        // A short row is padded with empty columns so the comparison can go on after the failure
        // is reported; a row with extra columns is left as it is, not cut.
        row.resize(std::max(row.size(), columns));
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

struct TSqliteFile {
    explicit TSqliteFile(const std::string& file) {
        // The file is opened read-write and is never created, so a missing demo install fails
        // here. The busy timeout waits up to 5 seconds for a lock held by the server side.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw Exception("cannot open " + file);
        sqlite3_busy_timeout(db, 5000);
    }
    ~TSqliteFile() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

} // namespace

std::vector<TRecord> PreviewTest::Read(const std::string& sql) const {
    TSqliteFile file(demo.Install().CompanyFile);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw Exception(sqlite3_errmsg(file.db));
    std::vector<TRecord> records;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        TRecord record;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            // Every value is read as text and NULL becomes "". Columns are keyed by name, so two
            // result columns with the same name leave only the later value.
            record[sqlite3_column_name(statement, c)] = text ? reinterpret_cast<const char*>(text) : "";
        }
        records.push_back(std::move(record));
    }
    sqlite3_finalize(statement);
    return records;
}

void PreviewTest::Change(const std::string& sql) const {
    TSqliteFile file(demo.Install().CompanyFile);
    char* error = nullptr;
    // SQLite allocates the error text, so it is copied before it is freed, and the exception
    // carries both the message and the statement.
    if (sqlite3_exec(file.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "failed";
        sqlite3_free(error);
        throw Exception(message + ": " + sql);
    }
}

TPreviewInputs DemoInputs() {
    TPreviewInputs inputs;
    inputs.NameMode = "2";
    inputs.PeriodEndDate = "20261231";
    inputs.LocalCurrency = "RMB";
    inputs.LedgerYear = "2026";
    inputs.Period = "202612";
    inputs.Selection = RangeOf("", "");
    return inputs;
}

Variant RangeOf(const std::string& from, const std::string& to) {
    // The one-character marker comes first, then both bounds; DemoInputs passes two empty bounds
    // for the full range.
    return VarArrayOf({std::string(1, '\x04'), from, to});
}

Variant ListOf(const std::vector<std::string>& codes) {
    std::vector<Variant> items{std::string(1, '\x05')};
    for (const std::string& code : codes)
        items.push_back(VarArrayOf({code, ""}));
    return VarArrayOf(std::move(items));
}

} // namespace vondrel::test
