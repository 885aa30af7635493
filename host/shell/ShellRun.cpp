/*
 * Runs one job module for a user and company, either from a parsed script or from a terminal.
 * RunShell parses the options, reads the script, and chooses text or JSON output. It then calls
 * TShellRun's Start, RunScript or RunInteractive, and Finish, in that order. Start checks the
 * install and registry, opens the session, and signs in. It then loads the module, puts the
 * shell's UI driver in place, and creates the job form through the module's controller. Commands
 * go through Run and Execute, and every outcome becomes a JSON event passed to Report. The
 * destructor puts the earlier UI driver and platform services back.
 */
#include "ShellRun.h"

#include "EventText.h"
#include "FormText.h"
#include "PathCheck.h"
#include "ShellPlatform.h"

#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "platform/Unicode.h"
#include "support/VondrelIni.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/UserSimulation.h"

#include <filesystem>
#include <iostream>
#include <sstream>

namespace vondrel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRegistryFileName = "registry.reg";
// Number of session elements the shell fills itself; a larger --session-size leaves the extra
// elements unset.
constexpr int kSessionElements = 5;

/// The names of a job record's elements, as the server lists them.
constexpr const char* kJobFields[] = {
    "number",  "program",          "company",  "user",        "database", "serverClass",
    "kind",    "runMode",          "start",    "recurring",   "computer", "status",
    "options", "submittedThrough", "messages", "submittedAt", "schedule", "rules"};

/// Types the text over the control's text, as a person does. A field that drops some of
/// the keys (a spin edit takes no letters, a field its MaxLength) is reported, since the
/// text is then not the one the script gave; masked fields lay their text out and are not.
TUserResult SetText(TControl& control, const std::string& text) {
    // Typing can run the form's own code, which may free the control; alive then turns false and
    // the control is not read again.
    const TComponentRef<TControl> alive(&control);
    TUserResult result = User::Set(control, text);
    if (!alive)
        return result;
    const auto* edit = dynamic_cast<const TCustomEdit*>(&control);
    const auto* masked = dynamic_cast<const TCustomMaskEdit*>(&control);
    // A refused typing result, a non-edit control and a masked edit are all returned unchanged;
    // only plain edits are read back.
    if (!result || !edit || (masked && masked->IsMasked()))
        return result;
    if (const std::string kept = edit->Text(); !SameText(kept, text))
        return TUserResult::Refused(control.Name() + " did not take every key of \"" + text +
                                    "\": it shows \"" + kept + "\"");
    return result;
}

// Trims and upper-cases the settings value, so " chs " becomes "CHS"; an empty or uncatalogued
// value falls back to CHS.
std::string Language(const std::string& langType) {
    const std::string language = UpperCase(Trim(langType));
    for (const std::string& known : CatalogueLanguages())
        if (language == known)
            return language;
    return "CHS";
}

} // namespace

// --- the run --------------------------------------------------------------------------

TShellRun::TShellRun(TShellOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out),
      driver_(std::make_shared<TShellUiDriver>([this](const TJson& event) { Report(event); })) {}

// The controller goes first, while the shell window, UI driver and platform services it was
// created with are still in place; the earlier driver and services are restored only if Start or
// UseRegistryFile replaced them.
TShellRun::~TShellRun() {
    controller_.reset();
    if (shellWindow_)
        DeallocateHWnd(shellWindow_);
    if (previousDriver_)
        SetUiDriver(previousDriver_);
    if (platformSet_)
        SetPlatformServices(previousPlatform_);
}

// In JSON mode each event is one flushed line. In text mode, when dialogAsked_ is set, only the
// next dialog event is printed as an indented answer, clearing the flag; every other event goes
// through EventText.
void TShellRun::Report(const TJson& event) {
    if (!text_) {
        out_ << JsonLine(event) << "\n" << std::flush;
        return;
    }
    if (dialogAsked_ && event.value("event", "") == "dialog") {
        dialogAsked_ = false;
        out_ << "   " << DialogAnswerText(event) << "\n" << std::flush;
        return;
    }
    out_ << EventText(event) << std::flush;
}

void TShellRun::Refused(const TScriptCommand& command, const std::string& reason) {
    TJson event;
    event["event"] = "refused";
    event["line"] = command.Line;
    event["command"] = command.Source;
    event["reason"] = reason;
    Report(event);
}

