/*
 * Tests the form life cycle against one logging form: creation, showing, hiding and closing, the
 * close actions, freeing from inside a handler, sent and posted messages, window handles, modal
 * runs scripted through the fixture driver, and screen centring. TfrmLife appends one token per
 * event to a string owned by the fixture. Each test clears that log at a chosen point and compares
 * the exact event sequence. Modal tests queue answers with Driver().AnswerModal before calling
 * ShowModal, then read Driver().Record() to see which modal runs happened and whether each was
 * answered.
 */
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

// A form that logs its life and closes the way it is told.
class TfrmLife : public TForm {
public:
    // The log is held by reference, so the string passed in must outlive the form; the fixture
    // passes its own member. The static class info is built on first construction and shared by
    // every later instance.
    TfrmLife(TComponent* owner, std::string& log) : TForm(owner), log_(log) {
        static const TClassInfo& info = DescribeClass("TfrmLife");
        SetClass(info);
        SetName("frmLife");
        edCode = new TEdit(this);
        edCode->SetName("edCode");
        edCode->SetParent(this);
        btnOk = new TButton(this);
        btnOk->SetName("btnOk");
        btnOk->SetParent(this);
        // Clicking btnOk sets the form's modal result to mrOk, which is what the modal tests
        // expect ShowModal to return after that click.
        btnOk->SetModalResult(mrOk);
        btnCancel = new TButton(this);
        btnCancel->SetName("btnCancel");
        btnCancel->SetParent(this);
        // btnCancel asks its own form to close and then keeps running. With caFree the tests
        // expect destruction to wait until this handler returns, so result and the log are still
        // written on a live object, and OnDestroy later reports result 2.
        btnCancel->OnClick = [this](TObject*) {
            Close();
            result = 2; // the handler goes on after asking to close
            log_ += "cancel done;";
        };
        OnCreate = [this](TObject*) { log_ += "create;"; };
        OnShow = [this](TObject*) { log_ += "show;"; };
        OnActivate = [this](TObject*) { log_ += "activate;"; };
        OnHide = [this](TObject*) { log_ += "hide;"; };
        // allowClose decides whether a close goes on; when it is false the close stops here,
        // before OnClose runs or the form is hidden.
        OnCloseQuery = [this](TObject*, bool& canClose) {
            log_ += "query;";
            canClose = allowClose;
        };
        // closeAction is read at close time, so tests set it before calling Close or clicking a
        // button.
        OnClose = [this](TObject*, TCloseAction& action) {
            log_ += "close;";
            action = closeAction;
        };
        // Logs result as it is at destruction, which shows whether the cancel handler had finished
        // first.
        OnDestroy = [this](TObject*) { log_ += "destroy(" + std::to_string(result) + ");"; };
    }

    TEdit* edCode;
    TButton* btnOk;
    TButton* btnCancel;
    bool allowClose = true;
    TCloseAction closeAction = caHide;
    int result = 0;

private:
    std::string& log_;
};

class FormTest : public UiTest {
protected:
    // Forms made here have no owner, so each test frees them itself, through TOwnedPtr, Free or a
    // caFree close.
    TfrmLife* NewForm() { return Create<TfrmLife>(nullptr, log); }
    std::string log;
};

TEST_F(FormTest, CreateShowHideAndTheirEvents) {
    TOwnedPtr<TfrmLife> form(NewForm());
    EXPECT_EQ(log, "create;");
    EXPECT_FALSE(form->Visible()) << "forms start hidden";
    form->Show();
    EXPECT_EQ(log, "create;show;activate;");
    form->Hide();
    EXPECT_EQ(log, "create;show;activate;hide;");
    // Hiding the only shown form leaves the screen with no active form.
    EXPECT_EQ(Screen().ActiveForm(), nullptr);
}

TEST_F(FormTest, CloseActionsHideMinimizeKeepOrFree) {
    struct Case {
        TCloseAction Action;
        bool Visible;
        bool Alive;
    };
    // Each case gives the close action, the visibility expected right after Close, and whether the
    // form still exists after messages are processed; caFree leaves the form visible until then.
    for (const Case& c : {Case{caHide, false, true}, Case{caNone, true, true}, Case{caMinimize, true, true},
                          Case{caFree, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Action));
        TfrmLife* form = NewForm();
        // The ref turns false once the form is destroyed, so liveness is checked without touching
        // a freed pointer.
        TComponentRef<TfrmLife> ref(form);
        form->closeAction = c.Action;
        form->Show();
        form->Close();
        ASSERT_TRUE(ref) << "freeing waits for pending messages";
        EXPECT_EQ(form->Visible(), c.Visible);
        // A caFree close destroys the form only while pending messages are processed here.
        Application().ProcessMessages();
        EXPECT_EQ(static_cast<bool>(ref), c.Alive);
        // Surviving forms are freed by hand because they have no owner. Only a caMinimize close is
        // expected to leave the form minimized.
        if (ref) {
            EXPECT_EQ(ref->WindowState(), c.Action == caMinimize ? wsMinimized : wsNormal);
            ref->Free();
        }
    }
}

