// The recipients dialog on a job form of the demo company: loading and saving, picking the
// suite's users through the job form's lookup and the portal's users from a portal on a
// loop-back port, the grid's keys, and the portal settings read from the installation.
#include "PortalStub.h"

#include "JobFormFixture.h"

#include "scheduling/Notify.h"
#include "scheduling/PortalUser.h"

#include "platform/Database.h"
#include "ui/BitBtn.h"
#include "ui/ColumnGrid.h"
#include "ui/Memo.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vondrel::test {
namespace {

/// A recipient as the grid shows it: the eight cells of its row.
using Row = std::vector<std::string>;

class NotifyDialogTest : public JobFormTest {
protected:
    // Sets the web service timeout variable to "1" for the test's lifetime, so a stalled portal
    // gives up quickly.
    void SetUp() override {
        JobFormTest::SetUp();
        timeout_.emplace("VONDREL_WEBSERVICE_TIMEOUT", "1");
        form_ = StartedForm();
    }
    void TearDown() override {
        // Switches the portal off and clears its address, then restores the environment before the
        // base teardown.
        SetPortalSettings("N", "");
        timeout_.reset();
        JobFormTest::TearDown();
    }

    /// Writes the installation's portal settings.
    void SetPortalSettings(const std::string& on, const std::string& address) {
        TDatabase system;
        system.Open(SqliteConnectString(Install().Folder() + "/data/SYSTEM.db"));
        // StartupPortal's MA003 holds the on switch, and the Portal WS row holds the address.
        system.Execute("UPDATE KMBINTMA SET MA003 = '" + on + "' WHERE MA001 = 'StartupPortal'");
        system.Execute("UPDATE KMBINTMA SET MA003 = '" + address + "' WHERE MA001 = 'Portal WS'");
    }

    /// Edits the recipients as the job form's button does, with the person's steps.
    std::string Edit(const std::string& current, const std::function<void(TfrmNotify&)>& steps,
                     const char* button = "BitBtn1") {
        // The answer is registered before EditRecipients opens the dialog. It runs the steps,
        // clicks the named button and returns mrNone, leaving the outcome to that button.
        Driver().AnswerModal("TfrmNotify", [steps, button](TForm& form) {
            auto& dialog = dynamic_cast<TfrmNotify&>(form);
            steps(dialog);
            EXPECT_TRUE(User::Click(*dynamic_cast<TControl*>(User::Find(form, button))));
            return mrNone;
        });
        // The settings are read again on each call, so a SetPortalSettings made before Edit takes
        // effect.
        const TPortalSettings portal = ReadPortalSettings(*form_);
        return EditRecipients(form_, current, portal.On, portal.Address);
    }

    static Row RowOf(const TfrmNotify& dialog, int row) {
        Row cells;
        for (int col = 0; col < dialog.grReceive->ColCount(); ++col)
            cells.push_back(dialog.grReceive->Cells(col, row));
        return cells;
    }

    /// Picks a portal user in the list by its row and confirms (or cancels).
    void AnswerPortalList(int row, std::vector<Row>* shown = nullptr, const char* button = "BitBtn1") {
        // Answers the next portal list that opens. shown receives the caption and the first two
        // cells of every row, header row 0 included, so row 2 is the list's second user.
        Driver().AnswerModal("TfrmPortalUser", [row, shown, button](TForm& form) {
            auto& list = dynamic_cast<TfrmPortalUser&>(form);
            if (shown)
                for (int r = 0; r < list.grUser->RowCount(); ++r)
                    shown->push_back({list.Caption(), list.grUser->Cells(0, r), list.grUser->Cells(1, r)});
            EXPECT_TRUE(User::SelectCell(*list.grUser, 0, row));
            EXPECT_TRUE(User::Click(*dynamic_cast<TControl*>(User::Find(form, button))));
            return mrNone;
        });
    }

