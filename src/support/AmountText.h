#pragma once

#include <string>
#include <string_view>

namespace vondrel {

/// Puts thousands separators into the integer part of a plain decimal text and shows at
/// least two decimals ("-1234567.5" gives "-1,234,567.50", "1234" gives "1,234.00"); the
/// decimals the text has are all kept ("0.125" stays "0.125").
std::string FormatAmountText(std::string_view text);

/// The number in plain decimal notation with up to 15 significant digits: the platform's
/// float-to-text, except that a magnitude it would write with an exponent is written out
/// in full (1E20 as "100000000000000000000", 1.5E-6 as "0.0000015").
std::string PlainDecimalText(double value);

/// How a list shows an amount: the plain decimal text through FormatAmountText, padded on
/// the left with blanks to 14 characters (a longer text is kept whole). Infinities and
/// NaN show as the platform writes them.
std::string AmountText(double value);

} // namespace vondrel
