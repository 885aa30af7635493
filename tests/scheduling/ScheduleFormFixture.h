#pragma once

#include "JobFormFixture.h"
#include "ScheduleJob.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/UiFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vondrel::test {

// Catalogue texts the run-mode form's messages are checked by.
inline constexpr const char* kBadMomentText = "日期或时间不正确！%s%s";
inline constexpr const char* kCheckStartDateText = "请检查开始日期。";
inline constexpr const char* kCheckStartTimeText = "请检查开始时间。";
inline constexpr const char* kEndBeforeStartText = "%s：结束日期不可早于%s！";
inline constexpr const char* kRequiredText = "必填栏位不可空白！";

/// Tests of the run-mode form on the schedule test job, against the reference server on a
/// fresh demo company (one per test suite), with a test session object, a scripted UI
/// driver and the clock standing at 15 December 2026 (a Tuesday), 09:30.
class ScheduleFormTest : public UiTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// A new form with the module path and the session set, as the controller makes it.
    TfrmScheduleJob* NewForm();
    /// A new form that accepted KM01's session on the demo company and is shown.
    TfrmScheduleJob* ShownForm();
    /// The shown form with its required job fields filled in.
    TfrmScheduleJob* FilledForm();
    /// Clicks btnPeriod (the recurring mode on or off); false when the click was refused.
    bool TogglePeriod(TfrmScheduleJob& form);

    TSessionState& State() { return session_->State(); }
    TJobFormInstall& Install() { return *install_; }
    Variant SessionObject() { return Variant(DispatchPtr(session_)); }
    /// The jobs the server holds: its GetJobs records.
    Variant Jobs();
    /// How many jobs the server holds (the demo company serves the whole suite).
    int JobCount();
    /// The server's record of the last job submitted, by field name ("options", "start" ...).
    Variant LastJob(const std::string& field);

private:
    static TJobFormInstall* install_;
    std::optional<ScopedPlatform> platform_;
    std::shared_ptr<TTestSession> session_;
    std::vector<TComponentRef<TfrmScheduleJob>> forms_;
};

/// A day number of the test clock's calendar with a time.
TDateTime Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace vondrel::test