// Static callback for the controller; data is the TShellRun that Start registered with OnNotify.
void TShellRun::Notify(void* data, std::int32_t code, TDLLBaseController*) {
    TJson event;
    event["event"] = "notify";
    event["code"] = code;
    static_cast<TShellRun*>(data)->Report(event);
}

// SetPlatformServices(nullptr) hands back the services in use, which the new TShellPlatform
// forwards to; the destructor restores them because platformSet_ is set.
void TShellRun::UseRegistryFile(const std::string& file) {
    // The services in use stay (a test's fixed clock, say); only the registry file is the
    // install folder's, for this run and whatever it loads.
    previousPlatform_ = SetPlatformServices(nullptr);
    SetPlatformServices(std::make_shared<TShellPlatform>(previousPlatform_, file));
    platformSet_ = true;
}

// With --install the registry is the folder's registry.reg; without it, the file RegistryFilePath
// names must be readable. In both cases the loaded registry, its ClientPath folder and any
// existing settings file are checked before settings are built.
TShellSessionSettings TShellRun::PrepareInstall() {
    if (!options_.InstallFolder.empty()) {
        const std::string& folder = options_.InstallFolder;
        if (const TPathProblem problem = CheckReadableFolder(folder))
            throw EShellError(problem.Describe("The install folder " + folder));
        std::error_code error;
        // Made absolute, so the name handed to the platform services names the same file even if
        // the working directory changes later.
        const std::string registry = fs::absolute(fs::path(folder) / kRegistryFileName, error).string();
        if (const TPathProblem problem = CheckReadableFile(registry))
            throw EShellError(problem.What == TPathProblem::Kind::Missing
                                  ? "The install folder " + folder + " has no registry file " +
                                        kRegistryFileName
                                  : problem.Describe("The registry file " + registry));
        UseRegistryFile(registry);
    } else if (const std::string registry = RegistryFilePath();
               const TPathProblem problem = CheckReadableFile(registry)) {
        throw EShellError(problem.Describe("The registry file " + registry) +
                          " (give --install DIR, or name the file in VONDREL_REGISTRY)");
    }
    const auto registry = SystemRegistry();
    if (!registry->Error().empty())
        throw EShellError("The registry file " + registry->Path() + " cannot be used: " + registry->Error());

    TVondrelIniC client;
    client.Load();
    if (client.ClientPath.empty())
        throw EShellError(
            "The registry file " + registry->Path() +
            " names no install folder (ClientPath of HKEY_LOCAL_MACHINE\\Software\\KMB\\Vondrel)");
    if (const TPathProblem problem = CheckReadableFolder(client.ClientPath))
        throw EShellError(
            problem.Describe("The install folder " + client.ClientPath + " named by the registry"));
    // A missing settings file leaves every setting at its default; one that is there but
    // cannot be read would do so silently, so it is refused.
    if (const TPathProblem problem = CheckReadableFile(client.IniFileName);
        problem && problem.What != TPathProblem::Kind::Missing)
        throw EShellError(problem.Describe("The settings file " + client.IniFileName));

    TShellSessionSettings settings;
    settings.InstallFolder = client.ClientPath;
    settings.Language = Language(client.LangType);
    // The server address is the ServerList element at first index 0 and the lowest second index;
    // it is left empty when ServerList is no array or its second dimension has no elements.
    if (client.ServerList.IsArray() && client.ServerList.HighBound(2) >= client.ServerList.LowBound(2))
        settings.ServerAddress = Trim(VarToStr(client.ServerList.At({0, client.ServerList.LowBound(2)})));
    else
        settings.ServerAddress.clear();
    return settings;
}

void TShellRun::SignIn() {
    // The user works on the company only after the server took the sign-in, as in the
    // suite's own client: an unknown company, database or user ends the run here.
    try {
        // The server's own error text is appended to the sign-in failure, so the reason reaches
        // the user.
        session_->AppServer().Call("CheckSignIn", options_.Company, options_.User, options_.Database);
    } catch (const std::exception& e) {
        throw EShellError("Cannot sign in user " + options_.User + " to company " + options_.Company +
                          " (database " + options_.Database + "): " + e.what());
    }
}

