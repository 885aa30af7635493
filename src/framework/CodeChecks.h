#pragma once

#include <vondrel/Variant.h>

#include <string>

namespace vondrel {

class TControl;
class TWinControl;
class TfrmBaseGene;

/// The code checks and lookups of a job form, through the shell's validator and lookup
/// services: a typed code checked (with the form's message when it is not found), the
/// lookup window for a field or a part of a selection panel, the date and phrase choosers,
/// and the program's help. Values go to the services converted for the database and come
/// back converted for display.
class TCodeChecks {
public:
    explicit TCodeChecks(TfrmBaseGene& form);
    TCodeChecks(const TCodeChecks&) = delete;
    TCodeChecks& operator=(const TCodeChecks&) = delete;

    /// Asks the validator whether the code exists; Result is its definition's row (all
    /// rows in query mode). False without the validator or when the call fails.
    bool CheckCodeValue(const std::string& table, const std::string& checkNo, bool queryMode, Variant& result,
                        const Variant& value);
    /// Checks a typed code: an empty value passes; a code that is not found posts the
    /// kind's message ("E" error, "W" warning, others none). Result becomes the column
    /// of the definition's row (the whole row when the column is outside it). While the
    /// user is leaving the form every code passes.
    bool ValidateCode(const std::string& table, const std::string& checkNo, const std::string& kind,
                      int column, Variant& result, const Variant& value);
    /// The lookup window of the shell for (table, lookup number): the row or rows the user
    /// chose (several when flag is set), unassigned without the lookup service.
    void LookupCode(const std::string& table, const std::string& lookupNo, const Variant& filter,
                    const Variant& extra, bool flag, Variant& result);
    /// A lookup (the form's LookupCode) into a part of a selection panel; any other control
    /// is a mistake of the job, which an error dialog tells.
    void LookupIntoPanel(TWinControl* control, const std::string& table, const std::string& lookupNo,
                         bool allColumns, const Variant& extra, const Variant& filter);
    /// Puts a phrase the user picks into the control's text.
    void PickPhrase(TControl* control);
    /// Picks a date in the shell's date chooser starting from the text; the answer in the
    /// company's date layout, the text itself when the user cancels, empty without the
    /// lookup service.
    void PickDate(const std::string& text, std::string& result);
    /// Shows the program's help topic.
    void ShowHelp();

private:
    TfrmBaseGene& form_;
};

} // namespace vondrel
