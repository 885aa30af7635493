/*
 * Tests how the focus moves on a form holding a panel with two edits, a third edit and two
 * buttons, each of which appends "enter name;" or "exit name;" to one shared log. The fixture
 * builds a new form after the base setup and frees it before the base teardown, so each test
 * starts with an unshown form and an empty log. The tests read that log to check the order of exit
 * and enter events, how containers are left and entered, how handlers keep or redirect the focus,
 * and what the simulated user refuses with a reason.
 */
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

// A form whose controls write their focus events into one log.
class TfrmFocus : public TForm {
public:
    explicit TfrmFocus(TComponent* owner) : TForm(owner) {
        // The static reference runs DescribeClass once, on the first construction, and every later
        // TfrmFocus shares it, including the second form in FocusOnAnotherFormActivatesIt.
        static const TClassInfo& info = DescribeClass("TfrmFocus");
        SetClass(info);
        panel = Add<TPanel>("pnlTop", this);
        ed01 = Add<TEdit>("ed01", panel);
        ed02 = Add<TEdit>("ed02", panel);
        ed03 = Add<TEdit>("ed03", this);
        btnOk = Add<TButton>("btnOk", this);
        btnCancel = Add<TButton>("btnCancel", this);
    }

    template <class T>
    T* Add(const char* name, TWinControl* parent) {
        auto* control = new T(this);
        control->SetName(name);
        control->SetParent(parent);
        // The handlers capture the name pointer as given, so callers must pass strings that
        // outlive the form; every caller here passes a literal.
        control->OnEnter = [this, name](TObject*) { log += std::string("enter ") + name + ";"; };
        control->OnExit = [this, name](TObject*) { log += std::string("exit ") + name + ";"; };
        return control;
    }

    TPanel* panel;
    TEdit* ed01;
    TEdit* ed02;
    TEdit* ed03;
    TButton* btnOk;
    TButton* btnCancel;
    std::string log;
};

class FocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TfrmFocus>(nullptr));
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    TOwnedPtr<TfrmFocus> form;
};

TEST_F(FocusTest, ShowingAFormFocusesTheFirstTabStop) {
    form->Show();
    EXPECT_EQ(form->log, "enter pnlTop;enter ed01;");
    EXPECT_TRUE(form->ed01->Focused());
    EXPECT_EQ(Screen().ActiveControl(), form->ed01);
    EXPECT_EQ(Screen().ActiveForm(), form.get());
}

TEST_F(FocusTest, TabFollowsTheTabOrderAndSkipsWhatCannotTakeTheFocus) {
    // Trace of the cycle: ed03 now comes first, ed02 is disabled and btnOk is hidden, so Tab goes
    // ed03, ed01, btnCancel and then wraps to ed03, ed01.
    form->ed03->SetTabOrder(0); // before the panel
    form->ed02->SetEnabled(false);
    form->btnOk->SetVisible(false);
    form->Show();
    std::vector<std::string> visited{form->ActiveControl()->Name()};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(User::Leave());
        visited.push_back(form->ActiveControl()->Name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"ed03", "ed01", "btnCancel", "ed03", "ed01"}));
    // Leave(true) goes the other way: from ed01 back to ed03, where a forward step would have
    // reached btnCancel.
    ASSERT_TRUE(User::Leave(true));
    EXPECT_EQ(form->ActiveControl(), form->ed03);
}

TEST_F(FocusTest, ExitRunsBeforeEnterAndContainersAreLeftAndEntered) {
    form->Show();
    form->log.clear();
    ASSERT_TRUE(User::Focus(*form->ed02));
    EXPECT_EQ(form->log, "exit ed01;enter ed02;")
        << "the panel holds both, so it is neither left nor entered";
    form->log.clear();
    ASSERT_TRUE(User::Focus(*form->ed03));
    // ed03 sits outside the panel, so leaving ed02 also leaves pnlTop, and the move back below
    // enters pnlTop before ed01.
    EXPECT_EQ(form->log, "exit ed02;exit pnlTop;enter ed03;");
    form->log.clear();
    ASSERT_TRUE(User::Focus(*form->ed01));
    EXPECT_EQ(form->log, "exit ed03;enter pnlTop;enter ed01;");
}

