/*
 * Works out sums and differences exactly as a 128-bit mantissa over a power of ten, and plugs them
 * into SQLite as scalar and aggregate SQL functions. Each argument is first read as a decimal: an
 * integer as it is, a text by parsing it, and anything else through its double, cut to 15
 * significant digits. When a value cannot be read, or a result would pass 38 digits, the functions
 * fall back to plain double arithmetic. The aggregates keep an exact sum and an approximate sum
 * side by side in SQLite's per-group context, and choose between them at the end.
 */
#include "SqliteDecimal.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vondrel {

namespace {

// 10^38 is below 2^127, so a mantissa of up to 38 digits fits a signed __int128.
constexpr int kMaxDigits = 38;
constexpr int kFloatDigits = 15; // DBL_DIG

constexpr __int128 Power(int n) {
    __int128 value = 1;
    for (int k = 0; k < n; ++k)
        value *= 10;
    return value;
}

struct Powers {
    __int128 Exact[kMaxDigits + 1];
    constexpr Powers() : Exact() {
        for (int k = 0; k <= kMaxDigits; ++k)
            Exact[k] = Power(k);
    }
};
constexpr Powers kPowers;
constexpr __int128 kLimit = Power(kMaxDigits); // exclusive bound of a mantissa

// Powers of ten that a double holds exactly.
constexpr double kDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxDoublePower = 22;

__int128 Magnitude(__int128 value) {
    return value < 0 ? -value : value;
}

// Scales a mantissa up by 10^n; false when it would pass the limit.
bool ScaleUp(__int128& mantissa, int n) {
    if (n == 0)
        return true;
    // Comparing against kLimit / 10^n before multiplying keeps the product below 10^38: mantissa 5
    // with n = 38 fails, since 5 >= 1. A zero mantissa scales to zero at any n, so it still
    // succeeds.
    if (n > kMaxDigits || Magnitude(mantissa) >= kLimit / kPowers.Exact[n])
        return mantissa == 0;
    mantissa *= kPowers.Exact[n];
    return true;
}

// Drops trailing zeros of the fraction only: 12.50 (1250, scale 2) becomes 125 at scale 1, while
// 1000 at scale 0 is kept as it is. Zero ends at scale 0.
TSqliteDecimal Trimmed(TSqliteDecimal value) {
    while (value.Scale > 0 && value.Mantissa % 10 == 0) {
        value.Mantissa /= 10;
        --value.Scale;
    }
    return value;
}

} // namespace

std::optional<TSqliteDecimal> TSqliteDecimal::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return TSqliteDecimal{};
    const double magnitude = std::fabs(value);
    // The decimal exponent of the leading digit, for the amounts that need no formatting.
    int exponent = -1;
    // Inside this range the leading-digit exponent lies between -7 and 14, so the scale below
    // lands between 0 and 21. Outside it, exponent 100 makes the scale negative and forces the
    // snprintf path.
    if (magnitude >= 1e-7 && magnitude < 1e15) {
        exponent = 14;
        while (exponent > 0 && magnitude < kDoublePowers[exponent])
            --exponent;
        if (exponent == 0 && magnitude < 1) {
            exponent = -1;
            while (exponent > -7 && magnitude * kDoublePowers[-exponent] < 1)
                --exponent;
        }
    } else {
        exponent = 100; // outside: formatted below
    }
    // The scale leaves 15 significant digits before rounding. For 1875.46 the exponent is 3 and
    // the scale 11; llround gives 187546000000000, and the loop trims that to 187546 at scale 2.
    const int scale = kFloatDigits - 1 - exponent;
    if (scale >= 0 && scale <= kMaxDoublePower) {
        // Below 2^53 the product and its rounding are exact enough to give the digits
        // printf would (the product is rounded once).
        std::int64_t digits = std::llround(value * kDoublePowers[scale]);
        int trimmed = scale;
        while (trimmed > 0 && digits % 10 == 0) {
            digits /= 10;
            --trimmed;
        }
        return TSqliteDecimal{digits, trimmed};
    }
    // %.14e writes one digit before the point and fourteen after, so FromText reads back fifteen
    // significant digits.
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kFloatDigits - 1, value);
    return FromText(text);
}

