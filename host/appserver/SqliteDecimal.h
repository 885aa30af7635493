#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace vondrel {

/// An exact decimal number: Mantissa / 10^Scale, at most 38 digits. SQLite keeps NUMERIC
/// values as binary floating point, where 1875.46 - 831.83 is not 1043.63; the ledger's
/// sums and differences are worked out in these instead.
struct TSqliteDecimal {
    __int128 Mantissa = 0;
    int Scale = 0;

    /// The decimal a floating-point value stands for: its first 15 significant digits, the
    /// precision at which every decimal survives being stored as a double (and the one
    /// SQLite keeps for REAL values). Empty for an infinite or NaN value.
    static std::optional<TSqliteDecimal> FromDouble(double value);
    /// A decimal written as SQL writes numbers ("-12.50", "1e3", " 7 "); empty for anything
    /// else.
    static std::optional<TSqliteDecimal> FromText(std::string_view text);

    /// Adds exactly; false when the result has more than 38 digits.
    bool Add(const TSqliteDecimal& other);
    /// The double nearest to the value.
    double ToDouble() const;
    /// The value as an integer when it is a whole number that fits one.
    std::optional<std::int64_t> ToInteger() const;
    std::string ToString() const;
};

/// Registers the exact decimal functions on a connection:
///   DECIMAL_SUM(x)      the exact sum of a decimal column, always a REAL (NULL for no rows);
///   EXACT_SUM(x)        the exact sum of anything numeric, an INTEGER when every value is
///                       one and the sum fits, else a REAL (NULL for no rows);
///   DECIMAL_ADD(a, b), DECIMAL_SUB(a, b)  exact a + b and a - b as a REAL (NULL with NULL).
/// Integers and texts are read exactly; a REAL as the decimal of its 15 significant
/// digits. Returns an SQLite result code.
int RegisterSqliteDecimalFunctions(sqlite3* db);

} // namespace vondrel
