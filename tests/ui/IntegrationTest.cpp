/*
 * Drives a small data-entry form end to end through the user simulation, the way a script would.
 * The test finds controls by name, types, leaves fields, checks a box, presses accelerators and
 * keys, and answers a nested modal dialog and its message boxes. TfrmJob checks ed03 when the
 * field is left, logs check box clicks, and opens TfrmName from btnSave, keeping each accepted
 * name in saved. Answers for modal forms and message dialogs are queued on the driver beforehand.
 * At the end, the driver's record is compared with every dialog and modal form that appeared, in
 * order.
 */
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

// A scheme dialog of the kind the framework shows: a name that may not be blank, and a
// question before an existing name is replaced.
class TfrmName : public TForm {
public:
    explicit TfrmName(TComponent* owner) : TForm(owner) {
        static const TClassInfo& info = DescribeClass("TfrmName");
        SetClass(info);
        SetName("frmName");
        SetKeyPreview(true);
        edConName = new TEdit(this);
        edConName->SetName("edConName");
        edConName->SetParent(this);
        edConName->SetMaxLength(20);
        btnOk = new TButton(this);
        btnOk->SetName("btnOk");
        btnOk->SetParent(this);
        // As the default button, btnOk takes Enter; btnCancel, as the cancel button, takes Esc and
        // ends the dialog with mrCancel.
        btnOk->SetDefault(true);
        btnOk->OnClick = TNotifyEvent(this, &TfrmName::btnOkClick);
        btnCancel = new TButton(this);
        btnCancel->SetName("btnCancel");
        btnCancel->SetParent(this);
        btnCancel->SetCancel(true);
        btnCancel->SetModalResult(mrCancel);
    }
    // Sets mrOk only when the name passes both checks. A blank name or a declined replacement
    // shows a message, puts the focus back in the edit and leaves the modal result unchanged, so
    // the dialog stays open.
    void btnOkClick(TObject*) {
        if (edConName->Text().empty()) {
            MessageDlg("方案名不可空白!", mtError, {mbOK});
            edConName->SetFocus();
            return;
        }
        // Only this one name counts as existing, and it is accepted only if the confirmation
        // answers mrOk.
        if (edConName->Text() == "月结" &&
            MessageDlg("此方案名称已经存在！", mtConfirmation, {mbOK, mbCancel}) != mrOk) {
            edConName->SetFocus();
            return;
        }
        SetModalResult(mrOk);
    }

    TEdit* edConName;
    TButton* btnOk;
    TButton* btnCancel;
};

class TfrmJob : public TForm {
public:
    explicit TfrmJob(TComponent* owner) : TForm(owner) {
        static const TClassInfo& info = DescribeClass("TfrmJob");
        SetClass(info);
        SetName("frmJob");
        SetKeyPreview(true);
        lbl03 = new TLabel(this);
        lbl03->SetParent(this);
        lbl03->SetCaption("凭证单别");
        ed03 = new TEdit(this);
        ed03->SetName("ed03");
        ed03->SetParent(this);
        me06 = new TMaskEdit(this);
        me06->SetName("me06");
        me06->SetParent(this);
        me06->SetEditMask("9999/99/99;1; ");
        chk04 = new TCheckBox(this);
        chk04->SetName("chk04");
        chk04->SetParent(this);
        btnSave = new TButton(this);
        btnSave->SetName("btnSave");
        btnSave->SetParent(this);
        btnSave->SetCaption("保存(&S)");
        // Blank and JV are the only accepted codes. Any other code shows an error and takes the
        // focus back, which makes the user's attempt to leave the field fail.
        ed03->OnExit = [this](TObject*) {
            log += "ed03Exit;";
            if (ed03->Text() != "" && ed03->Text() != "JV") {
                MessageDlg("凭证单别不存在", mtError, {mbOK});
                ed03->SetFocus();
            }
        };
        chk04->OnClick = [this](TObject*) { log += chk04->Checked() ? "checked;" : "unchecked;"; };
        btnSave->OnClick = [this](TObject*) {
            // The dialog is owned by this form and freed when the pointer goes out of scope; its
            // name is kept only if the run ends with mrOk.
            TOwnedPtr<TfrmName> dialog(Create<TfrmName>(this));
            if (dialog->ShowModal() == mrOk)
                saved.push_back(dialog->edConName->Text());
        };
        // Esc is cleared so no control also handles it. Because OnClose chooses caFree, the close
        // then destroys the form.
        OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key == VK_ESCAPE) {
                key = 0;
                Close();
            }
        };
        OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    }

    TLabel* lbl03;
    TEdit* ed03;
    TMaskEdit* me06;
    TCheckBox* chk04;
    TButton* btnSave;
    std::vector<std::string> saved;
    std::string log;
};

