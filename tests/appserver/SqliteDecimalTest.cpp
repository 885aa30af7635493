// The exact decimal functions of the server's SQLite extension, on an in-memory database.

#include "SqliteDecimal.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vondrel {
namespace {

// FromDouble reads a double as its decimal of 15 significant digits, so 1875.46 - 831.83, which is
// 1043.6300000000001 in binary, becomes 1043.63. Infinity and NaN give an empty result.
TEST(SqliteDecimal, ReadsDoublesAsTheirFifteenDigitDecimal) {
    struct Case {
        double Value;
        const char* Decimal;
    };
    const Case cases[] = {
        {0.0, "0"},
        {92.47, "92.47"},
        {1875.46 - 831.83, "1043.63"}, // 1043.6300000000001 in binary
        {-0.1 - 0.2, "-0.3"},
        {12500.0, "12500"},
        {0.0001, "0.0001"},
        {123456789012.3456, "123456789012.346"}, // beyond 15 digits: rounded as SQLite keeps it
        {1e20, "100000000000000000000"},
        {1.5e-9, "0.0000000015"},
        {-999999999999999.0, "-999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Decimal);
        const auto decimal = TSqliteDecimal::FromDouble(c.Value);
        ASSERT_TRUE(decimal);
        EXPECT_EQ(decimal->ToString(), c.Decimal);
    }
    EXPECT_FALSE(TSqliteDecimal::FromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(TSqliteDecimal::FromDouble(std::nan("")));
}

// FromText accepts surrounding spaces, a sign, a point at either end and an exponent. It refuses
// empty text, a lone sign, trailing characters, an exponent without digits, an exponent too large,
// and more than 38 digits.
TEST(SqliteDecimal, ReadsTextsAsSqlWritesNumbers) {
    struct Case {
        const char* Text;
        const char* Decimal; // null: not a number
    };
    const Case cases[] = {
        {"1875.46", "1875.46"},
        {" -12.50 ", "-12.5"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1e3", "1000"},
        {"2.5E-2", "0.025"},
        {"0000.10", "0.1"},
        {"", nullptr},
        {"-", nullptr},
        {"12abc", nullptr},
        {"1e", nullptr},
        {"1.2.3", nullptr},
        {"e5", nullptr},
        {"1e99999", nullptr},
        {"123456789012345678901234567890123456789", nullptr}, // 39 digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto decimal = TSqliteDecimal::FromText(c.Text);
        if (!c.Decimal) {
            // The message after EXPECT_FALSE is built only when the check fails, that is only when
            // decimal holds a value, so dereferencing it there is sound.
            EXPECT_FALSE(decimal) << decimal->ToString();
            continue;
        }
        ASSERT_TRUE(decimal);
        EXPECT_EQ(decimal->ToString(), c.Decimal);
    }
}

TEST(SqliteDecimal, AddsExactlyWithinThirtyEightDigits) {
    auto number = [](const char* text) { return *TSqliteDecimal::FromText(text); };
    // Ten exact additions of 0.1 give exactly 1, which binary doubles do not.
    TSqliteDecimal sum = number("0.1");
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(sum.Add(number("0.1")));
    EXPECT_EQ(sum.ToString(), "1");
    EXPECT_EQ(sum.ToInteger(), 1);
    EXPECT_EQ(sum.ToDouble(), 1.0);

    sum = number("99999999999999999999999999999999999999"); // 38 nines
    // Add answers false on overflow and leaves the value as it was. The check on the next line
    // shows this.
    EXPECT_FALSE(sum.Add(number("1")));
    EXPECT_EQ(sum.ToString(), "99999999999999999999999999999999999999"); // unchanged
    EXPECT_TRUE(sum.Add(number("-0.5")) == false);                       // would need 39 digits at scale 1
    // Thirty-eight nines are an integer but far beyond 64 bits, so ToInteger gives nothing.
    EXPECT_FALSE(sum.ToInteger());

    sum = number("123456789012345678.1234");
    ASSERT_TRUE(sum.Add(number("-123456789012345678")));
    EXPECT_EQ(sum.ToDouble(), 0.1234);
    sum = number("-92233720368547758080"); // beyond 64 bits
    EXPECT_FALSE(sum.ToInteger());
    EXPECT_EQ(sum.ToDouble(), -92233720368547758080.0);
}

class SqliteDecimalFunctions : public testing::Test {
protected:
    // Every test gets a new in-memory database with the decimal functions registered, and TearDown
    // closes it, so no table or value is shared between tests.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        ASSERT_EQ(RegisterSqliteDecimalFunctions(db_), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db_); }

    // The first column of every row, as SQLite's text, with its storage class in front
    // ("r:92.47", "i:5", "n:").
    std::vector<std::string> Column(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
        std::vector<std::string> values;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int type = sqlite3_column_type(statement, 0);
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The prefix shows SQLite's storage class, so a REAL 87700.0 and an INTEGER 87700
            // compare as different.
            values.push_back(std::string(type == SQLITE_INTEGER ? "i:"
                                         : type == SQLITE_FLOAT ? "r:"
                                         : type == SQLITE_NULL  ? "n:"
                                                                : "t:") +
                             (text ? text : ""));
        }
        sqlite3_finalize(statement);
        return values;
    }
    using Values = std::vector<std::string>;

    sqlite3* db_ = nullptr;
};

TEST_F(SqliteDecimalFunctions, SumAndSubtractExactly) {
    // SQLite's own arithmetic, for comparison.
    EXPECT_EQ(Column("SELECT SUM(X) FROM (SELECT 1875.46-831.83 AS X UNION ALL SELECT 462.4-1441.67"
                     " UNION ALL SELECT 1285.41-1257.3)"),
              Values{"r:92.4700000000001"});
    EXPECT_EQ(Column("SELECT EXACT_SUM(X) FROM (SELECT DECIMAL_SUB(1875.46,831.83) AS X UNION ALL"
                     " SELECT DECIMAL_SUB(462.4,1441.67) UNION ALL SELECT DECIMAL_SUB(1285.41,1257.3))"),
              Values{"r:92.47"});
    EXPECT_EQ(Column("SELECT DECIMAL_ADD(0.1, 0.2)"), Values{"r:0.3"});
    EXPECT_EQ(Column("SELECT DECIMAL_SUB(0.3, '0.1')"), Values{"r:0.2"});
    EXPECT_EQ(Column("SELECT DECIMAL_ADD(NULL, 1)"), Values{"n:"});
    // Cancellation that binary floating point cannot survive.
    EXPECT_EQ(Column("SELECT DECIMAL_SUB(123456789.1234, 123456789.1233)"), Values{"r:0.0001"});
    // Outside what a decimal holds, as SQLite computes it.
    EXPECT_EQ(Column("SELECT DECIMAL_ADD(1e308, 1e308)"), Values{"r:Inf"});
}

TEST_F(SqliteDecimalFunctions, DecimalSumsAreRealsAndOtherSumsKeepTheirValuesKind) {
    sqlite3_exec(db_,
                 "CREATE TABLE L (K INTEGER, A NUMERIC(18,4));"
                 "INSERT INTO L VALUES (1, '12500'), (1, '-0.25'), (2, '87700'), (2, NULL), (3, NULL),"
                 " (4, '0.1'), (4, '0.2'), (4, '-0.3');",
                 nullptr, nullptr, nullptr);
    EXPECT_EQ(Column("SELECT DECIMAL_SUM(A) FROM L GROUP BY K ORDER BY K"),
              (Values{"r:12499.75", "r:87700.0", "n:", "r:0.0"}));
    // DECIMAL_SUM always answers a REAL. EXACT_SUM keeps the INTEGER that NUMERIC affinity stored
    // for 87700.
    EXPECT_EQ(Column("SELECT EXACT_SUM(A) FROM L GROUP BY K ORDER BY K"),
              (Values{"r:12499.75", "i:87700", "n:", "r:0.0"}));
    EXPECT_EQ(Column("SELECT SUM(A) FROM L WHERE K = 4"), Values{"r:5.55111512312578e-17"});
    // 9223372036854775807 + 1 overflows 64 bits, so EXACT_SUM answers a REAL instead of failing.
    EXPECT_EQ(Column("SELECT EXACT_SUM(X) FROM (SELECT 9223372036854775807 AS X UNION ALL SELECT 1)"),
              Values{"r:9.22337203685478e+18"}); // no integer overflow: a REAL, as exact as one can be
    // DISTINCT sums each value once: 12500 - 0.25 + 87700 + 0.1 + 0.2 - 0.3 = 100199.75, with the
    // NULLs skipped.
    EXPECT_EQ(Column("SELECT DECIMAL_SUM(DISTINCT A) FROM L"), Values{"r:100199.75"});
    // With no rows at all, EXACT_SUM answers NULL, not zero.
    EXPECT_EQ(Column("SELECT EXACT_SUM(A) FROM L WHERE 0"), Values{"n:"});
}

} // namespace
} // namespace vondrel
