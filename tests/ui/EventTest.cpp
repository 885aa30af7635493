/*
 * Tests event bindings in three ways. A form keeps a control's exit handler by component name,
 * puts its own hook in its place, and forwards to the kept handler unless told to refuse.
 * TNotifyEvent values compare equal by object and method, or, for callables, only as copies of one
 * value. Changes made from code fire OnChange or OnClick unless TNotify::No is passed or the value
 * stays the same.
 */
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/UserSimulation.h"

#include <map>

namespace vondrel::test {
namespace {

class TfrmEvents : public TForm {
public:
    explicit TfrmEvents(TComponent* owner) : TForm(owner) {
        edDate = new TEdit(this);
        edDate->SetName("edDate");
        edDate->SetParent(this);
        edOther = new TEdit(this);
        edOther->SetName("edOther");
        edOther->SetParent(this);
        edDate->OnExit = TNotifyEvent(this, &TfrmEvents::edDateExit);
    }
    void edDateExit(TObject*) { log += "job exit;"; }
    // Logs its own line first and only then forwards to the handler kept under the sender's name,
    // which is why the expected log reads "framework check;" before "job exit;".
    void HookExit(TObject* sender) {
        log += "framework check;";
        if (!refuse)
            saved[static_cast<TComponent*>(sender)->Name()](sender);
    }

    TEdit* edDate;
    TEdit* edOther;
    std::map<std::string, TNotifyEvent> saved;
    // When true, the hook still runs and logs, but the kept handler is not called.
    bool refuse = false;
    std::string log;
};

TEST_F(UiTest, AFormSavesAHandlerInstallsItsOwnAndCallsTheSavedOneLater) {
    TOwnedPtr<TfrmEvents> form(Create<TfrmEvents>(nullptr));
    // The framework's way: keep the job's handler by name, install its own in its place.
    form->saved["edDate"] = *form->edDate->GetEvent<TNotifyEvent>("OnExit");
    form->edDate->SetEvent("OnExit", TNotifyEvent(form.get(), &TfrmEvents::HookExit));
    form->Show();
    // The expected log shows that edDate held the focus after Show, so moving to edOther fires its
    // OnExit through the hook.
    User::Focus(*form->edOther);
    EXPECT_EQ(form->log, "framework check;job exit;");
    form->log.clear();
    form->refuse = true;
    // The focus must come back to edDate first so that leaving it fires OnExit again; with refuse
    // set, only the hook's line is logged.
    User::Focus(*form->edDate);
    User::Focus(*form->edOther);
    EXPECT_EQ(form->log, "framework check;");
}

TEST(Event, BindingsCompareByObjectAndMethodCallablesByCopy) {
    struct Receiver {
        void A(TObject*) {}
        void B(TObject*) {}
    } first, second;
    EXPECT_EQ(TNotifyEvent(&first, &Receiver::A), TNotifyEvent(&first, &Receiver::A));
    EXPECT_FALSE(TNotifyEvent(&first, &Receiver::A) == TNotifyEvent(&first, &Receiver::B));
    EXPECT_FALSE(TNotifyEvent(&first, &Receiver::A) == TNotifyEvent(&second, &Receiver::A));
    const TNotifyEvent lambda = [](TObject*) {};
    const TNotifyEvent copy = lambda;
    EXPECT_EQ(copy, lambda);
    // Two lambdas with the same body are still different values.
    EXPECT_FALSE(lambda == TNotifyEvent([](TObject*) {}));
    EXPECT_EQ(TNotifyEvent(), TNotifyEvent(nullptr));
    EXPECT_FALSE(TNotifyEvent() == lambda);
    EXPECT_EQ(TNotifyEvent(&first, &Receiver::A).Object(), &first);
}

TEST_F(UiTest, ChangesFromCodeNotifyOnlyWhenAsked) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* edit = new TEdit(form.get());
    auto* check = new TCheckBox(form.get());
    int changes = 0;
    int clicks = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    check->OnClick = [&](TObject*) { ++clicks; };
    edit->SetText("a");
    // Trace: "a" notifies (changes = 1), "b" with TNotify::No changes the text silently, and "b"
    // again equals the current text, so changes stays 1.
    edit->SetText("b", TNotify::No);
    edit->SetText("b");
    EXPECT_EQ(changes, 1) << "the same text again changes nothing";
    check->SetChecked(true);
    check->SetChecked(false, TNotify::No);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->SetPropText("Text", "c"), TPropResult::Ok);
    EXPECT_EQ(changes, 2) << "a write by name notifies as from code";
}

} // namespace
} // namespace vondrel::test
