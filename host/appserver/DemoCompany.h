#pragma once

#include "PostgresRoles.h"

#include <string>

namespace vondrel {

class TDatabase;

/// Where a demo installation keeps its server settings and databases.
struct TDemoInstall {
    std::string Folder;
    std::string IniFile;       ///< Folder/Quorvex.ini
    std::string SystemFile;    ///< Folder/data/SYSTEM.db
    std::string CompanyFile;   ///< Folder/data/DEMO.db
    std::string NoticeFile;    ///< Folder/data/notice/NOTICE.db: the message queue
    std::string TemplatesFile; ///< Folder/data/notice/DEMO.db: the company's notice templates
};

inline constexpr const char* kDemoCompanyCode = "DEMO";
inline constexpr const char* kDemoDatabaseName = "DEMO";

/// The folder of the demo company's SQL scripts: the one named by QUORVEX_DEMO_SQL, else
/// demo/sql of the source tree this program was built from.
std::string DemoSqlFolder();

/// The parts of the demo: the system tables; the company's ledger; the notice tables the
/// clients write to (the message queue) and the company's notice templates, which the
/// clients read. On SQLite the last two lie in a folder of their own, data/notice/, so that
/// the connection the clients are given reaches nothing else; on PostgreSQL the notice
/// tables go with the system tables and the templates with the company's.
enum class TDemoPart { System, Company, Notice, Templates };

/// Runs the schema and data scripts of one part on an open database, in one transaction.
/// On PostgreSQL the caller chooses the schema (search_path) beforehand.
void RunDemoScripts(TDatabase& database, const std::string& sqlFolder, TDemoPart part);

/// Builds a fresh demo installation in the folder: the system database, the demo
/// company's database and the notice databases under data/ (replacing existing ones) and
/// the server settings Quorvex.ini naming them. Raises Exception on failure.
TDemoInstall BuildDemoInstall(const std::string& folder, const std::string& sqlFolder = DemoSqlFolder());

/// Loads the demo into a PostgreSQL database as its superuser: the system and notice tables
/// in the schema public, the company's ledger and notice templates in the schema DEMO; then
/// sets up the installation's logins (SetUpPostgresRoles).
void LoadPostgresDemo(TDatabase& superuser, const TPostgresRoles& roles,
                      const std::string& sqlFolder = DemoSqlFolder());

/// Writes the server settings of a demo on PostgreSQL: the connection strings of the
/// server's own login, of the login SimpleSql runs as and of the notice login the clients
/// are given.
void WritePostgresSettings(const std::string& iniFile, const std::string& serverConnectString,
                           const std::string& queryConnectString, const std::string& noticeConnectString);

} // namespace vondrel
