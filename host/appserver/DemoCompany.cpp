/*
 * Builds the demo installation by running, for each part, a schema script and then a data script
 * from a folder inside one transaction, and writes the server's settings file. BuildDemoInstall
 * sets out the files under data/ and data/notice/, deletes any old file, and fills a fresh SQLite
 * database for each of the four parts. LoadPostgresDemo instead loads all four parts into one
 * PostgreSQL database, switching search_path between the company schema and public, and then sets
 * up the logins. RunDemoScripts turns TranslateSql off while it runs and puts the caller's value
 * back on every exit.
 */
#include "DemoCompany.h"

#include "platform/Database.h"
#include "platform/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace vondrel {

namespace {

namespace fs = std::filesystem;

// Joins the folder and the file name. A file that is missing or cannot be read raises Exception
// naming the full path, so no empty script is ever run.
std::string ReadScript(const std::string& folder, const char* name) {
    const std::string path = (fs::path(folder) / name).string();
    const auto content = ReadFileBytes(path);
    if (!content)
        throw Exception("Cannot read the script " + path);
    return *content;
}

} // namespace

// The environment variable wins only when it is set and not empty; an empty value falls back to
// the folder fixed at build time.
std::string DemoSqlFolder() {
    if (const char* named = std::getenv("QUORVEX_DEMO_SQL"); named && *named)
        return named;
    return QUORVEX_DEMO_SQL_DIR;
}

void RunDemoScripts(TDatabase& database, const std::string& sqlFolder, TDemoPart part) {
    // System needs nothing in its case because name already starts as "system". For Company, the
    // files read are company-schema.sql and then company-data.sql.
    const char* name = "system";
    switch (part) {
    case TDemoPart::System:
        break;
    case TDemoPart::Company:
        name = "company";
        break;
    case TDemoPart::Notice:
        name = "notice";
        break;
    case TDemoPart::Templates:
        name = "templates";
        break;
    }
    // Both scripts are read before the transaction starts, so a missing data script raises before
    // any statement has run.
    const std::string schema = ReadScript(sqlFolder, (std::string(name) + "-schema.sql").c_str());
    const std::string data = ReadScript(sqlFolder, (std::string(name) + "-data.sql").c_str());
    const bool translate = database.TranslateSql;
    database.TranslateSql = false; // the scripts are written for every target alike
    // Schema and data commit together. On any failure the flag is restored first, an open
    // transaction is rolled back, and the same exception is rethrown.
    try {
        database.StartTransaction();
        database.ExecuteScript(schema);
        database.ExecuteScript(data);
        database.Commit();
    } catch (...) {
        database.TranslateSql = translate;
        if (database.InTransaction())
            database.Rollback();
        throw;
    }
    database.TranslateSql = translate;
    // Reached only after a successful commit.
    database.RefreshSchema();
}

