// The controller protocol through the shell's code path: the test module (the real
// controller with a small test job form) is loaded by file name, given the shell's
// session object on a fresh demo company, and driven as the shell drives it.
#include "fixtures/ShellHarness.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using ::testing::ElementsAre;

// Each test gets a fresh demo company in demo_. TearDown first drains the message queue so that
// forms which free themselves through posted requests are gone before it checks that no form is
// left.
class ControllerTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application().ProcessMessages();
        EXPECT_TRUE(Screen().Forms().empty()) << "a test left a form behind";
    }

    // Builds a harness that loads the test job module with the given user and session-array size,
    // then runs the shell's start-up. The defaults, KM01 and 5, give the full session array that
    // the other tests treat as the normal case. Each test still calls Finish itself.
    std::unique_ptr<TShellHarness> Start(std::string user = "KM01", int sessionSize = 5) {
        auto shell =
            std::make_unique<TShellHarness>(DemoRunOptions(demo_, TEST_JOB_MODULE, user, sessionSize));
        shell->Run().Start();
        return shell;
    }

    // Returns what the job form recorded from the commands it received. Each command appears with
    // a trailing semicolon, so "" means the form was never called.
    std::string CommandLog(TShellHarness& shell) {
        std::string log;
        EXPECT_EQ(shell.Run().JobForm()->GetPropText("CommandLog", log), TPropResult::Ok);
        return log;
    }

    TShellDemo demo_;
};

// A normal start emits notification 256, then the start result 0. The form exists but is hidden,
// so GetFormVisible reports 0.
TEST_F(ControllerTest, AFullSessionArrayStartsTheFormHiddenWithTheModulesProgramCode) {
    auto shell = Start();
    EXPECT_EQ(Trace(shell->NewEvents()), (std::vector<std::string>{"notify 256", "start 0"}));
    TForm* form = shell->Run().JobForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(shell->Controller().GetFormVisible(), 0);
    EXPECT_EQ(shell->Controller().GetFormHandle(), form->Handle());
    EXPECT_EQ(shell->Controller().GetVersionStamp(), u"870401-0.00.00");

    // The program code comes from the module's own file name, the program name through the
    // shell's validator from the server.
    Variant info;
    // GetJobInfo returns 0 and fills a four-element array with bounds 0..3: user, company, program
    // code and program name.
    ASSERT_EQ(shell->Controller().GetJobInfo(info), 0);
    ASSERT_TRUE(info.IsArray());
    EXPECT_EQ(info.LowBound(), 0);
    EXPECT_EQ(info.HighBound(), 3);
    EXPECT_EQ(info[0], Variant("KM01"));
    EXPECT_EQ(info[1], Variant("DEMO"));
    EXPECT_EQ(info[2], Variant("ZORB71"));
    EXPECT_EQ(info[3], Variant("损益结转"));
    shell->Run().Finish();
}

// The session array must have at least 5 elements. For example, sizes 4, 3 and 0 make the start
// return -1, while 5 and 6 return 0.
TEST_F(ControllerTest, AShortSessionArrayIsRefusedAndTheFormClosesItself) {
    struct Case {
        int size;
        int result;
    };
    for (const Case& c : {Case{4, -1}, Case{3, -1}, Case{0, -1}, Case{5, 0}, Case{6, 0}}) {
        SCOPED_TRACE("session size " + std::to_string(c.size));
        auto shell = Start("KM01", c.size);
        // NewEvents returns the events gathered since the last call, so this holds everything the
        // start-up produced.
        const std::vector<TJson> events = shell->NewEvents();
        if (c.result == 0) {
            EXPECT_EQ(Trace(events), (std::vector<std::string>{"notify 256", "start 0"}));
            EXPECT_FALSE(shell->Controller().IsFormReleased());
        } else {
            // The start-up messages from the catalogue (the connection step shows the
            // logged one again), then the posted close request frees the form:
            // notification 304 and no form left.
            EXPECT_EQ(Trace(events),
                      (std::vector<std::string>{"notify 256", "dialog 传入的会话参数不足，作业窗口将关闭。",
                                                "dialog 传入的会话参数不足，作业窗口将关闭。",
                                                "dialog 无法连接应用服务器，作业窗口将关闭。", "start -1",
                                                "notify 304"}));
            // A refused start leaves the controller released with ResultCode 0 and an empty
            // ResultValue. This is the same outcome as a plain release.
            EXPECT_TRUE(shell->Controller().IsFormReleased());
            EXPECT_EQ(shell->Controller().ResultCode, 0);
            EXPECT_TRUE(shell->Controller().ResultValue.IsEmpty());
        }
        shell->Run().Finish();
    }
}

