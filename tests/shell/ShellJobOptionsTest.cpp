// The options test job driven through the shell's scripts on the demo company: the option
// array "dump options" shows, the refusals of the build, run commands and saved option texts.
#include "ShellRun.h"
#include "Terminal.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/ShellHarness.h"

#include "DemoCompany.h"
#include "platform/Database.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace vondrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Catalogue texts of the demo installation.
constexpr const char* kJobNumberShown = "作业已提交，作业编号：";
// Compared whole, unlike kJobNumberShown, whose dialog also carries the job number and is cut
// after its colon before comparing.
constexpr const char* kRunCommandMismatch = "执行命令中的选项不适用于此作业窗口，作业不会自动执行。";

/// The value of an array as the shell prints it: its elements.
TJson Items(const TJson& array) {
    // at throws when there is no "items" key, so a value of another shape fails the test with an
    // exception instead of comparing a null.
    return array.at("items");
}

/// The texts of the dialogs among the events.
std::vector<std::string> DialogTexts(const std::vector<TJson>& events) {
    // Keeps the dialogs' order, so tests can compare whole sequences.
    std::vector<std::string> texts;
    for (const TJson& dialog : EventsOf(events, "dialog"))
        texts.push_back(dialog["text"].get<std::string>());
    return texts;
}

// Each test starts its own harness through Start; TearDown destroys it first, then processes
// messages and checks that no form is left.
class ShellJobOptionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        shell_.reset();
        Application().ProcessMessages();
        EXPECT_TRUE(Screen().Forms().empty()) << "a test left a form behind";
    }

    // An ASSERT here returns only from Start, not from the calling test. NewEvents is called after
    // a zero start result, before any script runs.
    void Start(const char* module = OPTIONS_MODULE) {
        shell_ = std::make_unique<TShellHarness>(DemoRunOptions(demo_, module));
        shell_->Run().Start();
        ASSERT_EQ(shell_->Run().StartResult(), 0);
        shell_->NewEvents();
    }

    std::vector<TJson> Script(std::string_view text) { return shell_->Script(text); }

    /// The one event of a kind the script caused.
    TJson Only(std::string_view script, std::string_view kind) {
        // A count other than one is reported with the script; when none is found a default TJson
        // is returned so the caller can go on.
        const std::vector<TJson> found = EventsOf(Script(script), kind);
        EXPECT_EQ(found.size(), 1u) << script;
        return found.empty() ? TJson() : found.front();
    }

    TJson DumpOptions() { return Only("dump options", "dump"); }

    std::string ControlText(const std::string& name) {
        return Only("dump control " + name, "dump")["control"].value("text", "<none>");
    }

    /// The jobs the server holds.
    TJson Jobs() { return Only("dump jobs", "dump")["jobs"]; }

    /// Sets a system parameter of the demo company before the form starts.
    void SetSystemParam(const char* name, const char* value) {
        TDatabase company;
        company.Open(SqliteConnectString(demo_.Install().CompanyFile));
        // Deleting first keeps a single row per parameter; the name and value go straight into the
        // SQL text.
        company.Execute("DELETE FROM CMSSP WHERE SP001 = '" + std::string(name) + "'");
        company.Execute("INSERT INTO CMSSP (SP001, SP002, SP003) VALUES ('" + std::string(name) + "', '" +
                        value + "', '')");
    }

    TShellDemo demo_;
    std::unique_ptr<TShellHarness> shell_;
};

// The options a person fills in on the first page, as a script.
constexpr const char* kFilledOptions = R"(show
set ed01 记
set me02 2024/02/29
set ed03 月末"汇兑"结转
set sp04.edFrom EUR
set sp04.edTo USD
set ed05 D01
choose cb06 1
choose rg07 1
check chk08 on
set sp09.edFrom 2024/12/31
set sp09.edTo 2024/01/01
set ed10 2024/1/5
check chk11 on
set se12 7
click rb13
set cb14 明细科目
set ed15 P-01
set mm16 第一行
focus ed01
)";

// ---- The option array -------------------------------------------------------------------

