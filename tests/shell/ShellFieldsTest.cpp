// Required and date fields as a person meets them through the shell: the options test job
// on the demo company, driven by scripts, its refusals read from the JSON lines.
#include "ShellRun.h"

#include "fixtures/ShellDemo.h"
#include "platform/Database.h"

#include "ui/Application.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vondrel::test {
namespace {

constexpr const char* kInvalidDate = "日期或时间不正确！";
constexpr const char* kRequired = "必填栏位不可空白！";

/// What a run printed, and the events of one kind among them.
struct TRun {
    int status = 0;
    std::vector<TJson> events;

    std::vector<TJson> Of(std::string_view kind) const {
        std::vector<TJson> found;
        for (const TJson& event : events)
            if (event.value("event", "") == kind)
                found.push_back(event);
        return found;
    }
    /// The texts of the dialogs shown, in order.
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> texts;
        for (const TJson& event : Of("dialog"))
            texts.push_back(event["text"].get<std::string>());
        return texts;
    }
    /// The commands the shell could not do, by line.
    std::vector<int> RefusedLines() const {
        std::vector<int> lines;
        for (const TJson& event : Of("refused"))
            lines.push_back(event["line"].get<int>());
        return lines;
    }
    /// The message identifier log of each "dump messages", in order.
    std::vector<std::string> IdLogs() const {
        std::vector<std::string> logs;
        for (const TJson& event : Of("dump"))
            if (event["what"] == "messages")
                logs.push_back(event["MessageIdLog"].get<std::string>());
        return logs;
    }
    TJson Outcome() const { return Of("outcome").at(0); }
};

class ShellFieldsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application().ProcessMessages();
        EXPECT_TRUE(Screen().Forms().empty()) << "a run left a form behind";
    }

    /// Runs the options test job as KM01 of the demo company with the script.
    TRun Run(const std::string& script) {
        const std::vector<std::string> args{"--install", demo_.Folder(), "--module", OPTIONS_MODULE, "--user",
                                            "KM01",      "--company",    "DEMO",     "--script",     "-"};
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        TRun run;
        run.status = RunShell(args, in, out, err);
        std::istringstream lines(out.str());
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty() && line[0] == '{')
                run.events.push_back(TJson::parse(line));
        EXPECT_EQ(run.status, 0) << err.str();
        return run;
    }

    /// Gives the demo company another date layout.
    void SetDateLayout(const std::string& type, const std::string& separator) {
        TDatabase database;
        database.Open(SqliteConnectString(demo_.Install().CompanyFile));
        database.Execute("DELETE FROM CMSSP WHERE SP001 IN ('Sys001', 'Sys002')");
        database.Execute("INSERT INTO CMSSP (SP001, SP002, SP003) VALUES ('Sys001', '" + type +
                         "', ''), ('Sys002', '" + separator + "', '')");
    }

    TShellDemo demo_;
};

/// Fills the required fields but for the one the test leaves out (ed05 is only coloured).
std::string FillRequired(const std::string& except = {}) {
    std::string script;
    if (except != "ed01")
        script += "set ed01 记\n";
    if (except != "me02")
        script += "set me02 2026/12/31\n";
    if (except != "sp04.edFrom")
        script += "set sp04.edFrom USD\n";
    if (except != "sp04.edTo")
        script += "set sp04.edTo USD\n";
    return script;
}

