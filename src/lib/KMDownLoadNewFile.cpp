/*
 * Keeps a local file in step with the server's copy. It reads the stamp and path from the server's
 * description and checks the registry switch. It then asks the download library whether the file
 * is out of date, downloads the zipped file into the temporary folder and unpacks it beside the
 * local file. When ask is set, a failed download or unpacking can be retried. Every failure is
 * appended to a daily log beside the program, and the unnamed helpers parse description fields,
 * split paths and format messages.
 */
#include "lib/KMDownLoadNewFile.h"

#include "lib/KMDownLoad.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/PlatformServices.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "ui/Dialogs.h"
#include "ui/Types.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

namespace vondrel {

namespace fs = std::filesystem;

namespace {

/// The text between open and close; found says whether open occurs at all.
std::string Between(std::string_view text, std::string_view open, std::string_view close, bool& found) {
    // Example: for "<Path>a\\b</Path>" with "<Path>" and "</Path>", open is at 0, from is 6 and
    // the text returned is "a\\b". When open occurs but close does not, found is true and the
    // result is empty.
    const std::size_t start = text.find(open);
    found = start != std::string_view::npos;
    if (!found)
        return {};
    const std::size_t from = start + open.size();
    const std::size_t end = text.find(close, from);
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(from, end - from));
}

std::string Field(std::string_view text, std::string_view name) {
    bool found = false;
    // Once the opening tag occurs, the tag form is used even if its value is empty, and the quoted
    // form is not tried.
    std::string value = Between(text, "<" + std::string(name) + ">", "</" + std::string(name) + ">", found);
    if (found)
        return value;
    // Example: "Path = 'upd\\a.dll'" gives "upd\\a.dll".
    return Between(text, std::string(name) + " = '", "'", found);
}

std::size_t LastSeparator(std::string_view path) {
    return path.find_last_of("\\/");
}

std::string FileNameOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    // Example: "C:\\App\\a.dll" gives "a.dll"; a path with no separator is returned whole.
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    // Keeps the trailing separator, so "C:\\App\\a.dll" gives "C:\\App\\"; with no separator the
    // current folder "." is used.
    return at == std::string::npos ? std::string(".") : path.substr(0, at + 1);
}

std::string Format(const char* pattern, const std::string& first, const std::string& second = {}) {
    // The first call only measures the text, and a negative result gives an empty string. The
    // second call writes that many characters plus the terminator into the slot that std::string
    // keeps after its characters.
    const int length = std::snprintf(nullptr, 0, pattern, first.c_str(), second.c_str());
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, first.c_str(), second.c_str());
    return text;
}

/// Runs a step until it succeeds; on failure fails with the text, or with ask lets the
/// person choose between another attempt (Retry) and giving up (Abort).
bool Attempt(bool ask, const char* pattern, const std::string& localFile, std::string& error,
             const std::function<bool(std::string&)>& step) {
    for (;;) {
        std::string reason;
        if (step(reason))
            return true;
        // Overwritten on each failure, so when the loop ends error holds the last reason.
        error = Format(pattern, localFile, reason);
        // Without ask, one failure ends the loop. With ask, any answer but Retry ends it with
        // false.
        if (!ask || MessageDlg(error, mtError, TMsgDlgButtons{mbAbort, mbRetry}) != mrRetry)
            return false;
    }
}

} // namespace

std::string TServerFileDescription::Folder() const {
    const std::size_t at = LastSeparator(Path);
    // Unlike FolderOf, a path with no separator gives an empty folder, so the download source
    // becomes just the zip name.
    return at == std::string::npos ? std::string() : Path.substr(0, at + 1);
}

TServerFileDescription ReadServerFileDescription(std::string_view description) {
    return {Field(description, "Modify"), Field(description, "Path")};
}

std::string UpdateLogFile() {
    const std::string folder = fs::path(ProgramFileName()).parent_path().string() + "/Log";
    return folder + "/Alert_" + kUpdateLogName + "_" + FormatDateTime("yyyymmdd", Now()) + ".log";
}

bool WriteUpdateLog(std::string_view text) {
    try {
        const std::string file = UpdateLogFile();
        std::error_code ec;
        // A failure to create the folder is ignored here; AppendFileBytes then reports that it
        // could not write.
        fs::create_directories(fs::path(file).parent_path(), ec);
        std::string line = "[" + FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", Now()) + "] ";
        line.append(text).append("\r\n");
        return AppendFileBytes(file, line);
    } catch (...) {
        return false;
    }
}

bool UpdateFileFromServer(std::string_view description, const std::string& localFile, std::string& error,
                          bool ask) {
    return UpdateFileFromServer(description, localFile, error, ask, "KMDownLoad");
}

bool UpdateFileFromServer(std::string_view description, const std::string& localFile, std::string& error,
                          bool ask, std::string_view libraryName) {
    std::unique_ptr<TKMDownLoad> library;
    try {
        const TServerFileDescription server = ReadServerFileDescription(description);
        TRegistry registry;
        registry.RootKey = HKEY::LocalMachine;
        // A missing key counts as updating switched off: it is logged, and true lets the local
        // file be used.
        if (!registry.OpenKeyReadOnly(kUpgraderRegistryKey)) {
            WriteUpdateLog("Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH");
            return true;
        }
        // Any other value, including an empty one, switches updating off without a log entry.
        if (Trim(registry.ReadString(kUpgraderRegistryValue)) != "1")
            return true;

        library = std::make_unique<TKMDownLoad>(libraryName);
        // A missing export throws here; the handler below turns it into false with the text in
        // error.
        if (!library->CompareFileToDown(server.Modify, localFile))
            return true;
        // A path containing a double backslash is refused; error is set and control falls through
        // to the log and false.
        if (localFile.find("\\\\") != std::string::npos) {
            error = Format("Net File can't update![%s]", localFile);
        } else {
            const std::string name = FileNameOf(localFile);
            std::string folder = Trim(server.Folder());
            // Adds exactly one separator; an empty folder stays empty.
            if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
                folder += '\\';
            // Only the name is lowered: the folder is kept as given, on a file system that
            // tells cases apart.
            const std::string source = folder + LowerCase(name) + ".zip";
            // Example: local "C:\\App\\Mod.dll" and server Path "upd\\Mod.dll" give source
            // "upd\\mod.dll.zip" and archive "Mod.dll.zip" in the temporary folder.
            const std::string archive = Platform().TempPath() + name + ".zip";
            // Unpacking runs only after the download succeeds, and each step has its own retry
            // loop and message.
            if (Attempt(
                    ask, "DownLoad new file[%s] failed. %s", localFile, error,
                    [&](std::string& reason) { return library->KMDownLoadFile(source, archive, reason); }) &&
                Attempt(ask, "Unzip new file[%s] failed. %s", localFile, error, [&](std::string& reason) {
                    return library->UnZipFilesOrDir(archive, FolderOf(localFile), reason);
                }))
                return true;
        }
    } catch (const std::exception& e) {
        // Exceptions from the registry, the library or the comparison end here, with their text as
        // the reason.
        error = e.what();
    } catch (...) {
        error = "unexpected failure";
    }
    // Every false result is logged. Among the true results, only the missing registry key is
    // logged.
    WriteUpdateLog(error);
    library.reset();
    return false;
}

} // namespace vondrel