    // form_ is the started job form on which every Edit runs. timeout_ holds the timeout
    // variable's scope, and portal_ is the loop-back portal.
    TfrmTestJob* form_ = nullptr;
    std::optional<ScopedEnv> timeout_;
    TPortalStub portal_;
};

TEST_F(NotifyDialogTest, TheDialogShowsTheRecipientsAndSavesThemBack) {
    // The second recipient has type "5", the portal type.
    const std::string current =
        RecipientsText({{"KM01", "张会计", "13800000001", "zhang@demo.example", "1", true, false, true},
                        {"KM02", "李出纳", "", "", "5", false, true, false}});
    std::vector<Row> shown;
    std::string caption;
    const std::string saved = Edit(current, [&](TfrmNotify& dialog) {
        caption = dialog.Caption();
        for (int row = 0; row < dialog.grReceive->RowCount(); ++row)
            shown.push_back(RowOf(dialog, row));
        // me01 holds the type choices the type column offers, one per line.
        EXPECT_EQ(dialog.me01->Lines()->Text(), "1.系统用户\r\n") << "without portal, the suite's users only";
        EXPECT_FALSE(dialog.me01->Visible());
        EXPECT_EQ(dialog.grReceive->ColWidths(3), 133);
        EXPECT_EQ(dialog.grReceive->CellHint(0, 1), "[F2]系统用户开窗");
        EXPECT_EQ(dialog.grReceive->CellHint(1, 1), "");
    });
    EXPECT_EQ(caption, "被通知人");
    // Row 0 is the header row. The Y marks show the message, SMS and mail channels.
    EXPECT_EQ(shown, (std::vector<Row>{
                         {"收件人", "姓名", "手机号码", "邮箱地址", "类型", "消息", "短信", "邮件"},
                         {"KM01", "张会计", "13800000001", "zhang@demo.example", "1.系统用户", "Y", "", "Y"},
                         {"KM02", "李出纳", "", "", "", "", "Y", ""},
                     }));
    // The portal type has no line without a portal: the second recipient loses it.
    EXPECT_EQ(saved,
              RecipientsText({{"KM01", "张会计", "13800000001", "zhang@demo.example", "1", true, false, true},
                              {"KM02", "李出纳", "", "", "", false, true, false}}));
}

TEST_F(NotifyDialogTest, CancelOrNoRecipientsChangeWhatTheyShould) {
    // Ctrl+Delete removes the only recipient in both edits below.
    const std::string current = DefaultRecipients("KM01");
    // Cancel leaves the text as it was, whatever was changed meanwhile.
    EXPECT_EQ(Edit(
                  current,
                  [](TfrmNotify& dialog) {
                      EXPECT_TRUE(User::SelectCell(*dialog.grReceive, 0, 1));
                      EXPECT_TRUE(User::Key(VK_DELETE, {ssCtrl}));
                  },
                  "BitBtn2"),
              current);
    // A grid without recipients saves as "N"; "N" shows one empty row.
    EXPECT_EQ(Edit(current,
                   [](TfrmNotify& dialog) {
                       EXPECT_TRUE(User::SelectCell(*dialog.grReceive, 0, 1));
                       EXPECT_TRUE(User::Key(VK_DELETE, {ssCtrl}));
                   }),
              "N");
    // The row count of 2 is the header plus one row of eight empty cells.
    Edit("N", [](TfrmNotify& dialog) {
        EXPECT_EQ(dialog.grReceive->RowCount(), 2);
        EXPECT_EQ(RowOf(dialog, 1), Row(8));
    });
}

TEST_F(NotifyDialogTest, TheGridsKeysAddAndRemoveRowsAndSetTheChannels) {
    const std::string saved = Edit(DefaultRecipients("KM01"), [](TfrmNotify& dialog) {
        TColumnGrid& grid = *dialog.grReceive;
        // Down on the last row adds an empty one and goes there.
        ASSERT_TRUE(User::SelectCell(grid, 1, 1));
        // The first Down is pressed on the last row.
        ASSERT_TRUE(User::Key(VK_DOWN));
        EXPECT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.Row(), 2);
        ASSERT_TRUE(User::Key(VK_DOWN));
        EXPECT_EQ(grid.RowCount(), 4);
        ASSERT_TRUE(User::Key(VK_UP));
        ASSERT_TRUE(User::Key(VK_DOWN));
        EXPECT_EQ(grid.RowCount(), 4) << "Down inside the grid only moves";
        // A recipient typed by hand, with its type chosen and its channels clicked.
        ASSERT_TRUE(User::SelectCell(grid, 0, 3));
        ASSERT_TRUE(User::Type(grid, "EXT1"));
        ASSERT_TRUE(User::SelectCell(grid, 4, 3));
        ASSERT_TRUE(User::Choose(grid, "1.系统用户"));
        EXPECT_FALSE(User::Choose(grid, "5.Portal用户")) << "the portal type is not offered";
        ASSERT_TRUE(User::SelectCell(grid, 6, 3));
        // Column 6 is set by a check, and column 7 is toggled with Space between Y and N.
        ASSERT_TRUE(User::Check(grid, true));
        ASSERT_TRUE(User::SelectCell(grid, 7, 3));
        ASSERT_TRUE(User::Key(VK_SPACE));
        EXPECT_EQ(grid.Cells(7, 3), "Y");
        ASSERT_TRUE(User::Key(VK_SPACE));
        EXPECT_EQ(grid.Cells(7, 3), "N");
        // Ctrl+Delete removes the empty second row.
        ASSERT_TRUE(User::SelectCell(grid, 1, 2));
        // After the deletion EXT1 moves up from row 3 to row 2.
        ASSERT_TRUE(User::Key(VK_DELETE, {ssCtrl}));
        EXPECT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.Cells(0, 2), "EXT1");
    });
    // The Msg letters follow columns 5, 6 and 7. The hand-typed row gives NYN, since its message
    // cell is empty and its mail cell was toggled back to N. Empty phone and mail are left out,
    // while Name stays even when empty.
    EXPECT_EQ(saved, std::string(kRecipientsDeclaration) +
                         "<Root><R1 ID=\"KM01\" Name=\"\" Msg=\"YNN\"/><R2 ID=\"EXT1\" Name=\"\" Type=\"1\" "
                         "Msg=\"NYN\"/></Root>");
}