TEST_F(ShellFieldsTest, TheJobIsRefusedUntilEveryTestedRequiredFieldIsFilled) {
    struct Case {
        const char* left;
        const char* logged;
        const char* focused;
    };
    const Case cases[] = {
        {"ed01", "E;000037;凭证单别; ", "ed01"},
        // Entered and left, the masked date holds only its literals.
        {"me02", "E;000037;凭证日期; ", "me02"},
        // A range with one end is no range.
        {"sp04.edTo", "E;000037;选择币种; ", "sp04.edFrom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const TRun run = Run("show\nfocus me02\n" + FillRequired(c.left) +
                             "choose pgOption 1\nclick btnOk\ndump messages\ndump control " + c.focused +
                             "\ndump control tsOption1\nclick btnCancel\n");
        EXPECT_EQ(run.Dialogs(), std::vector<std::string>{kRequired});
        EXPECT_EQ(run.IdLogs(), std::vector<std::string>{c.logged});
        const std::vector<TJson> dumps = run.Of("dump");
        ASSERT_GE(dumps.size(), 3u);
        EXPECT_EQ(dumps[1]["control"]["focused"], true) << "the empty field has the focus";
        EXPECT_EQ(dumps[2]["control"]["visible"], true) << "on its page";
        EXPECT_EQ(run.Outcome()["ResultCode"], 2) << "no job was submitted";
    }

    // ed05 is declared "ed05;N": coloured, never asked for.
    const TRun run = Run("show\ndump control ed05\n" + FillRequired() + "click btnOk\n");
    EXPECT_EQ(run.Of("dump").at(0)["control"]["color"], "$00AFFFFF");
    EXPECT_EQ(run.Dialogs().size(), 1u) << "only the job number";
    EXPECT_EQ(run.Outcome()["ResultCode"], 1);
}

TEST_F(ShellFieldsTest, TheThirtiethOfFebruaryIsRefusedWhenTheFieldIsLeft) {
    const TRun run = Run("show\n"
                         "set me02 2026/02/30\n"
                         "leave\n"
                         "dump messages\n"
                         "set me02 2024/02/29\n"
                         "leave\n"
                         "set ed10 2026/2/29\n"
                         "click btnOk\n"
                         "set ed10 2028/2/29\n"
                         "leave\n"
                         "click btnCancel\n");
    EXPECT_EQ(run.Dialogs(), (std::vector<std::string>{kInvalidDate, kInvalidDate}));
    // The focus stayed in the field both times: the second time the click on OK was lost.
    EXPECT_EQ(run.RefusedLines(), (std::vector<int>{3, 8}));
    EXPECT_EQ(run.IdLogs(), std::vector<std::string>{"E;000005; "});
    EXPECT_EQ(run.Outcome()["ResultCode"], 2);
}

TEST_F(ShellFieldsTest, TheCancelButtonLeavesABadDateUnchecked) {
    const TRun run = Run("show\nset me02 2026/13/01\nclick btnCancel\n");
    EXPECT_TRUE(run.Dialogs().empty());
    EXPECT_TRUE(run.RefusedLines().empty());
    EXPECT_EQ(run.Outcome()["ResultCode"], 2);
}

TEST_F(ShellFieldsTest, AnRocCompanyTypesRocDatesAndSubmitsCalendarDates) {
    SetDateLayout("4", ".");
    const TRun run = Run("show\n"
                         "focus me02\n"
                         "dump control me02\n"
                         "set me02 00.02.10\n"
                         "leave\n"
                         "set me02 93.1 .12\n"
                         "set ed10 115.12.31\n"
                         "set ed01 记\n"
                         "set sp04.edFrom USD\n"
                         "set sp04.edTo USD\n"
                         "click btnOk\n"
                         "dump jobs\n");
    EXPECT_EQ(run.Of("dump").at(0)["control"]["text"], "  .  .  ") << "the mask of two-digit ROC years";
    ASSERT_EQ(run.Dialogs().size(), 2u);
    EXPECT_EQ(run.Dialogs()[0], kInvalidDate) << "ROC year 0 names no day";
    EXPECT_EQ(run.RefusedLines(), (std::vector<int>{5}));
    EXPECT_EQ(run.Outcome()["ResultCode"], 1);
    const std::vector<TJson> dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 2u);
    const TJson& jobs = dumps[1]["jobs"];
    ASSERT_EQ(jobs.size(), 1u);
    const TJson& values = jobs[0]["options"]["items"][2]["items"];
    EXPECT_EQ(values[1], "20040112");
    EXPECT_EQ(values[9], "20261231");
}

} // namespace
} // namespace vondrel::test
