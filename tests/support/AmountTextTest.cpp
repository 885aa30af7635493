/*
 * Tests the amount formatters. FormatAmountText regroups a decimal text, AmountText turns a double
 * into grouped text right-aligned in 14 characters, and PlainDecimalText gives a double's digits
 * without an exponent. The expected strings fix the grouping, the minimum of two decimals, the
 * padding and the special values.
 */
#include "support/AmountText.h"

#include "support/NumberRoutines.h"

#include <gtest/gtest.h>

#include <limits>

namespace vondrel {
namespace {

// Commas go between every three integer digits, and decimals are padded to two but never cut:
// 0.125 and 1234567.123456789 keep all of theirs, while "12." gains only a single zero.
TEST(FormatAmountText, GroupsThousandsAndShowsTwoDecimalsAtLeast) {
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"-1234567.5", "-1,234,567.50"},
        {"1234", "1,234.00"},
        {"0.125", "0.125"},
        {"6.8", "6.80"},
        {"-1000", "-1,000.00"},
        {"100.01", "100.01"},
        {"0", "0.00"},
        {"999", "999.00"},
        {"1000", "1,000.00"},
        {"-999.5", "-999.50"},
        {"123456", "123,456.00"},
        {"1234567.123456789", "1,234,567.123456789"},
        {"-0.05", "-0.05"},
        {"12.", "12.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmountText(c.text), c.result) << c.text;
}

// Shorter results are padded on the left to 14; longer ones are kept whole, such as
// -123456789012.25 at 19 characters.
TEST(AmountText, PlainDecimalsThroughTheSeparatorsPaddedTo14) {
    struct Case {
        const char* name;
        double value;
        const char* result;
    };
    const Case cases[] = {
        {"negative with a half", -1234567.5, " -1,234,567.50"},
        {"whole number", 1234, "      1,234.00"},
        {"three decimals kept", 0.125, "         0.125"},
        {"a rate", 6.8, "          6.80"},
        {"rate one", 1, "          1.00"},
        {"negative", -1000, "     -1,000.00"},
        {"zero", 0, "          0.00"},
        {"the half cent rounded first", RoundDecimals(2, 100.005), "        100.01"},
        {"longer than the width is kept", -123456789012.25, "-123,456,789,012.25"},
        {"fifteen significant digits", 1.0 / 3, "0.333333333333333"},
        // Magnitudes the float-to-text writes with an exponent are written out.
        {"tiny", 0.0000015, "     0.0000015"},
        {"tiny negative", -0.00001234, "   -0.00001234"},
        {"huge", 1e20, "100,000,000,000,000,000,000.00"},
        {"huge with digits", -1.5e16, "-15,000,000,000,000,000.00"},
    };
    // The half-cent case is rounded by RoundDecimals before AmountText sees it, so 100.005 arrives
    // as the value that prints 100.01.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AmountText(c.value), c.result);
    }
    // Infinity and NaN come out as INF and NAN, padded like any number.
    EXPECT_EQ(AmountText(std::numeric_limits<double>::infinity()), "           INF");
    EXPECT_EQ(AmountText(std::numeric_limits<double>::quiet_NaN()), "           NAN");
}

// The digits are those of a fifteen-significant-digit conversion: 1234567890123456.0 keeps fifteen
// and writes a zero for the sixteenth, and 0.00001 is spelled out instead of given in exponent
// form.
TEST(PlainDecimalText, KeepsTheFloatToTextDigitsWithoutExponent) {
    EXPECT_EQ(PlainDecimalText(92.47), "92.47");
    EXPECT_EQ(PlainDecimalText(0.0001), "0.0001");
    EXPECT_EQ(PlainDecimalText(0.00001), "0.00001");
    EXPECT_EQ(PlainDecimalText(123456789012345.0), "123456789012345");
    EXPECT_EQ(PlainDecimalText(1234567890123456.0), "1234567890123460");
}

} // namespace
} // namespace vondrel