TEST_F(NotifyDialogTest, F2OrTheEditButtonPicksASuiteUserThroughTheJobFormsLookup) {
    // The lookup of KMBMA 04 lists the active users ADMIN, KM01, KM02: the person takes KM02,
    // then ADMIN, then cancels.
    State().LookupAnswers = {std::vector<int>{2}, std::vector<int>{0}, std::nullopt};
    // The three lookup answers are used in order, by F2, by the edit button, and by the last F2.
    const std::string saved = Edit("N", [this](TfrmNotify& dialog) {
        TColumnGrid& grid = *dialog.grReceive;
        ASSERT_TRUE(User::SelectCell(grid, 0, 1));
        ASSERT_TRUE(User::Key(VK_F2));
        EXPECT_EQ(RowOf(dialog, 1),
                  (Row{"KM02", "李出纳", "13800000002", "li@demo.example", "1.系统用户", "Y", "", ""}));
        ASSERT_EQ(State().LookupRequests.size(), 1u);
        // The lookup is asked for KMBMA and 04, with an empty third argument.
        EXPECT_EQ(State().LookupRequests[0][0], Variant("KMBMA"));
        EXPECT_EQ(State().LookupRequests[0][1], Variant("04"));
        EXPECT_EQ(State().LookupRequests[0][2], Variant(""));

        ASSERT_TRUE(User::Key(VK_DOWN));
        // After Down, the selection is on row 2 in the first column, where the edit button sits.
        ASSERT_TRUE(User::Click(grid)) << "the edit button of the first cell";
        EXPECT_EQ(RowOf(dialog, 2),
                  (Row{"ADMIN", "系统管理员", "", "admin@demo.example", "1.系统用户", "Y", "", ""}));

        // Cancelled: the row stays as it was; F2 away from the first column asks nothing.
        ASSERT_TRUE(User::Key(VK_F2));
        EXPECT_EQ(grid.Cells(0, 2), "ADMIN");
        ASSERT_TRUE(User::SelectCell(grid, 1, 2));
        ASSERT_TRUE(User::Key(VK_F2));
        // Three requests, from F2, the button and the cancelled F2. The F2 in column 1 adds none.
        EXPECT_EQ(State().LookupRequests.size(), 3u);
    });
    EXPECT_EQ(saved,
              std::string(kRecipientsDeclaration) +
                  "<Root><R1 ID=\"KM02\" Name=\"李出纳\" Mob=\"13800000002\" Mail=\"li@demo.example\" "
                  "Type=\"1\" Msg=\"YNN\"/><R2 ID=\"ADMIN\" Name=\"系统管理员\" Mail=\"admin@demo.example\" "
                  "Type=\"1\" Msg=\"YNN\"/></Root>");
}

