/*
 * Turns the shell's JSON events into text a person reads at a terminal. EventText dispatches on
 * the "event" key to one formatter per kind. A "dump" event goes on to DumpText, which dispatches
 * again on "what". An event of an unknown kind or dump is printed as its own JSON line. Fields are
 * mostly read through Text, so a missing or null field prints as blank; ValueText renders nested
 * values for every formatter, and tables go through AlignedTable. No state is kept between calls.
 */
#include "EventText.h"

#include "TextTable.h"

#include <vondrel/Controller.h>

#include <algorithm>

namespace vondrel {

namespace {

// A missing or null key gives the empty text. A string comes back without JSON quotes, and any
// other value goes through ValueText, so 5 gives "5" and {"date": ...} gives the date alone.
std::string Text(const TJson& event, const char* key) {
    const auto found = event.find(key);
    if (found == event.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : ValueText(*found);
}

/// Continuation lines of a long text start under its first line.
std::string Indented(const std::string& text, const std::string& indent) {
    // Each line feed is followed by the indent, so "a\nb" with indent "   " becomes "a\n   b". A
    // trailing line feed also gets the indent after it.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += indent;
    }
    return out;
}

// The known codes get a sentence. Any other code is still shown, by its number.
std::string NotifyText(int code) {
    switch (code) {
    case kNotifyFormCreated:
        return "* the job form was created (256)";
    case kNotifyFormShown:
        return "* the job form is shown (272)";
    case kNotifyFormHidden:
        return "* the job form is hidden (288)";
    case kNotifyFormDestroyed:
        return "* the job form is gone (304)";
    default:
        return "* notification " + std::to_string(code);
    }
}

// A code that is not an integer counts as -1 and gets no meaning. So 1 gives "ResultCode 1 (job
// submitted or run)", while 7 gives just "ResultCode 7".
std::string ResultCodeText(const TJson& code) {
    const int value = code.is_number_integer() ? code.get<int>() : -1;
    const char* meaning = value == 0   ? "nothing done"
                          : value == 1 ? "job submitted or run"
                          : value == 2 ? "cancelled"
                                       : nullptr;
    return "ResultCode " + ValueText(code) + (meaning ? std::string(" (") + meaning + ")" : std::string());
}

// The name is picked by the result's value as an index, so 2 gives "2 (Cancel)". A negative, too
// large or non-integer result shows only its value.
std::string ModalResultText(const TJson& result) {
    static const char* const kNames[] = {"none", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    const int value = result.is_number_integer() ? result.get<int>() : -1;
    if (value >= 0 && value < static_cast<int>(std::size(kNames)))
        return ValueText(result) + " (" + kNames[value] + ")";
    return ValueText(result);
}

// One line of the form "-- TYPE (exception) "caption": text [buttons] → answer". The caption and
// buttons are left out when empty, and continuation lines of the text are indented three spaces.
std::string DialogText(const TJson& event) {
    std::string line = "-- " + Text(event, "type");
    if (event.value("exception", false))
        line += " (exception)";
    if (const std::string caption = Text(event, "caption"); !caption.empty())
        line += " \"" + caption + "\"";
    line += ": " + Indented(Text(event, "text"), "   ");
    std::string buttons;
    // A dialog without "buttons" reads as an empty array, so no brackets are written.
    for (const TJson& button : event.value("buttons", TJson::array()))
        buttons += (buttons.empty() ? "" : " ") + button.get<std::string>();
    if (!buttons.empty())
        line += " [" + buttons + "]";
    return line + " " + DialogAnswerText(event);
}

// One row per key of the control object: the key and its value as ValueText shows it.
std::string ControlText(const TJson& control) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [key, value] : control.items())
        rows.push_back({key, ValueText(value)});
    return AlignedTable(rows, "  ");
}

// The header starts with two cells, the selection mark and "#", then the list's column names. Each
// row starts with "*" when its index is in "selected", then the index.
std::string ListText(const TJson& list) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{"", "#"};
    for (const TJson& column : list.value("columns", TJson::array()))
        header.push_back(column.get<std::string>());
    rows.push_back(header);
    const TJson selected = list.value("selected", TJson::array());
    int index = 0;
    for (const TJson& cells : list.value("rows", TJson::array())) {
        // Indices in "selected" are compared as JSON numbers, searched for again for each row.
        const bool chosen = std::find(selected.begin(), selected.end(), TJson(index)) != selected.end();
        std::vector<std::string> row{chosen ? "*" : "", std::to_string(index)};
        for (const TJson& cell : cells)
            row.push_back(ValueText(cell));
        rows.push_back(std::move(row));
        ++index;
    }
    // Built after the loop, when index equals the number of rows: 3 rows give "NAME: 3 rows".
    std::string text = list.value("name", "") + ": " + std::to_string(index) + " rows\n";
    return text + AlignedTable(rows, "  ");
}

