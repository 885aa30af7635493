/*
 * Parses the shell's script language into commands. ScriptLines splits the text into numbered,
 * trimmed lines and drops blank and "#" lines. TParser reads them in order, one command per line,
 * and recurses through Block for each "on-modal" block until its "end". Each command is checked as
 * it is read, and any error throws EScriptSyntax with the source line's number. CheckScriptLine
 * checks a single typed line, letting "on-modal" and "end" stand alone. OpenBlocks counts the
 * blocks a text leaves open.
 */
#include "Script.h"

#include "ShellJson.h"

#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "ui/Dialogs.h"

#include <algorithm>

namespace vondrel {

namespace {

// Number is the line's number in the source text, blank and comment lines included.
struct TLine {
    int Number = 0;
    std::string Text;
};

/// The first word of the text and what follows it (trimmed).
std::pair<std::string, std::string> SplitWord(std::string_view text) {
    // Splits at the first blank or tab after trimming, so "  click OK  " gives ("click", "OK"). A
    // single word gives an empty rest.
    const std::string trimmed = Trim(text);
    const std::size_t blank = trimmed.find_first_of(" \t");
    if (blank == std::string::npos)
        return {trimmed, {}};
    return {trimmed.substr(0, blank), Trim(std::string_view(trimmed).substr(blank))};
}

// Quotes do not group words: "\"a b\"" gives two words. Text arguments are therefore taken from
// the raw rest with SplitWord, not from these words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string rest(text);
    while (!Trim(rest).empty()) {
        auto [word, tail] = SplitWord(rest);
        words.push_back(word);
        rest = tail;
    }
    return words;
}

/// A text argument: the rest of the line, or what stands between double quotes. A text
/// that opens a quote without closing it is a typing mistake, not a text with a quote.
std::string TextArgument(const std::string& rest, int line) {
    // An unquoted rest is kept whole with its inner blanks. "\"a b\"" gives a b, "\"\"" gives the
    // empty text, and a lone "\"" fails.
    if (rest.empty() || rest.front() != '"')
        return rest;
    if (rest.size() < 2 || rest.back() != '"')
        throw EScriptSyntax(line, "the text " + rest + " has no closing quote");
    return rest.substr(1, rest.size() - 2);
}

// The plain dumps take no name; the named dumps take exactly one NAME.
const char* const kPlainDumps[] = {"form", "messages", "options",  "outcome",
                                   "jobs", "dialogs",  "job-info", "version"};
const char* const kNamedDumps[] = {"control", "list"};

bool Contains(const char* const* begin, const char* const* end, const std::string& word) {
    return std::any_of(begin, end, [&](const char* item) { return word == item; });
}

std::optional<int> Number(std::string_view word) {
    return TryStrToInt(word);
}

std::optional<bool> OnOff(std::string_view word) {
    // Case is ignored. Any other word gives no value, so the caller can name the word it refused.
    const std::string w = LowerCase(word);
    if (w == "on" || w == "true" || w == "yes" || w == "y" || w == "1")
        return true;
    if (w == "off" || w == "false" || w == "no" || w == "n" || w == "0")
        return false;
    return std::nullopt;
}

bool IsButtonName(std::string_view name) {
    // Compares the name with the name of each button from mbYes to mbHelp, case ignored.
    for (int b = mbYes; b <= mbHelp; ++b)
        if (SameText(ButtonName(static_cast<TMsgDlgBtn>(b)), name))
            return true;
    return false;
}

// One parser reads the whole line list. The position next_ is shared by nested Block calls, and
// openBlocks_ counts the "on-modal" blocks now open.
class TParser {
public:
    explicit TParser(std::vector<TLine> lines) : lines_(std::move(lines)) {}