TEST_F(NotifyDialogTest, WithAPortalTheUserIsPickedFromThePortalsUsers) {
    SetPortalSettings("Y", portal_.Address());
    // One answer serves both list openings below, and the stub records both requests.
    portal_.Answer(200, PortalUsersAnswer({{"P01", "门户甲"}, {"P02", "门户乙"}}));
    std::vector<Row> shown;
    // Row 2 is P02, since row 0 is the list's header. The second list is cancelled.
    AnswerPortalList(2, &shown);
    AnswerPortalList(1, nullptr, "BitBtn2");
    const std::string saved = Edit("N", [this](TfrmNotify& dialog) {
        // With a portal, only the portal type is offered.
        EXPECT_EQ(dialog.me01->Lines()->Text(), "5.Portal用户\r\n");
        ASSERT_TRUE(User::SelectCell(*dialog.grReceive, 0, 1));
        ASSERT_TRUE(User::Key(VK_F2));
        EXPECT_EQ(RowOf(dialog, 1), (Row{"P02", "门户乙", "", "", "5.Portal用户", "Y", "", ""}));
        // Cancelled in the list: nothing changes.
        ASSERT_TRUE(User::Key(VK_F2));
        EXPECT_EQ(RowOf(dialog, 1), (Row{"P02", "门户乙", "", "", "5.Portal用户", "Y", "", ""}));
        // Portal users are taken from the portal's list, never through the job form's lookup.
        EXPECT_TRUE(State().LookupRequests.empty());
    });
    EXPECT_EQ(shown, (std::vector<Row>{{"Portal 用户信息查询", "用户编号", "用户名称"},
                                       {"Portal 用户信息查询", "P01", "门户甲"},
                                       {"Portal 用户信息查询", "P02", "门户乙"}}));
    EXPECT_EQ(saved, std::string(kRecipientsDeclaration) +
                         "<Root><R1 ID=\"P02\" Name=\"门户乙\" Type=\"5\" Msg=\"YNN\"/></Root>");
    ASSERT_EQ(portal_.Requests().size(), 2u);
    // The first request is built from user KM01, company DEMO and zh_CN.
    EXPECT_EQ(portal_.Requests()[0].Body, PortalRequestText("KM01", "DEMO", "zh_CN"));
}

TEST_F(NotifyDialogTest, APortalThatFailsIsReportedAndAddsNobody) {
    SetPortalSettings("Y", portal_.Address());
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        std::string Message; ///< the start of the message shown; empty: none
    };
    const Case cases[] = {
        {"error status", [this] { portal_.Answer(500, "<html>down</html>"); },
         "Call portal webservice error! HTTP status 500\n\rResult:<html>down</html>"},
        {"refused", [this] { portal_.Answer(200, "<R><Status code=\"9\" Description=\"无权限\"/></R>"); },
         "Call portal webservice error! \n\r无权限"},
        {"empty answer", [this] { portal_.Answer(200, ""); }, ""},
        {"not XML", [this] { portal_.Answer(200, "<R><Status code=\"0\"></R>"); },
         "Call portal webservice error! \n\rStart-end tags mismatch"},
        {"no answer", [this] { portal_.Stall(); }, "Call portal webservice error! Operation timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stub's answer is changed before each Edit, and the dialog record is cleared, so
        // DialogTexts holds only this case's messages.
        c.Prepare();
        Driver().ClearRecord();
        std::chrono::steady_clock::duration took{};
        const std::string saved = Edit(DefaultRecipients("KM01"), [&took](TfrmNotify& dialog) {
            ASSERT_TRUE(User::SelectCell(*dialog.grReceive, 0, 1));
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(User::Key(VK_F2));
            took = std::chrono::steady_clock::now() - start;
            // The row keeps KM01 with the portal type and gains no name. Saving gives back the
            // original text.
            EXPECT_EQ(RowOf(dialog, 1), (Row{"KM01", "", "", "", "5.Portal用户", "Y", "", ""}));
        });
        EXPECT_EQ(saved, DefaultRecipients("KM01"));
        // A stalled portal must give up within this bound because of the short timeout set in
        // SetUp.
        EXPECT_LT(took, std::chrono::seconds(4));
        const std::vector<std::string> texts = DialogTexts();
        if (c.Message.empty()) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            // Only the start of the shown message is compared, since a message need not end at the
            // expected text.
            EXPECT_EQ(texts[0].substr(0, c.Message.size()), c.Message);
        }
    }
}

TEST_F(NotifyDialogTest, ThePortalSettingsComeFromTheInstallation) {
    // The first read gives the installation's settings as they stand: off, with no address.
    TPortalSettings settings = ReadPortalSettings(*form_);
    EXPECT_EQ(settings.On, "N");
    EXPECT_EQ(settings.Address, "");
    SetPortalSettings("Y", "http://portal.example/ws");
    settings = ReadPortalSettings(*form_);
    EXPECT_EQ(settings.On, "Y");
    EXPECT_EQ(settings.Address, "http://portal.example/ws");

    // A portal counts only with an address; settings that cannot be read count as none.
    TOwnedPtr<TfrmNotify> dialog(Create<TfrmNotify>(form_));
    dialog->SetPortal("Y", "");
    EXPECT_FALSE(dialog->PortalInUse());
    dialog->SetPortal("Y", "http://portal.example/ws");
    EXPECT_TRUE(dialog->PortalInUse());
    // With CounterAvailable false, a form started afterwards reads empty strings for both
    // settings.
    State().CounterAvailable = false;
    TfrmTestJob* withoutCounter = StartedForm();
    settings = ReadPortalSettings(*withoutCounter);
    EXPECT_EQ(settings.On, "");
    EXPECT_EQ(settings.Address, "");
}

} // namespace
} // namespace vondrel::test
