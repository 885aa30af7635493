/*
 * Tests the shell's script parser and its command-line parser. ParseScript turns a whole script
 * into commands that keep their verb, source line and parsed arguments; an on-modal block holds
 * its lines in Body. CheckScriptLine checks one typed line on its own, and OpenBlocks counts
 * blocks still open. Script faults come as EScriptSyntax with a line number, a full Message() and
 * the bare reason from Why(). ParseCommandLine raises EShellUsage naming the bad, repeated or
 * missing argument.
 */
#include "Script.h"
#include "ShellOptions.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

TEST(ScriptTest, CommandsAreReadWithTheirArguments) {
    const auto commands = ParseScript("# a comment\n"
                                      "show\n"
                                      "  set ed03   凭证 单别  \n"
                                      "set ed04 \"  two blanks  \"\n"
                                      "set ed05 \"\"\n"
                                      "key Ctrl+Shift+Tab\n"
                                      "key F2 sp05.edFrom\n"
                                      "check chk04 off\n"
                                      "choose rg01 1\n"
                                      "choose cb01 外币 汇率\n"
                                      "select lv01 0 2\n"
                                      "answer dialog Yes\n"
                                      "answer lookup none\n"
                                      "answer lookup 3 1\n"
                                      "answer date 20261231\n"
                                      "answer phrase 结转本月损益\n"
                                      "answer tree 6602\n"
                                      "run-command 5 true {\"lb\":0,\"items\":[1]}\n"
                                      "run-command 1 0\n"
                                      "dump control ed03\n"
                                      "dump jobs\n");
    ASSERT_EQ(commands.size(), 20u);
    EXPECT_EQ(commands[0].Verb, "show");
    EXPECT_EQ(commands[0].Line, 2);
    EXPECT_EQ(commands[1].Name, "ed03");
    // Without quotes the text runs to the end of the line, with outer blanks trimmed and inner
    // blanks kept.
    EXPECT_EQ(commands[1].Text, "凭证 单别");
    // Quotes keep the blanks inside them, and an empty pair gives an empty text.
    EXPECT_EQ(commands[2].Text, "  two blanks  ");
    EXPECT_EQ(commands[3].Text, "");
    // In a chord, the modifiers go to Shift and the last key goes to Key.
    EXPECT_EQ(commands[4].Key, VK_TAB);
    EXPECT_EQ(commands[4].Shift, (TShiftState{ssCtrl, ssShift}));
    EXPECT_EQ(commands[5].Key, VK_F2);
    // A word after the key is kept as Name, dotted path included.
    EXPECT_EQ(commands[5].Name, "sp05.edFrom");
    // "off" gives Flag false.
    EXPECT_FALSE(commands[6].Flag);
    // choose keeps a number in Numbers but anything else as Text, blanks included, leaving Numbers
    // empty.
    EXPECT_EQ(commands[7].Numbers, std::vector<int>{1});
    EXPECT_TRUE(commands[8].Numbers.empty());
    EXPECT_EQ(commands[8].Text, "外币 汇率");
    EXPECT_EQ(commands[9].Numbers, (std::vector<int>{0, 2}));
    // The dialog button lands in Name, "answer lookup none" sets Flag, and lookup row numbers go
    // to Numbers.
    EXPECT_EQ(commands[10].Name, "Yes");
    EXPECT_TRUE(commands[11].Flag);
    EXPECT_EQ(commands[12].Numbers, (std::vector<int>{3, 1}));
    EXPECT_EQ(commands[13].Text, "20261231");
    EXPECT_EQ(commands[14].Text, "结转本月损益");
    // The word after answer or dump is kept in What.
    EXPECT_EQ(commands[15].What, "tree");
    // run-command puts its run mode in Numbers, its restore flag in Flag and the rest of the line,
    // as written, in Text; "0" reads as false, and with no data Text stays empty.
    EXPECT_EQ(commands[16].Numbers, std::vector<int>{5});
    EXPECT_TRUE(commands[16].Flag);
    EXPECT_EQ(commands[16].Text, "{\"lb\":0,\"items\":[1]}");
    EXPECT_FALSE(commands[17].Flag);
    EXPECT_TRUE(commands[17].Text.empty());
    EXPECT_EQ(commands[18].What, "control");
    EXPECT_EQ(commands[18].Name, "ed03");
    EXPECT_EQ(commands[19].What, "jobs");
}

