/*
 * Builds the three-part option array a job form passes on. Build refuses bad counts, creates
 * null-filled parts, lets the form's hooks fill names, values and environment in that order, and
 * checks each part with CheckPart. It then stores [environment, names, values], with only names
 * and values converted to the database code page. PutFrameworkNames, PutFrameworkValues and
 * PutEnvironment are the framework's own fillings, writing the print-date slot and the nine
 * environment entries.
 */
#include "framework/OptionArrayBuilder.h"

#include "framework/BaseGene.h"
#include "framework/BaseGeneMessages.h"

#include "controls/SelectPanel.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"

#include <algorithm>

namespace vondrel {

namespace {

/// Positions 1..count, each null until a hook fills it.
Variant NullPart(int count) {
    // With an AutoRun form and no options, names and values get bounds 1..0 and pass CheckPart
    // with no element to test.
    Variant part = VarArrayCreate({{1, std::max(count, 0)}});
    for (Variant& item : part.Array().Items())
        item = Variant::Null();
    return part;
}

} // namespace

TOptionArrayBuilder::TOptionArrayBuilder(TfrmBaseGene& form) : form_(form) {}

bool TOptionArrayBuilder::Build() {
    // No environment, or no options on a form that does not run by itself, gives "I/000003" and no
    // array.
    if (form_.EnvCount <= 0 || (form_.OptionCount <= 0 && !form_.AutoRun())) {
        form_.ShowCatalogMessage("I", "000003", {}, {Variant("")});
        return false;
    }
    Variant environment = NullPart(form_.EnvCount);
    Variant names = NullPart(form_.OptionCount);
    Variant values = NullPart(form_.OptionCount);
    // Example: OptionCount 5 and SystemOptionCount 1 give 4 job options; called with 4,
    // PutFrameworkNames writes position 4 + 1 = 5, the last one.
    const int jobOptions = form_.OptionCount - form_.SystemOptionCount;

    // The first failing hook or check stops the build, so later parts are never filled.
    if (!form_.GetOptionNames(names, jobOptions) || !CheckPart(names, form_.OptionCount, kTextOption))
        return false;
    if (!form_.GetOptionValues(values, jobOptions) || !CheckPart(values, form_.OptionCount, kTextOptionInf))
        return false;
    if (!form_.GetEnvironment(environment, form_.EnvCount) ||
        !CheckPart(environment, form_.EnvCount, kTextEnvSetting))
        return false;

    const TCodeConverter& converter = form_.KmConverter();
    form_.OptionArray = VarArrayOf({environment, converter.ToDBValue(names), converter.ToDBValue(values)});
    return true;
}

bool TOptionArrayBuilder::CheckPart(const Variant& part, int expected, std::string_view textKey) {
    const auto refuse = [&](const char* number, const Variant& detail) {
        form_.ShowCatalogMessage("W", number, {},
                                 {Variant(form_.FormText(textKey)), Variant(expected), detail});
        return false;
    };
    // A hook may have put something else than the array it was given in its place.
    if (!part.IsArray() || part.DimCount() != 1)
        return refuse("000002", Variant(""));
    // Example: an environment with high bound 8 where 9 are expected gives "W/000002" naming 8.
    if (part.HighBound() != expected)
        return refuse("000002", Variant(part.HighBound()));
    for (int index = 1; index <= expected; ++index) {
        // A low bound above 1 means missing leading positions: bounds 2..9 are refused at index 1.
        if (index < part.LowBound())
            return refuse("000003", Variant(index));
        const Variant& item = part[index];
        if (item.IsEmpty() || item.IsNull())
            return refuse("000003", Variant(index));
    }
    return true;
}

bool TOptionArrayBuilder::PutFrameworkNames(Variant& names, int count) {
    // The flag is set before the attempt, so it holds even when the write fails.
    form_.OptionNamesRequested = true;
    std::string message;
    bool done = true;
    try {
        // Each name entry pairs the label's caption with the component name, the shape
        // RunCommand's SavedOptionsFit reads back.
        names[count + form_.SystemOptionCount] = VarArrayOf({form_.lblToday->Caption(), "edPrintDate"});
    } catch (const std::exception&) {
        std::string text;
        form_.GetMessageText("I", "000011", text);
        // The failure message is kMsgOptionNamesFailed followed by the catalogue text of
        // "I/000011".
        message = kMsgOptionNamesFailed + text;
        done = false;
    }
    // An empty message clears the logs of an earlier attempt.
    form_.PostMessageId(message);
    return done;
}

bool TOptionArrayBuilder::PutFrameworkValues(Variant& values, int count) {
    std::string message;
    bool done = true;
    try {
        values[count + form_.SystemOptionCount] = PrintDate();
    } catch (const std::exception&) {
        message = kMsgOptionValuesFailed;
        done = false;
    }
    form_.PostMessageId(message);
    return done;
}

std::string TOptionArrayBuilder::PrintDate() {
    const std::string shown = form_.edPrintDate->Text();
    const std::string text = Trim(shown);
    // Only the first character of the date separator is checked against the ends of the trimmed
    // text.
    const std::string separator = form_.DateSeparator().substr(0, 1);
    if (text.empty() || (!separator.empty() && (text.starts_with(separator) || text.ends_with(separator))))
        return {};
    // The untrimmed field text is what gets parsed.
    return form_.ParseDisplayDate(shown);
}

bool TOptionArrayBuilder::PutEnvironment(Variant& environment, int) {
    environment[1] = UpperCase(form_.ProgramCode());
    environment[2] = form_.EnvCount;
    environment[3] = form_.OptionCount;
    environment[4] = form_.CompanyCode();
    environment[5] = form_.UserId();
    environment[6] = form_.DatabaseName();
    // The environment records the time of building.
    environment[7] = Variant::FromDate(Now());
    environment[8] = form_.ServerClassName();
    environment[9] = UpperCase(form_.JobKind);
    return true;
}

void TOptionArrayBuilder::SelectPanelValue(const TSelectPanel& panel, Variant& array, int index) {
    // A negative index replaces the whole array.
    if (index < 0)
        array = panel.SelectionValue();
    else
        array[index] = panel.SelectionValue();
}

} // namespace vondrel
