// What a new user meets: the refusals at start (a sign-in the server does not take, files
// that are there but cannot be read), the controller's other slots reached from scripts,
// --modal, and the text a person reads at a terminal.
#include "ShellRun.h"

#include "TextTable.h"
#include "fixtures/ShellDemo.h"
#include "fixtures/ShellHarness.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace vondrel::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Collects what one run left behind: the exit status, the raw text of both streams, and the JSON
// events found in the standard output.
struct TRunOutput {
    int status = 0;
    std::string out;
    std::string err;
    std::vector<TJson> events;
};

/// The program's code path in this process; with atTerminal, a person's terminal reading
/// the input (the text output a terminal gets).
TRunOutput RunProgram(const std::vector<std::string>& args, const std::string& input,
                      bool atTerminal = false) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    TTerminalFactory terminal;
    // The factory captures in and out by reference, so the terminal reads the input RunShell got
    // and writes into the same output; both streams outlive the call. Without atTerminal the
    // factory stays default-constructed.
    if (atTerminal)
        terminal = [&] { return std::make_unique<TStreamTerminal>(in, out); };
    TRunOutput result;
    result.status = RunShell(args, in, out, err, terminal);
    result.out = out.str();
    result.err = err.str();
    std::istringstream lines(result.out);
    std::string line;
    // Only lines starting with "{" are parsed, so text lines are skipped and a terminal run yields
    // no events at all.
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{')
            result.events.push_back(TJson::parse(line));
    return result;
}