TEST(ScriptTest, ModalBlocksNest) {
    const auto commands = ParseScript("on-modal TfrmGeneCondition\n"
                                      "  set edName 月结\n"
                                      "  on-modal TMessageForm\n"
                                      "    click OK\n"
                                      "  end\n"
                                      "  click btnOk\n"
                                      "end\n"
                                      "click btnInsert\n");
    // Lines inside a block go to its Body, not the top list, so this script has only two top-level
    // commands.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Name, "TfrmGeneCondition");
    ASSERT_EQ(commands[0].Body.size(), 3u);
    EXPECT_EQ(commands[0].Body[1].Body.at(0).Source, "click OK");
    EXPECT_EQ(commands[0].Body[2].Line, 6);
    EXPECT_EQ(commands[1].Line, 8);
    // Two blocks opened and one closed leave 1; a stray end with nothing open gives 0, not -1.
    EXPECT_EQ(OpenBlocks("on-modal A\non-modal B\nend\n"), 1);
    EXPECT_EQ(OpenBlocks("end\nshow\n"), 0);
}

TEST(ScriptTest, FaultyLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* script;
        int line;
        const char* error;
    };
    // Blocks or saved data nested without end are refused, not followed down.
    std::string deepBlocks;
    // 200000 nested blocks must be refused at the 33rd on-modal line, since the limit is 32.
    for (int i = 0; i < 200000; ++i)
        deepBlocks += "on-modal TfrmX\n";
    for (int i = 0; i < 200000; ++i)
        deepBlocks += "end\n";
    // 300000 opening brackets in the saved data must be refused as too deeply nested.
    const std::string deepData = "run-command 1 true " + std::string(300000, '[') + std::string(300000, ']');
    // Arguments are checked per verb, so a missing, extra or malformed word is refused with that
    // verb's usage or a reason naming the word. An unclosed block is reported at its on-modal
    // line, not at the end of the script.
    const Case cases[] = {
        {"show\nfly away\n", 2, "unknown command \"fly\""},
        {"show now\n", 1, "usage: show"},
        {"click\n", 1, "usage: click NAME"},
        {"click a b\n", 1, "usage: click NAME"},
        {"set\n", 1, "usage: set NAME TEXT"},
        {"key F13\n", 1, "\"F13\" is not a key"},
        {"key Hyper+F1\n", 1, "\"Hyper+F1\" is not a key"},
        {"check chk04 maybe\n", 1, "check takes on or off"},
        {"choose rg01\n", 1, "usage: choose"},
        {"select lv01\n", 1, "no row given"},
        {"select lv01 -1\n", 1, "\"-1\" is not a row number"},
        {"answer dialog Maybe\n", 1, "\"Maybe\" is not a dialog button"},
        {"answer lookup x\n", 1, "\"x\" is not a row number"},
        {"answer date 20260230\n", 1, "\"20260230\" is not a date"},
        {"answer date 2026-12-31\n", 1, "is not a date"},
        {"answer phrase\n", 1, "usage: answer phrase TEXT"},
        {"answer combo 1\n", 1, "cannot answer \"combo\""},
        {"run-command x true\n", 1, "the run mode \"x\" is not a number"},
        {"run-command 1 perhaps\n", 1, "the restore flag"},
        {"run-command 1 true {oops\n", 1, "the saved data"},
        {"dump everything\n", 1, "cannot dump \"everything\""},
        {"dump control\n", 1, "usage: dump control NAME"},
        {"dump form now\n", 1, "usage: dump WHAT"},
        {"show\non-modal TfrmX\nclick btnOk\n", 2, "\"on-modal\" without its \"end\""},
        {"end\n", 1, "\"end\" without \"on-modal\""},
        {"on-modal\nend\n", 1, "usage: on-modal CLASS"},
        {deepBlocks.c_str(), 33, "\"on-modal\" blocks nest more than 32 deep"},
        {deepData.c_str(), 1, "nested too deeply"},
    };
    // Each case must throw EScriptSyntax with the given line and with the given text in its
    // message; a script that parses without a throw fails the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script).substr(0, 60));
        try {
            ParseScript(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const EScriptSyntax& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
        }
    }
}