// Two controllers from one module can share a session, but each CreateJobForm builds its own form.
// Releasing one leaves the other's form and its KM01 job info intact.
TEST_F(ControllerTest, TwoControllersHaveSeparateForms) {
    TJobModule module(TEST_JOB_MODULE);
    auto shell = Start();
    std::unique_ptr<TDLLBaseController> second(module.NewController());
    ASSERT_NE(second.get(), &shell->Controller());
    // Shares the first controller's session so that both forms work on the same demo company.
    second->Session = shell->Controller().Session;
    ASSERT_EQ(second->CreateJobForm(VarArrayOf({"KM02", "DEMO", "DEMO", 0, ""})), 0);
    EXPECT_NE(second->GetFormHandle(), shell->Controller().GetFormHandle());

    Variant info;
    second->GetJobInfo(info);
    EXPECT_EQ(info[0], Variant("KM02"));
    second->ReleaseJobForm();
    EXPECT_TRUE(second->IsFormReleased());
    EXPECT_FALSE(shell->Controller().IsFormReleased());
    shell->Controller().GetJobInfo(info);
    EXPECT_EQ(info[0], Variant("KM01"));
    shell->Run().Finish();
}

// CreateJobForm on a controller that already holds a form returns -1. It does not replace the form
// or emit a second 256, and the job info still names KM01.
TEST_F(ControllerTest, ASecondCreateJobFormKeepsTheFormAndItsSession) {
    auto shell = Start();
    const TWindowHandle handle = shell->Controller().GetFormHandle();
    // Discards the start-up events so that only events caused by the second call are checked.
    shell->NewEvents();
    EXPECT_EQ(shell->Controller().CreateJobForm(VarArrayOf({"KM02", "DEMO", "DEMO", 0, ""})), -1);
    EXPECT_EQ(shell->Controller().GetFormHandle(), handle);
    EXPECT_TRUE(NotificationCodes(shell->NewEvents()).empty()) << "no second form, no second 256";
    Variant info;
    shell->Controller().GetJobInfo(info);
    EXPECT_EQ(info[0], Variant("KM01"));
    shell->Run().Finish();
}

// Only RunCommand with code 5 and RunWithOptions with an array reach the form. Code 5 wraps its
// argument as [False, arg], while RunWithOptions passes its array unchanged. Null, empty and
// scalar commands return -1 without calling the form. When the form raises, the call still returns
// -1 and no exception escapes.
TEST_F(ControllerTest, RunCommandsReachTheFormOnlyWithCode5AndArrays) {
    const Variant saved = VarArrayOf({1, VarArrayOf({true, VarArrayOf({"ed03", "JV"})})});
    struct Case {
        const char* name;
        std::function<std::int32_t(TDLLBaseController&)> call;
        std::int32_t result;
        std::string log; // what the form received; empty: it was not called
    };
    const Case cases[] = {
        {"code 4 does nothing", [&](TDLLBaseController& c) { return c.RunCommand(4, 0, saved); }, -1, ""},
        {"code 5 passes [false, arg]", [&](TDLLBaseController& c) { return c.RunCommand(5, 7, saved); }, 0,
         "[False,[1,[True,[ed03,JV]]]];"},
        {"RunWithOptions passes the command",
         [&](TDLLBaseController& c) {
             return c.RunWithOptions(VarArrayOf({"x", saved}));
         },
         0, "[x,[1,[True,[ed03,JV]]]];"},
        {"a null command", [](TDLLBaseController& c) { return c.RunWithOptions(Variant::Null()); }, -1, ""},
        {"an empty command", [](TDLLBaseController& c) { return c.RunWithOptions(Variant()); }, -1, ""},
        {"a scalar command", [](TDLLBaseController& c) { return c.RunWithOptions(Variant(5)); }, -1, ""},
        {"the form raises",
         [](TDLLBaseController& c) {
             return c.RunCommand(5, 0, VarArrayOf({99, Variant()}));
         },
         -1, ""},
        {"the form raises on a short command",
         [](TDLLBaseController& c) { return c.RunWithOptions(VarArrayOf({1})); }, -1, ""},
    };
    // Each case starts its own shell, so the form's command log never carries entries over from an
    // earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shell = Start();
        EXPECT_EQ(c.call(shell->Controller()), c.result);
        EXPECT_EQ(CommandLog(*shell), c.log);
        shell->Run().Finish();
    }
}

