/*
 * Fixture behind the form tests: one installation per suite, and per test a fixed clock, a test
 * session with a message catalogue and two replaced classes. The server class is wrapped so that
 * SimpleSql statements and Request options are recorded before being forwarded, and the code-tree
 * class is a fake driven by a queue of answers. Forms come from NewForm, which tracks them so
 * TearDown can free any the test left alive. TDataChange runs a SQL change on one database for a
 * scope and its undo statement when it is destroyed.
 */
#include "Zorb71FormFixture.h"

#include "controls/KmRadioGroup.h"
#include "platform/ClassFactory.h"
#include "platform/Database.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {

namespace {

constexpr const char* kServerClass = "Quorvex.dmReportCounter";
constexpr const char* kCodeTreeClass = "Pilvex.Class1";

using TStatements = std::vector<std::pair<std::string, std::string>>;

/// The reference server, noting the statements of "SimpleSql" and the option arrays of
/// Request on their way.
class TRecordingServer : public Dispatch {
public:
    // The record lists are shared pointers, so the fixture reads what each wrapper records no
    // matter which instance the class factory built.
    TRecordingServer(Variant server, std::shared_ptr<TStatements> statements,
                     std::shared_ptr<std::vector<Variant>> requests)
        : server_(std::move(server)), statements_(std::move(statements)), requests_(std::move(requests)) {}

    // Records first and then forwards every call to the real server unchanged: for GetCounter with
    // "SIMPLESQL" it keeps the first two elements of the second argument as a pair, and for
    // Request it keeps the first argument.
    Variant Invoke(std::string_view name, InvokeKind kind, std::span<Variant> args) override {
        if (name == "GetCounter" && args.size() > 1 && VarToStr(args[0]) == "SIMPLESQL") {
            const Variant& call = args[1];
            statements_->emplace_back(VarToStr(call[call.LowBound()]), VarToStr(call[call.LowBound() + 1]));
        }
        if (name == "Request" && !args.empty())
            requests_->push_back(args[0]);
        return server_.Invoke(name, kind, args);
    }

private:
    Variant server_;
    std::shared_ptr<TStatements> statements_;
    std::shared_ptr<std::vector<Variant>> requests_;
};

/// The code-tree window: notes its argument and gives back the next queued code.
class TTestCodeTree : public TAutoObject {
public:
    explicit TTestCodeTree(std::shared_ptr<TCodeTreeState> state) : TAutoObject("TestCodeTree") {
        // Records the first argument, or an empty Variant when there is none. With no queued code
        // it returns an empty string, which the account test treats as nothing chosen.
        RegisterMethod("ShowTree", [state](std::span<Variant> args) -> Variant {
            state->Requests.push_back(args.empty() ? Variant() : args[0]);
            if (state->Answers.empty())
                return std::string();
            std::string code = state->Answers.front();
            state->Answers.pop_front();
            return code;
        });
    }
};

} // namespace

// Shared by all tests of the suite; created in SetUpTestSuite and deleted in TearDownTestSuite.
TJobFormInstall* Zorb71FormTest::install_ = nullptr;

void Zorb71FormTest::SetUpTestSuite() {
    install_ = new TJobFormInstall();
}

void Zorb71FormTest::TearDownTestSuite() {
    delete install_;
    install_ = nullptr;
}

void Zorb71FormTest::SetUp() {
    UiTest::SetUp();
    // A fixed current time keeps date defaults such as the voucher date the same on every run.
    platform_.emplace(FixedPlatformValues{.Now = MakeDateTime(2026, 12, 15, 9, 30)});
    install_->WriteClientIni();
    session_ = std::make_shared<TTestSession>();
    // Messages with an argument become their number followed by "[%s]", so a failed check shows
    // text such as "000001[客户]" that the tests compare exactly.
    for (const char* number : kMessagesWithArgument)
        State().Catalogue[{"E", number}] = std::string(number) + "[%s]";
    for (const char* number : kMessagesWithout)
        State().Catalogue[{"E", number}] = number;
    statements_ = std::make_shared<TStatements>();
    requests_ = std::make_shared<std::vector<Variant>>();
    // The real server is created and captured before the recording factory is registered, so every
    // object created afterwards forwards to that single instance.
    RegisterOleClass(kServerClass, {});
    const Variant server(CreateOleObject(kServerClass));
    RegisterOleClass(kServerClass, [server, statements = statements_, requests = requests_] {
        return std::make_shared<TRecordingServer>(server, statements, requests);
    });
    tree_ = std::make_shared<TCodeTreeState>();
    RegisterOleClass(kCodeTreeClass, [tree = tree_] { return std::make_shared<TTestCodeTree>(tree); });
}

void Zorb71FormTest::TearDown() {
    // Frees the forms the test did not free itself, before the base teardown, then removes both
    // class overrides.
    for (TComponentRef<TfrmZorb71>& form : forms_)
        if (form)
            form->Free();
    forms_.clear();
    UiTest::TearDown();
    RegisterOleClass(kServerClass, {});
    RegisterOleClass(kCodeTreeClass, {});
    session_->State().LookupRequests.clear();
    session_.reset();
    platform_.reset();
}

TfrmZorb71* Zorb71FormTest::NewForm() {
    TfrmZorb71* form = Create<TfrmZorb71>(nullptr);
    forms_.emplace_back(form);
    form->SetModulePath(kTestModulePath);
    form->Session = Variant(DispatchPtr(session_));
    return form;
}

TfrmZorb71* Zorb71FormTest::ShownForm() {
    TfrmZorb71* form = NewForm();
    // A failed session hand-over prints the form's message logs to explain the failure.
    EXPECT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})))
        << form->MessageIdLog() << form->MessageTextLog();
    form->Show();
    return form;
}

TfrmZorb71* Zorb71FormTest::PreviewForm(int kind) {
    TfrmZorb71* form = ShownForm();
    if (kind == 1) {
        // The period kind starts without a voucher type.
        EXPECT_TRUE(User::Choose(*form->rg01, 1));
        EXPECT_TRUE(User::Set(*form->ed03, "ZZ"));
    }
    // Opens the preview page, which is recognised by the Prior button becoming visible.
    EXPECT_TRUE(User::Click(*form->btnNext));
    EXPECT_TRUE(form->btnPrior->Visible()) << "the preview is open";
    return form;
}

void Zorb71FormTest::OnDatabase(const std::string& database, const std::string& sql) {
    TDatabase db;
    db.Open(SqliteConnectString(install_->Folder() + "/data/" + database + ".db"));
    db.TranslateSql = false;
    db.ExecuteScript(sql);
}

// Applies the change as soon as it is constructed; the undo statement must restore the exact
// earlier values, since the destructor runs it without checking.
TDataChange::TDataChange(std::string database, std::string change, std::string undo)
    : database_(std::move(database)), undo_(std::move(undo)) {
    Zorb71FormTest::OnDatabase(database_, change);
}

TDataChange::~TDataChange() {
    Zorb71FormTest::OnDatabase(database_, undo_);
}

} // namespace vondrel::test