/// A run on the demo installation as KM01 of DEMO; what more gives replaces those.
std::vector<std::string> DemoArgs(const TShellDemo& demo, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--install", demo.Folder()};
    // Each of the three options gets its default only when more does not name it; more is appended
    // after, so DemoArgs(demo, {"--user", "NOBODY"}) gives --install F --module TEST_JOB_MODULE
    // --company DEMO --user NOBODY. A value in more spelled like one of the options also counts as
    // naming it.
    for (const char* option : {"--module", "--user", "--company"})
        if (std::find(more.begin(), more.end(), option) == more.end())
            args.insert(args.end(), {option, std::string(option) == "--module" ? TEST_JOB_MODULE
                                             : std::string(option) == "--user" ? "KM01"
                                                                               : "DEMO"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class ShellFirstUseTest : public ::testing::Test {
protected:
    // Pending messages are processed first, so forms a run closed are really gone before the
    // check.
    void TearDown() override {
        Application().ProcessMessages();
        EXPECT_TRUE(Screen().Forms().empty()) << "a run left a form behind";
    }
};

TEST_F(ShellFirstUseTest, StartRefusesWhatASignInOrAReaderWouldRefuse) {
    struct Case {
        const char* name;
        std::vector<std::string> more;
        std::function<void(TShellDemo&)> prepare;
        const char* error;
    };
    // Replaces a file of the demo by a folder of the same name, so the path exists but cannot be
    // read as a file.
    auto folderInstead = [](const char* file) {
        return [file](TShellDemo& demo) {
            fs::remove(demo.PathOf(file));
            fs::create_directory(demo.PathOf(file));
        };
    };
    std::vector<Case> cases = {
        {"an unknown company", {"--company", "NOPE"}, {}, "Cannot sign in user KM01 to company NOPE"},
        {"an unknown user", {"--user", "NOBODY"}, {}, "Unknown user: \"NOBODY\""},
        {"an inactive user", {"--user", "KM03"}, {}, "The user KM03 is not active"},
        {"an unknown company database", {"--database", "NODB"}, {}, "Unknown company database: \"NODB\""},
        {"an application server out of reach",
         {},
         [](TShellDemo& demo) { demo.SetClientValue("Server Information", "ComputerName", "10.1.2.3"); },
         "10.1.2.3 is not on this machine"},
        {"a registry file that is a folder", {}, folderInstead("registry.reg"), "is a folder, not a file"},
        {"a settings file that is a folder",
         {},
         folderInstead("VondrelC.ini"),
         "The settings file " /* the folder's name follows */},
        {"a message catalogue that is a folder",
         {},
         folderInstead(kMessageCatalogueFile),
         "The message catalogue "},
        {"a module that is no library",
         {"--module", "@VondrelS.ini"},
         {},
         "cannot be loaded: it is not a library"},
    };
    if (geteuid() != 0) // root reads every file, so only others can try a forbidden one
        cases.push_back({"a settings file nobody may read",
                         {},
                         [](TShellDemo& demo) { chmod(demo.PathOf("VondrelC.ini").c_str(), 0); },
                         "cannot be read (Permission denied)"});
    // Each case gets its own demo, so one case's broken file or changed setting cannot reach the
    // next.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TShellDemo demo;
        if (c.prepare)
            c.prepare(demo);
        // An argument starting with "@" becomes a path inside this case's demo folder, which is
        // known only once the demo is made; "@VondrelS.ini" turns into
        // demo.PathOf("VondrelS.ini").
        for (std::string& arg : c.more)
            if (arg[0] == '@')
                arg = demo.PathOf(arg.substr(1));
        std::vector<std::string> args = DemoArgs(demo, c.more);
        args.insert(args.end(), {"--script", "-"});
        // The script only shows the form; every case must fail before that, with status 1.
        const TRunOutput run = RunProgram(args, "show\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(c.error));
        EXPECT_THAT(run.err, Not(HasSubstr("does not exist"))) << "there, but not usable";
        // Exactly one JSON event, the error, reaches standard output; no other event comes before
        // or after it.
        ASSERT_EQ(run.events.size(), 1u) << run.out;
        EXPECT_EQ(run.events[0]["event"], "error");
    }
}

TEST_F(ShellFirstUseTest, AnInstallFolderThatCannotBeReadIsNotReportedMissing) {
    TShellDemo demo;
    const std::string loop = demo.PathOf("loop");
    // A symbolic link that points to itself exists as a folder entry, but resolving it fails with
    // the "Too many levels of symbolic links" error the test expects.
    fs::create_symlink(loop, loop);
    const TRunOutput run = RunProgram({"--install", loop, "--module", TEST_JOB_MODULE, "--user", "KM01",
                                       "--company", "DEMO", "--script", "-"},
                                      "");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("The install folder " + loop + " cannot be read (Too many levels"));
}

TEST_F(ShellFirstUseTest, TheControllersOtherSlotsAreReachableFromScripts) {
    TShellDemo demo;
    TShellHarness shell(DemoRunOptions(demo, TEST_JOB_MODULE));
    shell.Run().Start();
    // Reads the job form's CommandLog property, which shows what run-with-options delivered to the
    // form.
    auto commandLog = [&] {
        std::string log;
        shell.Run().JobForm()->GetPropText("CommandLog", log);
        return log;
    };
    const std::vector<TJson> e = shell.Script("dump version\n"
                                              "dump job-info\n"
                                              "run-with-options [0, [1, [true, \"月结\"]]]\n"
                                              "run-with-options null\n"
                                              "run-with-options 5\n"
                                              "help\n");
    // One event per script line; help answers with a "commands" event.
    ASSERT_EQ(Trace(e), (std::vector<std::string>{"dump", "dump", "run-with-options", "run-with-options",
                                                  "run-with-options", "commands"}));
    EXPECT_EQ(e[0]["version"], "870401-0.00.00");
    EXPECT_EQ(e[1]["result"], 0);
    EXPECT_EQ(JsonLine(e[1]["info"]), R"({"lb":0,"items":["KM01","DEMO","ZORB71","损益结转"]})");
    EXPECT_EQ(e[2]["result"], 0);
    EXPECT_EQ(e[2]["line"], 3);
    // The JSON true reaches the form as True, and the logged command ends with a semicolon.
    EXPECT_EQ(commandLog(), "[0,[1,[True,月结]]];") << "the whole command reached the form";
    EXPECT_EQ(e[3]["result"], -1) << "null is no run command";
    EXPECT_EQ(e[4]["result"], -1) << "nor is a number";
    const TJson& commands = e[5]["commands"];
    EXPECT_EQ(commands.size(), ScriptCommands().size());
    EXPECT_EQ(commands[0]["usage"], "show");
    EXPECT_EQ(commands[0]["meaning"], "shows the job form");

    // Without a form the slots give their neutral answers.
    const std::vector<TJson> after =
        shell.Script("release\ndump job-info\ndump version\nrun-with-options [1]\n");
    ASSERT_EQ(Trace(after), (std::vector<std::string>{"notify 304", "dump", "dump", "refused"}));
    EXPECT_EQ(after[1]["result"], -1);
    // With no form the info stays the object it was before the call, and the result is -1.
    EXPECT_EQ(after[1]["info"], TJson({{"empty", true}})) << "left as it was";
    EXPECT_EQ(after[2]["version"], "");
    EXPECT_EQ(after[3]["reason"], "there is no job form");
    // Finish closes the run that Start opened, so TearDown finds no form.
    shell.Run().Finish();
}

TEST_F(ShellFirstUseTest, WithModalTheScriptWorksInTheJobFormWhileItIsUp) {
    TShellDemo demo;
    TRunOutput run = RunProgram(DemoArgs(demo, {"--modal", "--script", "-"}), "dump control edCode\n"
                                                                              "set edCode 6001\n"
                                                                              "run-command 1 true\n"
                                                                              "click btnOk\n"
                                                                              "dump outcome\n"
                                                                              "show\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The script lines run while the modal job form is up, between "modal" and "show-modal"; after
    // 304 the form is gone, so the final show is refused.
    EXPECT_EQ(Trace(run.events), (std::vector<std::string>{"notify 256", "start 0", "notify 272", "modal",
                                                           "dump", "run-command", "notify 288", "show-modal",
                                                           "notify 304", "dump", "refused", "outcome"}));
    // The indices below follow this order: 3 is modal, 5 run-command, 7 show-modal, 9 the outcome
    // dump and 10 the refused show.
    ASSERT_EQ(run.events.size(), 12u);
    EXPECT_EQ(run.events[3]["class"], "TfrmTestJob");
    EXPECT_EQ(run.events[5]["result"], 0) << "the job form itself being modal does not stop a run command";
    EXPECT_EQ(run.events[7]["result"], static_cast<int>(mrCancel)) << "the form closed itself";
    EXPECT_EQ(run.events[9]["ResultCode"], 1);
    EXPECT_EQ(run.events[10]["reason"], "there is no job form");

    // A form that refused the session is gone: ShowJobModal answers the cancel result.
    run = RunProgram(DemoArgs(demo, {"--modal", "--session-size", "3", "--script", "-"}), "dump outcome\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto shown = EventsOf(run.events, "show-modal");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["result"], static_cast<int>(mrCancel));
}

TEST_F(ShellFirstUseTest, APersonAtTheTerminalReadsTextNotJson) {
    TShellDemo demo;
    const TRunOutput run = RunProgram(DemoArgs(demo),
                                      "help\n"
                                      "fly away\n"
                                      "set edCode \"6001\n"
                                      "on-modal\n"
                                      "show\n"
                                      "?\n"
                                      "focus edCode\n"
                                      "key F2\n"
                                      "select lvRows 1\n"
                                      "click btnOk\n"
                                      "dump outcome\n"
                                      "quit\n",
                                      true);
    EXPECT_EQ(run.status, 0) << run.err;
    // At a terminal no output line starts with "{", so RunProgram parsed no events.
    EXPECT_TRUE(run.events.empty()) << "no JSON at a terminal:\n" << run.out;
    const std::string& out = run.out;
    // help and ? list every command, one line each.
    for (const TCommandHelp& help : ScriptCommands()) {
        // A help line is two spaces, the usage padded by PadToWidth to 33, then the meaning.
        const std::string line = "  " + PadToWidth(help.Usage, 33) + help.Meaning + "\n";
        // The second find starts after the first match, so each line must appear twice: once for
        // help and once for ?.
        const std::size_t first = out.find(line);
        ASSERT_NE(first, std::string::npos) << help.Usage;
        EXPECT_NE(out.find(line, first + 1), std::string::npos) << help.Usage << " listed by ? too";
    }
    // Mistakes are told at once and without a script line number; on-modal without its
    // class does not swallow the next line.
    EXPECT_THAT(out, HasSubstr("vondrel> unknown command \"fly\" (help lists the commands)\n"));
    EXPECT_THAT(out, HasSubstr("vondrel> the text \"6001 has no closing quote\n"));
    EXPECT_THAT(
        out, HasSubstr("vondrel> usage: on-modal CLASS ... end\nvondrel> * the job form is shown (272)\n"));
    EXPECT_THAT(out, Not(HasSubstr("script line")));
    EXPECT_THAT(out, Not(HasSubstr("\n... "))) << "no block was opened";
    // F2 in edCode opened the lookup window, and at a terminal it is announced as text.
    EXPECT_THAT(out, HasSubstr("-- modal window frmShellLookup (TfrmShellLookup)"));
    EXPECT_THAT(out, HasSubstr("ResultCode 0 (nothing done), ResultValue (empty); the job form is there\n"));
    EXPECT_THAT(out, HasSubstr("Outcome: ResultCode 0 (nothing done), ResultValue (empty)\n"));

    // The lookup list is a table: the columns after the Chinese names line up on screen.
    std::istringstream lines(out);
    std::string line;
    // For each account row, the display width of the text before the full-name column.
    std::vector<int> starts;
    // The stream is not rewound between accounts, so the four rows must appear in this order; an
    // account not found drains the stream and every later one is missed too, which the size check
    // then reports.
    for (const char* account : {"1001", "100201", "6001", "6711"})
        while (std::getline(lines, line)) {
            if (line.find("  " + std::string(account) + "  ") == std::string::npos)
                continue;
            // The full name (the fourth column) follows the short name.
            const std::size_t shortName = line.find_first_not_of(' ', line.find(account) + strlen(account));
            const std::size_t fullName = line.find_first_not_of(' ', line.find(' ', shortName));
            // Measured with DisplayWidth rather than in bytes, since the Chinese names before the
            // column take more bytes than screen columns.
            starts.push_back(DisplayWidth(line.substr(0, fullName)));
            break;
        }
    ASSERT_EQ(starts.size(), 4u) << out;
    // All four starts equal the first: the column lines up on every row.
    EXPECT_EQ(starts, std::vector<int>(4, starts[0])) << out;
}

TEST_F(ShellFirstUseTest, AtATerminalAStartUpFailureIsOneLineForThePerson) {
    TShellDemo demo;
    const TRunOutput run = RunProgram(DemoArgs(demo, {"--user", "NOBODY"}), "show\n", true);
    EXPECT_EQ(run.status, 1);
    // At a terminal the failure is one line prefixed "vondrel: ", naming user, company and
    // database, then the reason the sign-in failed.
    EXPECT_EQ(run.err, "vondrel: Cannot sign in user NOBODY to company DEMO (database DEMO): Unknown user: "
                       "\"NOBODY\"\n");
    EXPECT_THAT(run.out, Not(HasSubstr("{\"event\"")));
}

} // namespace
} // namespace vondrel::test