// Builds an array of SessionSize elements holding user, company, database, shell window handle and
// an empty string, in that order. SessionSize 3 gives only the first three; SessionSize 7 gives
// all five plus two unset elements; SessionSize 0 gives an empty array.
Variant TShellRun::SessionParameters() const {
    Variant param = VarArrayCreate({{0, options_.SessionSize - 1}});
    const Variant values[kSessionElements] = {options_.User, options_.Company, options_.Database,
                                              static_cast<int>(shellWindow_), ""};
    for (int i = 0; i < options_.SessionSize && i < kSessionElements; ++i)
        param[i] = values[i];
    return param;
}

void TShellRun::Start() {
    // Order matters: install and catalogue checks, then the session and sign-in, all before the
    // module is loaded. The UI driver is installed before the controller exists, so anything the
    // module shows while starting goes through the shell's driver. shellWindow_ is allocated
    // before SessionParameters reads its handle.
    const TShellSessionSettings settings = PrepareInstall();
    const std::string cataloguePath = (fs::path(settings.InstallFolder) / kMessageCatalogueFile).string();
    if (const TPathProblem problem = CheckReadableFile(cataloguePath))
        throw EShellError(problem.What == TPathProblem::Kind::Missing
                              ? "The install folder " + settings.InstallFolder +
                                    " has no message catalogue " + kMessageCatalogueFile
                              : problem.Describe("The message catalogue " + cataloguePath));
    try {
        session_ = std::make_shared<TShellSession>(settings, TMessageCatalogue::Load(cataloguePath));
    } catch (const EShellError&) {
        throw;
    } catch (const std::exception& e) {
        throw EShellError(e.what());
    }
    session_->OnHelp = [this](const std::string& system, const std::string& topic) {
        TJson event;
        event["event"] = "help";
        event["system"] = system;
        event["topic"] = topic;
        Report(event);
    };
    SignIn();

    module_ = std::make_unique<TJobModule>(options_.ModuleFile);
    previousDriver_ = SetUiDriver(driver_);
    shellWindow_ = AllocateHWnd([](TMessage&) {});

    try {
        controller_.reset(module_->NewController());
    } catch (const std::exception& e) {
        throw EShellError(std::string(kGetControllerExport) + " of " + module_->Path() +
                          " failed: " + e.what());
    }
    if (!controller_)
        throw EShellError(std::string(kGetControllerExport) + " of " + module_->Path() +
                          " gave no controller; the module's error report in " +
                          session_->Settings().InstallFolder + "Log/ says why");
    // Session and OnNotify are set before CreateJobForm, so the form's start-up can already use
    // the session and notify the shell.
    controller_->Session = Variant(std::static_pointer_cast<Dispatch>(session_));
    controller_->OnNotify = {&TShellRun::Notify, this};

    try {
        startResult_ = controller_->CreateJobForm(SessionParameters());
    } catch (const std::exception& e) {
        throw EShellError("CreateJobForm of " + module_->Path() + " failed: " + e.what());
    }
    TJson event;
    event["event"] = "start";
    event["module"] = module_->Path();
    event["result"] = *startResult_;
    Report(event);
    // Close requests the form posted during its start-up are handled now.
    Application().ProcessMessages();
    // A nonzero start result means the form did not start; it is released here unless its own
    // close request already did so.
    if (*startResult_ != 0 && !controller_->IsFormReleased())
        controller_->ReleaseJobForm();
}

// Null once there is no controller or the form is released; a handle that does not name a TForm
// also gives null.
TForm* TShellRun::JobForm() {
    if (!controller_ || controller_->IsFormReleased())
        return nullptr;
    return dynamic_cast<TForm*>(FindControl(controller_->GetFormHandle()));
}

// Picks the explicit target first, then the topmost modal form, then the job form.
TForm* TShellRun::TargetForm(TForm* target) {
    if (target)
        return target;
    if (TForm* modal = Screen().TopModalForm())
        return modal;
    return JobForm();
}

