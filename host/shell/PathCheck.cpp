/*
 * Checks a path before the shell reads it, so that a path missing and a path that cannot be read
 * are reported differently. Each check runs stat first and then tries the access the shell needs.
 * The result is a TPathProblem whose None kind means no problem; Describe turns it into a sentence
 * about a subject.
 */
#include "PathCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vondrel {

namespace {

// The system's text for the error is kept only when an error number is given.
TPathProblem Problem(TPathProblem::Kind kind, int error = 0) {
    TPathProblem problem;
    problem.What = kind;
    if (error)
        problem.Reason = std::strerror(error);
    return problem;
}

/// Missing or unreadable, by the error of a failed stat.
TPathProblem StatProblem(int error) {
    // ENOENT and ENOTDIR mean the path is missing and carry no reason. Any other error, such as
    // EACCES on a parent folder, is unreadable with the system's text.
    if (error == ENOENT || error == ENOTDIR)
        return Problem(TPathProblem::Kind::Missing);
    return Problem(TPathProblem::Kind::Unreadable, error);
}

} // namespace

std::string TPathProblem::Describe(const std::string& subject) const {
    switch (What) {
    case Kind::None:
        return subject;
    case Kind::Missing:
        return subject + " does not exist";
    case Kind::NotAFolder:
        return subject + " is not a folder";
    case Kind::NotAFile:
        return subject + " is a folder, not a file";
    case Kind::Unreadable:
        return subject + " cannot be read (" + Reason + ")";
    }
    return subject;
}

// A folder needs read permission to list it and execute permission to enter it.
TPathProblem CheckReadableFolder(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return StatProblem(errno);
    if (!S_ISDIR(info.st_mode))
        return Problem(TPathProblem::Kind::NotAFolder);
    if (::access(path.c_str(), R_OK | X_OK) != 0)
        return Problem(TPathProblem::Kind::Unreadable, errno);
    return {};
}

TPathProblem CheckReadableFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return StatProblem(errno);
    if (S_ISDIR(info.st_mode))
        return Problem(TPathProblem::Kind::NotAFile);
    // Opening the file tests whether this process can read it. O_NONBLOCK keeps the open of a FIFO
    // from waiting for a writer, and the descriptor is closed at once.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return Problem(TPathProblem::Kind::Unreadable, errno);
    ::close(file);
    return {};
}

} // namespace vondrel