TDemoInstall BuildDemoInstall(const std::string& folder, const std::string& sqlFolder) {
    TDemoInstall install;
    // Every path below is built from this absolute, normalized folder, so the paths returned carry
    // no "." or ".." parts.
    install.Folder = fs::absolute(folder).lexically_normal().string();
    const fs::path data = fs::path(install.Folder) / "data";
    const fs::path notice = data / "notice";
    // Creates data/ together with data/notice/, and does nothing when they already exist.
    fs::create_directories(notice);
    install.SystemFile = (data / "SYSTEM.db").string();
    install.CompanyFile = (data / (std::string(kDemoDatabaseName) + ".db")).string();
    install.NoticeFile = (notice / "NOTICE.db").string();
    install.TemplatesFile = (notice / (std::string(kDemoDatabaseName) + ".db")).string();
    install.IniFile = (fs::path(install.Folder) / "Quorvex.ini").string();

    // The pointers refer to install's own fields, and this order is the order in which the
    // databases are built.
    const std::pair<const std::string*, TDemoPart> parts[] = {
        {&install.SystemFile, TDemoPart::System},
        {&install.CompanyFile, TDemoPart::Company},
        {&install.NoticeFile, TDemoPart::Notice},
        {&install.TemplatesFile, TDemoPart::Templates},
    };
    for (const auto& [file, part] : parts) {
        std::error_code error;
        // With an error_code, a file that does not exist is no error; only a file that exists and
        // cannot be deleted raises, so each part starts from an empty database.
        fs::remove(*file, error);
        if (error)
            throw Exception("Cannot replace " + *file + ": " + error.message());
        TDatabase database;
        database.Open(SqliteConnectString(*file));
        RunDemoScripts(database, sqlFolder, part);
    }

    std::ofstream ini(install.IniFile, std::ios::trunc);
    // The truncated file names its databases by paths relative to the install folder, and its last
    // line maps the company code to the database name.
    ini << "; Settings of the reference application server (Quorvex.dmReportCounter).\n"
           "[Database]\n"
           "; The suite's system database; company databases lie beside it as <name>.db\n"
           "SQLiteFile=data/SYSTEM.db\n"
           "\n"
           "[SimpleSql]\n"
           "; How long one client statement may run, and how many rows it may answer\n"
           "Seconds=60\n"
           "MaxRows=100000\n"
           "\n"
           "[Notice]\n"
           "; The notice tables, which the clients open themselves: a database of their own\n"
           "SQLiteFile=data/notice/NOTICE.db\n"
           "\n"
           "[Companies]\n"
           "; company code = database name\n"
        << kDemoCompanyCode << "=" << kDemoDatabaseName << "\n";
    // The stream state is checked after all the writing, so a failed open or write raises rather
    // than leaving a short file unnoticed.
    if (!ini)
        throw Exception("Cannot write " + install.IniFile);
    return install;
}

void LoadPostgresDemo(TDatabase& superuser, const TPostgresRoles& roles, const std::string& sqlFolder) {
    const bool translate = superuser.TranslateSql;
    superuser.TranslateSql = false;
    // Company and Templates run in the new demo schema, System and Notice in public. Each part
    // commits on its own, so a failure in a later part leaves the earlier parts loaded. CREATE
    // SCHEMA fails when the schema already exists.
    try {
        superuser.Execute(std::string("CREATE SCHEMA ") + kDemoDatabaseName);
        superuser.Execute(std::string("SET search_path TO ") + kDemoDatabaseName);
        RunDemoScripts(superuser, sqlFolder, TDemoPart::Company);
        RunDemoScripts(superuser, sqlFolder, TDemoPart::Templates);
        superuser.Execute("SET search_path TO public");
        RunDemoScripts(superuser, sqlFolder, TDemoPart::System);
        RunDemoScripts(superuser, sqlFolder, TDemoPart::Notice);
    } catch (...) {
        superuser.TranslateSql = translate;
        throw;
    }
    superuser.TranslateSql = translate;
    // Called only after the flag is restored; the demo schema is the only company schema granted.
    SetUpPostgresRoles(superuser, roles, {kDemoDatabaseName});
}

void WritePostgresSettings(const std::string& iniFile, const std::string& serverConnectString,
                           const std::string& queryConnectString, const std::string& noticeConnectString) {
    std::ofstream ini(iniFile, std::ios::trunc);
    // The connection strings are written exactly as given, with no quoting; the SimpleSql limits
    // are the same as in the SQLite settings.
    ini << "; Settings of the reference application server on PostgreSQL: one login for each use.\n"
           "[Database]\n"
           "ConnectString="
        << serverConnectString
        << "\n\n"
           "[SimpleSql]\n"
           "ConnectString="
        << queryConnectString
        << "\nSeconds=60\nMaxRows=100000\n\n"
           "[Notice]\n"
           "ConnectString="
        << noticeConnectString
        << "\n\n"
           "[Companies]\n"
        << kDemoCompanyCode << "=" << kDemoDatabaseName << "\n";
    if (!ini)
        throw Exception("Cannot write " + iniFile);
}

} // namespace vondrel