// A non-null target means the commands run inside that modal form; once it is freed, each
// remaining command is refused instead of run elsewhere. An exception from one command is reported
// as an error event and the next command still runs; false means quit was given.
bool TShellRun::Run(std::span<const TScriptCommand> commands, TForm* target) {
    TComponentRef<TForm> form(target);
    for (const TScriptCommand& command : commands) {
        if (quit_)
            return false;
        if (target && !form) {
            Refused(command, "the modal form is gone");
            continue;
        }
        try {
            if (!Execute(command, target ? form.Get() : nullptr))
                return false;
        } catch (const std::exception& e) {
            TJson event;
            event["event"] = "error";
            event["line"] = command.Line;
            event["command"] = command.Source;
            event["message"] = e.what();
            Report(event);
        }
    }
    return !quit_;
}

bool TShellRun::Execute(const TScriptCommand& command, TForm* target) {
    const std::string& verb = command.Verb;
    // quit is the only verb that makes Execute return false, which stops Run and every nested Run.
    if (verb == "quit") {
        quit_ = true;
        return false;
    }
    if (verb == "answer") {
        Answer(command);
        return true;
    }
    if (verb == "on-modal") {
        // The body is copied because the lambda runs later, when the driver meets a modal form
        // under command.Name; mrNone leaves the form's result to the body's own commands.
        const std::vector<TScriptCommand> body = command.Body;
        driver_->QueueModal(command.Name, [this, body](TForm& form) {
            Run(body, &form);
            return mrNone;
        });
        return true;
    }
    if (verb == "dump") {
        Dump(command, target);
        return true;
    }
    if (verb == "help") {
        TJson commands = TJson::array();
        for (const TCommandHelp& help : ScriptCommands())
            commands.push_back({{"usage", help.Usage}, {"meaning", help.Meaning}});
        TJson event;
        event["event"] = "commands";
        event["commands"] = std::move(commands);
        Report(event);
        return true;
    }
    // These verbs call the controller directly and need a live job form rather than a target form.
    if (verb == "show" || verb == "release" || verb == "run-command" || verb == "run-with-options") {
        if (!controller_ || controller_->IsFormReleased()) {
            Refused(command, "there is no job form");
            return true;
        }
        // A modal window was opened by the job form's own code, which is still running
        // under it: freeing the form (or running a job that may close it) would pull the
        // form away from under that code. The job form itself shown modally (--modal) runs
        // only the shell's own modal loop, which lets go of a form that goes.
        if (TForm* modal = Screen().TopModalForm(); verb != "show" && modal && modal != JobForm()) {
            Refused(command, "the modal window " + modal->Name() + " is open: close it first");
            return true;
        }
        if (verb == "show") {
            controller_->SetFormVisible(-1);
        } else if (verb == "release") {
            controller_->ReleaseJobForm();
        } else {
            std::int32_t result = 0;
            if (verb == "run-with-options") {
                result = controller_->RunWithOptions(JsonTextVariant(command.Text));
            } else {
                const Variant data = command.Text.empty() ? Variant() : JsonTextVariant(command.Text);
                // The controller gets [number, [flag, data]], where data is empty when no text was
                // given; a command without a number throws from at(0), and Run reports that as an
                // error.
                const Variant arg = VarArrayOf({command.Numbers.at(0), VarArrayOf({command.Flag, data})});
                result = controller_->RunCommand(kRunCommandWithOptions, 0, arg);
            }
            TJson event;
            event["event"] = verb;
            event["line"] = command.Line;
            event["result"] = result;
            Report(event);
        }
        // Lets messages posted by the call, such as a form closing itself, be handled before the
        // next command.
        Application().ProcessMessages();
        return true;
    }

    // The remaining verbs act on the target form as a user would; any refusal below is reported,
    // and the run continues.
    TForm* form = TargetForm(target);
    if (!form) {
        Refused(command, "there is no form to work in");
        return true;
    }
    TUserResult result;
    if (verb == "leave") {
        result = User::Leave();
    } else if (verb == "close") {
        result = User::CloseForm(*form);
    } else if (verb == "key" && command.Name.empty()) {
        result = User::Key(command.Key, command.Shift);
    } else {
        TComponent* component = User::Find(*form, command.Name);
        if (!component) {
            Refused(command, "the form " + form->Name() + " has no " + command.Name);
            return true;
        }
        auto* control = dynamic_cast<TControl*>(component);
        auto* item = dynamic_cast<TMenuItem*>(component);
        // A menu item can only be clicked; any other verb naming a menu item is refused as not a
        // control.
        if (verb == "click" && item)
            result = User::Click(*item);
        else if (!control)
            result = TUserResult::Refused(command.Name + " is not a control");
        else if (verb == "focus")
            result = User::Focus(*control);
        else if (verb == "set")
            result = SetText(*control, command.Text);
        else if (verb == "click")
            result = User::Click(*control);
        else if (verb == "key")
            result = User::Key(*control, command.Key, command.Shift);
        else if (verb == "check")
            result = User::Check(*control, command.Flag);
        else if (verb == "choose")
            result = command.Numbers.empty() ? User::Choose(*control, command.Text)
                                             : User::Choose(*control, command.Numbers.front());
        else if (verb == "select")
            result = User::Select(*control, command.Numbers);
    }
    if (!result)
        Refused(command, result.Reason);
    return true;
}