std::optional<TSqliteDecimal> TSqliteDecimal::FromText(std::string_view text) {
    std::size_t i = 0;
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    __int128 mantissa = 0;
    int digits = 0, fraction = 0;
    bool any = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        any = true;
        // Leading zeros are not counted, so "0.000123" has 3 significant digits. More than 38
        // significant digits is refused rather than rounded.
        if (mantissa != 0 || c != '0')
            ++digits;
        if (digits > kMaxDigits)
            return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        if (point)
            ++fraction;
    }
    if (!any)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // An exponent above 1000 is refused while it is being read, which keeps the int from
        // overflowing.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if ((exponent = exponent * 10 + (text[i] - '0')) > 1000)
                return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < text.size() && blank(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    // The scale is the number of fraction digits minus the exponent. "1e3" gives 1 at scale -3,
    // which is scaled up to 1000 at scale 0; "-12.50" gives -1250 at scale 2 before trimming.
    TSqliteDecimal value{negative ? -mantissa : mantissa, fraction - exponent};
    if (value.Scale < 0) {
        if (!ScaleUp(value.Mantissa, -value.Scale))
            return std::nullopt;
        value.Scale = 0;
    }
    value = Trimmed(value);
    // A scale still above 38 after trimming, as for "1e-40", cannot be held.
    if (value.Scale > kMaxDigits)
        return std::nullopt;
    return value;
}

bool TSqliteDecimal::Add(const TSqliteDecimal& other) {
    __int128 a = Mantissa, b = other.Mantissa;
    int scale = Scale;
    // Aligns both values to the larger scale by scaling the other one up: 1.5 (15, scale 1) plus
    // 2.25 (225, scale 2) becomes 150 + 225 = 375 at scale 2. On failure the value is left
    // unchanged.
    if (other.Scale > scale) {
        if (!ScaleUp(a, other.Scale - scale))
            return false;
        scale = other.Scale;
    } else if (!ScaleUp(b, scale - other.Scale)) {
        return false;
    }
    const __int128 sum = a + b; // both below 10^38: no wrap in 128 bits
    if (Magnitude(sum) >= kLimit)
        return false;
    Mantissa = sum;
    Scale = scale;
    return true;
}

double TSqliteDecimal::ToDouble() const {
    const TSqliteDecimal value = Trimmed(*this);
    constexpr __int128 kExactInDouble = __int128(1) << 53;
    if (Magnitude(value.Mantissa) < kExactInDouble && value.Scale <= kMaxDoublePower)
        // Both exact in a double: one correctly rounded division.
        return static_cast<double>(value.Mantissa) / kDoublePowers[value.Scale];
    // Otherwise strtod reads the exact decimal text and rounds it to the nearest double.
    return std::strtod(value.ToString().c_str(), nullptr);
}

std::optional<std::int64_t> TSqliteDecimal::ToInteger() const {
    const TSqliteDecimal value = Trimmed(*this);
    // Trimming first lets 7.00 (700, scale 2) count as the whole number 7.
    if (value.Scale != 0 || value.Mantissa > INT64_MAX || value.Mantissa < INT64_MIN)
        return std::nullopt;
    return static_cast<std::int64_t>(value.Mantissa);
}

std::string TSqliteDecimal::ToString() const {
    const TSqliteDecimal value = Trimmed(*this);
    __int128 rest = Magnitude(value.Mantissa);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    if (value.Scale > 0) {
        // Pads with zeros so that one digit stands before the point: mantissa 5 at scale 3 gives
        // "5", then "0005", then "0.005".
        if (static_cast<int>(digits.size()) <= value.Scale)
            digits.insert(0, static_cast<std::size_t>(value.Scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(value.Scale), ".");
    }
    return value.Mantissa < 0 ? "-" + digits : digits;
}

namespace {

// Null tells the caller to skip the value or return NULL; Exact means the decimal was filled;
// Inexact comes only from an infinite or NaN double.
enum class TRead { Null, Exact, Inexact };

// A value as the decimal it stands for. A text that is no number reads as SQLite reads it
// in arithmetic; only an infinite value has no decimal.
TRead Read(sqlite3_value* value, TSqliteDecimal& out, bool& integer) {
    integer = false;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return TRead::Null;
    case SQLITE_INTEGER:
        out = TSqliteDecimal{sqlite3_value_int64(value), 0};
        integer = true;
        return TRead::Exact;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (text)
            if (auto decimal = TSqliteDecimal::FromText(
                    std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))))) {
                out = *decimal;
                return TRead::Exact;
            }
        break;
    }
    default:
        break;
    }
    // Texts that FromText refuses, REALs and blobs all take SQLite's own conversion to double and
    // are then read at 15 digits.
    if (auto decimal = TSqliteDecimal::FromDouble(sqlite3_value_double(value))) {
        out = *decimal;
        return TRead::Exact;
    }
    return TRead::Inexact;
}