TEST(ScriptTest, HelpAndTheControllersOtherSlotsAreCommands) {
    const auto commands = ParseScript("help\n"
                                      "?\n"
                                      "dump job-info\n"
                                      "dump version\n"
                                      "run-with-options [0, [1, [true, \"月结\"]]]\n");
    ASSERT_EQ(commands.size(), 5u);
    // "help" and "?" both give the verb "help".
    EXPECT_EQ(commands[0].Verb, "help");
    EXPECT_EQ(commands[1].Verb, "help");
    EXPECT_EQ(commands[2].What, "job-info");
    EXPECT_EQ(commands[3].What, "version");
    EXPECT_EQ(commands[4].Verb, "run-with-options");
    // run-with-options keeps its JSON as written in Text.
    EXPECT_EQ(commands[4].Text, "[0, [1, [true, \"月结\"]]]");
    // Every command help lists is one a script knows.
    for (const TCommandHelp& help : ScriptCommands()) {
        // Only the first word of each usage, up to a blank or comma, is checked. A usage error is
        // acceptable here; an unknown-command error is not.
        const std::string usage = help.Usage;
        try {
            CheckScriptLine(usage.substr(0, usage.find_first_of(" ,")));
        } catch (const EScriptSyntax& e) {
            EXPECT_EQ(e.Why().find("unknown command"), std::string::npos) << e.Why();
        }
    }
}

TEST(ScriptTest, QuotesAndTheNewCommandsAreChecked) {
    struct Case {
        const char* line;
        const char* error; // nullptr: accepted, with this text
        const char* text;
    };
    // A text that opens with a quote needs a closing one. A quote inside a bare word is kept, and
    // in a quoted text only the outer pair is removed, so "a"b" gives a"b.
    const Case cases[] = {
        {"set ed03 \"凭证", "the text \"凭证 has no closing quote", nullptr},
        {"set ed03 \"", "the text \" has no closing quote", nullptr},
        {"choose cb01 \"外币 汇率", "has no closing quote", nullptr},
        {"answer phrase \"结转", "has no closing quote", nullptr},
        {"answer tree \"6602", "has no closing quote", nullptr},
        {"set ed03 a\"b", nullptr, "a\"b"},
        {"set ed03 \"a\"b\"", nullptr, "a\"b"},
        {"help me", "usage: help", nullptr},
        {"? now", "usage: ?", nullptr},
        {"run-with-options", "usage: run-with-options JSON", nullptr},
        {"run-with-options [1,", "the run command: Not JSON", nullptr},
        {"run-with-options {\"object\":true}", "the run command: ", nullptr},
        {"dump version now", "usage: dump WHAT", nullptr},
        {"dump job-info KM01", "usage: dump WHAT", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            const auto commands = ParseScript(c.line);
            if (c.error) {
                ADD_FAILURE() << "accepted";
            } else {
                // An accepted line is checked through the text of its first command.
                EXPECT_EQ(commands.at(0).Text, c.text);
            }
        } catch (const EScriptSyntax& e) {
            ASSERT_NE(c.error, nullptr) << e.Message();
            // The bare reason from Why() is searched, not the full message.
            EXPECT_NE(e.Why().find(c.error), std::string::npos) << e.Why();
        }
    }
}

