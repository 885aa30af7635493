#pragma once

#include <vondrel/Variant.h>

#include <string>
#include <string_view>

namespace vondrel {

class TfrmBaseGene;
class TSelectPanel;

/// The option array a job form hands to the application server: its three parts are made
/// null, the form's hooks fill them (names, values, environment), every expected position
/// must then hold a value, and the names and values go to the database's code page.
/// Also the framework's own share of the hooks: the print date and the environment.
class TOptionArrayBuilder {
public:
    explicit TOptionArrayBuilder(TfrmBaseGene& form);
    TOptionArrayBuilder(const TOptionArrayBuilder&) = delete;
    TOptionArrayBuilder& operator=(const TOptionArrayBuilder&) = delete;

    /// Builds the form's OptionArray; false, after its message, when it cannot be built.
    bool Build();

    /// The print date's [caption, "edPrintDate"] after the job's count options.
    bool PutFrameworkNames(Variant& names, int count);
    /// The print date's value after the job's count options.
    bool PutFrameworkValues(Variant& values, int count);
    /// The nine environment entries of every job.
    bool PutEnvironment(Variant& environment, int count);

    /// The print date as "YYYYMMDD"; empty when the field is blank or unfinished (starting or
    /// ending with the date separator).
    std::string PrintDate();

    /// Writes the selection value of the panel into array[index]; a negative index
    /// replaces the array as a whole.
    static void SelectPanelValue(const TSelectPanel& panel, Variant& array, int index);

private:
    /// False, after "W/000002" or "W/000003", unless the part is an array 1..expected
    /// whose every element holds a value.
    bool CheckPart(const Variant& part, int expected, std::string_view textKey);

    TfrmBaseGene& form_;
};

} // namespace vondrel