// After the form is released, every operation falls back to a fixed neutral value: an empty
// version stamp, visibility 0, handle 0, Variant(2) from ShowJobModal, and -1 from the command
// calls. GetJobInfo returns -1 and leaves its argument as it was. A second release emits nothing.
TEST_F(ControllerTest, WithoutAFormEveryOperationIsNeutral) {
    auto shell = Start();
    TDLLBaseController& controller = shell->Controller();
    controller.ReleaseJobForm();
    // The 256 comes from the start-up and the 304 from this release.
    EXPECT_EQ(NotificationCodes(shell->NewEvents()), (std::vector<int>{256, 304}));

    EXPECT_TRUE(controller.IsFormReleased());
    EXPECT_EQ(controller.GetVersionStamp(), u"");
    EXPECT_EQ(controller.GetFormVisible(), 0);
    EXPECT_EQ(controller.GetFormHandle(), 0);
    EXPECT_EQ(controller.ShowJobModal(), Variant(2));
    EXPECT_EQ(controller.RunWithOptions(VarArrayOf({0, VarArrayOf({1, VarArrayOf({true, ""})})})), -1);
    EXPECT_EQ(controller.RunCommand(5, 0, VarArrayOf({1, VarArrayOf({true, ""})})), -1);
    Variant info("untouched");
    EXPECT_EQ(controller.GetJobInfo(info), -1);
    EXPECT_EQ(info, Variant("untouched"));
    controller.SetFormVisible(1);
    controller.ReleaseJobForm();
    EXPECT_TRUE(NotificationCodes(shell->NewEvents()).empty());

    // A released controller may be given a new form.
    EXPECT_EQ(controller.CreateJobForm(VarArrayOf({"KM01", "DEMO", "DEMO", 0, ""})), 0);
    EXPECT_FALSE(controller.IsFormReleased());
    // Only 256 is emitted because the new form is created hidden.
    EXPECT_EQ(NotificationCodes(shell->NewEvents()), (std::vector<int>{256}));
    shell->Run().Finish();
}