TEST_F(FormTest, ClosingWithFreeLetsTheHandlerFinishFirst) {
    TfrmLife* form = NewForm();
    TComponentRef<TfrmLife> ref(form);
    form->closeAction = caFree;
    form->Show();
    log.clear();
    // No ProcessMessages call is made here, yet the form is expected to be gone once Click
    // returns.
    ASSERT_TRUE(User::Click(*form->btnCancel));
    EXPECT_FALSE(ref);
    // query and close come from Close inside the handler, cancel done from the rest of that
    // handler, and destroy(2) from OnDestroy seeing the result the handler set.
    EXPECT_EQ(log, "query;close;cancel done;destroy(2);");
}

TEST_F(FormTest, AnOnDestroyThatRaisesIsReportedAndTheFormStillGoes) {
    // With failing on exceptions turned off, the exception from OnDestroy is expected as a dialog
    // text instead of a test failure.
    Driver().SetFailOnException(false);
    TfrmLife* form = NewForm();
    TComponentRef<TfrmLife> ref(form);
    // A second ref on the edit checks that controls owned by the form are destroyed along with it.
    TComponentRef<TEdit> edit(form->edCode);
    form->Show();
    form->OnDestroy = [](TObject*) { throw EInvalidOperation("the handler failed"); };
    EXPECT_NO_THROW(form->Free());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(edit) << "the controls go with the form";
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"the handler failed"});
}

TEST_F(FormTest, ARefusedCloseQueryKeepsTheFormOpen) {
    TOwnedPtr<TfrmLife> form(NewForm());
    form->allowClose = false;
    form->Show();
    log.clear();
    form->Close();
    // Only OnCloseQuery ran; the refusal stops the close before OnClose and before the form hides.
    EXPECT_EQ(log, "query;");
    EXPECT_TRUE(form->Visible());
}

TEST_F(FormTest, APostedCloseRequestRunsWhenPendingMessagesAreProcessed) {
    TfrmLife* form = NewForm();
    TComponentRef<TfrmLife> ref(form);
    form->closeAction = caFree;
    form->Show();
    // Posting queues the close instead of running it, so the form stays shown with one message
    // pending until ProcessMessages.
    ASSERT_TRUE(PostMessage(form->Handle(), WM_CLOSE));
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(PendingMessageCount(), 1u);
    Application().ProcessMessages();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(PostMessage(0x7FFFFFF0, WM_CLOSE)) << "no such window";
}

TEST_F(FormTest, WindowHandlesFindTheirControls) {
    TOwnedPtr<TfrmLife> form(NewForm());
    // Handle creates the window on first use; a second call must return the same value.
    const HWND handle = form->edCode->Handle();
    EXPECT_EQ(form->edCode->Handle(), handle) << "created once";
    EXPECT_GT(handle, 32);
    EXPECT_NE(form->Handle(), handle);
    EXPECT_EQ(FindControl(handle), form->edCode);
    // Resetting the pointer frees the form and its edit; afterwards the handle maps to no control
    // and is no longer a window.
    form.reset();
    EXPECT_EQ(FindControl(handle), nullptr);
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(FormTest, RegisteredMessageHandlersReceiveSentAndPostedMessages) {
    TOwnedPtr<TfrmLife> form(NewForm());
    std::vector<LPARAM> received;
    // The handler stores the LParam it receives and sets a result of 7, which Perform and
    // SendMessage hand back directly.
    form->SetMessageHandler(WM_USER + 10, [&](TMessage& message) {
        received.push_back(message.LParam);
        message.Result = 7;
    });
    EXPECT_EQ(form->Perform(WM_USER + 10, 0, 42), 7);
    EXPECT_EQ(SendMessage(form->Handle(), WM_USER + 10, 0, 43), 7);
    // A posted message is delivered only when ProcessMessages runs, so 44 is missing until then.
    PostMessage(form->Handle(), WM_USER + 10, 0, 44);
    EXPECT_EQ(received, (std::vector<LPARAM>{42, 43}));
    Application().ProcessMessages();
    EXPECT_EQ(received, (std::vector<LPARAM>{42, 43, 44}));
}

TEST_F(FormTest, ShowModalEndsWithTheModalResultOfTheButtonClicked) {
    TOwnedPtr<TfrmLife> form(NewForm());
    // The answer runs while the form is modal and acts on it as a user would. Returning mrNone
    // adds no result of its own, so the mrOk set by btnOk ends the run.
    Driver().AnswerModal("TfrmLife", [](TForm& modal) {
        auto& life = static_cast<TfrmLife&>(modal);
        EXPECT_TRUE(life.Modal());
        EXPECT_TRUE(User::Type(*life.edCode, "USD"));
        EXPECT_TRUE(User::Click(*life.btnOk));
        return mrNone;
    });
    log.clear();
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->edCode->Text(), "USD");
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
    // A modal close runs the query and close events and then hides the form. create is absent
    // because the log was cleared after construction.
    EXPECT_EQ(log, "show;activate;query;close;hide;");
    ASSERT_EQ(Driver().Record().size(), 1u);
    EXPECT_EQ(Driver().Record()[0].FormClass, "TfrmLife");
    EXPECT_TRUE(Driver().Record()[0].Answered);
}