    std::vector<TScriptCommand> Block(bool inModal, int openedAt) {
        // Modal windows over modal windows go a few levels deep; a script nesting its
        // blocks without end would make the reading recurse without end.
        constexpr int kMaxOpenBlocks = 32;
        // Each modal block adds one on entry and removes one at its "end", so the 33rd block open
        // at once fails.
        if (inModal && ++openBlocks_ > kMaxOpenBlocks)
            throw EScriptSyntax(openedAt, "\"on-modal\" blocks nest more than " +
                                              std::to_string(kMaxOpenBlocks) + " deep");
        std::vector<TScriptCommand> commands;
        while (next_ < lines_.size()) {
            // The position moves past the line before it is parsed. An "on-modal" line's nested
            // Block then starts on the line after it.
            const TLine& line = lines_[next_++];
            auto [verb, rest] = SplitWord(line.Text);
            if (verb == "end") {
                if (!inModal)
                    throw EScriptSyntax(line.Number, "\"end\" without \"on-modal\"");
                if (!rest.empty())
                    throw EScriptSyntax(line.Number, "\"end\" takes nothing after it");
                --openBlocks_;
                return commands;
            }
            commands.push_back(Command(line, verb, rest));
        }
        // Lines that run out inside a block are reported at the "on-modal" line that opened it.
        if (inModal)
            throw EScriptSyntax(openedAt, "\"on-modal\" without its \"end\"");
        return commands;
    }

private:
    TScriptCommand Command(const TLine& line, const std::string& verb, const std::string& rest) {
        TScriptCommand command;
        command.Line = line.Number;
        command.Source = line.Text;
        command.Verb = verb;
        const std::vector<std::string> words = Words(rest);
        // Both helpers throw, so code after a failed check never runs.
        auto fail = [&](const std::string& why) { throw EScriptSyntax(line.Number, why); };
        auto needWords = [&](std::size_t low, std::size_t high, const char* usage) {
            if (words.size() < low || words.size() > high)
                fail(std::string("usage: ") + usage);
        };

        // "?" becomes "help". Only the help test reads command.Verb; the others read verb as
        // typed.
        if (verb == "?")
            command.Verb = "help";
        if (command.Verb == "help" || verb == "show" || verb == "leave" || verb == "release" ||
            verb == "close" || verb == "quit") {
            needWords(0, 0, (verb + " (nothing after it)").c_str());
        } else if (verb == "focus" || verb == "click") {
            needWords(1, 1, (verb + " NAME").c_str());
            command.Name = words[0];
        } else if (verb == "set") {
            if (words.empty())
                fail("usage: set NAME TEXT");
            // The text is everything after the name, blanks kept: "set Name hello  world" gives
            // "hello  world". "set Name" alone sets the empty text.
            auto [name, text] = SplitWord(rest);
            command.Name = name;
            command.Text = TextArgument(text, line.Number);
        } else if (verb == "key") {
            needWords(1, 2, "key KEY [NAME]");
            // ParseKey gives key 0 for a name it does not know or a modifier it does not know.
            std::tie(command.Key, command.Shift) = ParseKey(words[0]);
            if (!command.Key)
                fail("\"" + words[0] + "\" is not a key (F1, Esc, Enter, Tab, Ctrl+Tab, Ctrl+PageUp ...)");
            if (words.size() == 2)
                command.Name = words[1];
        } else if (verb == "check") {
            needWords(2, 2, "check NAME on|off");
            command.Name = words[0];
            const auto on = OnOff(words[1]);
            if (!on)
                fail("check takes on or off, not \"" + words[1] + "\"");
            command.Flag = *on;
        } else if (verb == "choose") {
            if (words.size() < 2)
                fail("usage: choose NAME INDEX|TEXT");
            auto [name, text] = SplitWord(rest);
            command.Name = name;
            // A rest that reads as a number is taken as an index; anything else is taken as text,
            // quoted or not.
            if (const auto index = Number(text))
                command.Numbers = {*index};
            else
                command.Text = TextArgument(text, line.Number);
        } else if (verb == "select") {
            if (words.empty())
                fail("usage: select NAME ROW...");
            command.Name = words[0];
            command.Numbers = Rows(line, {words.begin() + 1, words.end()});
        } else if (verb == "answer") {
            Answer(command, line, rest);
        } else if (verb == "on-modal") {
            needWords(1, 1, "on-modal CLASS ... end");
            command.Name = words[0];
            // The block's lines are consumed now, up to its "end", so the outer loop resumes after
            // it.
            command.Body = Block(true, line.Number);
        } else if (verb == "run-command") {
            if (words.size() < 2)
                fail("usage: run-command MODE RESTORE [JSON]");
            const auto mode = Number(words[0]);
            if (!mode)
                fail("the run mode \"" + words[0] + "\" is not a number");
            command.Numbers = {*mode};
            const auto restore = OnOff(words[1]);
            if (!restore)
                fail("the restore flag is true or false, not \"" + words[1] + "\"");
            command.Flag = *restore;
            // The data is what follows the second word in the raw rest, so blanks inside the JSON
            // survive. It is parsed only to check it, and kept as typed.
            auto [modeWord, afterMode] = SplitWord(rest);
            auto [restoreWord, json] = SplitWord(afterMode);
            command.Text = json;
            if (!json.empty()) {
                try {
                    JsonTextVariant(json);
                } catch (const std::exception& e) {
                    fail(std::string("the saved data: ") + e.what());
                }
            }
        } else if (verb == "run-with-options") {
            if (rest.empty())
                fail("usage: run-with-options JSON");
            // The JSON is parsed here only to check it; the command keeps the text as typed.
            try {
                JsonTextVariant(rest);
            } catch (const std::exception& e) {
                fail(std::string("the run command: ") + e.what());
            }
            command.Text = rest;
        } else if (verb == "dump") {
            if (words.empty())
                fail("usage: dump form|control NAME|list "
                     "NAME|messages|options|outcome|jobs|dialogs|job-info|version");
            command.What = words[0];
            const bool named = Contains(std::begin(kNamedDumps), std::end(kNamedDumps), command.What);
            const bool plain = Contains(std::begin(kPlainDumps), std::end(kPlainDumps), command.What);
            if (!named && !plain)
                fail("cannot dump \"" + command.What + "\"");
            // A named dump needs exactly two words, a plain one exactly one.
            needWords(named ? 2 : 1, named ? 2 : 1,
                      named ? ("dump " + command.What + " NAME").c_str() : "dump WHAT");
            if (named)
                command.Name = words[1];
        } else {
            fail("unknown command \"" + verb + "\"");
        }
        return command;
    }

