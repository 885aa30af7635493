#include "JobModule.h"

#include "PathCheck.h"

#include <fstream>

namespace vondrel {

namespace {

/// True when the file starts as every shared library of this system does.
bool LooksLikeLibrary(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, sizeof magic) && magic[0] == '\x7f' && magic[1] == 'E' && magic[2] == 'L' &&
           magic[3] == 'F';
}

} // namespace

TJobModule::TJobModule(const std::string& fileName) {
    path_ = ResolveLibraryPath(fileName);
    if (path_.empty())
        throw EShellError("The module " + fileName + " does not exist");
    if (const TPathProblem problem = CheckReadableFile(path_))
        throw EShellError(problem.Describe("The module " + path_));
    // The loader's own words for a file of another kind are hard to read ("invalid ELF
    // header"): say what the file is not.
    if (!LooksLikeLibrary(path_))
        throw EShellError("The module " + path_ + " cannot be loaded: it is not a library (a shared object)");
    handle_ = LoadLibrary(path_);
    if (handle_ < 33)
        throw EShellError("The module " + path_ + " cannot be loaded: " + LastLibraryError());
    getController_ = reinterpret_cast<GetControllerProc>(GetProcAddress(handle_, kGetControllerExport));
    if (!getController_)
        throw EShellError("The module " + path_ + " has no export " + kGetControllerExport);
}

} // namespace vondrel
