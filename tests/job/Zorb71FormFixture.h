#pragma once

#include "JobFormFixture.h"

#include "job/Zorb71.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/UiFixture.h"

#include <vondrel/Dispatch.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vondrel::test {

/// What the tests' code tree was asked and what it answers.
struct TCodeTreeState {
    std::vector<Variant> Requests;
    /// Codes to give back, in order; without one the tree gives back nothing.
    std::deque<std::string> Answers;
};

/// Tests of the carry-forward form against the reference server on a fresh demo company
/// (one per test suite), with a test session object, a scripted UI driver, the clock at
/// 15 December 2026, 09:30, every statement sent through "SimpleSql" noted, and a code tree
/// registered as "Pilvex.Class1". Each message the form shows has a catalogue text of its
/// number followed by its argument in brackets ("200375[2026/12]").
class Zorb71FormTest : public UiTest {
public:
    /// Runs statements on a database of the install ("DEMO" the company's, "SYSTEM" the
    /// suite's), in SQLite's own dialect.
    static void OnDatabase(const std::string& database, const std::string& sql);

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// A new form with the module path and the session set, as the controller makes it.
    TfrmZorb71* NewForm();
    /// A new form that accepted KM01's session on the demo company and is shown.
    TfrmZorb71* ShownForm();
    /// The shown form on the preview of the kind (0 exchange, 1 profit and loss).
    TfrmZorb71* PreviewForm(int kind);

    TSessionState& State() { return session_->State(); }
    TCodeTreeState& Tree() { return *tree_; }
    /// The statements sent through "SimpleSql", in order, and the field lists with them.
    const std::vector<std::pair<std::string, std::string>>& Statements() const { return *statements_; }
    void ClearStatements() { statements_->clear(); }

    /// The option arrays the server's Request received, in order.
    const std::vector<Variant>& Requests() const { return *requests_; }

private:
    static TJobFormInstall* install_;
    std::optional<ScopedPlatform> platform_;
    std::shared_ptr<TTestSession> session_;
    std::shared_ptr<TCodeTreeState> tree_;
    std::shared_ptr<std::vector<std::pair<std::string, std::string>>> statements_;
    std::shared_ptr<std::vector<Variant>> requests_;
    std::vector<TComponentRef<TfrmZorb71>> forms_;
};

/// Changes rows of a database of the install ("DEMO", "SYSTEM") for the life of the object.
class TDataChange {
public:
    TDataChange(std::string database, std::string change, std::string undo);
    ~TDataChange();
    TDataChange(const TDataChange&) = delete;
    TDataChange& operator=(const TDataChange&) = delete;

private:
    std::string database_;
    std::string undo_;
};

/// The messages of the form: those with an argument read "number[argument]", the others
/// their number alone.
inline constexpr const char* kMessagesWithArgument[] = {"000001", "000003", "100148", "200374", "200375",
                                                        "200376", "200552", "200553", "200565"};
inline constexpr const char* kMessagesWithout[] = {"100007", "100009", "100088"};

} // namespace vondrel::test
