#pragma once

#include "fixtures/DemoInstall.h"
#include "fixtures/UiFixture.h"

#include "job/PreviewInputs.h"
#include "ui/Form.h"
#include "ui/ListView.h"

#include <vondrel/Variant.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vondrel::test {

/// An exact decimal in units of 10^-12, for sums and products worked out in the test.
struct TDecimal {
    static constexpr long long kScale = 1000000000000LL;
    __int128 Units = 0;

    /// A plain decimal text ("-1234.5", "0.125"); nothing for any other text or for one
    /// with more decimals than the scale holds.
    static std::optional<TDecimal> Parse(std::string text);
    /// The amount a person reads in a list column: blanks and thousands separators dropped.
    static std::optional<TDecimal> FromShown(std::string text);
    /// Rounded to cents, half away from zero.
    TDecimal Cents() const;
    std::string Text() const;

    friend TDecimal operator+(TDecimal a, TDecimal b) { return {a.Units + b.Units}; }
    friend TDecimal operator-(TDecimal a, TDecimal b) { return {a.Units - b.Units}; }
    friend TDecimal operator*(TDecimal a, TDecimal b) { return {a.Units * b.Units / kScale}; }
    friend bool operator==(TDecimal a, TDecimal b) { return a.Units == b.Units; }
};
void PrintTo(const TDecimal& value, std::ostream* os);

using TRecord = std::map<std::string, std::string>;

/// A fresh copy of the demo company, the reference server in this process, and a list view
/// on a form with the columns the job form gives its preview lists.
class PreviewTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The server's "SimpleSql" as the job form reaches it, recording each statement.
    TSimpleSql Server();
    /// Like Server(), but the call numbered `failing` (from 1) raises as a broken link does.
    TSimpleSql ServerFailingAt(int failing);

    /// The list with `columns` columns, emptied of its columns first.
    TListView& List(int columns);
    /// Caption and further columns of every row, padded to the list's columns.
    std::vector<std::vector<std::string>> Shown() const;

    /// Plain SQL on the company database, past the server.
    std::vector<TRecord> Read(const std::string& sql) const;
    void Change(const std::string& sql) const;

    TTempDemo demo;
    Variant server;
    std::vector<std::string> sent;
    TOwnedPtr<TForm> form;
    TListView* list = nullptr;
};

/// The options of a carry-forward to the end of 2026 on the demo company, all currencies.
TPreviewInputs DemoInputs();

/// A selection value: a range, or a list of codes.
Variant RangeOf(const std::string& from, const std::string& to);
Variant ListOf(const std::vector<std::string>& codes);

} // namespace vondrel::test