TEST_F(ShellJobOptionsTest, DumpOptionsFillsEveryPositionWithTheFrameworksOptionsLast) {
    // The environment's date item comes from this fixed clock: 2026-12-31 10:30 shows as {"date":
    // "2026-12-31T10:30:00.000"}.
    const ScopedPlatform clock({.Now = MakeDateTime(2026, 12, 31, 10, 30)});
    struct Shape {
        const char* name;
        const char* module;
        int count;
        const char* kind;
    };
    // The report module has 17 options and the batch module 18; the batch's extra position is
    // chkLog, at index 16, before the print date.
    for (const Shape& shape :
         {Shape{"report", OPTIONS_MODULE, 17, "R"}, Shape{"batch", OPTIONS_BATCH_MODULE, 18, "B"}}) {
        SCOPED_TRACE(shape.name);
        Start(shape.module);
        // chkLog lies on page 1, so the script turns to that page, checks it and returns to page 0
        // before the dump.
        Script("show\nchoose pgOption 1\ncheck chkLog on\nchoose pgOption 0");
        const TJson dump = DumpOptions();
        ASSERT_TRUE(dump.value("built", false)) << dump;
        const TJson parts = Items(dump["options"]);
        // Three parts: environment, option names and option values. The outer array counts from 0,
        // the environment and the names from 1.
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(dump["options"]["lb"], 0);

        EXPECT_EQ(parts[0]["lb"], 1);
        // The environment's third item is the option count, so it changes with the shape; its last
        // item is the module kind, R or B.
        EXPECT_EQ(Items(parts[0]),
                  TJson::parse(R"(["ZORB71", 9, )" + std::to_string(shape.count) +
                               R"(, "DEMO", "KM01", "DEMO", {"date": "2026-12-31T10:30:00.000"},
                                                    "ZORB71S.Class1", ")" +
                               shape.kind + "\"]"));

        const TJson names = Items(parts[1]);
        const TJson values = Items(parts[2]);
        ASSERT_EQ(names.size(), static_cast<std::size_t>(shape.count));
        ASSERT_EQ(values.size(), names.size());
        EXPECT_EQ(parts[1]["lb"], 1);
        EXPECT_EQ(Items(names[0]), TJson::parse(R"(["凭证单别", "ed01"])"));
        EXPECT_EQ(Items(names[15]), TJson::parse(R"(["备注", "mm16"])"));
        // The print date closes the array; a blank one is an empty text, which counts as a value.
        EXPECT_EQ(Items(names.back()), TJson::parse(R"(["制表日期", "edPrintDate"])"));
        EXPECT_EQ(values.back(), "");
        if (shape.count == 18) {
            EXPECT_EQ(Items(names[16]), TJson::parse(R"(["生成Log文档", "chkLog"])"));
            EXPECT_EQ(values[16], "Y");
        }
        // Destroying the harness before the next shape closes the first form, so the second Start
        // begins with no form left.
        shell_.reset();
    }
}

TEST_F(ShellJobOptionsTest, APersonAtTheTerminalReadsTheOptionArrayAsATable) {
    // On page 2, edFault "values:3" empties the third value, so the second dump shows the refusal
    // instead of the array.
    std::istringstream in("show\nset ed01 记\nset sp04.edFrom EUR\nset sp04.edTo USD\ndump options\n"
                          "choose pgOption 2\nset edFault values:3\ndump options\n\nquit\n");
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"--install", demo_.Folder(), "--module",  OPTIONS_MODULE,
                                        "--user",    "KM01",         "--company", "DEMO"};
    // The terminal factory reads and writes the same streams RunShell gets, so the shell prints
    // text instead of JSON.
    ASSERT_EQ(RunShell(args, in, out, err, [&] { return std::make_unique<TStreamTerminal>(in, out); }), 0)
        << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, Not(HasSubstr("{\"event\"")));
    // Environment items are numbered from 1, one per line.
    EXPECT_THAT(text, HasSubstr("environment:\n  1  ZORB71\n  2  9\n  3  17\n  4  DEMO\n  5  KM01\n"));
    // One row per position; the marker of a range is shown by its code.
    EXPECT_THAT(text, HasSubstr("  #   caption                 name         value\n"
                                "  1   凭证单别                ed01         记\n"));
    // The range marker, the character with code 4, is printed as #4.
    EXPECT_THAT(text, HasSubstr("  4   选择币种                sp04         [#4, EUR, USD]\n"));
    EXPECT_THAT(text, HasSubstr("  7   转账类型                rg07         [1, 汇兑损益结转]\n"));
    EXPECT_THAT(text, HasSubstr("  17  制表日期                edPrintDate\n"));
    EXPECT_THAT(text,
                HasSubstr("the option array was refused:\n   选择条件信息（共 17 项）的第 3 项是空的。\n"));
}

