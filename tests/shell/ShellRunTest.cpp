// Scripted runs of the shell in this process: start-up failures, the test job module
// driven by scripts, and the JSON lines they print.
#include "ShellRun.h"

#include "fixtures/ShellDemo.h"
#include "fixtures/ShellHarness.h"
#include "fixtures/TempFolder.h"

#include "platform/ClassFactory.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

namespace vondrel::test {
namespace {

using ::testing::HasSubstr;

struct TShellOutput {
    int status = 0;
    // In output order, one per line of standard output that begins with '{'; lines such as usage
    // text are kept only in out.
    std::vector<TJson> events;
    std::string out;
    std::string err;
};

// gtest builds a new fixture for each test, so each test works on its own TShellDemo object; the
// cases inside one test share it.
class ShellRunTest : public ::testing::Test {
protected:
    // Pending application messages are run before the screen is checked, so the check sees the
    // state after queued work has been handled; any form still listed fails the test.
    void TearDown() override {
        Application().ProcessMessages();
        EXPECT_TRUE(Screen().Forms().empty()) << "a run left a form behind";
    }

    // Feeds input to the shell as standard input, which is where the script comes from when the
    // arguments say --script -, and catches both output streams in memory. Blank lines and lines
    // not beginning with '{' are skipped; every other line goes to TJson::parse. Example: output
    // "usage: x\n{"event":"error"}\n" gives one event, while out keeps both lines.
    TShellOutput Shell(std::vector<std::string> args, const std::string& input = {}) {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        TShellOutput result;
        result.status = RunShell(args, in, out, err);
        result.out = out.str();
        result.err = err.str();
        std::istringstream lines(result.out);
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty() && line[0] == '{')
                result.events.push_back(TJson::parse(line));
        return result;
    }

    // The usual command line against the demo install with user KM01, company DEMO and the script
    // on standard input; more is appended last, so Args(TEST_JOB_MODULE, {"--session-size", "4"})
    // ends with --script - --session-size 4.
    std::vector<std::string> Args(std::string module = TEST_JOB_MODULE, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--install", demo_.Folder(), "--module", module,     "--user",
                                      "KM01",      "--company",    "DEMO",     "--script", "-"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    TShellDemo demo_;
};

// Every start-up failure ends with status 1, its reason on standard error, and exactly one JSON
// event, of type error, carrying the same reason.
TEST_F(ShellRunTest, WhatKeepsTheJobFromRunningIsSaidClearly) {
    TempFolder empty;
    // A registry that names the Vondrel key but gives it no values; the case without ClientPath
    // points --install at its folder.
    demo_.WriteFile("norc/registry.reg",
                    "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\KMB\\Vondrel]\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void()> prepare;
        const char* error;
    };
    // The cases run in this order on one demo install, and prepare steps are never undone: the
    // catalogue is removed only in the seventh case, after six that need it intact, and the eighth
    // writes a broken one in its place. The two install cases spell out their arguments because
    // Args always uses demo_.Folder().
    const Case cases[] = {
        {"a missing module",
         Args("/nonexistent/Zorb71C.so"),
         {},
         "The module /nonexistent/Zorb71C.so does not exist"},
        {"a library without the export", Args(QUORVEX_LIBRARY), {}, "has no export GetController"},
        {"a file that is no library", Args(demo_.PathOf("VondrelC.ini")), {}, "cannot be loaded"},
        {"a missing install folder",
         {"--install", "/nonexistent/install", "--module", TEST_JOB_MODULE, "--user", "KM01", "--company",
          "DEMO", "--script", "-"},
         {},
         "The install folder /nonexistent/install does not exist"},
        {"an install folder without registry",
         {"--install", empty.Path(), "--module", TEST_JOB_MODULE, "--user", "KM01", "--company", "DEMO",
          "--script", "-"},
         {},
         "has no registry file registry.reg"},
        {"a registry without ClientPath",
         {"--install", demo_.PathOf("norc"), "--module", TEST_JOB_MODULE, "--user", "KM01", "--company",
          "DEMO", "--script", "-"},
         {},
         "names no install folder (ClientPath"},
        {"no message catalogue", Args(),
         [&] { std::filesystem::remove(demo_.PathOf(kMessageCatalogueFile)); },
         "has no message catalogue VondrelMsg.cat"},
        {"a broken message catalogue", Args(),
         [&] { demo_.WriteFile(kMessageCatalogueFile, "[E;000038]\nCHS = a\nKOR = b\n"); },
         "line 3: unknown language \"KOR\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        // The script is only show; none of these runs gets as far as the form, so the single event
        // is the error.
        const TShellOutput result = Shell(c.args, "show\n");
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, HasSubstr(c.error));
        // ASSERT keeps events[0] from being read on a wrong count, and it also ends the remaining
        // cases.
        ASSERT_EQ(result.events.size(), 1u) << result.out;
        EXPECT_EQ(result.events[0]["event"], "error");
        EXPECT_THAT(result.events[0]["message"].get<std::string>(), HasSubstr(c.error));
    }
}

// Command-line and script errors end with status 2, apart from the status 1 of start-up failures;
// --help ends with 0.
TEST_F(ShellRunTest, BadCommandLinesAndScriptsStopBeforeTheModuleLoads) {
    // No --install and no --company: the company is what is reported missing, followed by the
    // usage text on standard error.
    TShellOutput result = Shell({"--module", TEST_JOB_MODULE, "--user", "KM01"});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("--company is missing"));
    EXPECT_THAT(result.err, HasSubstr("usage: vondrel"));

