#pragma once

#include <string>

namespace vondrel {

/// What keeps the shell from reading a file or folder it needs, told apart so that a
/// folder it may not enter is not reported as missing.
struct TPathProblem {
    enum class Kind { None, Missing, NotAFolder, NotAFile, Unreadable };
    Kind What = Kind::None;
    /// The system's reason when the path cannot be read ("Permission denied").
    std::string Reason;

    explicit operator bool() const noexcept { return What != Kind::None; }
    /// "<subject> does not exist", "... is not a folder", "... is a folder, not a file",
    /// "... cannot be read (Permission denied)".
    std::string Describe(const std::string& subject) const;
};

/// A folder whose files can be listed and read.
TPathProblem CheckReadableFolder(const std::string& path);
/// A file (not a folder) that can be opened for reading.
TPathProblem CheckReadableFile(const std::string& path);

} // namespace vondrel
