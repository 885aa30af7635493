#pragma once

#include "BatchJob.h"
#include "JobFormFixture.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/UiFixture.h"

#include <vondrel/Dispatch.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vondrel::test {

// A catalogue text the batch form's messages are checked by.
inline constexpr const char* kSubmitFailedText = "作业提交失败：%s";

/// One call the application server received: its method and its arguments as they came.
struct TServerCall {
    std::string Name;
    std::vector<Variant> Args;
};

/// What the server stand-in records, and what it answers in place of the reference server.
struct TStandInState {
    std::vector<TServerCall> Calls;
    /// Methods answered here instead of by the reference server (by name, exact case).
    std::map<std::string, std::function<Variant(std::span<Variant>)>> Answers;
};

/// The application server as the batch form reaches it: the reference server of the demo
/// company, with every call recorded and single methods answered by the test.
class TServerStandIn : public Dispatch {
public:
    TServerStandIn(Variant server, std::shared_ptr<TStandInState> state)
        : server_(std::move(server)), state_(std::move(state)) {}
    Variant Invoke(std::string_view name, InvokeKind kind, std::span<Variant> args) override;

private:
    Variant server_;
    std::shared_ptr<TStandInState> state_;
};

/// A message row of the notice database, by column name.
using TNoticeRow = std::map<std::string, std::string>;

/// Tests of the batch form on the batch test job, against the reference server on a fresh
/// demo company (one per test suite) reached through the server stand-in, with a test
/// session object, a scripted UI driver and the clock standing at 15 December 2026, 09:30.
/// Each test starts with an empty message queue and the demo's notice templates.
class BatchFormTest : public UiTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// A new form with the module path and the session set, as the controller makes it.
    TfrmBatchJob* NewForm();
    /// A new form that accepted KM01's session on the demo company and is shown.
    TfrmBatchJob* ShownForm();
    /// The shown form with its required field filled in.
    TfrmBatchJob* FilledForm();

    TSessionState& State() { return session_->State(); }
    TJobFormInstall& Install() { return *install_; }
    TStandInState& Server() { return *standIn_; }
    /// The calls of one method, in order.
    std::vector<TServerCall> CallsOf(const std::string& name) const;
    /// The names of the calls, in order, of the methods among those given.
    std::vector<std::string> CallNames(const std::vector<std::string>& among) const;
    /// The server's record of a job: GetJob.
    Variant Job(const std::string& number);

    /// The rows of the message queue (ADMTC), by number.
    std::vector<TNoticeRow> Notices();
    /// Runs statements on the notice database and on the company's templates.
    void OnNoticeDatabase(const std::string& sql);
    void OnTemplates(const std::string& sql);
    /// The notice database's own name for today ("YYYYMMDD" of its clock).
    std::string NoticeDay();
    std::string NoticeFile() const;
    std::string TemplatesFile() const;
    std::string SystemFile() const;

private:
    static TJobFormInstall* install_;
    std::optional<ScopedPlatform> platform_;
    std::shared_ptr<TTestSession> session_;
    std::shared_ptr<TStandInState> standIn_;
    std::vector<TComponentRef<TfrmBatchJob>> forms_;
};

/// Runs statements separated by ";" (or one statement as it is) on an SQLite database file
/// through ODBC, in SQLite's own dialect.
void RunOnSqlite(const std::string& file, const std::string& sql, bool script = true);

} // namespace vondrel::test