    // For lookup and date, Flag true stands for "none".
    void Answer(TScriptCommand& command, const TLine& line, const std::string& rest) {
        auto fail = [&](const std::string& why) { throw EScriptSyntax(line.Number, why); };
        auto [what, tail] = SplitWord(rest);
        command.What = what;
        const std::vector<std::string> words = Words(tail);
        if (what == "dialog") {
            if (words.size() != 1)
                fail("usage: answer dialog BUTTON");
            if (!IsButtonName(words[0]))
                fail("\"" + words[0] +
                     "\" is not a dialog button (OK, Cancel, Yes, No, Abort, Retry, Ignore ...)");
            command.Name = words[0];
        } else if (what == "lookup") {
            if (words.empty())
                fail("usage: answer lookup ROW...|none");
            if (words.size() == 1 && words[0] == "none")
                command.Flag = true;
            else
                command.Numbers = Rows(line, words);
        } else if (what == "date") {
            if (words.size() != 1)
                fail("usage: answer date YYYYMMDD|none");
            if (words[0] == "none") {
                command.Flag = true;
            } else {
                const std::string& date = words[0];
                // The digit check comes first, so std::stoi only sees digits. TryEncodeDate then
                // refuses a month 13 or a day the month lacks.
                const bool digits = date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) {
                                        return c >= '0' && c <= '9';
                                    });
                if (!digits || !TryEncodeDate(std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)),
                                              std::stoi(date.substr(6, 2))))
                    fail("\"" + date + "\" is not a date YYYYMMDD");
                command.Text = date;
            }
        } else if (what == "phrase" || what == "tree") {
            // The text comes from the raw tail, so blanks inside it are kept.
            if (tail.empty())
                fail("usage: answer " + what + (what == "tree" ? " CODE" : " TEXT"));
            command.Text = TextArgument(tail, line.Number);
        } else {
            fail("cannot answer \"" + what + "\" (dialog, lookup, date, phrase or tree)");
        }
    }

    // Every word must be a whole number of at least 0. "1 x" fails on "x", and an empty list fails
    // before any row is read.
    static std::vector<int> Rows(const TLine& line, const std::vector<std::string>& words) {
        if (words.empty())
            throw EScriptSyntax(line.Number, "no row given");
        std::vector<int> rows;
        for (const std::string& word : words) {
            const auto row = Number(word);
            if (!row || *row < 0)
                throw EScriptSyntax(line.Number, "\"" + word + "\" is not a row number (0, 1, 2 ...)");
            rows.push_back(*row);
        }
        return rows;
    }

    std::vector<TLine> lines_;
    std::size_t next_ = 0;
    int openBlocks_ = 0;
};