TEST_F(ShellJobOptionsTest, EachKindOfOptionGivesItsValue) {
    Start();
    Script(kFilledOptions);
    const TJson dump = DumpOptions();
    ASSERT_TRUE(dump.value("built", false)) << dump;
    // A range travels as the marker with code 4, then its two ends.
    const TJson range = TJson::parse(R"({"lb": 0, "items": ["\u0004", "EUR", "USD"]})");
    // The date panel put its ends in order when it was left; dates travel as "YYYYMMDD".
    const TJson dates = TJson::parse(R"({"lb": 0, "items": ["\u0004", "20240101", "20241231"]})");
    const TJson kind = TJson::parse(R"({"lb": 0, "items": [2, "期间损益结转"]})");
    // The positions in order, ed01 through mm16 and then the empty print date; the quotes typed
    // into ed03 arrive unchanged, and chk08, chk11 and rb13 give "Y".
    EXPECT_EQ(Items(Items(dump["options"])[2]),
              TJson::array({"记", "20240229", "月末\"汇兑\"结转", range, "D01", "平均汇率", kind, "Y", dates,
                            "20240105", "Y", "7", "Y", "明细科目", "P-01", "第一行", ""}));
}

TEST_F(ShellJobOptionsTest, ThePrintDateIsEmptyUnlessItIsComplete) {
    Start();
    struct Case {
        const char* typed;
        const char* value;
    };
    // A full date is kept; a partial one ("2024") and an empty one both give an empty value.
    for (const Case& c : {Case{"20240305", "20240305"}, Case{"2024", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.typed);
        // The typed text is quoted so that the empty case still sets the field.
        Script(std::string("show\nchoose pgOption 1\nset edPrintDate \"") + c.typed + "\"");
        const TJson dump = DumpOptions();
        ASSERT_TRUE(dump.value("built", false)) << dump;
        EXPECT_EQ(Items(Items(dump["options"])[2]).back(), c.value);
    }
}

TEST_F(ShellJobOptionsTest, AHookThatLeavesAPositionEmptyIsNamedAndNothingIsSubmitted) {
    Start();
    Script(std::string(kFilledOptions) + "choose pgOption 2");
    struct Case {
        const char* fault;
        const char* message;
    };
    const Case cases[] = {
        {"names:7", "选择条件文字（共 17 项）的第 7 项是空的。"},
        {"values:17", "选择条件信息（共 17 项）的第 17 项是空的。"},
        {"environment:3", "环境设置（共 9 项）的第 3 项是空的。"},
        {"values:resize", "选择条件信息的项目数不正确：应为 17 项，实际上限为 16。"},
        {"environment:resize", "环境设置的项目数不正确：应为 9 项，实际上限为 8。"},
        // The hook says itself why it refuses.
        {"names:refuse", "names不可空白！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // edFault stays set for the lines that follow; each case replaces the fault of the one
        // before.
        Script(std::string("set edFault ") + c.fault);
        const std::vector<TJson> events = Script("dump options\nclick btnOk");
        // Each message appears twice: once from the dump and once from the OK click, which builds
        // the array too.
        EXPECT_THAT(DialogTexts(events), ElementsAre(c.message, c.message));
        const std::vector<TJson> dumps = EventsOf(events, "dump");
        ASSERT_EQ(dumps.size(), 1u);
        // built is false and messages holds the single refusal, naming the position or the count
        // that failed.
        EXPECT_FALSE(dumps[0]["built"].get<bool>());
        EXPECT_EQ(dumps[0]["messages"], TJson::array({c.message}));
    }
    // No case submitted a job, although OK was clicked once per case.
    EXPECT_THAT(Jobs(), IsEmpty());
}

TEST_F(ShellJobOptionsTest, OptionTextsGoToTheDatabasesCodePage) {
    // A traditional-Chinese interface on a simplified-Chinese database: what the person
    // sees and types is traditional, what the server receives simplified.
    demo_.SetClientValue("CodePage", "UICodePage", "950");
    Start();
    Script("show\nset ed03 匯兌損益結轉");
    EXPECT_EQ(ControlText("lbl01"), "憑證單別");
    const TJson dump = DumpOptions();
    ASSERT_TRUE(dump.value("built", false)) << dump;
    const TJson parts = Items(dump["options"]);
    // The name part sent to the server is simplified, although the label shows the traditional
    // form.
    EXPECT_EQ(Items(Items(parts[1])[0]), TJson::parse(R"(["凭证单别", "ed01"])"));
    EXPECT_EQ(Items(parts[2])[2], "汇兑损益结转");
    // Index 2 is ed03's typed text; the radio group's item text at index 6 is sent simplified as
    // well.
    EXPECT_EQ(Items(Items(parts[2])[6])[1], "汇兑损益结转");
}

// ---- Required and date fields on the way to the server -------------------------------------

TEST_F(ShellJobOptionsTest, RequiredAndDateFieldsRefuseBadInputBeforeAnythingIsSubmitted) {
    Start();
    // The mask of an empty date field shows only its literals: still empty.
    std::vector<TJson> events =
        Script("show\nset ed01 记\nset sp04.edFrom EUR\nset sp04.edTo USD\nclick btnOk");
    // Only ed01 and sp04 were filled, so the refusal comes from the empty date me02.
    EXPECT_THAT(DialogTexts(events), ElementsAre(HasSubstr("不可空白")));
    // The refusal leaves the focus in the field that is empty.
    EXPECT_EQ(Only("dump control me02", "dump")["control"]["focused"], true);

    // 2024 has no 30 February, so leaving the field refuses the date.
    events = Script("set me02 2024/02/30\nleave");
    EXPECT_THAT(DialogTexts(events), ElementsAre("日期或时间不正确！"));
    // Leaving for the cancel button checks nothing, and the job is not submitted.
    events = Script("click btnCancel");
    EXPECT_THAT(DialogTexts(events), IsEmpty());
    EXPECT_EQ(Only("dump outcome", "dump")["ResultCode"], 2);
    EXPECT_THAT(Jobs(), IsEmpty());
}

TEST_F(ShellJobOptionsTest, RocDatesAreReadAndWrittenInTheCompanysLayout) {
    // Sys001 set to "4" gives the ROC layout the controls show below.
    SetSystemParam("Sys001", "4");
    Start();
    // edFields names the property each saved line restores; the range line holds the sp_Range
    // style and its two ends, parted by \3.
    Script("show\nchoose pgOption 2\nset edFields me02.text;ed10.text;sp09.style;\n"
           "set edSaved 20050301\\r\\n20051231\\r\\nsp_Range\\320050101\\320051231\\r\\n\nclick btnLoadText");
    EXPECT_EQ(ControlText("lblLoaded"), "True");
    // The designed mask of four year digits gives way to the company's before the date goes in.
    EXPECT_EQ(ControlText("me02"), "94/03/01");
    EXPECT_EQ(ControlText("ed10"), "94/12/31");
    EXPECT_EQ(ControlText("sp09.edFrom"), "94/01/01");
    EXPECT_EQ(ControlText("sp09.edTo"), "94/12/31");
    const TJson values = Items(Items(DumpOptions()["options"])[2]);
    // The option values still travel as calendar dates, YYYYMMDD.
    EXPECT_EQ(values[1], "20050301");
    EXPECT_EQ(values[9], "20051231");
    EXPECT_EQ(Items(values[8]), TJson::parse(R"(["\u0004", "20050101", "20051231"])"));
}

// ---- Run commands ---------------------------------------------------------------------------

TEST_F(ShellJobOptionsTest, RunCommandsSubmitByTheirMode) {
    // A saved option array whose names all exist on this form: five name pairs, then one value for
    // each.
    const std::string fits =
        R"([[["凭证单别", "ed01"], ["选择币种", "sp04"], ["转账类型", "rg07"], )"
        R"(["按科目余额方向反向结转", "chk08"], ["备注", "mm16"]], ["记", "", 1, "N", ""]])";
    struct Case {
        const char* name;
        std::string command;
        bool submitted;
        const char* through;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {"mode 0 restores nothing and does not submit", "run-command 0 true " + fits, false, "", {}},
        {"mode 1 submits and shows the job number",
         "run-command 1 true " + fits,
         true,
         "Request",
         {kJobNumberShown}},
        {"mode 2 submits silently", "run-command 2 true " + fits, true, "Request", {}},
        {"mode 5 runs the job at once", "run-command 5 true " + fits, true, "Request1", {}},
        {"mode 3 closes the form", "run-command 3 true " + fits, false, "", {}},
        {"a false restore flag is ignored", "run-command 1 false " + fits, false, "", {}},
        {"no saved options", "run-command 1 true []", false, "", {}},
        {"an unknown option",
         R"(run-command 1 true [[["x", "ed99"]], [""]])",
         false,
         "",
         {kRunCommandMismatch}},
        {"an option that takes no value",
         R"(run-command 1 true [[["x", "lbl01"]], [""]])",
         false,
         "",
         {kRunCommandMismatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts its own harness, since mode 3 closes the form and modes 1, 2 and 5
        // submit a job.
        Start();
        Script(std::string(kFilledOptions));
        // Counting first makes the check below see only the job this command submitted.
        const std::size_t jobsBefore = Jobs().size();
        const std::vector<TJson> events = Script(c.command);
        const std::vector<TJson> runs = EventsOf(events, "run-command");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0]["result"], 0);
        std::vector<std::string> dialogs = DialogTexts(events);
        for (std::string& text : dialogs)
            text = text.substr(0, text.find("：") == std::string::npos ? text.size() : text.find("：") + 3);
        EXPECT_EQ(dialogs, c.dialogs);
        const TJson jobs = Jobs();
        ASSERT_EQ(jobs.size(), jobsBefore + (c.submitted ? 1 : 0));
        if (c.submitted) {
            // submittedThrough names the server call that took the job: Request1 for mode 5,
            // Request for modes 1 and 2.
            EXPECT_EQ(jobs.back()["submittedThrough"], c.through);
            EXPECT_EQ(Only("dump outcome", "dump")["ResultCode"], 1);
        }
        shell_.reset();
    }
}

TEST_F(ShellJobOptionsTest, MalformedRunCommandsNeverRunTheJob) {
    struct Case {
        const char* command;
        int result;
        bool mismatch;
    };
    // -1 where the command's shape is refused: a missing or empty part, a mode that is no number,
    // a restore flag that is no boolean. 0 where the shape holds; the mismatch dialog then appears
    // only when saved names are present but do not fit.
    const Case cases[] = {
        {"[0]", -1, false},
        {"[0, 7]", 0, false},
        {"[0, []]", -1, false},
        {"[0, [1]]", 0, false},
        {"[0, [1, [true]]]", 0, false},
        {R"([0, ["one", [true, [[["c", "ed01"]]]]]])", -1, false},
        {R"([0, [1, ["maybe", [[["c", "ed01"]]]]]])", -1, false},
        {"[0, [1, [true, [5]]]]", 0, true},
        {"[0, [1, [true, [[5]]]]]", 0, true},
        {R"([0, [1, [true, [[["c"]]]]]])", 0, true},
        {R"([0, [1, [true, [[["c", ["ed01"]]]]]]])", 0, true},
        {R"([0, [1, [true, [[["c", ""]]]]]])", 0, true},
    };
    // All cases share one form; none may close it or submit a job, as the last two checks show.
    Start();
    Script(kFilledOptions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The command is given whole as one JSON value, mode first.
        const std::vector<TJson> events = Script(std::string("run-with-options ") + c.command);
        const std::vector<TJson> runs = EventsOf(events, "run-with-options");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0]["result"], c.result);
        EXPECT_EQ(DialogTexts(events),
                  c.mismatch ? std::vector<std::string>{kRunCommandMismatch} : std::vector<std::string>{});
    }
    EXPECT_THAT(Jobs(), IsEmpty());
    EXPECT_NE(shell_->Run().JobForm(), nullptr);
}

