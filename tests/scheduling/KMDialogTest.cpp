// The dialog base and the forms of the recipients: their descriptions, the caption taken
// from the owner, Enter and the lookup keys, and the headers in another interface language.
#include "JobFormFixture.h"

#include "scheduling/KMDialog.h"
#include "scheduling/Notify.h"
#include "scheduling/PortalUser.h"

#include "fixtures/DescriptionRoundTrip.h"
#include "ui/BitBtn.h"
#include "ui/ColumnGrid.h"
#include "ui/Edit.h"
#include "ui/Font.h"
#include "ui/Memo.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

// Uses JobFormTest's setup and teardown unchanged.
class KMDialogTest : public JobFormTest {};

TEST_F(KMDialogTest, TheFormsWriteBackAsTheirDescriptions) {
    struct Case {
        std::vector<std::string> Classes;
        std::function<TForm*()> Make;
    };
    // Each entry lists the class levels the round trip is expected to check, from the base class
    // to the most derived.
    const Case cases[] = {
        {{"TKMForm", "TfrmKMDialog"}, [] { return Create<TfrmKMDialog>(nullptr); }},
        {{"TKMForm", "TfrmKMDialog", "TfrmPortalUser"}, [] { return Create<TfrmPortalUser>(nullptr); }},
        {{"TKMForm", "TfrmNotify"}, [] { return Create<TfrmNotify>(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Classes.back());
        TDescriptionRoundTrip roundTrip;
        TOwnedPtr<TForm> form(c.Make());
        EXPECT_EQ(roundTrip.CheckedClasses(), c.Classes);
        // Each level must match its description exactly. On failure, the message prints both the
        // described text and the live text.
        for (const auto& level : roundTrip.Checks())
            EXPECT_TRUE(level.Differences.empty())
                << level.ClassName << ": " << ::testing::PrintToString(level.Differences) << "\ndescribed:\n"
                << level.Described << "live:\n"
                << level.Live;
    }
}

TEST_F(KMDialogTest, ADialogIsABoxWithItsOwnersCaptionUnlessItHasOneOfItsOwn) {
    TfrmTestJob* owner = NewForm();
    // The dialog has no caption of its own, so it takes this one from its owner.
    owner->SetCaption("损益结转[DEMO]");
    TOwnedPtr<TfrmKMDialog> dialog(Create<TfrmKMDialog>(owner));
    EXPECT_EQ(dialog->Caption(), "损益结转[DEMO]");
    EXPECT_EQ(dialog->Owner(), owner);
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(dialog->ClientRect(), (TRect{0, 0, 394, 322}));
    EXPECT_TRUE(dialog->KeyPreview());
    EXPECT_EQ(dialog->Font()->Name(), "宋体");
    EXPECT_EQ(dialog->Font()->Height(), -13);
    // Frees the first dialog before the portal list is created on the same owner.
    dialog.reset();

    TOwnedPtr<TfrmPortalUser> list(Create<TfrmPortalUser>(owner));
    // The portal list shows its own caption, not the owner's.
    EXPECT_EQ(list->Caption(), "Portal 用户信息查询");
    // BitBtn1 is the default button and confirms with mrOk, so Enter confirms the list.
    EXPECT_TRUE(list->BitBtn1->Default());
    EXPECT_EQ(list->BitBtn1->ModalResult(), mrOk);
    EXPECT_EQ(list->BitBtn2->ModalResult(), mrCancel);
    EXPECT_EQ(list->grUser->ColWidths(0), 154);
    EXPECT_EQ(list->grUser->ColWidths(1), 143);
    EXPECT_TRUE(list->grUser->Options().Contains(goRowSelect));
}

/// A dialog with an edit, a memo, a grid and a second edit, in that tab order.
class TfrmTestDialog : public TfrmKMDialog {
public:
    // DescribeClass runs once per process because of the function-local static. The place helper
    // stacks the controls 48 pixels apart, each 40 high.
    explicit TfrmTestDialog(TComponent* owner) : TfrmKMDialog(owner) {
        static const TClassInfo& info = DescribeClass("TfrmTestDialog");
        SetClass(info);
        const auto place = [this](TWinControl* control, const char* name, int top) {
            control->SetName(name);
            control->SetParent(this);
            control->SetBounds(8, top, 200, 40);
        };
        ed1 = new TEdit(this);
        place(ed1, "ed1", 8);
        me2 = new TMemo(this);
        place(me2, "me2", 56);
        gr3 = new TColumnGrid(this);
        place(gr3, "gr3", 104);
        // goEditing lets the grid open a cell editor, which the F2 checks below read through
        // EditorMode.
        gr3->SetOptions(gr3->Options() + TGridOptions{goEditing});
        ed4 = new TEdit(this);
        place(ed4, "ed4", 152);
    }
    TEdit* ed1 = nullptr;
    TMemo* me2 = nullptr;
    TColumnGrid* gr3 = nullptr;
    TEdit* ed4 = nullptr;
};

TEST_F(KMDialogTest, EnterMovesOnExceptInMemosAndGridsAndTheLookupKeysGoToTheControl) {
    TOwnedPtr<TfrmTestDialog> dialog(Create<TfrmTestDialog>(nullptr));
    dialog->Show();
    ASSERT_TRUE(User::Focus(*dialog->ed1));
    // Enter in a plain edit moves focus to the next control in tab order.
    ASSERT_TRUE(User::Key(VK_RETURN));
    EXPECT_EQ(dialog->ActiveControl(), dialog->me2);
    ASSERT_TRUE(User::Type(*dialog->me2, "a\nb"));
    EXPECT_EQ(dialog->ActiveControl(), dialog->me2) << "the memo takes the line break";
    EXPECT_EQ(dialog->me2->Lines()->Count(), 2);
    ASSERT_TRUE(User::SelectCell(*dialog->gr3, 1, 1));
    ASSERT_TRUE(User::Key(VK_RETURN));
    EXPECT_EQ(dialog->ActiveControl(), dialog->gr3) << "the grid takes Enter";

    // F2 is offered to the focused control: the grid opens its cell; F3 it ignores.
    ASSERT_TRUE(User::Key(VK_ESCAPE));
    EXPECT_FALSE(dialog->gr3->EditorMode());
    ASSERT_TRUE(User::Key(VK_F3));
    EXPECT_FALSE(dialog->gr3->EditorMode());
    ASSERT_TRUE(User::Key(VK_F2));
    EXPECT_TRUE(dialog->gr3->EditorMode());

    // The message that stands for F2 offers it to the control it names.
    ASSERT_TRUE(User::Focus(*dialog->ed4));
    EXPECT_FALSE(dialog->gr3->EditorMode());
    // Focus is on ed4, yet the grid named by the handle in the last parameter opens its editor.
    dialog->Perform(WM_DIALOGF2, 0, dialog->gr3->Handle());
    EXPECT_TRUE(dialog->gr3->EditorMode());
    // A zero in place of a handle must be ignored. The following F2 shows focus still on ed4.
    dialog->Perform(WM_DIALOGF2, 0, 0); // names no control
    ASSERT_TRUE(User::Key(VK_F2));
    EXPECT_EQ(dialog->ActiveControl(), dialog->ed4) << "an edit has no lookup of its own";
}

TEST_F(KMDialogTest, AnEnglishInterfaceShowsTheHeadersOfItsLanguageFile) {
    // With these client settings the caption and headers are expected in English.
    Install().WriteClientIni("127.0.0.1", "437");
    TfrmTestJob* owner = StartedForm();
    std::vector<std::string> headers;
    std::string caption;
    // The answer is registered before the dialog opens. It reads the caption and row 0 of each
    // column, then cancels, so EditRecipients returns the text it was given.
    Driver().AnswerModal("TfrmNotify", [&](TForm& form) {
        auto& dialog = dynamic_cast<TfrmNotify&>(form);
        caption = dialog.Caption();
        for (int col = 0; col < dialog.grReceive->ColCount(); ++col)
            headers.push_back(dialog.grReceive->Cells(col, 0));
        return mrCancel;
    });
    EXPECT_EQ(EditRecipients(owner, "N", "N", ""), "N");
    EXPECT_EQ(caption, "Recipients");
    EXPECT_EQ(headers, (std::vector<std::string>{"Recipient", "Name", "Mobile", "Mail address", "Type",
                                                 "Message", "SMS", "Mail"}));
}

} // namespace
} // namespace vondrel::test