std::vector<TLine> ScriptLines(std::string_view text, int firstLine) {
    std::vector<TLine> lines;
    int number = firstLine - 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        lines.push_back({number, line});
    }
    return lines;
}

} // namespace

// Each part before a "+" is a modifier. "Ctrl+Shift+Tab" gives Tab with Ctrl and Shift. A "+" that
// ends the text is part of the key, so "Ctrl++" gives the key "+" with Ctrl. An unknown modifier
// gives key 0.
std::pair<Word, TShiftState> ParseKey(std::string_view text) {
    TShiftState shift;
    std::string rest(Trim(text));
    while (true) {
        const std::size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        const std::string modifier = rest.substr(0, plus);
        if (SameText(modifier, "Ctrl"))
            shift.Include(ssCtrl);
        else if (SameText(modifier, "Shift"))
            shift.Include(ssShift);
        else if (SameText(modifier, "Alt"))
            shift.Include(ssAlt);
        else
            return {0, {}};
        rest = rest.substr(plus + 1);
    }
    return {KeyByName(rest), shift};
}

const std::vector<TCommandHelp>& ScriptCommands() {
    // Built once, on the first call, and shared after that.
    static const std::vector<TCommandHelp> commands{
        {"show", "shows the job form"},
        {"focus NAME", "clicks into a control"},
        {"set NAME TEXT", "focuses the control and types TEXT over its text"},
        {"leave", "Tab to the next control"},
        {"click NAME", "clicks a control or menu item"},
        {"close", "clicks the form's close box"},
        {"key KEY [NAME]", "presses a key (F1, F2, Esc, Enter, Tab, Ctrl+Tab ...), on NAME when given"},
        {"check NAME on|off", "sets a check box"},
        {"choose NAME INDEX|TEXT", "an item of a combo box, a button of a radio group, a page"},
        {"select NAME ROW...", "rows of a list view (counted from 0)"},
        {"answer dialog BUTTON", "the button the next dialog gets (OK, Cancel, Yes, No ...)"},
        {"answer lookup ROW...|none", "the rows picked in the next lookup window"},
        {"answer date YYYYMMDD|none", "the next date chooser's date"},
        {"answer phrase TEXT", "the text taken from the next phrase list"},
        {"answer tree CODE", "the code taken from the next code-tree window"},
        {"on-modal CLASS ... end", "commands run in the next modal form of that class"},
        {"run-command MODE RESTORE [JSON]",
         "runs the job with saved options: RunCommand(5, [MODE, [RESTORE, data]])"},
        {"run-with-options JSON", "hands the controller a whole run command: RunWithOptions(JSON)"},
        {"release", "releases the job form"},
        {"dump WHAT",
         "prints form, control NAME, list NAME, messages, options (the option array the job would submit), "
         "outcome, jobs, dialogs, job-info, version"},
        {"help, ?", "this list"},
        {"quit", "ends the run"},
    };
    return commands;
}

const std::vector<std::string>& DumpKinds() {
    // The plain kinds come first, then the named ones, in the order of their tables.
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> all(std::begin(kPlainDumps), std::end(kPlainDumps));
        all.insert(all.end(), std::begin(kNamedDumps), std::end(kNamedDumps));
        return all;
    }();
    return kinds;
}

std::vector<TScriptCommand> ParseScript(std::string_view text, int firstLine) {
    TParser parser(ScriptLines(text, firstLine));
    return parser.Block(false, 0);
}

void CheckScriptLine(std::string_view line) {
    const auto [verb, rest] = SplitWord(line);
    if (verb == "on-modal") {
        if (Words(rest).size() != 1)
            throw EScriptSyntax(1, "usage: on-modal CLASS ... end");
    } else if (verb == "end") {
        if (!rest.empty())
            throw EScriptSyntax(1, "\"end\" takes nothing after it");
    } else {
        ParseScript(line);
    }
}

// Counts "on-modal" lines less "end" lines, never below 0: "on-modal TF\nclick OK" gives 1, and a
// stray "end" at 0 is ignored.
int OpenBlocks(std::string_view text) {
    int open = 0;
    for (const TLine& line : ScriptLines(text, 1)) {
        const std::string verb = SplitWord(line.Text).first;
        if (verb == "on-modal")
            ++open;
        else if (verb == "end" && open > 0)
            --open;
    }
    return open;
}

} // namespace vondrel