// A dialog answer is queued for the driver by name. For lookup, date, phrase and any other What, a
// script is queued for the form class that opens modally, and it fills in that form as a person
// would.
void TShellRun::Answer(const TScriptCommand& command) {
    if (command.What == "dialog") {
        driver_->QueueDialogAnswer(command.Name);
        return;
    }
    // The other answers work the shell's windows (and the code tree's) as a person would:
    // type into the field or pick the rows, then confirm.
    struct Step {
        const char* Control;
        std::string Text;
    };
    std::string formClass;
    std::vector<Step> typing;
    std::vector<int> rows;
    if (command.What == "lookup") {
        formClass = "TfrmShellLookup";
        rows = command.Numbers;
    } else if (command.What == "date") {
        formClass = "TfrmShellDate";
        typing.push_back({"edDate", command.Text});
    } else if (command.What == "phrase") {
        formClass = "TfrmShellPhrase";
        typing.push_back({"edPhrase", command.Text});
    } else {
        formClass = "TfrmCodeTree";
        typing.push_back({"edCode", command.Text});
    }
    // The command's flag means answer with nothing: the form is cancelled without typing.
    const bool none = command.Flag;
    // Everything is captured by value because the lambda runs only when that form opens, after
    // this call has returned.
    driver_->QueueModal(formClass, [this, command, typing, rows, none](TForm& form) {
        auto control = [&](const char* name) { return dynamic_cast<TControl*>(User::Find(form, name)); };
        // Reports the refusal and cancels the form if it has a btnCancel, so the waiting modal
        // loop ends.
        auto fail = [&](const std::string& reason) {
            Refused(command, reason);
            if (TControl* cancel = control("btnCancel"))
                User::Click(*cancel);
            return mrCancel;
        };
        if (none) {
            if (TControl* cancel = control("btnCancel"))
                User::Click(*cancel);
            return mrCancel;
        }
        for (const Step& step : typing) {
            TControl* field = control(step.Control);
            if (!field)
                return fail("the form " + form.Name() + " has no " + step.Control);
            if (TUserResult typed = User::Set(*field, step.Text); !typed)
                return fail(typed.Reason);
        }
        if (!rows.empty()) {
            TControl* list = control("lvRows");
            if (!list)
                return fail("the form " + form.Name() + " has no lvRows");
            if (TUserResult selected = User::Select(*list, rows); !selected)
                return fail(selected.Reason);
        }
        TControl* ok = control("btnOk");
        if (!ok)
            return fail("the form " + form.Name() + " has no btnOk");
        if (TUserResult clicked = User::Click(*ok); !clicked)
            return fail(clicked.Reason);
        // After OK the modal result is left to what the OK button set.
        return mrNone;
    });
}

