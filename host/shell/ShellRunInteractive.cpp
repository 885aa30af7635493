// The interactive half of a shell run: commands read from a person at a terminal, the
// dialogs and modal windows put to them, and the completion of what they type.
#include "ShellRun.h"

#include "FormText.h"

#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <algorithm>

namespace vondrel {

namespace {

/// What a person reads for a line the shell cannot run: the reason, without a line
/// number, since the line is the one just typed.
std::string Problem(const EScriptSyntax& error) {
    std::string text = error.Why();
    if (text.rfind("unknown command", 0) == 0)
        text += " (help lists the commands)";
    return text + "\n";
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

/// The names a command may be given: every component the form owns, the ones owned by
/// its components as dotted paths.
void CollectNames(const TComponent& owner, const std::string& prefix, std::vector<std::string>& names) {
    for (const TComponent* component : owner.OwnedComponents()) {
        if (component->Name().empty())
            continue;
        names.push_back(prefix + component->Name());
        CollectNames(*component, prefix + component->Name() + ".", names);
    }
}

/// Whether the form is worth showing again after the commands: not after those that only
/// print or queue something (an empty line asks for the form).
bool MayChangeTheForm(const std::vector<TScriptCommand>& commands) {
    return commands.empty() || std::any_of(commands.begin(), commands.end(), [](const TScriptCommand& c) {
               return c.Verb != "help" && c.Verb != "dump" && c.Verb != "answer" && c.Verb != "on-modal";
           });
}

} // namespace

std::optional<std::vector<TScriptCommand>> TShellRun::ReadCommands(TTerminal& terminal,
                                                                   const std::string& prompt) {
    std::string text;
    while (true) {
        const auto line = terminal.ReadLine(text.empty() ? prompt : "... ");
        if (!line)
            return std::nullopt;
        // Each line is checked as it is typed; a wrong line inside a block is typed again
        // without losing the lines before it.
        try {
            CheckScriptLine(*line);
        } catch (const EScriptSyntax& e) {
            terminal.Write(Problem(e));
            continue;
        }
        text += (text.empty() ? "" : "\n") + *line;
        if (OpenBlocks(text) > 0)
            continue;
        try {
            return ParseScript(text);
        } catch (const EScriptSyntax& e) {
            terminal.Write(Problem(e));
            text.clear();
        }
    }
}

std::optional<std::string> TShellRun::AskDialog(TTerminal& terminal, const TMessageForm& dialog) {
    std::string buttons;
    for (const TButton* button : dialog.ButtonControls())
        buttons += (buttons.empty() ? "" : " ") + button->Name();
    if (!text_) {
        terminal.Write("-- " + std::string(DialogTypeName(dialog.DialogType())) + ": " + dialog.Message() +
                       "\n");
        return terminal.ReadAnswer("answer (" + buttons + ", Enter for the default)> ");
    }
    std::string question = "-- " + std::string(DialogTypeName(dialog.DialogType()));
    if (!dialog.Caption().empty())
        question += " \"" + dialog.Caption() + "\"";
    terminal.Write(question + ": " + dialog.Message() + "\n");
    const TButton* fallback = dialog.DefaultButton();
    if (!fallback && !dialog.ButtonControls().empty())
        fallback = dialog.ButtonControls().front();
    dialogAsked_ = true;
    return terminal.ReadAnswer("answer (" + buttons + (fallback ? "; Enter: " + fallback->Name() : "") +
                               ")> ");
}

TModalResult TShellRun::WorkModal(TTerminal& terminal, TForm& form) {
    TComponentRef<TForm> alive(&form);
    bool showForm = true;
    while (alive && alive->Visible() && alive->ModalResult() == mrNone && !quit_) {
        if (showForm)
            terminal.Write(FormText(*alive, terminal.Columns()));
        const auto commands = ReadCommands(terminal, alive->Name() + "> ");
        if (!commands) {
            quit_ = true;
            break;
        }
        Run(*commands, alive);
        showForm = MayChangeTheForm(*commands);
    }
    return quit_ ? mrCancel : mrNone;
}

std::vector<std::string> TShellRun::Completions(std::string_view line, std::size_t wordStart) {
    const std::vector<std::string> before = Words(line.substr(0, std::min(wordStart, line.size())));
    if (before.empty()) {
        // Every usage starts with its command ("help, ?" with two).
        std::vector<std::string> verbs;
        for (const TCommandHelp& help : ScriptCommands()) {
            std::string verb = Words(help.Usage).front();
            if (verb.back() == ',')
                verb.pop_back();
            if (std::find(verbs.begin(), verbs.end(), verb) == verbs.end())
                verbs.push_back(verb);
        }
        return verbs;
    }
    const std::string& verb = before[0];
    if (verb == "dump" && before.size() == 1)
        return DumpKinds();
    if (verb == "answer" && before.size() == 1)
        return {"dialog", "lookup", "date", "phrase", "tree"};
    if (verb == "answer" && before.size() == 2 && before[1] == "dialog") {
        std::vector<std::string> buttons;
        for (int b = mbYes; b <= mbHelp; ++b)
            buttons.push_back(ButtonName(static_cast<TMsgDlgBtn>(b)));
        return buttons;
    }
    if (verb == "check" && before.size() == 2)
        return {"on", "off"};
    if (verb == "key" && before.size() == 1)
        return {"F1", "F2", "Esc", "Enter", "Tab", "Ctrl+Tab", "Ctrl+PageUp", "Ctrl+PageDown", "Ctrl+Alt+V"};
    const bool named =
        (before.size() == 1 && (verb == "focus" || verb == "set" || verb == "click" || verb == "check" ||
                                verb == "choose" || verb == "select")) ||
        (before.size() == 2 &&
         (verb == "key" || (verb == "dump" && (before[1] == "control" || before[1] == "list"))));
    std::vector<std::string> names;
    if (TForm* form = TargetForm(nullptr); form && named)
        CollectNames(*form, "", names);
    return names;
}

void TShellRun::RunInteractive(TTerminal& terminal) {
    driver_->SetInteractive(
        [this, &terminal](const TMessageForm& dialog) { return AskDialog(terminal, dialog); },
        [this, &terminal](TForm& form) { return WorkModal(terminal, form); });
    terminal.SetCompleter(
        [this](std::string_view line, std::size_t wordStart) { return Completions(line, wordStart); });
    // The terminal is gone once this returns, but releasing the module can still show
    // dialogs: from then on they take their default answers.
    terminal_ = &terminal;
    struct TForgetTerminal {
        TShellRun& Run;
        TTerminal& Terminal;
        ~TForgetTerminal() {
            Run.driver_->SetInteractive({}, {});
            Run.terminal_ = nullptr;
            Terminal.SetCompleter({});
        }
    } forget{*this, terminal};
    if (text_)
        terminal.Write("Type help (or ?) for the commands, quit to end. The form is shown after each "
                       "command.\n");
    else
        terminal.Write(
            "Commands: show, focus, set, leave, click, close, key, check, choose, select, answer,\n"
            "on-modal ... end, run-command, run-with-options, release, dump, help, quit. The form\n"
            "is shown after each.\n");
    if (options_.Modal)
        ShowJobModal({});
    bool showForm = true;
    while (!quit_) {
        if (TForm* form = JobForm(); showForm && form)
            terminal.Write(FormText(*form, terminal.Columns()));
        else if (showForm)
            terminal.Write("(the job form is gone)\n");
        const auto commands = ReadCommands(terminal, "vondrel> ");
        if (!commands || !Run(*commands))
            break;
        showForm = MayChangeTheForm(*commands);
    }
}

} // namespace vondrel