// Each script drives the shown form to a close. Cancel and Esc leave ResultCode 2, OK with edCode
// filled leaves 1 and the server's job number, and a direct release leaves 0.
TEST_F(ControllerTest, ClosingTheFormLeavesItsOutcomeOnTheController) {
    struct Case {
        const char* script;
        int code;
        bool submitted; // ResultValue holds the job number the server gave
    };
    const Case cases[] = {
        {"show\nclick btnCancel\n", 2, false},
        {"show\nset edCode 6001\nclick btnOk\n", 1, true},
        {"show\nkey Esc\n", 2, false}, // Esc presses the cancel button
        {"show\nrelease\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto shell = Start();
        shell->NewEvents();
        const std::vector<TJson> events = shell->Script(c.script);
        // A form freed while shown is not hidden first.
        EXPECT_EQ(NotificationCodes(events), (std::vector<int>{272, 304}));
        EXPECT_TRUE(shell->Controller().IsFormReleased());
        EXPECT_EQ(shell->Controller().ResultCode, c.code);
        // Asks the test server for its job list. In the submitted case the last job is the one the
        // form sent: its element 0 is the job number, and its element 12 holds the option array
        // with the edCode value.
        const Variant jobs = shell->Run().Session().AppServer().Call("GetJobs");
        if (c.submitted) {
            ASSERT_GE(jobs.HighBound(), 0);
            const Variant& job = jobs[jobs.HighBound()];
            EXPECT_EQ(shell->Controller().ResultValue, job[0]);
            EXPECT_EQ(job[12][2][1], Variant("6001")) << "the option array the form sent";
        } else {
            EXPECT_TRUE(shell->Controller().ResultValue.IsEmpty());
        }
        shell->Run().Finish();
        // Finish emits an outcome event whose ResultCode must match the one the controller kept.
        const TJson outcome = EventsOf(shell->NewEvents(), "outcome").at(0);
        EXPECT_EQ(outcome["ResultCode"], c.code);
    }
}

// With user ECHO the test form reports its own OnShow, OnHide and OnDestroy handlers as dialogs.
// The trace shows each of these before the controller's matching notification. SetFormVisible(-1)
// shows the form, just as 1 does.
TEST_F(ControllerTest, TheFormsOwnHandlersRunBeforeTheNotifications) {
    auto shell = Start("ECHO");
    shell->NewEvents();
    shell->Controller().SetFormVisible(1);
    shell->Controller().SetFormVisible(0);
    shell->Controller().SetFormVisible(-1);
    shell->Controller().ReleaseJobForm();
    EXPECT_EQ(
        Trace(shell->NewEvents()),
        (std::vector<std::string>{"dialog own OnShow", "notify 272", "dialog own OnHide", "notify 288",
                                  "dialog own OnShow", "notify 272", "dialog own OnDestroy", "notify 304"}));
    shell->Run().Finish();
}

// Showing a form that is already visible but minimised and behind another form restores it to
// wsNormal and makes it active. GetFormVisible then reports -1.
TEST_F(ControllerTest, ShowingRestoresAMinimisedFormAndBringsItToTheFront) {
    auto shell = Start();
    shell->Controller().SetFormVisible(1);
    TForm* form = shell->Run().JobForm();
    form->SetWindowState(wsMinimized);
    // The other form is owned by TOwnedPtr and freed at scope end, so TearDown finds no form left
    // behind.
    TOwnedPtr<TForm> other(Create<TForm>(nullptr));
    other->Show();
    ASSERT_FALSE(form->Active());
    shell->Controller().SetFormVisible(1);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(shell->Controller().GetFormVisible(), -1);
    shell->Run().Finish();
}

TEST_F(ControllerTest, ShowJobModalReturnsTheModalResultThroughTheDriver) {
    auto shell = Start();
    // Queues an answer for the next modal run of TfrmTestJob, so ShowJobModal returns mrOk without
    // user input.
    shell->Run().Driver().QueueModal("TfrmTestJob", [](TForm&) { return mrOk; });
    EXPECT_EQ(shell->Controller().ShowJobModal(), Variant(static_cast<int>(mrOk)));
    // The form's close action frees it once the modal run ends.
    Application().ProcessMessages();
    EXPECT_TRUE(shell->Controller().IsFormReleased());
    // 256 comes from the start-up, 272 from showing, 288 from hiding when the modal run ends, and
    // 304 from the freeing.
    EXPECT_EQ(NotificationCodes(shell->NewEvents()), (std::vector<int>{256, 272, 288, 304}));
    shell->Run().Finish();
}

// Deleting a controller that holds a shown form frees that form. The notifications go straight
// from 272 to 304, with no 288 in between.
TEST_F(ControllerTest, DestroyingTheControllerReleasesItsForm) {
    TJobModule module(TEST_JOB_MODULE);
    std::vector<int> codes;
    std::unique_ptr<TDLLBaseController> controller(module.NewController());
    // OnNotify pairs a plain function with a data pointer. The lambda captures nothing, so it
    // converts to a function pointer, and the vector travels through the data pointer.
    controller->OnNotify = {[](void* data, std::int32_t code, TDLLBaseController*) {
                                static_cast<std::vector<int>*>(data)->push_back(code);
                            },
                            &codes};
    ASSERT_EQ(controller->CreateJobForm(VarArrayOf({"KM01", "DEMO", "DEMO", 0, ""})), 0);
    controller->SetFormVisible(1);
    ASSERT_EQ(Screen().Forms().size(), 1u);
    controller.reset();
    EXPECT_TRUE(Screen().Forms().empty());
    EXPECT_THAT(codes, ElementsAre(256, 272, 304));
}

// The notification handler deletes its own controller from inside the form-destroyed notification.
// The test expects exactly 256, 272 and 304 and no form left.
TEST_F(ControllerTest, TheShellMayDeleteTheControllerWhenTheFormGoes) {
    TJobModule module(TEST_JOB_MODULE);
    struct Shell {
        TDLLBaseController* Controller = nullptr;
        std::vector<int> Codes;
        int ResultCode = -1;
    } shell;
    shell.Controller = module.NewController();
    shell.Controller->OnNotify = {[](void* data, std::int32_t code, TDLLBaseController* sender) {
                                      auto& s = *static_cast<Shell*>(data);
                                      s.Codes.push_back(code);
                                      // Other codes are only recorded. ResultCode is copied before
                                      // the delete because the sender must not be used afterwards.
                                      if (code != kNotifyFormDestroyed)
                                          return;
                                      s.ResultCode = sender->ResultCode;
                                      delete sender;
                                      s.Controller = nullptr;
                                  },
                                  &shell};
    ASSERT_EQ(shell.Controller->CreateJobForm(VarArrayOf({"KM01", "DEMO", "DEMO", 0, ""})), 0);
    shell.Controller->SetFormVisible(1);
    auto* form = dynamic_cast<TForm*>(FindControl(shell.Controller->GetFormHandle()));
    ASSERT_NE(form, nullptr);
    // Close goes through the form's own close handling. ProcessMessages then runs the queued work
    // that frees the form before the checks.
    form->Close();
    Application().ProcessMessages();
    EXPECT_EQ(shell.Controller, nullptr);
    EXPECT_EQ(shell.ResultCode, 0);
    EXPECT_THAT(shell.Codes, ElementsAre(256, 272, 304));
    EXPECT_TRUE(Screen().Forms().empty());
}

TEST_F(ControllerTest, WithoutOnNotifyNothingIsCalled) {
    TJobModule module(TEST_JOB_MODULE);
    std::unique_ptr<TDLLBaseController> controller(module.NewController());
    // A new controller starts with an empty OnNotify. Creating, showing and releasing must then
    // complete without any callback.
    EXPECT_FALSE(controller->OnNotify);
    ASSERT_EQ(controller->CreateJobForm(VarArrayOf({"KM01", "DEMO", "DEMO", 0, ""})), 0);
    controller->SetFormVisible(1);
    controller->ReleaseJobForm();
    EXPECT_TRUE(controller->IsFormReleased());
}

} // namespace
} // namespace vondrel::test
