#pragma once

#include <string>
#include <string_view>

namespace vondrel {

/// The registry key (below HKEY_LOCAL_MACHINE) and value that switch updating on ("1").
inline constexpr const char* kUpgraderRegistryKey = "Software\\Vexa\\Halvek";
inline constexpr const char* kUpgraderRegistryValue = "GoAhead";
/// The update log: Alert_KMDownLoadNewFileU_yyyymmdd.log in the Log folder beside the program.
inline constexpr const char* kUpdateLogName = "KMDownLoadNewFileU";

/// What the server says of its copy of a file.
struct TServerFileDescription {
    std::string Modify; ///< the modification stamp
    std::string Path;   ///< the file's path on the server
    /// Path up to and including its last "\" (or "/"); empty without one.
    std::string Folder() const;
};

/// Reads "<Modify>…</Modify>" and "<Path>…</Path>", or where an opening tag does not occur,
/// "Modify = '…'" and "Path = '…'", anywhere in the text. An absent field is empty.
TServerFileDescription ReadServerFileDescription(std::string_view description);

/// Brings the local file up to the server's copy the description names: when updating is
/// switched on and the download library finds the local file older, downloads the file's
/// archive (server folder + lower-case file name + ".zip") into the temporary folder and
/// unpacks it into the local file's folder. With ask, a failed download or unpacking asks
/// the person to retry or abort. True when the local file may be used (current, updated, or
/// updating off); false with the reason in error, also written to the update log. Never
/// raises.
bool UpdateFileFromServer(std::string_view description, const std::string& localFile, std::string& error,
                          bool ask);
/// The same with another download library (a stand-in, or one that is missing).
bool UpdateFileFromServer(std::string_view description, const std::string& localFile, std::string& error,
                          bool ask, std::string_view libraryName);

/// Appends "[yyyy/mm/dd hh:nn:ss:zzz] text" to the update log; false when it could not.
bool WriteUpdateLog(std::string_view text);
/// The update log of today's date.
std::string UpdateLogFile();

} // namespace vondrel