TEST_F(FocusTest, TheControlBeingEnteredHasTheFocusWhileTheOldOneExits) {
    form->Show();
    std::string focusedDuringExit;
    form->ed01->OnExit = [&](TObject*) { focusedDuringExit = Screen().ActiveControl()->Name(); };
    ASSERT_TRUE(User::Click(*form->btnCancel));
    EXPECT_EQ(focusedDuringExit, "btnCancel");
}

TEST_F(FocusTest, AnExitHandlerThatTakesTheFocusBackKeepsIt) {
    form->Show();
    form->ed01->OnExit = [&](TObject*) {
        form->log += "exit ed01;";
        // Taking the focus back from inside OnExit makes User::Focus fail with a reason naming the
        // control that kept it, and pnlTop is not exited either.
        form->ed01->SetFocus();
    };
    form->log.clear();
    const TUserResult result = User::Focus(*form->ed03);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Reason, "the focus stayed on ed01");
    EXPECT_EQ(form->log, "exit ed01;") << "no enter for ed03, no second enter for ed01";
    EXPECT_TRUE(form->ed01->Focused());
}

TEST_F(FocusTest, AnExitHandlerCanSendTheFocusElsewhere) {
    form->Show();
    form->ed01->OnExit = [&](TObject*) {
        form->log += "exit ed01;";
        // btnOk lies outside the panel while ed02, the requested target, lies inside it, so the
        // redirect leaves pnlTop and ed02 is never entered.
        form->btnOk->SetFocus();
    };
    form->log.clear();
    User::Focus(*form->ed02);
    EXPECT_EQ(form->log, "exit ed01;exit pnlTop;enter btnOk;");
    EXPECT_TRUE(form->btnOk->Focused());
}

TEST_F(FocusTest, AClickThatCannotTakeTheFocusIsLost) {
    form->Show();
    int clicks = 0;
    form->btnOk->OnClick = [&](TObject*) { ++clicks; };
    form->ed01->OnExit = [&](TObject*) { form->ed01->SetFocus(); };
    // The click depends on the button taking the focus first; as ed01's exit handler keeps the
    // focus, OnClick never runs.
    EXPECT_FALSE(User::Click(*form->btnOk));
    EXPECT_EQ(clicks, 0);
    form->ed01->OnExit = nullptr;
    EXPECT_TRUE(User::Click(*form->btnOk));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, DisablingTheFocusedControlExitsItHidingItDoesNot) {
    form->Show();
    form->log.clear();
    form->ed01->SetEnabled(false);
    EXPECT_EQ(form->log, "exit ed01;exit pnlTop;");
    EXPECT_EQ(form->ActiveControl(), nullptr);
    form->ed01->SetEnabled(true);
    User::Focus(*form->ed01);
    form->log.clear();
    form->panel->SetVisible(false);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->log, "") << "a hidden container leaves silently";
}

TEST_F(FocusTest, SimulatedUsersCannotReachWhatAPersonCannot) {
    // Each refusal names its cause: an unshown form, a disabled control, a disabled parent
    // reported under the child's name, and a hidden parent. Calling SetFocus from code on the
    // hidden control throws instead of returning a reason.
    EXPECT_EQ(User::Click(*form->btnOk).Reason, "the form TfrmFocus is not shown");
    form->Show();
    form->btnOk->SetEnabled(false);
    EXPECT_EQ(User::Click(*form->btnOk).Reason, "btnOk is disabled");
    form->panel->SetEnabled(false);
    EXPECT_EQ(User::Focus(*form->ed01).Reason, "ed01 is disabled");
    form->panel->SetEnabled(true);
    form->panel->SetVisible(false);
    EXPECT_EQ(User::Type(*form->ed01, "x").Reason, "ed01 is not visible");
    EXPECT_THROW(form->ed01->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, FocusOnAnotherFormActivatesIt) {
    form->Show();
    TOwnedPtr<TfrmFocus> other(Create<TfrmFocus>(nullptr));
    other->Show();
    EXPECT_EQ(Screen().ActiveForm(), other.get());
    EXPECT_FALSE(form->Active());
    form->log.clear();
    ASSERT_TRUE(User::Focus(*form->ed03));
    EXPECT_EQ(Screen().ActiveForm(), form.get());
    // The form keeps its own active control while the other form is active, so going back exits
    // ed01 and pnlTop on this form before entering ed03.
    EXPECT_EQ(form->log, "exit ed01;exit pnlTop;enter ed03;");
    other->Hide();
    EXPECT_TRUE(form->Active());
}

} // namespace
} // namespace vondrel::test