TEST_F(UiTest, ASmallFormIsDrivenAsAPersonDrivesIt) {
    TfrmJob* job = Create<TfrmJob>(nullptr);
    TComponentRef<TfrmJob> alive(job);
    job->Show();

    // A wrong code: the exit check says so and keeps the focus in the field.
    auto* ed03 = dynamic_cast<TEdit*>(User::Find(*job, "ED03"));
    // The lookup uses ED03 in upper case and still returns ed03.
    ASSERT_EQ(ed03, job->ed03) << "controls are found by name, as scripts name them";
    ASSERT_TRUE(User::Set(*ed03, "XX"));
    // Leave fails because the exit handler moved the focus back to ed03; its error message appears
    // in the record answered with OK.
    EXPECT_FALSE(User::Leave());
    EXPECT_TRUE(job->ed03->Focused());
    ASSERT_TRUE(User::Set(*job->ed03, "JV"));
    ASSERT_TRUE(User::Leave());
    // Leaving ed03 with an accepted code moves the focus on to me06.
    EXPECT_TRUE(job->me06->Focused());
    // The edit mask supplies the slashes, so the eight digits typed come out as 2024/01/31.
    ASSERT_TRUE(User::Set(*job->me06, "20240131"));
    EXPECT_EQ(job->me06->Text(), "2024/01/31");
    ASSERT_TRUE(User::Check(*job->chk04, true));

    // The scheme dialog: first a blank name, then an existing one declined, then a new one.
    Driver().AnswerModal("TfrmName", [](TForm& form) {
        auto& dialog = static_cast<TfrmName&>(form);
        EXPECT_TRUE(User::Click(*dialog.btnOk));
        EXPECT_EQ(dialog.ModalResult(), mrNone);
        EXPECT_TRUE(User::Set(*dialog.edConName, "月结"));
        // Enter reaches btnOk as the default button. The replacement question is answered with
        // Cancel by the dialog answer queued below, so the focus returns to the edit.
        EXPECT_TRUE(User::Key(VK_RETURN)) << "Enter presses the default button";
        EXPECT_TRUE(dialog.edConName->Focused());
        EXPECT_TRUE(User::Set(*dialog.edConName, "期末结转"));
        EXPECT_TRUE(User::Click(*dialog.btnOk));
        return mrNone;
    });
    // This answer is queued before the dialog opens and is meant for the replacement question,
    // whose text contains the given part.
    Driver().AnswerDialog(mrCancel, "已经存在");
    // Alt+S matches the accelerator in btnSave's caption and opens the modal dialog, which runs
    // the answer above before Key returns.
    ASSERT_TRUE(User::Key('S', {ssAlt}));
    EXPECT_EQ(job->saved, (std::vector<std::string>{"期末结转"}));
    EXPECT_TRUE(job->Active()) << "the job form is active again";
    EXPECT_EQ(Driver().PendingAnswers(), 0u);

    // Everything that was shown, in order.
    std::vector<std::string> shown;
    // Modal forms are listed by class and dialogs by text, each followed by the choice made; the
    // modal entry carries an empty choice.
    for (const TUiRecord& entry : Driver().Record())
        shown.push_back(std::string(UiRecordKindName(entry.What)) + ":" +
                        (entry.What == TUiRecord::Kind::ModalForm ? entry.FormClass : entry.Text) + ":" +
                        entry.Choice);
    EXPECT_EQ(shown, (std::vector<std::string>{"dialog:凭证单别不存在:OK",
                                               "modal:TfrmName:", "dialog:方案名不可空白!:OK",
                                               "dialog:此方案名称已经存在！:Cancel"}));
    // The exit handler ran twice, once for each attempt to leave ed03, before the single check box
    // click.
    EXPECT_EQ(job->log, "ed03Exit;ed03Exit;checked;");

    // Esc closes the job form, which frees itself.
    ASSERT_TRUE(User::Key(VK_ESCAPE));
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace vondrel::test