void TShellRun::Dump(const TScriptCommand& command, TForm* target) {
    TJson event;
    event["event"] = "dump";
    event["what"] = command.What;
    if (command.What == "outcome") {
        // Without a controller the outcome reads as code 0, an empty value and released.
        event["ResultCode"] = controller_ ? controller_->ResultCode : 0;
        event["ResultValue"] = controller_ ? VariantJson(controller_->ResultValue) : VariantJson(Variant());
        event["released"] = !controller_ || controller_->IsFormReleased();
    } else if (command.What == "dialogs") {
        event["dialogs"] = driver_->Dialogs();
    } else if (command.What == "job-info") {
        Variant info;
        // -1 stands for "no controller"; info then stays an empty Variant.
        event["result"] = controller_ ? controller_->GetJobInfo(info) : -1;
        event["info"] = VariantJson(info);
    } else if (command.What == "version") {
        event["version"] = controller_ ? Utf16ToUtf8(controller_->GetVersionStamp()) : std::string();
    } else if (command.What == "jobs") {
        // Each job array is named by position from kJobFields; elements past the 18 known names
        // are keyed by their index, so a 20-element job gets keys "18" and "19".
        const Variant jobs = session_->AppServer().Call("GetJobs");
        TJson list = TJson::array();
        if (jobs.IsArray())
            for (int j = jobs.LowBound(); j <= jobs.HighBound(); ++j) {
                const Variant& job = jobs[j];
                TJson entry;
                for (int f = 0; job.IsArray() && f <= job.HighBound() - job.LowBound(); ++f) {
                    const std::string name =
                        f < static_cast<int>(std::size(kJobFields)) ? kJobFields[f] : std::to_string(f);
                    entry[name] = VariantJson(job[job.LowBound() + f]);
                }
                list.push_back(std::move(entry));
            }
        event["jobs"] = std::move(list);
    } else if (command.What == "options") {
        if (!DumpOptions(command, event))
            return;
    } else if (command.What == "messages") {
        TForm* form = JobForm();
        if (!form) {
            Refused(command, "there is no job form");
            return;
        }
        // Both logs must be published; the first missing one refuses the whole dump.
        for (const char* log : {"MessageIdLog", "MessageTextLog"}) {
            std::string text;
            if (form->GetPropText(log, text) != TPropResult::Ok) {
                Refused(command, "the job form does not publish " + std::string(log));
                return;
            }
            event[log] = text;
        }
    } else {
        TForm* form = TargetForm(target);
        if (!form) {
            Refused(command, "there is no form");
            return;
        }
        if (command.What == "form") {
            // In text mode the form is printed directly, wrapped to the terminal's width, or 0
            // without a terminal, and no event is reported.
            if (text_) {
                out_ << FormText(*form, terminal_ ? terminal_->Columns() : 0) << std::flush;
                return;
            }
            event["form"] = FormJson(*form);
        } else {
            const auto* control = dynamic_cast<const TControl*>(User::Find(*form, command.Name));
            if (!control) {
                Refused(command, "the form " + form->Name() + " has no control " + command.Name);
                return;
            }
            if (command.What == "control") {
                event["control"] = ControlJson(*form, *control);
            } else {
                try {
                    event["list"] = ListJson(*control);
                } catch (const std::exception& e) {
                    Refused(command, e.what());
                    return;
                }
            }
        }
    }
    Report(event);
}

// Finds the published OptionArrayRequest, binds it to the job form, and calls it only if the
// binding is exactly TEvent<bool&, Variant&>. When no array is built, the messages are the dialogs
// the driver recorded during the call, counted from dialogsBefore, so earlier dialogs are left
// out.
bool TShellRun::DumpOptions(const TScriptCommand& command, TJson& event) {
    TForm* form = JobForm();
    if (!form) {
        Refused(command, "there is no job form");
        return false;
    }
    // A job form of the suite publishes how a host asks for its option array.
    const TMethodInfo* method = form->ClassType().FindMethod("OptionArrayRequest");
    const std::any bound = method ? method->Bind(*form) : std::any();
    const auto* request = std::any_cast<TEvent<bool&, Variant&>>(&bound);
    if (!request) {
        Refused(command, "the job form " + form->Name() + " does not build an option array");
        return false;
    }
    const std::size_t dialogsBefore = driver_->Dialogs().size();
    bool built = false;
    Variant optionArray;
    (*request)(built, optionArray);
    event["built"] = built;
    if (built) {
        event["options"] = VariantJson(optionArray);
    } else {
        TJson messages = TJson::array();
        const std::vector<TJson>& dialogs = driver_->Dialogs();
        for (std::size_t i = dialogsBefore; i < dialogs.size(); ++i)
            messages.push_back(dialogs[i].value("text", ""));
        event["messages"] = std::move(messages);
    }
    return true;
}

