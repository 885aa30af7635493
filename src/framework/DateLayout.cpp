/*
 * Turns the company's date layout into what a date field needs: its edit mask, its blank text, and
 * the reading of a typed date back to eight digits. Parse splits the text at the separator, reads
 * each part with DatePart, then orders year, month and day by the layout number; the caller checks
 * the answer as a stored date.
 */
#include "framework/DateLayout.h"

#include "platform/SysUtils.h"
#include "support/TextRoutines.h"

#include <cstdio>
#include <utility>

namespace vondrel {

namespace {

/// A part of a displayed date: its digits as a number (blanks around it allowed), -1
/// for anything else.
int DatePart(std::string_view text) {
    const std::string part = Trim(text);
    // A part of more than nine digits could overflow an int, so it counts as no number.
    if (part.empty() || part.size() > 9)
        return -1;
    int value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

TDateLayout::TDateLayout(int type, std::string separator) : type_(type), separator_(std::move(separator)) {}

std::string TDateLayout::YearMask() const {
    switch (type_) {
    case 1:
    case 2:
    case 3:
        return "9999";
    case 4:
        return "99";
    case 5:
        return "999";
    default:
        return {};
    }
}

std::string TDateLayout::EditMask() const {
    const std::string year = YearMask();
    const std::string& s = separator_;
    if (DayFirst())
        return "99" + s + "99" + s + year + ";1; ";
    return year + s + "99" + s + "99" + ";1; ";
}

std::string TDateLayout::BlankText() const {
    const std::string year(YearMask().size(), ' ');
    const std::string& s = separator_;
    if (DayFirst())
        return "  " + s + "  " + s + year;
    return year + s + "  " + s + "  ";
}

std::string TDateLayout::Parse(std::string_view text) const {
    const std::string trimmed = Trim(text);
    // A field that shows only its separators counts as blank, because the blank text is compared
    // after trimming.
    if (trimmed.empty() || trimmed == Trim(BlankText()))
        return {};
    // The third part is everything after the second separator, so trailing text makes
    // it no number.
    std::string rest = trimmed;
    std::string first;
    std::string second;
    CutToken(rest, separator_, first);
    CutToken(rest, separator_, second);
    // A part that is no number sends the text back as it is, and this happens before an unknown
    // layout gets its empty answer.
    const int parts[] = {DatePart(first), DatePart(second), DatePart(rest)};
    for (const int part : parts)
        if (part < 0)
            return trimmed;

    int year = 0;
    int month = 0;
    int day = 0;
    switch (type_) {
    case 1:
        year = parts[0], month = parts[1], day = parts[2];
        break;
    case 2:
        year = parts[2], month = parts[0], day = parts[1];
        break;
    case 3:
        year = parts[2], month = parts[1], day = parts[0];
        break;
    case 4:
    case 5:
        // The ROC calendar begins with its year 1 (1912): year 0 names no day.
        if (parts[0] < 1)
            return trimmed;
        // Example: a year part of 1 becomes 1912.
        year = parts[0] + 1911, month = parts[1], day = parts[2];
        break;
    default:
        return {};
    }
    char buffer[48];
    // Month and day get at least two digits but are never cut. A year part of 3 with month 7 and
    // day 12 gives "30712", and a month of 123 makes the text longer; either fails the eight-digit
    // check.
    std::snprintf(buffer, sizeof buffer, "%d%.2d%.2d", year, month, day);
    return buffer;
}

} // namespace vondrel