TEST_F(ShellJobOptionsTest, AFirstRunCommandConvertsTheFormAndOnATraditionalSystemItsCaption) {
    // With the traditional system code page 950, the first run command converts the form's
    // caption.
    const ScopedPlatform traditional({.SysCodePage = "950"});
    Start();
    Script("run-command 0 true");
    // The company follows the caption in brackets.
    EXPECT_EQ(Only("dump form", "dump")["form"]["caption"], "損益結轉[DEMO]");
    // The shell puts back the platform it found: it goes first.
    shell_.reset();
}

// ---- Saved option texts ---------------------------------------------------------------------

// What the filled-in options save, escaped as edSaved shows it: date fields without a date
// rule save no date.
constexpr const char* kFilledSaved =
    "记\\r\\n\\r\\n月末\"汇兑\"结转\\r\\nsp_UserChoice\\3True\\3EUR\\3USD\\r\\nD01\\r\\n1\\r\\n"
    "1\\r\\nTrue\\r\\nsp_Range\\3\\3\\r\\n\\r\\nTrue\\r\\n7\\r\\nTrue\\r\\n明细科目\\r\\n"
    "P-01\\r\\n";

// Save, change every field, load, then save again: the second save must equal the first byte for
// byte.
TEST_F(ShellJobOptionsTest, SavedOptionTextsRoundTripByteForByte) {
    Start();
    Script(std::string(kFilledOptions) + "choose pgOption 2\nclick btnSaveText");
    EXPECT_EQ(ControlText("edSaved"), kFilledSaved);

    // Each field gets another value, so a field that failed to restore would show up below.
    Script("choose pgOption 0\nset ed01 收\nset ed03 其他\nchoose sp04 1\nset ed05 \"\"\nchoose cb06 "
           "0\nchoose rg07 0\n"
           "check chk08 off\ncheck chk11 off\nset se12 1\nset cb14 一级科目\nset ed15 \"\"\n"
           "choose pgOption 2\nclick btnLoadText");
    EXPECT_EQ(ControlText("lblLoaded"), "True");
    EXPECT_EQ(ControlText("ed01"), "记");
    EXPECT_EQ(ControlText("sp04.edTo"), "USD");
    EXPECT_EQ(ControlText("cb06"), "平均汇率");
    // Clearing edSaved first makes the compared text come from the new save, not the one already
    // there.
    Script("set edSaved \"\"\nclick btnSaveText");
    EXPECT_EQ(ControlText("edSaved"), kFilledSaved);

    // A list with further columns, and a row without them.
    const std::string list = "sp_UserChoice\\3False\\3HKD\\1港币\\4JPY\\1\\4\\r\\n";
    // In the list, \1 parts the columns of a row and \4 ends each row; the second row has an empty
    // second column.
    Script("set edFields sp04.style;\nset edSaved " + list + "\nclick btnLoadText");
    EXPECT_EQ(ControlText("lblLoaded"), "True");
    EXPECT_EQ(Only("dump list sp04.lvList", "dump")["list"]["rows"],
              TJson::parse(R"([["HKD", "港币"], ["JPY", ""]])"));
    Script("set edSaved \"\"\nclick btnSaveText");
    EXPECT_EQ(ControlText("edSaved"), list);
    // The list restored is what the option array carries: the list marker, then the rows.
    const TJson values = Items(Items(DumpOptions()["options"])[2]);
    // A restored list travels as the marker with code 5, then one array per row.
    EXPECT_EQ(values[3], TJson::parse(R"({"lb": 0, "items": ["\u0005", {"lb": 0, "items": ["HKD", "港币"]},
                                                            {"lb": 0, "items": ["JPY", ""]}]})"));
}

