#pragma once

#include <vondrel/Exception.h>

#include "ui/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// A script line that cannot be run as written.
class EScriptSyntax : public Exception {
public:
    EScriptSyntax(int line, const std::string& why)
        : Exception("script line " + std::to_string(line) + ": " + why), line_(line), why_(why) {}
    int Line() const noexcept { return line_; }
    /// What is wrong, without the line (for a line typed at the prompt).
    const std::string& Why() const noexcept { return why_; }

private:
    int line_;
    std::string why_;
};

/// One command of a shell script, checked when read. ScriptCommands lists the commands
/// with their meanings.
///
/// NAME may be a dotted path through owned components ("sp05.edFrom"). TEXT is the rest
/// of the line; put it in double quotes to keep blanks at its ends or to give an empty
/// text (a text that opens a quote must close it). Lines starting with "#" are comments.
struct TScriptCommand {
    int Line = 0;
    std::string Source;       ///< the line as written, trimmed
    std::string Verb;         ///< "set", "answer", "dump" ...
    std::string What;         ///< the kind of answer or dump
    std::string Name;         ///< the control, form class or button
    std::string Text;         ///< a text argument
    std::vector<int> Numbers; ///< rows, an index, the run mode
    Word Key = 0;
    TShiftState Shift;
    bool Flag = false;                ///< check on, restore flag, "none" answers
    std::vector<TScriptCommand> Body; ///< on-modal
};

/// A command as "help" lists it: how it is written and what it does.
struct TCommandHelp {
    const char* Usage;
    const char* Meaning;
};
/// Every command of the scripts, in the order "help" lists them.
const std::vector<TCommandHelp>& ScriptCommands();
/// What "dump" prints: the plain kinds, then the ones that take a NAME.
const std::vector<std::string>& DumpKinds();

/// Reads a script; raises EScriptSyntax for the first line that is not a command.
std::vector<TScriptCommand> ParseScript(std::string_view text, int firstLine = 1);

/// How many "on-modal" blocks the lines leave open (for reading a block line by line).
int OpenBlocks(std::string_view text);

/// Checks one line typed at the prompt as far as it can be checked alone (all of it,
/// except that an "on-modal" block needs its "end"), so that a person hears of a mistake
/// at once rather than after a whole block. Raises EScriptSyntax.
void CheckScriptLine(std::string_view line);

/// A key with its shift state: "Ctrl+Shift+Tab"; key 0 when it is not one.
std::pair<Word, TShiftState> ParseKey(std::string_view text);

} // namespace vondrel