void Arithmetic(sqlite3_context* context, sqlite3_value** args, bool subtract) {
    TSqliteDecimal a, b;
    bool integer = false;
    const TRead left = Read(args[0], a, integer);
    const TRead right = Read(args[1], b, integer);
    // NULL on either side makes the result NULL, as SQL's + and - do.
    if (left == TRead::Null || right == TRead::Null) {
        sqlite3_result_null(context);
        return;
    }
    // Negating b lets subtraction reuse Add.
    if (subtract)
        b.Mantissa = -b.Mantissa;
    // The exact result is returned as a REAL, even for two integers.
    if (left == TRead::Exact && right == TRead::Exact && a.Add(b)) {
        sqlite3_result_double(context, a.ToDouble());
        return;
    }
    // Infinite, or beyond 38 digits: as SQLite computes it.
    const double x = sqlite3_value_double(args[0]), y = sqlite3_value_double(args[1]);
    sqlite3_result_double(context, subtract ? x - y : x + y);
}

void AddFunction(sqlite3_context* context, int, sqlite3_value** args) {
    Arithmetic(context, args, false);
}

void SubtractFunction(sqlite3_context* context, int, sqlite3_value** args) {
    Arithmetic(context, args, true);
}

// Zeroed by SQLite when first asked for: the empty sum.
struct TSum {
    TSqliteDecimal Exact;
    // Accumulated for every non-NULL value, so a fallback answer exists once any value cannot be
    // added exactly.
    double Approximate;
    bool Any;
    // Set by any value that was not an SQLite INTEGER, including the text "5".
    bool NotInteger;
    bool Inexact;
};

void SumStep(sqlite3_context* context, int, sqlite3_value** args) {
    TSqliteDecimal value;
    bool integer = false;
    const TRead read = Read(args[0], value, integer);
    // NULLs return before the context is allocated, so an input of only NULLs ends the same way as
    // an empty one.
    if (read == TRead::Null)
        return;
    auto* sum = static_cast<TSum*>(sqlite3_aggregate_context(context, sizeof(TSum)));
    if (!sum) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sum->Any = true;
    sum->NotInteger = sum->NotInteger || !integer;
    sum->Approximate += sqlite3_value_double(args[0]);
    if (read != TRead::Exact || !sum->Exact.Add(value))
        sum->Inexact = true;
}

void Finish(sqlite3_context* context, bool decimal) {
    // Asking for size 0 allocates nothing; when no step allocated, the pointer is null and the
    // result is NULL.
    auto* sum = static_cast<TSum*>(sqlite3_aggregate_context(context, 0));
    if (!sum || !sum->Any) {
        sqlite3_result_null(context);
        return;
    }
    if (sum->Inexact) {
        sqlite3_result_double(context, sum->Approximate);
        return;
    }
    // For example, 2 + 3 from INTEGER values gives the INTEGER 5 under EXACT_SUM but the REAL 5.0
    // under DECIMAL_SUM.
    if (!decimal && !sum->NotInteger)
        if (const auto integer = sum->Exact.ToInteger()) {
            sqlite3_result_int64(context, *integer);
            return;
        }
    sqlite3_result_double(context, sum->Exact.ToDouble());
}

void DecimalSumFinal(sqlite3_context* context) {
    Finish(context, true);
}

void ExactSumFinal(sqlite3_context* context) {
    Finish(context, false);
}

} // namespace

int RegisterSqliteDecimalFunctions(sqlite3* db) {
    // The deterministic and innocuous flags let the functions be used in index expressions, and in
    // views and triggers when the schema is not trusted.
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "DECIMAL_ADD", 2, kFlags, nullptr, &AddFunction, nullptr, nullptr,
                                        nullptr);
    // Each registration runs only if the previous one succeeded, so the first failing code is the
    // one returned.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "DECIMAL_SUB", 2, kFlags, nullptr, &SubtractFunction, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "DECIMAL_SUM", 1, kFlags, nullptr, nullptr, &SumStep,
                                        &DecimalSumFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "EXACT_SUM", 1, kFlags, nullptr, nullptr, &SumStep,
                                        &ExactSumFinal, nullptr);
    return rc;
}

} // namespace vondrel