// Thirteen entries give thirteen lines in order; lbl01.focuscontrol, ed01.nosuch, ed01.font and
// the entries lacking a control or property give empty lines, and the spaces in " ed03 . text "
// are ignored.
TEST_F(ShellJobOptionsTest, EachKindOfPropertySavesItsOwnLine) {
    Start();
    Script(std::string(kFilledOptions) +
           "choose pgOption 2\n"
           "set edFields cb06.style;lbl01.focuscontrol;ed01.nosuch;cb06.nosuch;se12.value;ed01.font;"
           "chk08.state; ed03 . text ;ed01;.text;zz99.text;;me02.editmask\n"
           "click btnSaveText");
    EXPECT_EQ(ControlText("edSaved"), "csDropDownList\\r\\n\\r\\n\\r\\n1\\r\\n7\\r\\n\\r\\ncbChecked\\r\\n月"
                                      "末\"汇兑\"结转\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n"
                                      "9999/99/99;1; \\r\\n");
}

// lblLoaded reports whether the restore succeeded, while the texts show how far it got before
// stopping or skipping.
TEST_F(ShellJobOptionsTest, MalformedSavedTextsRestoreWhatTheyCanAndSaySo) {
    struct Case {
        const char* name;
        const char* fields;
        const char* saved;
        const char* loaded;
        std::vector<std::pair<const char*, const char*>> texts;
    };
    const Case cases[] = {
        {"unknown components and invalid entries are skipped",
         "zz99.text;ed01;.text;ed01.;ed01.text;",
         "a\\r\\nb\\r\\nc\\r\\nd\\r\\nA\\r\\n",
         "True",
         {{"ed01", "A"}}},
        {"a truncated text restores what it has",
         "ed01.text;ed03.text;",
         "B",
         "True",
         {{"ed01", "B"}, {"ed03", "摘要"}}},
        {"a number that is none", "se12.value;ed01.text;", "abc\\r\\nC\\r\\n", "False", {{"ed01", "记"}}},
        {"a flag that is none keeps what came before",
         "ed01.text;chk08.checked;ed03.text;",
         "E\\r\\nmaybe\\r\\nF\\r\\n",
         "False",
         {{"ed01", "E"}, {"ed03", "摘要"}}},
        {"an unknown enumeration value", "cb06.style;", "csNothing\\r\\n", "False", {}},
        {"an unknown panel style leaves the panel",
         "sp04.style;ed01.text;",
         "sp_Other\\3x\\r\\nG\\r\\n",
         "True",
         {{"sp04.edFrom", "EUR"}, {"ed01", "G"}}},
        {"a choice that is none",
         "sp04.style;ed01.text;",
         "sp_UserChoice\\3Maybe\\r\\nH\\r\\n",
         "False",
         {{"sp04.edFrom", "EUR"}, {"ed01", "记"}}},
        {"a property that holds no value ends the restore",
         "ed01.text;mm16.lines;ed03.text;",
         "I\\r\\nx\\r\\nJ\\r\\n",
         "True",
         {{"ed01", "I"}, {"ed03", "摘要"}}},
        {"so does a reference",
         "lbl01.focuscontrol;ed03.text;",
         "ed05\\r\\nK\\r\\n",
         "True",
         {{"ed03", "摘要"}}},
    };
    // Each case starts afresh with ed03 set to 摘要, so an unchanged 摘要 shows that the restore
    // stopped before ed03 or skipped it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Script(std::string(kFilledOptions) + "set ed03 摘要\nchoose pgOption 2");
        // Fields and saved text are set before the load, so each case restores only its own
        // entries.
        Script(std::string("set edFields ") + c.fields + "\nset edSaved " + c.saved + "\nclick btnLoadText");
        EXPECT_EQ(ControlText("lblLoaded"), c.loaded);
        // A control missing from the list is not checked.
        for (const auto& [control, text] : c.texts)
            EXPECT_EQ(ControlText(control), text) << control;
        // Destroying the harness closes this case's form before the next Start.
        shell_.reset();
    }
}

