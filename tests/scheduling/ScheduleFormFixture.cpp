/*
 * Runs each schedule-form test against one job install shared by the whole suite, a fixed clock
 * and a new test session per test. SetUp calls the base first, then fixes the clock, writes the
 * client ini and makes the session, whose catalogue it seeds with the five texts the form's
 * messages are compared with. NewForm, ShownForm and FilledForm build on one another, each adding
 * one step. Jobs, JobCount and LastJob read the server's GetJobs answer as an array of records
 * whose fields follow kJobFields.
 */
#include "ScheduleFormFixture.h"

#include "ui/Edit.h"
#include "ui/MaskEdit.h"
#include "ui/SpeedButton.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {

namespace {

/// The fields of a GetJobs record, in order.
constexpr const char* kJobFields[] = {
    "number", "program",   "company",  "user",   "database", "serverClass",      "kind",     "runMode",
    "start",  "recurring", "computer", "status", "options",  "submittedThrough", "messages", "submittedAt"};

} // namespace

// Made once in SetUpTestSuite and deleted in TearDownTestSuite, so every test of the suite works
// against the same install and its server's jobs.
TJobFormInstall* ScheduleFormTest::install_ = nullptr;

void ScheduleFormTest::SetUpTestSuite() {
    install_ = new TJobFormInstall();
}

void ScheduleFormTest::TearDownTestSuite() {
    delete install_;
    install_ = nullptr;
}

void ScheduleFormTest::SetUp() {
    UiTest::SetUp();
    platform_.emplace(FixedPlatformValues{.Now = MakeDateTime(2026, 12, 15, 9, 30)});
    install_->WriteClientIni();
    session_ = std::make_shared<TTestSession>();
    // The catalogue is keyed by message kind and number, so a test can match the form's messages
    // against the header's k...Text constants.
    State().Catalogue[{"E", "000005"}] = kBadMomentText;
    State().Catalogue[{"I", "000009"}] = kCheckStartDateText;
    State().Catalogue[{"I", "000010"}] = kCheckStartTimeText;
    State().Catalogue[{"E", "100082"}] = kEndBeforeStartText;
    State().Catalogue[{"E", "000037"}] = kRequiredText;
}

void ScheduleFormTest::TearDown() {
    // NewForm creates forms with no owner, so each one is freed here; a ref that tests false is
    // skipped.
    for (TComponentRef<TfrmScheduleJob>& form : forms_)
        if (form)
            form->Free();
    forms_.clear();
    UiTest::TearDown();
    session_->State().LookupRequests.clear();
    session_.reset();
    platform_.reset();
}

TfrmScheduleJob* ScheduleFormTest::NewForm() {
    TfrmScheduleJob* form = Create<TfrmScheduleJob>(nullptr);
    forms_.emplace_back(form);
    form->SetModulePath(kTestModulePath);
    // The same session object that SessionObject() returns, wrapped as a dispatch variant.
    form->Session = Variant(DispatchPtr(session_));
    return form;
}

TfrmScheduleJob* ScheduleFormTest::ShownForm() {
    TfrmScheduleJob* form = NewForm();
    // EXPECT rather than ASSERT: a refused session fails the test and prints the form's message id
    // and text logs, but the form is still shown and returned.
    EXPECT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})))
        << form->MessageIdLog() << form->MessageTextLog();
    form->Show();
    return form;
}

TfrmScheduleJob* ScheduleFormTest::FilledForm() {
    TfrmScheduleJob* form = ShownForm();
    // Fills the two fields InitOptions marks required, ed01 and me02, then moves focus back to
    // ed01; a step that fails is reported but does not stop the call.
    EXPECT_TRUE(User::Set(*form->ed01, "记"));
    EXPECT_TRUE(User::Set(*form->me02, "2026/12/31"));
    EXPECT_TRUE(User::Focus(*form->ed01));
    return form;
}

bool ScheduleFormTest::TogglePeriod(TfrmScheduleJob& form) {
    return static_cast<bool>(User::Click(*form.btnPeriod));
}

Variant ScheduleFormTest::Jobs() {
    return State().Server().Call("GetJobs");
}

int ScheduleFormTest::JobCount() {
    const Variant jobs = Jobs();
    // Bounds 0..2 count 3; an answer that is not an array counts as no jobs.
    return jobs.IsArray() ? jobs.HighBound() - jobs.LowBound() + 1 : 0;
}

Variant ScheduleFormTest::LastJob(const std::string& field) {
    const Variant jobs = Jobs();
    // A non-array, an empty array (high bound below low) and, further down, a name not in
    // kJobFields each give an empty Variant.
    if (!jobs.IsArray() || jobs.HighBound() < jobs.LowBound())
        return {};
    // The record at the highest index is taken as the last job submitted.
    const Variant& job = jobs[jobs.HighBound()];
    for (std::size_t f = 0; f < std::size(kJobFields); ++f)
        if (field == kJobFields[f])
            return job[job.LowBound() + static_cast<int>(f)];
    return {};
}

// The time parts default to zero, so Moment with only a year, month and day gives the start of
// that day.
TDateTime Moment(int year, int month, int day, int hour, int minute, int second) {
    return MakeDateTime(year, month, day, hour, minute, second);
}

} // namespace vondrel::test