// The header row is the field names of kShown. Each job gives one row of those fields, with an
// empty cell for a field the job lacks.
std::string JobsText(const TJson& jobs) {
    if (jobs.empty())
        return "no jobs\n";
    static const char* const kShown[] = {"number",    "program", "company",
                                         "user",      "runMode", "start",
                                         "recurring", "status",  "submittedThrough"};
    std::vector<std::vector<std::string>> rows{{std::begin(kShown), std::end(kShown)}};
    for (const TJson& job : jobs) {
        std::vector<std::string> row;
        for (const char* field : kShown)
            row.push_back(job.contains(field) ? ValueText(job[field]) : std::string());
        rows.push_back(std::move(row));
    }
    return AlignedTable(rows);
}

// A heading line, then one table row per control: its name, class and text.
std::string FormControlsText(const TJson& form) {
    std::string text =
        "== " + Text(form, "name") + " " + Text(form, "class") + " \"" + Text(form, "caption") + "\"\n";
    std::vector<std::vector<std::string>> rows;
    for (const TJson& control : form.value("controls", TJson::array()))
        rows.push_back({Text(control, "name"), Text(control, "class"), Text(control, "text")});
    return text + AlignedTable(rows, "  ");
}

/// The elements of an array value and the index of the first.
std::pair<TJson, int> ArrayItems(const TJson& value) {
    if (!value.is_object() || !value.contains("items") || !value["items"].is_array())
        return {TJson::array(), 0};
    return {value["items"], value.value("lb", 0)};
}

/// The value with the control characters of its texts written as "#N" (the markers of a
/// selection value, the separators of saved texts), which a table cell would not show.
TJson WithVisibleControls(const TJson& value) {
    if (value.is_string()) {
        std::string text;
        for (const char c : value.get<std::string>()) {
            if (static_cast<unsigned char>(c) < 0x20)
                text += "#" + std::to_string(static_cast<unsigned char>(c));
            else
                text += c;
        }
        return text;
    }
    if (value.is_array() || value.is_object()) {
        TJson copy = value;
        for (auto& item : copy)
            item = WithVisibleControls(item);
        return copy;
    }
    return value;
}

std::string OptionValueText(const TJson& value) {
    return ValueText(WithVisibleControls(value));
}

// A refused array prints its messages one per line, each indented three spaces. A built one takes
// "options" as an array of parts: 0 the environment, 1 the caption/name pairs, 2 the values, and
// any further parts printed raw.
std::string OptionsText(const TJson& event) {
    if (!event.value("built", false)) {
        std::string text = "the option array was refused";
        const TJson messages = event.value("messages", TJson::array());
        if (messages.empty())
            return text + "\n";
        text += ":\n";
        for (const TJson& message : messages)
            text += "   " + Indented(ValueText(message), "   ") + "\n";
        return text;
    }
    const auto [parts, partsLow] = ArrayItems(event["options"]);
    // Gives the items of a part, or none when the options array is shorter. A short array still
    // prints its headings and empty tables.
    const auto part = [&parts](std::size_t index) {
        return index < parts.size() ? ArrayItems(parts[index]) : std::pair<TJson, int>(TJson::array(), 0);
    };
    std::string text = "environment:\n";
    std::vector<std::vector<std::string>> rows;
    // Indices shown are offset by the part's own lower bound, so with "lb" 1 the first environment
    // row is numbered 1.
    const auto [environment, environmentLow] = part(0);
    for (std::size_t i = 0; i < environment.size(); ++i)
        rows.push_back(
            {std::to_string(environmentLow + static_cast<int>(i)), OptionValueText(environment[i])});
    text += AlignedTable(rows, "  ");
    text += "options:\n";
    rows = {{"#", "caption", "name", "value"}};
    const auto [names, namesLow] = part(1);
    const auto [values, valuesLow] = part(2);
    // Runs to the longer of names and values, leaving cells blank on the shorter side. With 3
    // names and 2 values, the third row has no value.
    for (std::size_t i = 0; i < std::max(names.size(), values.size()); ++i) {
        // A name entry that is missing or is not an items array gives blank caption and name
        // cells.
        const auto [pair, pairLow] = i < names.size() ? ArrayItems(names[i]) : std::pair<TJson, int>();
        rows.push_back({std::to_string(namesLow + static_cast<int>(i)),
                        pair.size() > 0 ? OptionValueText(pair[0]) : "",
                        pair.size() > 1 ? OptionValueText(pair[1]) : "",
                        i < values.size() ? OptionValueText(values[i]) : std::string()});
    }
    text += AlignedTable(rows, "  ");
    // A recurring job carries its schedule and date rules after the values.
    for (std::size_t i = 3; i < parts.size(); ++i)
        text += "element " + std::to_string(partsLow + static_cast<int>(i)) + ": " +
                OptionValueText(parts[i]) + "\n";
    return text;
}