// Does nothing if Start never made a controller. Messages are processed before release so pending
// close requests run first, and after release so the release's own messages are handled before the
// outcome is read.
void TShellRun::Finish() {
    if (!controller_)
        return;
    Application().ProcessMessages();
    if (!controller_->IsFormReleased())
        controller_->ReleaseJobForm();
    Application().ProcessMessages();
    TJson event;
    event["event"] = "outcome";
    event["ResultCode"] = controller_->ResultCode;
    event["ResultValue"] = VariantJson(controller_->ResultValue);
    Report(event);
    controller_.reset();
}

void TShellRun::ShowJobModal(TScriptedUiDriver::ModalScript work) {
    if (!controller_)
        return;
    // The script is queued under the job form's class, so the driver runs it once that form is
    // shown modally; with no job form nothing is queued.
    if (TForm* form = JobForm(); form && work)
        driver_->QueueModal(form->ClassName(), std::move(work));
    const Variant result = controller_->ShowJobModal();
    TJson event;
    event["event"] = "show-modal";
    event["result"] = VariantJson(result);
    Report(event);
    Application().ProcessMessages();
}

// With --modal, commands run one at a time inside the job form's modal loop while it stays visible
// with no modal result. next counts the commands used, and the rest run afterwards against
// TargetForm's pick: with five commands and the form closing on the third, commands four and five
// run after. If the modal script never runs, next stays 0 and the whole script runs afterwards.
void TShellRun::RunScript(std::span<const TScriptCommand> commands) {
    std::size_t next = 0;
    if (options_.Modal)
        ShowJobModal([this, commands, &next](TForm& form) {
            TComponentRef<TForm> alive(&form);
            while (next < commands.size() && alive && alive->Visible() && alive->ModalResult() == mrNone)
                if (!Run(commands.subspan(next++, 1), alive.Get()))
                    return mrCancel;
            return mrNone;
        });
    if (!quit_)
        Run(commands.subspan(next));
}

// --- the program ----------------------------------------------------------------------

int RunShell(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             const TTerminalFactory& personTerminal) {
    // Exit codes: 2 for a bad command line or an unreadable or unparsable script, 1 when Start
    // fails, 0 otherwise.
    TShellOptions options;
    try {
        options = ParseCommandLine(args);
    } catch (const EShellUsage& e) {
        err << "vondrel: " << e.what() << "\n" << ShellUsage();
        return 2;
    }
    if (options.Help) {
        out << ShellUsage();
        return 0;
    }
    std::vector<TScriptCommand> script;
    if (!options.Interactive()) {
        std::string text;
        if (options.ScriptFile == "-") {
            std::ostringstream buffer;
            buffer << in.rdbuf();
            text = buffer.str();
        } else {
            const auto bytes = ReadFileBytes(options.ScriptFile);
            if (!bytes) {
                err << "vondrel: cannot read the script " << options.ScriptFile << "\n";
                return 2;
            }
            text = *bytes;
        }
        try {
            script = ParseScript(text);
        } catch (const EScriptSyntax& e) {
            err << "vondrel: " << options.ScriptFile << ": " << e.what() << "\n";
            return 2;
        }
    }

    // Text output only when a person is at a terminal and --json was not given; a script or a
    // missing terminal factory always gives JSON lines.
    const bool person = options.Interactive() && personTerminal;
    const bool text = person && !options.Json;
    TShellRun run(options, out);
    run.SetTextOutput(text);
    try {
        run.Start();
    } catch (const std::exception& e) {
        // The start error goes to err in every mode and also out as a JSON event when JSON is
        // being written; Finish still releases any controller that was created.
        if (!text) {
            TJson event;
            event["event"] = "error";
            event["message"] = e.what();
            out << JsonLine(event) << "\n" << std::flush;
        }
        err << "vondrel: " << e.what() << "\n";
        run.Finish();
        return 1;
    }
    if (options.Interactive()) {
        // An interactive run without a person's terminal reads commands from in and writes to out
        // through a stream terminal.
        std::unique_ptr<TTerminal> terminal =
            person ? personTerminal() : std::make_unique<TStreamTerminal>(in, out);
        run.RunInteractive(*terminal);
    } else {
        run.RunScript(script);
    }
    run.Finish();
    return 0;
}

} // namespace vondrel
