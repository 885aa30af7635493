/*
 * Turns a double into the text a list shows for an amount. PlainDecimalText writes out any
 * exponent the platform's float text has, FormatAmountText groups the integer digits by three and
 * shows at least two decimals, and AmountText pads the result to 14 characters.
 */
#include "support/AmountText.h"

#include "platform/SysUtils.h"
#include "support/TextRoutines.h"

#include <cmath>
#include <cstdlib>

namespace vondrel {

std::string FormatAmountText(std::string_view text) {
    const bool negative = text.find('-') != std::string_view::npos;
    const std::size_t point = text.find('.');
    // The integer part starts after the '-', wherever it stands, and is cut at the first '.'.
    std::string_view integer = negative ? text.substr(text.find('-') + 1) : text;
    if (point != std::string_view::npos)
        integer = integer.substr(0, integer.find('.'));

    std::string groups;
    // Groups are taken from the right: "1234567" gives "567", then "234,567", leaving "1" in
    // front.
    while (integer.size() > 3) {
        const std::string_view last = integer.substr(integer.size() - 3);
        groups = groups.empty() ? std::string(last) : std::string(last) + "," + groups;
        integer.remove_suffix(3);
    }

    std::string result(integer);
    if (!groups.empty())
        result += "," + groups;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        result += ".";
        result += fraction;
        // One decimal gets a zero, so "1.5" gives "1.50"; a text ending in "." gets a single zero,
        // giving ".0".
        if (fraction.size() <= 1)
            result += "0";
    } else {
        result += ".00";
    }
    return negative ? "-" + result : result;
}

std::string PlainDecimalText(double value) {
    const std::string text = FloatToStr(value);
    // For 1.5E-6 the mantissa is "1.5", the exponent -6 and the digits "15"; point is -5, giving
    // "0." + "00000" + "15". For 1E20 the digits are "1" and point is 21, giving "1" followed by
    // 20 zeros.
    const std::size_t e = text.find('E');
    if (e == std::string::npos || !std::isfinite(value))
        return text;

    // Mantissa d[.ddd] and exponent as FloatToStr writes them; shift the point by hand.
    std::string mantissa = text.substr(0, e);
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // The value is 0.digits x 10^(exponent + 1).
    const int point = exponent + 1;
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (static_cast<std::size_t>(point) >= digits.size())
        return sign + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

std::string AmountText(double value) {
    if (!std::isfinite(value))
        return PadLeft(FloatToStr(value), {14});
    return PadLeft(FormatAmountText(PlainDecimalText(value)), {14});
}

} // namespace vondrel
