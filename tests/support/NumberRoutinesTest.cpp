/*
 * Checks the number and variant helpers against tables of expected results, with a separate loop
 * test for the rounding cases that are hardest to get right. Each table row runs under
 * SCOPED_TRACE, so a failure names the row it came from. Rounding is judged on the decimal text of
 * a value, comparison on a tolerance, and parsing on whether the whole text is a number. The last
 * test replaces the process-wide platform services and puts back the previous ones before it ends.
 */
#include "support/NumberRoutines.h"

#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vondrel {
namespace {

// Each row rounds value to digits decimals. The double for 2.675 lies slightly below 2.675, yet
// the expected result is 2.68, so rounding must follow the decimal text and not the exact binary
// value.
TEST(RoundDecimals, HalfAwayFromZeroOnTheShortestText) {
    struct Case {
        const char* name;
        int digits;
        double value;
        double result;
    };
    // Negative digits are expected to act as zero digits, so 12.5 with -1 gives 13. The value 1e20
    // is expected to come back unchanged.
    const Case cases[] = {
        {"binary value below the half", 2, 2.675, 2.68},
        {"negative", 2, -2.675, -2.68},
        {"zero", 2, 0.0, 0.0},
        {"half to a whole number", 0, 2.5, 3.0},
        {"negative half to a whole number", 0, -2.5, -3.0},
        {"half", 0, 0.5, 1.0},
        {"one decimal", 1, 0.05, 0.1},
        {"1.005", 2, 1.005, 1.01},
        {"1.0005", 3, 1.0005, 1.001},
        {"below the half", 2, 1.234, 1.23},
        {"just below the half", 2, 1.2349999, 1.23},
        {"sum that is not exact", 2, 0.1 + 0.2, 0.3},
        {"amount", 2, 1234567.125, 1234567.13},
        {"large amount", 2, 123456789012.345, 123456789012.35},
        {"already round", 2, 10.5, 10.5},
        {"more digits than the value has", 6, 1.5, 1.5},
        {"tiny negative becomes zero", 2, -0.001, 0.0},
        {"huge", 2, 1e20, 1e20},
        {"negative digits count as none", -1, 12.5, 13.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double result = RoundDecimals(c.digits, c.value);
        EXPECT_EQ(result, c.result);
        // Rounding -0.001 to two places gives zero. EXPECT_EQ cannot tell -0.0 from 0.0, so the
        // sign bit is checked as well to demand a positive zero.
        EXPECT_FALSE(result == 0 && std::signbit(result)) << "negative zero";
    }
    // NaN never compares equal to anything, including itself, so it is checked with isnan rather
    // than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(RoundDecimals(2, std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundDecimals(2, std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

// Sweeps all 10000 half-cent values from 0.005 to 99.995, each in both signs.
TEST(RoundDecimals, EveryCentHalfRoundsUp) {
    // x.xx5 for every cent of the first hundred units: the decimal text decides, never
    // the binary value just below it.
    for (int mills = 5; mills < 100000; mills += 10) {
        // mills counts thousandths, so mills 2675 gives 2.675, a value that a double cannot hold
        // exactly.
        const double value = mills / 1000.0;
        // Integer division gives the exact expected cent: (2675 + 5) / 10 = 268, which divided by
        // 100.0 is the same double as the literal 2.68.
        const double expected = (mills + 5) / 10 / 100.0;
        // ASSERT stops at the first failing value, so one fault does not produce thousands of
        // failures.
        ASSERT_EQ(RoundDecimals(2, value), expected) << value;
        ASSERT_EQ(RoundDecimals(2, -value), -expected) << -value;
    }
}

// Whole units plus eighths are exact in binary, so these values are true ties at some precision.
// The two-, zero- and one-decimal results are all computed from exact integer thousandths.
TEST(RoundDecimals, ExactHalvesOfLargeAmountsRoundUp) {
    // Amounts large enough that the small nudge no longer changes them: an exact half must
    // still round away from zero, not to the even neighbour.
    for (long long units : {4096LL, 8192LL, 10000LL, 1234567LL, 99999999LL}) {
        for (int eighths = 0; eighths < 8; ++eighths) {
            // The largest value here, 99999999.875, needs about 30 significant bits, well within a
            // double's 53. Every value is therefore exact.
            const double value = static_cast<double>(units) + eighths / 8.0;
            // mills holds the exact thousandths; units 4096 with eighths 1 gives 4096125.
            const long long mills = units * 1000 + eighths * 125;
            SCOPED_TRACE(value);
            // For 4096.125: (4096125 + 5) / 10 = 409613, giving 4096.13, where rounding to even
            // would give 4096.12.
            EXPECT_EQ(RoundDecimals(2, value), static_cast<double>((mills + 5) / 10) / 100);
            EXPECT_EQ(RoundDecimals(2, -value), -static_cast<double>((mills + 5) / 10) / 100);
            // Zero decimals: a half (eighths 4) becomes units + 1, because 500 is added before
            // dividing by 1000.
            EXPECT_EQ(RoundDecimals(0, value), static_cast<double>((mills + 500) / 1000));
            // One decimal: .25 and .75 are ties. For example, 4096.25 gives (4096250 + 50) / 100 =
            // 40963, which is 4096.3.
            EXPECT_EQ(RoundDecimals(1, value), static_cast<double>((mills + 50) / 100) / 10);
        }
    }
}

// CompareFloat is expected to return -1, 0 or 1 like a three-way comparison. The rows show an
// absolute tolerance of 1e-10 near zero: 0.99e-10 counts as equal and 1.01e-10 does not. For large
// values the rows show equality in fifteen significant digits, so 1e20 and 1e20 + 1e5 are equal.
TEST(CompareFloat, EqualWithinTheTolerance) {
    struct Case {
        const char* name;
        double a, b;
        int result;
    };
    const Case cases[] = {
        {"sum that is not exact", 0.1 + 0.2, 0.3, 0},
        {"reversed", 0.3, 0.1 + 0.2, 0},
        {"small difference", 1, 1.0000001, -1},
        {"small difference, reversed", 1.0000001, 1, 1},
        {"below the tolerance", 1, 1 + 1e-11, 0},
        {"above the tolerance", 1, 1 + 2e-10, -1},
        {"near zero below the tolerance", 0, 0.99e-10, 0},
        {"near zero above the tolerance", 0, 1.01e-10, -1},
        {"negatives", -1, -2, 1},
        {"equal", -7.25, -7.25, 0},
        {"large numbers equal in fifteen digits", 1e20, 1e20 + 1e5, 0},
        {"large numbers differ in fifteen digits", 1e20, 1.00000000000001e20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareFloat(c.a, c.b), c.result);
    }
}

// The parsed number is expected only when the whole text, blanks around it aside, is a finite
// decimal number. A decimal comma, hex, NaN, trailing text, an overflow such as 1e999, and empty
// text all give the default -1.
TEST(StrToFloatDefault, TheNumberOrTheDefault) {
    struct Case {
        const char* text;
        double result;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {"-0.5", -0.5}, {"1e3", 1000}, {" 2 ", 2},   {"1,5", -1},   {"", -1},
        {"abc", -1},  {"1e999", -1},  {"NaN", -1},   {"0x10", -1}, {"1.5.1", -1}, {"12abc", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToFloatDefault(c.text, -1), c.result);
    }
}

// Besides the choice itself, the test requires that writing into the chosen result leaves a
// untouched. The result must therefore not share storage with the argument it came from.
TEST(Variants, IfThenVarAndVarIsBlank) {
    const Variant a = VarArrayOf({1, 2});
    const Variant b = "b";
    EXPECT_EQ(IfThenVar(true, a, b), a);
    EXPECT_EQ(IfThenVar(false, a, b), b);
    Variant chosen = IfThenVar(true, a, b);
    chosen[0] = 99;
    EXPECT_EQ(a[0].AsInteger(), 1);

    // VarIsBlank is expected to be true only for an unassigned or a Null variant. An empty string,
    // zero and an empty array all count as not blank.
    EXPECT_TRUE(VarIsBlank(Variant()));
    EXPECT_TRUE(VarIsBlank(Variant::Null()));
    EXPECT_FALSE(VarIsBlank(Variant("")));
    EXPECT_FALSE(VarIsBlank(Variant(0)));
    EXPECT_FALSE(VarIsBlank(VarArrayOf({})));
}

// Platform services whose temporary folder is the path given at construction; every other service
// comes from TPlatformServices.
class TTempFolder : public TPlatformServices {
public:
    explicit TTempFolder(std::string path) : path_(std::move(path)) {}
    std::string TempPath() const override { return path_; }

private:
    std::string path_;
};

TEST(GetLongTempPath, IsThePlatformsTemporaryFolder) {
    // SetPlatformServices returns the services it replaces. Keeping them lets the test restore the
    // shared state so that later tests see the real platform.
    const auto previous = SetPlatformServices(std::make_shared<TTempFolder>("/fixed/temp/"));
    EXPECT_EQ(GetLongTempPath(), "/fixed/temp/");
    SetPlatformServices(std::make_shared<TTempFolder>(""));
    // An empty temporary path is expected to pass through unchanged, with no separator added and
    // no other folder used.
    EXPECT_EQ(GetLongTempPath(), "");
    SetPlatformServices(previous);
    // Once the previous services are back, the result must match their TempPath.
    EXPECT_EQ(GetLongTempPath(), Platform().TempPath());
}

} // namespace
} // namespace vondrel