TEST_F(ShellJobOptionsTest, AListTooWideToRebuildFailsTheRestore) {
    Start();
    // A row of "A" and 300 further columns, each written as "\1x".
    std::string row = "A";
    for (int i = 0; i < 300; ++i)
        row += "\\1x";
    Script(std::string(kFilledOptions) +
           "choose pgOption 2\nset edFields sp04.style;\nset edSaved sp_UserChoice\\3False\\3" + row +
           "\\4\nclick btnLoadText");
    // The restore fails, and sp04 keeps the EUR that kFilledOptions set.
    EXPECT_EQ(ControlText("lblLoaded"), "False");
    EXPECT_EQ(ControlText("sp04.edFrom"), "EUR");
}

TEST_F(ShellJobOptionsTest, TheRestoreHooksRunAroundEveryControlButPanels) {
    Start();
    Script(std::string(kFilledOptions) +
           "choose pgOption 2\nset edFields ed01.text;sp04.style;chk08.checked;\n"
           "set edSaved L\\r\\nsp_Range\\3A\\3B\\r\\nFalse\\r\\n\nclick btnLoadText");
    EXPECT_EQ(ControlText("lblLoaded"), "True");
    // The log lines are joined by CR LF; sp04 has a before line but no after line, while ed01 and
    // chk08 have both.
    EXPECT_EQ(ControlText("mmRestoreLog"),
              "before ed01\r\nafter ed01\r\nbefore sp04\r\nbefore chk08\r\nafter chk08");
}

} // namespace
} // namespace vondrel::test
