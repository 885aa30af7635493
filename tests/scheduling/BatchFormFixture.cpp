/*
 * Sets up the batch job form tests. One install for the whole suite writes the client ini. Each
 * test fixes the clock and computer name, starts a test session, and registers the server's OLE
 * class to produce TServerStandIn, which records every call and answers it from a table or passes
 * it to the real server. SetUp also empties the notice tables and reloads template data from an
 * SQL file in the source tree. Forms made through NewForm are tracked and freed in TearDown if
 * still alive, and helpers read back server calls, jobs and notice rows from the SQLite files.
 */
#include "BatchFormFixture.h"

#include "platform/ClassFactory.h"
#include "platform/Database.h"
#include "platform/SysUtils.h"
#include "ui/Edit.h"
#include "ui/UserSimulation.h"

#include <fstream>
#include <sstream>

namespace vondrel::test {

namespace {

constexpr const char* kServerClass = "Quorvex.dmReportCounter";
// One column order serves both the SELECT list and the keys of each notice row.
constexpr const char* kNoticeColumns[] = {"TC001",   "TC002",       "TC003", "TC004", "TC005",
                                          "TC006",   "TC007",       "TC008", "TC009", "COMPANY",
                                          "CREATOR", "CREATE_DATE", "FLAG"};

std::string SourceFile(const std::string& relative) {
    // Reads the whole file; a missing file gives an empty string rather than an error.
    std::ifstream in(std::string(VONDREL_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

Variant TServerStandIn::Invoke(std::string_view name, InvokeKind kind, std::span<Variant> args) {
    // Every call is logged with a copy of its arguments before it is answered, whether or not a
    // canned answer exists.
    state_->Calls.push_back({std::string(name), std::vector<Variant>(args.begin(), args.end())});
    // An answer registered under the call's name wins; otherwise the call goes on to the real
    // server.
    if (const auto answer = state_->Answers.find(std::string(name)); answer != state_->Answers.end())
        return answer->second(args);
    return server_.Invoke(name, kind, args);
}

void RunOnSqlite(const std::string& file, const std::string& sql, bool script) {
    TDatabase db;
    db.Open(SqliteConnectString(file));
    // Turned off so the SQL runs on SQLite exactly as written.
    db.TranslateSql = false;
    if (script)
        db.ExecuteScript(sql);
    else
        db.Execute(sql);
}

TJobFormInstall* BatchFormTest::install_ = nullptr;

void BatchFormTest::SetUpTestSuite() {
    install_ = new TJobFormInstall();
}

void BatchFormTest::TearDownTestSuite() {
    delete install_;
    install_ = nullptr;
}

void BatchFormTest::SetUp() {
    UiTest::SetUp();
    platform_.emplace(FixedPlatformValues{.Now = MakeDateTime(2026, 12, 15, 9, 30),
                                          .ComputerName = "accounts-pc-in-room-302"});
    install_->WriteClientIni();
    session_ = std::make_shared<TTestSession>();
    State().Catalogue[{"E", "000013"}] = kSubmitFailedText;
    standIn_ = std::make_shared<TStandInState>();
    // With an empty factory registered first, CreateOleObject gives the real server. The factory
    // registered next wraps that server in TServerStandIn, which shares standIn_.
    RegisterOleClass(kServerClass, {});
    const Variant server(CreateOleObject(kServerClass));
    RegisterOleClass(kServerClass,
                     [server, state = standIn_] { return std::make_shared<TServerStandIn>(server, state); });
    OnNoticeDatabase("DELETE FROM ADMTC; DELETE FROM ADMTD");
    OnTemplates("DELETE FROM TMCMD; DELETE FROM TMCMC;\n" + SourceFile("demo/sql/templates-data.sql"));
}

void BatchFormTest::TearDown() {
    // Only forms still alive are freed; forms already closed have been destroyed.
    for (TComponentRef<TfrmBatchJob>& form : forms_)
        if (form)
            form->Free();
    forms_.clear();
    UiTest::TearDown();
    // Restores the plain class registration once the test is over.
    RegisterOleClass(kServerClass, {});
    session_.reset();
    platform_.reset();
}

TfrmBatchJob* BatchFormTest::NewForm() {
    TfrmBatchJob* form = Create<TfrmBatchJob>(nullptr);
    forms_.emplace_back(form);
    form->SetModulePath(kTestModulePath);
    // Every form in a test gets the same test session object.
    form->Session = Variant(DispatchPtr(session_));
    return form;
}

TfrmBatchJob* BatchFormTest::ShownForm() {
    TfrmBatchJob* form = NewForm();
    EXPECT_TRUE(form->AcceptSession(VarArrayOf({"KM01", "DEMO", "DEMO", 0LL, "extra"})))
        << form->MessageIdLog() << form->MessageTextLog();
    form->Show();
    return form;
}

TfrmBatchJob* BatchFormTest::FilledForm() {
    TfrmBatchJob* form = ShownForm();
    EXPECT_TRUE(User::Set(*form->ed01, "记"));
    return form;
}

std::vector<TServerCall> BatchFormTest::CallsOf(const std::string& name) const {
    std::vector<TServerCall> calls;
    for (const TServerCall& call : standIn_->Calls)
        if (call.Name == name)
            calls.push_back(call);
    return calls;
}

std::vector<std::string> BatchFormTest::CallNames(const std::vector<std::string>& among) const {
    std::vector<std::string> names;
    // Names keep call order. A name repeated in among is reported once per repeat for each
    // matching call.
    for (const TServerCall& call : standIn_->Calls)
        for (const std::string& name : among)
            if (call.Name == name)
                names.push_back(name);
    return names;
}

Variant BatchFormTest::Job(const std::string& number) {
    // This object also comes from the registered factory, so its GetJob lands in Calls too.
    return Variant(CreateOleObject(kServerClass)).Call("GetJob", number);
}

std::vector<TNoticeRow> BatchFormTest::Notices() {
    TDatabase db;
    db.Open(SqliteConnectString(NoticeFile()));
    TQuery query(db);
    std::string columns;
    for (const char* column : kNoticeColumns)
        columns += (columns.empty() ? "" : ", ") + std::string(column);
    // Rows come back in TC001 order, with each column read as a string.
    query.SetSQL("SELECT " + columns + " FROM ADMTC ORDER BY TC001");
    std::vector<TNoticeRow> rows;
    for (query.Open(); !query.Eof(); query.Next()) {
        TNoticeRow row;
        for (const char* column : kNoticeColumns)
            row[column] = query.FieldByName(column).AsString();
        rows.push_back(std::move(row));
    }
    return rows;
}

void BatchFormTest::OnNoticeDatabase(const std::string& sql) {
    RunOnSqlite(NoticeFile(), sql);
}

void BatchFormTest::OnTemplates(const std::string& sql) {
    RunOnSqlite(TemplatesFile(), sql);
}

std::string BatchFormTest::NoticeDay() {
    TDatabase db;
    db.Open(SqliteConnectString(NoticeFile()));
    TQuery query(db);
    // Unlike RunOnSqlite, this leaves TranslateSql at its default while asking for GETDATE().
    query.SetSQL(" SELECT GETDATE() DATEX ");
    query.Open();
    return FormatDateTime("yyyymmdd", query.FieldByName("DATEX").AsDateTime());
}

std::string BatchFormTest::NoticeFile() const {
    return install_->Folder() + "/data/notice/NOTICE.db";
}

std::string BatchFormTest::TemplatesFile() const {
    return install_->Folder() + "/data/notice/DEMO.db";
}

std::string BatchFormTest::SystemFile() const {
    return install_->Folder() + "/data/SYSTEM.db";
}

} // namespace vondrel::test