TEST(ScriptTest, ALineTypedAtThePromptIsCheckedAtOnce) {
    // A block header without its class is refused before any line of the block is asked
    // for; the lines of a block that is still open are checked one by one.
    struct Case {
        const char* line;
        const char* error; // nullptr: the line is fine so far
    };
    const Case cases[] = {
        {"on-modal", "usage: on-modal CLASS ... end"},
        {"on-modal TfrmA TfrmB", "usage: on-modal CLASS ... end"},
        {"on-modal TfrmGeneCondition", nullptr},
        {"end", nullptr},
        {"end now", "\"end\" takes nothing after it"},
        {"click", "usage: click NAME"},
        {"set ed03 \"凭证", "has no closing quote"},
        {"show", nullptr},
        {"", nullptr},
        {"# a comment", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            CheckScriptLine(c.line);
            EXPECT_EQ(c.error, nullptr) << "accepted";
        } catch (const EScriptSyntax& e) {
            ASSERT_NE(c.error, nullptr) << e.Why();
            EXPECT_NE(e.Why().find(c.error), std::string::npos) << e.Why();
            // A reason for a single typed line must not mention a line number.
            EXPECT_EQ(e.Why().find("line"), std::string::npos) << "a typed line has no number";
        }
    }
}

TEST(ShellOptionsTest, TheCommandLineNamesTheRun) {
    // Values come either as a following argument or after "=". Giving a script, even "-" for
    // standard input, makes the run non-interactive.
    const TShellOptions options =
        ParseCommandLine({"--install", "/opt/vondrel", "--module=Zorb71C.so", "--user", "KM01", "--company",
                          "DEMO", "--session-size", "4", "--script", "-"});
    EXPECT_EQ(options.InstallFolder, "/opt/vondrel");
    EXPECT_EQ(options.ModuleFile, "Zorb71C.so");
    EXPECT_EQ(options.User, "KM01");
    EXPECT_EQ(options.Company, "DEMO");
    EXPECT_EQ(options.Database, "DEMO") << "the company code when not given";
    EXPECT_EQ(options.SessionSize, 4);
    EXPECT_FALSE(options.Interactive());
    const TShellOptions interactive =
        ParseCommandLine({"--module", "m", "--user", "u", "--company", "c", "--database", "d"});
    EXPECT_TRUE(interactive.Interactive());
    // Without --script the run is interactive, and the session size defaults to 5.
    EXPECT_EQ(interactive.SessionSize, 5);
    EXPECT_EQ(interactive.Database, "d");
    EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
}

TEST(ShellOptionsTest, JsonAndModalAreSwitches) {
    // Both switches are off unless given.
    const TShellOptions plain = ParseCommandLine({"--module", "m", "--user", "u", "--company", "c"});
    EXPECT_FALSE(plain.Json);
    EXPECT_FALSE(plain.Modal);
    const TShellOptions both =
        ParseCommandLine({"--json", "--module", "m", "--user", "u", "--modal", "--company", "c"});
    EXPECT_TRUE(both.Json);
    EXPECT_TRUE(both.Modal);
    EXPECT_EQ(both.Company, "c") << "a switch takes no value";
    for (const char* twice : {"--json", "--modal"}) {
        try {
            // The same switch given a second time is refused with exactly "<switch> is given
            // twice".
            ParseCommandLine({twice, "--module", "m", "--user", "u", "--company", "c", twice});
            ADD_FAILURE() << twice << " twice accepted";
        } catch (const EShellUsage& e) {
            EXPECT_EQ(e.Message(), std::string(twice) + " is given twice");
        }
    }
}

TEST(ShellOptionsTest, AFaultyCommandLineIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const std::vector<std::string> base{"--module", "m", "--user", "u", "--company", "c"};
    // Each case appends to a complete base, so only the added argument is at fault; the base's
    // --user plus another --user counts as given twice.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const Case cases[] = {
        {{"--user", "u", "--company", "c"}, "--module is missing"},
        {{"--module", "m", "--company", "c"}, "--user is missing"},
        {{"--module", "m", "--user", "u"}, "--company is missing"},
        {with({"--verbose"}), "unknown argument \"--verbose\""},
        {with({"--script"}), "--script needs a value"},
        {with({"--script="}), "--script needs a value"},
        {with({"--session-size", "11"}), "--session-size takes a number from 0 to 10"},
        {with({"--session-size", "-1"}), "--session-size takes a number"},
        {with({"--session-size", "five"}), "--session-size takes a number"},
        {with({"--user", "v"}), "--user is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            ParseCommandLine(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const EShellUsage& e) {
            // A refused command line must throw EShellUsage with the given text in its message.
            EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
        }
    }
}

} // namespace
} // namespace vondrel::test