// Dispatches on "what". An unknown kind falls back to the event's JSON line.
std::string DumpText(const TJson& event) {
    const std::string what = Text(event, "what");
    if (what == "form")
        return FormControlsText(event["form"]);
    if (what == "control")
        return ControlText(event["control"]);
    if (what == "list")
        return ListText(event["list"]);
    if (what == "jobs")
        return JobsText(event["jobs"]);
    // Both labels are 16 characters wide ("MessageTextLog: " is 14 + 2). The 16-space indent puts
    // continuation lines of the text log under its first line.
    if (what == "messages")
        return "MessageIdLog:   " + Text(event, "MessageIdLog") +
               "\nMessageTextLog: " + Indented(Text(event, "MessageTextLog"), "                ") + "\n";
    if (what == "options")
        return OptionsText(event);
    if (what == "outcome")
        return ResultCodeText(event["ResultCode"]) + ", ResultValue " + ValueText(event["ResultValue"]) +
               (event.value("released", false) ? "; the job form is released\n"
                                               : "; the job form is there\n");
    // One line per recorded dialog. An empty list prints a sentence instead of nothing.
    if (what == "dialogs") {
        std::string text;
        for (const TJson& dialog : event["dialogs"])
            text += DialogText(dialog) + "\n";
        return text.empty() ? "no dialogs so far\n" : text;
    }
    if (what == "job-info")
        return "GetJobInfo: " + Text(event, "result") + ", " + ValueText(event["info"]) + "\n";
    if (what == "version") {
        const std::string version = Text(event, "version");
        // A blank stamp is written "(empty text)", so the line never ends right after the colon.
        return "GetVersionStamp: " + (version.empty() ? std::string("(empty text)") : version) + "\n";
    }
    return JsonLine(event) + "\n";
}

} // namespace

// Objects are read by their marker key, in this order: "empty", then "object", then "date", then
// "items". An object with both "empty" and "date" shows "(empty)", and an items array shows its
// elements without its lower bound. Numbers and booleans are dumped, so true gives "true".
std::string ValueText(const TJson& value) {
    switch (value.type()) {
    case TJson::value_t::null:
        return "(null)";
    case TJson::value_t::string:
        return value.get<std::string>();
    case TJson::value_t::array: {
        std::string text = "[";
        for (const TJson& item : value)
            text += (text.size() > 1 ? ", " : "") + ValueText(item);
        return text + "]";
    }
    case TJson::value_t::object:
        if (value.contains("empty"))
            return "(empty)";
        if (value.contains("object"))
            return "(object)";
        if (value.contains("date"))
            return ValueText(value["date"]);
        if (value.contains("items"))
            return ValueText(value["items"]);
        // An object with none of the marker keys is shown as its JSON line.
        return JsonLine(value);
    default:
        return value.dump();
    }
}

// Gives "→ ANSWER", followed by " (NOTE)" only when the event carries a non-empty note.
std::string DialogAnswerText(const TJson& dialogEvent) {
    std::string text = "→ " + Text(dialogEvent, "answer");
    if (const std::string note = Text(dialogEvent, "note"); !note.empty())
        text += " (" + note + ")";
    return text;
}

// Each kind of event gets its own wording. Most kinds produce one line; "commands" produces a
// two-column table of usage and meaning.
std::string EventText(const TJson& event) {
    const std::string kind = Text(event, "event");
    if (kind == "notify")
        return NotifyText(event["code"].get<int>()) + "\n";
    if (kind == "start")
        return "CreateJobForm: " + Text(event, "result") +
               (event["result"] == 0 ? ", the form took the session\n" : ", the form refused the session\n");
    if (kind == "dialog")
        return DialogText(event) + "\n";
    if (kind == "modal") {
        std::string line = "-- modal window " + Text(event, "name") + " (" + Text(event, "class") + ")";
        if (const std::string caption = Text(event, "caption"); !caption.empty())
            line += " \"" + caption + "\"";
        if (const std::string note = Text(event, "note"); !note.empty())
            line += ": " + note;
        return line + "\n";
    }
    if (kind == "help")
        return "-- help topic " + Text(event, "topic") + " of system " + Text(event, "system") + "\n";
    if (kind == "shell-execute")
        return "-- shell: " + Text(event, "verb") + " " + Text(event, "file") + "\n";
    if (kind == "popup")
        return "-- popup menu " + Text(event, "menu") + ": " + Text(event, "note") + "\n";
    if (kind == "run-command")
        return "RunCommand: " + Text(event, "result") + "\n";
    if (kind == "run-with-options")
        return "RunWithOptions: " + Text(event, "result") + "\n";
    if (kind == "show-modal")
        return "ShowJobModal: " + ModalResultText(event["result"]) + "\n";
    if (kind == "refused")
        return "refused: " + Text(event, "reason") + "\n";
    if (kind == "error")
        return "error: " + Text(event, "message") + "\n";
    if (kind == "dump")
        return DumpText(event);
    if (kind == "commands") {
        std::vector<std::vector<std::string>> rows;
        for (const TJson& command : event["commands"])
            rows.push_back({Text(command, "usage"), Text(command, "meaning")});
        return AlignedTable(rows, "  ");
    }
    if (kind == "outcome")
        return "Outcome: " + ResultCodeText(event["ResultCode"]) + ", ResultValue " +
               ValueText(event["ResultValue"]) + "\n";
    // An event of an unknown kind is still shown, as its JSON line.
    return JsonLine(event) + "\n";
}

} // namespace vondrel
