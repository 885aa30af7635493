#pragma once

#include "JobModule.h"
#include "Script.h"
#include "ShellJson.h"
#include "ShellOptions.h"
#include "ShellSession.h"
#include "ShellUiDriver.h"
#include "Terminal.h"

#include "platform/PlatformServices.h"
#include "ui/Messages.h"

#include <vondrel/Controller.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TForm;

/// One job window driven by the shell: the install folder and its session object, the
/// module and its controller, the UI driver, and the commands of a script or a terminal.
/// Every event goes to the output as one JSON line, or, for a person at a terminal, as
/// text to read.
class TShellRun {
public:
    TShellRun(TShellOptions options, std::ostream& out);
    ~TShellRun();
    TShellRun(const TShellRun&) = delete;
    TShellRun& operator=(const TShellRun&) = delete;

    /// Events as text for a person instead of JSON lines.
    void SetTextOutput(bool text) noexcept { text_ = text; }

    /// Reads the installation, signs the user in to the company, loads the module, makes
    /// the controller, hands it the session and creates the job form; raises EShellError
    /// when the job cannot run.
    void Start();
    /// Runs commands; false when one of them ended the run (quit).
    bool Run(std::span<const TScriptCommand> commands, TForm* target = nullptr);
    /// Runs a whole script: with --modal, first in the job form shown through
    /// ShowJobModal while it is up, the rest after it.
    void RunScript(std::span<const TScriptCommand> commands);
    /// Reads commands from a terminal until its input ends or "quit", showing the form
    /// after each one.
    void RunInteractive(TTerminal& terminal);
    /// Releases a form that is still there, reports the outcome and drops the controller.
    void Finish();

    /// 0 when the form accepted the session, -1 when not; empty before Start.
    std::optional<std::int32_t> StartResult() const noexcept { return startResult_; }
    TDLLBaseController* Controller() noexcept { return controller_.get(); }
    TShellSession& Session() noexcept { return *session_; }
    TShellUiDriver& Driver() noexcept { return *driver_; }
    /// The job form while it exists.
    TForm* JobForm();
    /// The window the shell offers the form for repaint requests.
    HWND ShellWindow() const noexcept { return shellWindow_; }

private:
    static void Notify(void* data, std::int32_t code, TDLLBaseController* sender);

    void Report(const TJson& event);
    void Refused(const TScriptCommand& command, const std::string& reason);
    TShellSessionSettings PrepareInstall();
    void UseRegistryFile(const std::string& file);
    void SignIn();
    /// ShowJobModal, with the work to do in the job form while it is up.
    void ShowJobModal(TScriptedUiDriver::ModalScript work);
    Variant SessionParameters() const;
    bool Execute(const TScriptCommand& command, TForm* target);
    void Answer(const TScriptCommand& command);
    void Dump(const TScriptCommand& command, TForm* target);
    /// Asks the job form to build its option array; false, after saying why, when it cannot
    /// be asked.
    bool DumpOptions(const TScriptCommand& command, TJson& event);
    TForm* TargetForm(TForm* target);
    TModalResult WorkModal(TTerminal& terminal, TForm& form);
    std::optional<std::vector<TScriptCommand>> ReadCommands(TTerminal& terminal, const std::string& prompt);
    std::optional<std::string> AskDialog(TTerminal& terminal, const TMessageForm& dialog);
    std::vector<std::string> Completions(std::string_view line, std::size_t wordStart);

    TShellOptions options_;
    std::ostream& out_;
    bool text_ = false;
    /// The person's terminal while RunInteractive reads from it.
    const TTerminal* terminal_ = nullptr;
    /// The dialog being reported was already put to the person at the terminal.
    bool dialogAsked_ = false;
    std::shared_ptr<TShellUiDriver> driver_;
    std::shared_ptr<UiDriver> previousDriver_;
    std::shared_ptr<const TPlatformServices> previousPlatform_;
    bool platformSet_ = false;
    std::shared_ptr<TShellSession> session_;
    std::unique_ptr<TJobModule> module_;
    std::unique_ptr<TDLLBaseController> controller_;
    HWND shellWindow_ = 0;
    std::optional<std::int32_t> startResult_;
    bool quit_ = false;
};

/// Makes the terminal of a person at a real terminal.
using TTerminalFactory = std::function<std::unique_ptr<TTerminal>()>;

/// The shell program: parses the arguments, runs the job and returns the exit status
/// (0 the run went through, 1 the job could not be run, 2 a bad command line or script).
/// personTerminal is given when a person sits at the terminal: an interactive run then
/// reads through it and prints text for people (JSON lines with --json); without it an
/// interactive run reads the input stream and prints JSON lines.
int RunShell(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             const TTerminalFactory& personTerminal = {});

} // namespace vondrel
