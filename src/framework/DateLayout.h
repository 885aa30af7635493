#pragma once

#include <string>
#include <string_view>

namespace vondrel {

/// The company's date layout as a date field shows it: the layout number (1 year/month/day,
/// 2 month/day/year, 3 day/month/year, 4 two-digit and 5 three-digit ROC year/month/day)
/// and the separator between the parts.
class TDateLayout {
public:
    TDateLayout(int type, std::string separator);

    int Type() const noexcept { return type_; }
    const std::string& Separator() const noexcept { return separator_; }

    /// The edit mask of a date field: digits or blanks in the layout's order with the
    /// separator between them, literals kept in the text, a blank for an empty position
    /// ("9999/99/99;1; ").
    std::string EditMask() const;
    /// What a date field shows with nothing entered ("    /  /  ").
    std::string BlankText() const;
    /// A displayed date as "YYYYMMDD": empty for a blank field or an unknown layout; the
    /// text unchanged when its parts are not three numbers (or, in a ROC layout, the year
    /// is before ROC year 1), so that the validity check refuses it.
    std::string Parse(std::string_view text) const;

private:
    /// The year part of the mask and its width; empty for an unknown layout.
    std::string YearMask() const;
    bool DayFirst() const noexcept { return type_ == 2 || type_ == 3; }

    int type_;
    std::string separator_;
};

} // namespace vondrel