TEST_F(FormTest, AnUnansweredModalFormIsClosedAsCancelledAndRecorded) {
    TOwnedPtr<TfrmLife> form(NewForm());
    // With no queued answer, the driver closes the modal form, ShowModal returns mrCancel, and the
    // run is recorded as unanswered.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    ASSERT_EQ(Driver().Record().size(), 1u);
    EXPECT_FALSE(Driver().Record()[0].Answered);
    EXPECT_EQ(Driver().Record()[0].Note, "no answer queued: closed");
    // An answer registered for TForm also matches a TfrmLife, and a plain result value becomes
    // ShowModal's return.
    Driver().AnswerModal("TForm", mrYes);
    EXPECT_EQ(form->ShowModal(), mrYes) << "an answer for a base class fits";
}

TEST_F(FormTest, EachUnansweredModalRunIsCancelledOnItsOwn) {
    TOwnedPtr<TfrmLife> form(NewForm());
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form->ShowModal(), mrCancel) << "the same form shown again";
    form.reset();
    // New forms, likely made where the last one was.
    for (int i = 0; i < 3; ++i) {
        TOwnedPtr<TfrmLife> next(NewForm());
        EXPECT_EQ(next->ShowModal(), mrCancel);
    }
    // Two runs on the first form plus three on new forms give five records, each cancelled on its
    // own.
    EXPECT_EQ(Driver().Record().size(), 5u);
}

// Answers are used in queue order. The first click is refused by OnCloseQuery, so the still-open
// form gets the second answer, which allows the close and clicks again.
TEST_F(FormTest, AModalFormThatRefusesToCloseGetsTheNextAnswer) {
    TOwnedPtr<TfrmLife> form(NewForm());
    form->allowClose = false;
    Driver().AnswerModal("TfrmLife", [](TForm& modal) {
        User::Click(*static_cast<TfrmLife&>(modal).btnOk);
        return mrNone;
    });
    Driver().AnswerModal("TfrmLife", [](TForm& modal) {
        EXPECT_EQ(modal.ModalResult(), mrNone) << "the refused close reset the result";
        static_cast<TfrmLife&>(modal).allowClose = true;
        User::Click(*static_cast<TfrmLife&>(modal).btnOk);
        return mrNone;
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(Driver().PendingAnswers(), 0u);

    // With the queue empty and the form refusing to close, the driver cannot end the run. It
    // throws and leaves the form no longer modal.
    form->allowClose = false;
    EXPECT_THROW(form->ShowModal(), EScriptedUiError) << "nothing left to close it with";
    EXPECT_FALSE(form->Modal());
}

TEST_F(FormTest, AModalFormBlocksTheFormsBehindIt) {
    TOwnedPtr<TfrmLife> main(NewForm());
    TOwnedPtr<TfrmLife> dialog(NewForm());
    main->Show();
    Driver().AnswerModal("TfrmLife", [&](TForm&) {
        // While the dialog is modal, a click on the form behind it fails with a reason naming both
        // forms, but focusing a control on the dialog succeeds.
        EXPECT_EQ(User::Click(*main->btnOk).Reason, "the form frmLife is behind the modal form frmLife");
        EXPECT_TRUE(User::Focus(*dialog->edCode));
        return mrOk;
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(main->Active()) << "the form behind becomes active again";
    // main is already visible from Show, so making it modal throws.
    EXPECT_THROW(main->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(FormTest, CloseOnAModalFormCancelsIt) {
    TOwnedPtr<TfrmLife> form(NewForm());
    Driver().AnswerModal("TfrmLife", [](TForm& modal) {
        // Closing the modal form without any modal result set ends the run as mrCancel.
        User::CloseForm(modal);
        return mrNone;
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(FormTest, PositionCentresTheFormWhenShown) {
    TOwnedPtr<TfrmLife> form(NewForm());
    form->SetBounds(0, 0, 400, 191);
    form->SetPosition(poScreenCenter);
    form->Show();
    // These expectations assume a 1024 by 768 screen. With a 400 by 191 form, Left is (1024 - 400)
    // / 2 = 312 and Top is (768 - 191) / 2 = 288 after integer division.
    EXPECT_EQ(form->Left(), (1024 - 400) / 2);
    EXPECT_EQ(form->Top(), (768 - 191) / 2);
    form->SetClientWidth(300);
    EXPECT_EQ(form->ClientWidth(), 300);
}

} // namespace
} // namespace vondrel::test
