/*
 * Finds and reads the server's ini settings into a TServerSettings. FindIniFile looks for the file
 * named by the QUORVEX_INI variable, then in the folders the registry names, then beside the
 * running module. Load reads the main database, the SimpleSql limits, an optional notice database
 * and the company list, throwing Exception on a missing file or a value that is required or out of
 * range. CompanyByCode and CompanyByDatabase return the first company whose trimmed name matches
 * by SameText.
 */
#include "ServerSettings.h"

#include "platform/Database.h"
#include "platform/IniFile.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"

#include <cstdlib>
#include <filesystem>

namespace vondrel {

namespace {

namespace fs = std::filesystem;

bool IsFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports an unreadable path as false instead of throwing.
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string InFolder(std::string folder, const char* name) {
    // An empty folder gives an empty path, which IsFile then rejects.
    if (folder.empty())
        return {};
    // Backslashes become forward slashes before the name is joined on.
    for (char& c : folder)
        if (c == '\\')
            c = '/';
    return (fs::path(folder) / name).string();
}

} // namespace

std::string TServerSettings::FindIniFile() {
    if (const char* named = std::getenv("QUORVEX_INI"); named && *named)
        return named; // a missing file is reported by Load with its name
    TRegistry registry;
    registry.RootKey = HKEY::LocalMachine;
    if (registry.OpenKeyReadOnly("Software\\KMB\\Vondrel")) {
        // ServerPath is tried before ClientPath, and the first one holding the file wins.
        for (const char* value : {"ServerPath", "ClientPath"}) {
            const std::string candidate = InFolder(registry.ReadString(value), "Quorvex.ini");
            if (IsFile(candidate))
                return candidate;
        }
    }
    // The folder of the module that contains this function.
    const std::string beside =
        InFolder(fs::path(ModuleFileNameOf(reinterpret_cast<const void*>(&TServerSettings::FindIniFile)))
                     .parent_path()
                     .string(),
                 "Quorvex.ini");
    // When nothing is found the result is empty, and Load then reports "Quorvex.ini was not
    // found".
    return IsFile(beside) ? beside : std::string();
}

TServerSettings TServerSettings::Load(const std::string& iniFile) {
    if (!IsFile(iniFile))
        throw Exception("The server settings file " +
                        (iniFile.empty() ? std::string("Quorvex.ini") : iniFile) + " was not found");
    TIniFile ini(iniFile);
    TServerSettings settings;
    // Stored absolute, so a relative SQLite file is resolved against the ini file's folder and not
    // the working directory.
    settings.IniFile = fs::absolute(iniFile).string();
    const fs::path folder = fs::path(settings.IniFile).parent_path();

    // A ConnectString takes precedence over SQLiteFile.
    settings.ConnectString = ini.ReadString("Database", "ConnectString", "");
    if (settings.ConnectString.empty()) {
        const std::string file = ini.ReadString("Database", "SQLiteFile", "");
        if (file.empty())
            throw Exception("The server settings " + iniFile +
                            " name no database ([Database] SQLiteFile or ConnectString)");
        // A relative name joins the ini folder: data/ledger.db beside /srv/q/Quorvex.ini becomes
        // /srv/q/data/ledger.db.
        const fs::path path = fs::path(file).is_absolute() ? fs::path(file) : folder / file;
        settings.ConnectString = SqliteConnectString(path.lexically_normal().string());
    }
    settings.QueryConnectString = ini.ReadString("SimpleSql", "ConnectString", "");
    const std::string seconds = Trim(ini.ReadString("SimpleSql", "Seconds", "60"));
    const auto limit = TryStrToFloat(seconds);
    // The negated test also rejects NaN, so the limit lies above 0 and at most 86400; "60" applies
    // when the key is missing.
    if (!limit || !(*limit > 0) || *limit > 86400)
        throw Exception("The server settings " + iniFile + " give no valid [SimpleSql] Seconds: \"" +
                        seconds + "\"");
    settings.QuerySeconds = *limit;
    // A missing key keeps the struct's own default.
    settings.QueryMaxRows = ini.ReadInteger("SimpleSql", "MaxRows", settings.QueryMaxRows);
    if (settings.QueryMaxRows < 1)
        throw Exception("The server settings " + iniFile + " give no valid [SimpleSql] MaxRows");

    // Never the system database by default: the clients open this one themselves.
    settings.NoticeConnectString = ini.ReadString("Notice", "ConnectString", "");
    // Optional: with neither key set, the notice connection string stays empty.
    if (settings.NoticeConnectString.empty()) {
        const std::string file = ini.ReadString("Notice", "SQLiteFile", "");
        if (!file.empty()) {
            const fs::path path = fs::path(file).is_absolute() ? fs::path(file) : folder / file;
            settings.NoticeConnectString = SqliteConnectString(path.lexically_normal().string());
        }
    }

    // Each line reads "code=database": "A1 = ledger_a" gives A1 and ledger_a, a bare "B2" uses B2
    // for both, and an empty code is skipped.
    for (const std::string& line : ini.ReadSectionValues("Companies")) {
        const std::size_t equals = line.find('=');
        const std::string code = Trim(line.substr(0, equals));
        const std::string database = equals == std::string::npos ? code : Trim(line.substr(equals + 1));
        if (!code.empty())
            settings.Companies.push_back({code, database.empty() ? code : database});
    }
    return settings;
}

const TCompany* TServerSettings::CompanyByCode(std::string_view code) const {
    // Duplicate codes are kept, and the first match wins.
    for (const TCompany& company : Companies)
        if (SameText(company.Code, Trim(code)))
            return &company;
    return nullptr;
}

const TCompany* TServerSettings::CompanyByDatabase(std::string_view database) const {
    for (const TCompany& company : Companies)
        if (SameText(company.Database, Trim(database)))
            return &company;
    return nullptr;
}

} // namespace vondrel