    result = Shell(Args(), "show\nclick\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("script line 2: usage: click NAME"));
    EXPECT_TRUE(result.events.empty()) << "nothing ran";

    // --script names none.txt in the demo folder, which this test does not create.
    result = Shell({"--install", demo_.Folder(), "--module", TEST_JOB_MODULE, "--user", "KM01", "--company",
                    "DEMO", "--script", demo_.PathOf("none.txt")});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("cannot read the script"));

    // Help is printed on standard output, not on err.
    result = Shell({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("--session-size N"));
}

// A session array of 4 makes the start fail (start -1): the form never shows, so the script's show
// is refused and the dumps describe the failed run.
TEST_F(ShellRunTest, AShortSessionArrayShowsTheStartUpMessagesAndEndsTheForm) {
    // Here the dialog texts come in English, whereas the run of ZORB71C_MODULE at the end of this
    // file, which leaves LangType alone, gets its texts in Chinese.
    demo_.SetClientValue("Client Components", "LangType", "ENG");
    const TShellOutput result =
        Shell(Args(TEST_JOB_MODULE, {"--session-size", "4"}), "show\ndump outcome\ndump dialogs\n");
    EXPECT_EQ(result.status, 0);
    // The connection step shows the logged message once more before its own.
    EXPECT_EQ(Trace(result.events),
              (std::vector<std::string>{
                  "notify 256", "dialog Too few session parameters were passed; the job window closes.",
                  "dialog Too few session parameters were passed; the job window closes.",
                  "dialog The application server cannot be reached; the job window closes.", "start -1",
                  "notify 304", "refused", "dump", "dump", "outcome"}));
    // No answer was queued, so the dialog took its default button, OK, and says it was not
    // answered.
    const TJson& dialog = result.events[1];
    EXPECT_EQ(dialog["type"], "error");
    EXPECT_EQ(dialog["buttons"], TJson::array({"OK"}));
    EXPECT_EQ(dialog["answer"], "OK");
    EXPECT_EQ(dialog["answered"], false);
    EXPECT_EQ(dialog["note"], "no answer queued: default button");
    EXPECT_EQ(result.events[6]["reason"], "there is no job form");
    EXPECT_EQ(result.events[7]["released"], true);
    // All three start-up dialogs are listed in the dialogs dump.
    EXPECT_EQ(result.events[8]["dialogs"].size(), 3u);
}

// The script's lines are counted from 1 in the comments below; the shell numbers refusals the same
// way.
TEST_F(ShellRunTest, AScriptWorksTheFormAndPrintsWhatHappens) {
    const TShellOutput result = Shell(Args(), "show\n"
                                              "set edCode 6001\n"
                                              "dump control edCode\n"
                                              "dump messages\n"
                                              "click btnMissing\n"
                                              "run-command 1 true [\"ed03\",\"JV\"]\n"
                                              "run-command 99 true\n"
                                              "answer dialog Cancel\n"
                                              "answer lookup 1\n"
                                              "focus edCode\n"
                                              "key F2\n"
                                              "dump form\n"
                                              "click btnOk\n"
                                              "dump outcome\n"
                                              "dump jobs\n");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<TJson>& e = result.events;
    EXPECT_EQ(Trace(e), (std::vector<std::string>{"notify 256", "start 0", "notify 272", "dump", "dump",
                                                  "refused", "run-command", "run-command", "modal", "dump",
                                                  "notify 304", "dump", "dump", "outcome"}));
    EXPECT_EQ(e[3]["control"]["text"], "6001");
    EXPECT_EQ(e[3]["control"]["focused"], true);
    EXPECT_EQ(e[4]["MessageIdLog"], "");
    EXPECT_EQ(e[5]["line"], 5);
    EXPECT_EQ(e[5]["reason"], "the form frmZorb71 has no btnMissing");
    // Command 1, given the list ["ed03","JV"], returned 0; the unknown command 99 returned -1.
    EXPECT_EQ(e[6]["result"], 0);
    EXPECT_EQ(e[7]["result"], -1) << "the form raised";
    EXPECT_EQ(e[8]["class"], "TfrmShellLookup");
    EXPECT_EQ(e[8]["answered"], true);
    // The lookup's second account went into the field; the queued dialog answer is still
    // waiting, as no dialog came.
    const TJson& controls = e[9]["form"]["controls"];
    // Searched by name rather than position, so the order of the dumped controls does not matter;
    // its parent shows edCode sits on tsOption1.
    const auto edCode = std::find_if(controls.begin(), controls.end(),
                                     [](const TJson& control) { return control["name"] == "edCode"; });
    ASSERT_NE(edCode, controls.end());
    EXPECT_EQ((*edCode)["text"], "100201");
    EXPECT_EQ((*edCode)["parent"], "tsOption1");
    // btnOk ended the form with ResultCode 1; its ResultValue is the number of the single queued
    // job, and the final outcome at 13 repeats it.
    EXPECT_EQ(e[11]["ResultCode"], 1);
    const TJson& jobs = e[12]["jobs"];
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(e[11]["ResultValue"], jobs[0]["number"]);
    EXPECT_EQ(jobs[0]["program"], "ZORB71");
    EXPECT_EQ(jobs[0]["user"], "KM01");
    EXPECT_EQ(jobs[0]["status"], "W");
    // JsonLine gives one-line JSON, so the options compare as exact text: item 2 holds the field
    // values and item 1 the names, each a pair of label and control name.
    EXPECT_EQ(JsonLine(jobs[0]["options"]["items"][2]), R"({"lb":1,"items":["100201"]})");
    EXPECT_EQ(JsonLine(jobs[0]["options"]["items"][1]),
              R"({"lb":1,"items":[{"lb":0,"items":["Code","edCode"]}]})");
    EXPECT_EQ(e[13]["ResultValue"], e[11]["ResultValue"]);
}

// Queues a recurring job straight through the server object, without the shell, then checks that a
// run whose script is only "dump jobs" shows it.
TEST_F(ShellRunTest, DumpJobsShowsTheScheduleAndRulesOfARecurringJob) {
    // A 1-based array of 12; slots not set stay empty. Slot 9 holds the kind in lower case, as
    // ShellScheduleTest expects of a recurring job, and slot 10 the value 2.
    Variant environment = VarArrayCreate({{1, 12}});
    for (const auto& [index, value] : std::vector<std::pair<int, Variant>>{
             {1, u"ZORB71"}, {3, 1}, {4, u"DEMO"}, {5, u"KM01"}, {6, u"DEMO"}, {9, u"b"}, {10, 2}})
        environment[index] = value;
    environment[11] = Variant::FromDate(46387.5);
    Variant names = VarArrayCreate({{1, 1}});
    // One name pair, label then control me06, whose value sits in values[1].
    names[1] = VarArrayOf({u"凭证日期", u"me06"});
    Variant values = VarArrayCreate({{1, 1}});
    values[1] = u"20261231";
    const Variant schedule =
        VarArrayOf({u"Y", u"12:00", VarArrayOf({1, VarArrayOf({u"1", 4})}), VarArrayOf({u"20261201", 0})});
    // The rules start with their count, 1, then one line whose fields are split by \x03, the
    // separator Rule in ShellScheduleTest joins with.
    const Variant rules = VarArrayOf({1, u"1\x03me06\x03Y\x03"
                                         u"0\x03"
                                         u"1\x03"
                                         u"2\x03"
                                         u"0\x03"
                                         u"D\x03"
                                         u"1"});
    // The five parts in the order environment, names, values, schedule, rules; the dump reports
    // all five.
    Variant options = VarArrayOf({environment, names, values, schedule, rules});
    const Variant server(CreateOleObject("Quorvex.dmReportCounter"));
    // A result equal to "ERROR" fails the test, showing the server's ErrorDescript.
    ASSERT_NE(server.Call("Request", options), Variant("ERROR")) << VarToStr(server.Call("ErrorDescript"));

    const TShellOutput result = Shell(Args(), "dump jobs\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // The script has no show, so the dump is searched for rather than taken by index.
    const auto dump = std::find_if(result.events.begin(), result.events.end(),
                                   [](const TJson& e) { return e["event"] == "dump"; });
    ASSERT_NE(dump, result.events.end()) << result.out;
    const TJson& jobs = (*dump)["jobs"];
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]["recurring"], "Y");
    EXPECT_EQ(jobs[0]["status"], "W");
    EXPECT_EQ(jobs[0]["schedule"], VariantJson(schedule));
    EXPECT_EQ(jobs[0]["rules"], VariantJson(rules));
    EXPECT_EQ(jobs[0]["options"]["items"].size(), 5u);
}

// With user ECHO, unlike KM01 elsewhere in this file, the run shows dialogs from the form's own
// OnShow and OnDestroy.
TEST_F(ShellRunTest, ModalBlocksAndAnswersWorkTheNextWindows) {
    // The on-modal block is read first and waits for its window; answer dialog OK is queued before
    // show, so it is there when the OnShow dialog comes.
    const TShellOutput run = Shell({"--install", demo_.Folder(), "--module", TEST_JOB_MODULE, "--user",
                                    "ECHO", "--company", "DEMO", "--script", "-"},
                                   "on-modal TfrmShellLookup\n"
                                   "  dump list lvRows\n"
                                   "  select lvRows 0\n"
                                   "  click btnOk\n"
                                   "end\n"
                                   "answer dialog OK\n"
                                   "show\n"
                                   "focus edCode\n"
                                   "key F2\n"
                                   "answer lookup none\n"
                                   "key F2\n"
                                   "answer lookup 99\n"
                                   "key F2\n"
                                   "dump control edCode\n"
                                   "key Esc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<TJson>& e = run.events;
    // By index: 4 and 5 are the first F2's lookup, worked by the on-modal block with its list
    // dump; 6 the lookup answered none; 7 the third lookup, whose queued 99 is refused at 8; 9 the
    // control dump; 10 the OnDestroy dialog after Esc.
    EXPECT_EQ(Trace(e), (std::vector<std::string>{"notify 256", "start 0", "dialog own OnShow", "notify 272",
                                                  "modal", "dump", "modal", "modal", "refused", "dump",
                                                  "dialog own OnDestroy", "notify 304", "outcome"}));
    EXPECT_EQ(e[2]["answered"], true) << "the queued answer took the first dialog";
    const TJson& list = e[5]["list"];
    EXPECT_EQ(list["columns"][0], "代码");
    EXPECT_EQ(list["rows"][0][0], "1001");
    EXPECT_EQ(e[8]["line"], 12);
    EXPECT_THAT(e[8]["reason"].get<std::string>(), HasSubstr("99"));
    EXPECT_EQ(e[9]["control"]["text"], "1001") << "none and a refused answer leave the field";
    // The queued OK was used by the first dialog, so nothing was left for this one.
    EXPECT_EQ(e[10]["answered"], false);
}

TEST_F(ShellRunTest, TheCodeTreeIsAnsweredAsAPersonWouldAnswerIt) {
    // F2 in the test job's edAccount creates Pilvex.Class1 by name from the demo's registry.
    const TShellOutput run = Shell(Args(), "show\n"
                                           "answer tree 100201\n"
                                           "key F2 edAccount\n"
                                           "dump control edAccount\n"
                                           "on-modal TfrmCodeTree\n"
                                           "  dump list lvCodes\n"
                                           "  select lvCodes 5\n"
                                           "  click btnOk\n"
                                           "end\n"
                                           "key F2 edAccount\n"
                                           "dump control edAccount\n"
                                           "answer tree 9999\n"
                                           "key F2 edAccount\n"
                                           "dump control edAccount\n"
                                           "on-modal TfrmCodeTree\n"
                                           "  click btnCancel\n"
                                           "end\n"
                                           "key F2 edAccount\n"
                                           "dump control edAccount\n"
                                           "key F2 edAccount\n"
                                           "dump control edAccount\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Five F2 presses, five code trees: two answered from the queue, two by on-modal blocks, the
    // last with nothing queued.
    const std::vector<TJson> modals = EventsOf(run.events, "modal");
    ASSERT_EQ(modals.size(), 5u) << run.out;
    for (const TJson& modal : modals)
        EXPECT_EQ(modal["class"], "TfrmCodeTree");
    EXPECT_EQ(modals[4]["answered"], false) << "nothing queued: closed with cancel";
    std::vector<std::string> texts;
    std::optional<TJson> list;
    // The only list dump comes from the first on-modal block; every other dump is of edAccount, so
    // texts has one entry per F2, in order.
    for (const TJson& dump : EventsOf(run.events, "dump")) {
        if (dump["what"] == "list")
            list = dump;
        else
            texts.push_back(dump["control"]["text"]);
    }
    // The code typed, the row chosen, a code that is no account (the job's own check
    // judges it), then cancelled and unanswered windows, which take nothing.
    EXPECT_EQ(texts, (std::vector<std::string>{"100201", "100204", "9999", "", ""}));
    ASSERT_TRUE(list);
    // Row 1 is a bracketed heading and row 2 the indented 100201 that edAccount held from the
    // first answer; select 5 then gave 100204.
    EXPECT_EQ((*list)["list"]["columns"], TJson::parse(R"(["代码", "名称"])"));
    EXPECT_EQ((*list)["list"]["rows"][1][0], "[1002]");
    EXPECT_EQ((*list)["list"]["rows"][2][0], "  100201");
    EXPECT_EQ((*list)["list"]["selected"], TJson::parse("[2]")) << "it opens at the field's code";
}

TEST_F(ShellRunTest, TheJobFormIsNotPulledAwayFromUnderItsOwnModalWindow) {
    // The lookup window runs inside the job form's F2 handling: releasing the form or
    // running the job from there would free the form while its code is still running.
    for (const char* command : {"release", "run-command 1 true"}) {
        SCOPED_TRACE(command);
        // The block's first command tries to take the form away and is refused; the rest of the
        // block answers the lookup, so the F2 handling finishes normally.
        const TShellOutput run = Shell(Args(), std::string("on-modal TfrmShellLookup\n  ") + command +
                                                   "\n  select lvRows 0\n  click btnOk\nend\n"
                                                   "answer dialog OK\nshow\nfocus edCode\nkey F2\n"
                                                   "dump control edCode\ndump outcome\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<TJson>& e = run.events;
        // 4 is the refusal, 5 the control dump, 6 the outcome while the form is still up; 7 and 8
        // follow when the script ends with the form open.
        EXPECT_EQ(Trace(e), (std::vector<std::string>{"notify 256", "start 0", "notify 272", "modal",
                                                      "refused", "dump", "dump", "notify 304", "outcome"}));
        ASSERT_EQ(e.size(), 9u);
        EXPECT_THAT(e[4]["reason"].get<std::string>(), HasSubstr("modal window"));
        EXPECT_EQ(e[5]["control"]["text"], "1001") << "the F2 handling finished on a living form";
        EXPECT_EQ(e[6]["released"], false);
    }
}

// choose takes an item's index or its full text; check, focus, leave and key change the form as a
// user's actions would.
TEST_F(ShellRunTest, CommandsDoWhatAPersonDoes) {
    const TShellOutput result = Shell(Args(), "show\n"
                                              "choose cbKind 1\n"
                                              "dump control cbKind\n"
                                              "choose cbKind 汇兑损益结转\n"
                                              "dump control cbKind\n"
                                              "choose cbKind 损益\n"
                                              "check chk15 on\n"
                                              "dump control chk15\n"
                                              "focus edCode\n"
                                              "leave\n"
                                              "dump control cbKind\n"
                                              "key Tab edCode\n"
                                              "dump control edCode\n"
                                              "dump control cbKind\n"
                                              "set edCode \"\"\n"
                                              "key Esc\n"
                                              "click btnOk\n");
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<TJson> dumps;
    std::vector<TJson> refused;
    for (const TJson& event : result.events) {
        if (event["event"] == "dump")
            dumps.push_back(event["control"]);
        if (event["event"] == "refused")
            refused.push_back(event);
    }
    // In order: cbKind after index 1, cbKind after the full text, chk15, cbKind after leave, then
    // edCode and cbKind after Tab.
    ASSERT_EQ(dumps.size(), 6u);
    EXPECT_EQ(dumps[0]["text"], "期间损益结转");
    EXPECT_EQ(dumps[1]["text"], "汇兑损益结转");
    // check on reports checked as 1.
    EXPECT_EQ(dumps[2]["checked"], 1);
    EXPECT_EQ(dumps[3]["focused"], true) << "leave moved on from edCode";
    // edCode gave its focus away to the Tab.
    EXPECT_EQ(dumps[4]["focused"], false);
    EXPECT_EQ(dumps[5]["focused"], true) << "Tab pressed on edCode";
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0]["line"], 6) << "no item is called that";
    EXPECT_EQ(refused[1]["line"], 17) << "the form has closed";
    EXPECT_EQ(result.events.back()["ResultCode"], 2) << "Esc pressed the cancel button";
}

// The module named by ZORB71C_MODULE, run with the same shell commands as the test job.
TEST_F(ShellRunTest, TheRealModuleStartsShowsAndCloses) {
    TShellOutput result = Shell(Args(ZORB71C_MODULE),
                                "show\ndump control rg01\ndump messages\nkey F1\nkey Ctrl+Alt+V\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Trace(result.events),
              (std::vector<std::string>{"notify 256", "start 0", "notify 272", "dump", "dump", "help",
                                        "shell-execute", "notify 304", "outcome"}));
    EXPECT_EQ(result.events[3]["control"]["parent"], "PANEL2");
    EXPECT_EQ(result.events[4]["MessageIdLog"], "");
    // The help topic of ZORB71, and the properties window of the module's own file.
    EXPECT_EQ(result.events[5]["system"], "ZOR");
    EXPECT_EQ(result.events[5]["topic"], "13710000");
    EXPECT_EQ(result.events[6]["verb"], "properties");
    EXPECT_EQ(result.events[6]["mask"], 12);
    // weakly_canonical resolves the argument's path, so the event carries the module's resolved
    // file name rather than the text as given.
    EXPECT_EQ(result.events[6]["file"], std::filesystem::weakly_canonical(ZORB71C_MODULE).string());
    EXPECT_EQ(result.events.back()["ResultCode"], 2) << "closed without submitting: cancelled";

    // Its refusal of a short session array, with the messages in the log.
    result = Shell(Args(ZORB71C_MODULE, {"--session-size", "3"}), "");
    EXPECT_EQ(Trace(result.events),
              (std::vector<std::string>{"notify 256", "dialog 传入的会话参数不足，作业窗口将关闭。",
                                        "dialog 传入的会话参数不足，作业窗口将关闭。",
                                        "dialog 无法连接应用服务器，作业窗口将关闭。", "start -1",
                                        "notify 304", "outcome"}));
}

} // namespace
} // namespace vondrel::test
