/*
 * Wraps a download library that is loaded by name at run time. The constructor loads it and looks
 * up three exports, and each wrapper checks its export before calling through it. A missing
 * comparison export throws an exception, while a missing download or unzip export is reported in
 * the error text. The destructor frees the library only when loading succeeded.
 */
#include "lib/KMDownLoad.h"

#include <vondrel/Exception.h>

namespace vondrel {

namespace {

/// Handles below this value are failures, as the suite has always treated them.
constexpr HMODULE kFirstValidHandle = 33;

/// The library's code for this program and its time-out in seconds.
constexpr const char* kDownLoadCode = "Vexa";
constexpr const char* kDownLoadTimeout = "60";

// Stops at the first zero byte, or after kErrorSize bytes if there is none, so a buffer that the
// library leaves unterminated still gives a bounded string.
std::string ErrorText(const char (&buffer)[TKMDownLoad::kErrorSize]) {
    std::size_t length = 0;
    while (length < TKMDownLoad::kErrorSize && buffer[length])
        ++length;
    return std::string(buffer, length);
}

} // namespace

TKMDownLoad::TKMDownLoad(std::string_view libraryName) {
    handle_ = LoadLibrary(libraryName);
    // A failed load leaves handle_ at zero and every entry point null, so Loaded() is false and
    // each wrapper reports its export as missing.
    if (handle_ < kFirstValidHandle) {
        handle_ = 0;
        return;
    }
    // Each export is looked up on its own, so one can be absent while the others work.
    compare_ = reinterpret_cast<CompareProc>(GetProcAddress(handle_, "CompareFileToDown"));
    downLoad_ = reinterpret_cast<DownLoadProc>(GetProcAddress(handle_, "KMDownLoadFileEx"));
    unZip_ = reinterpret_cast<UnZipProc>(GetProcAddress(handle_, "UnZipFilesOrDir"));
}

TKMDownLoad::~TKMDownLoad() {
    if (handle_ != 0)
        FreeLibrary(handle_);
}

bool TKMDownLoad::CompareFileToDown(const std::string& stamp, const std::string& localFile) const {
    if (!compare_)
        throw Exception("function KmDownLoad.CompareFileToDown not found!");
    return compare_(stamp.c_str(), localFile.c_str()) != 0;
}

bool TKMDownLoad::KMDownLoadFile(const std::string& source, const std::string& target,
                                 std::string& error) const {
    if (!downLoad_) {
        error = "function KmDownLoad.KMDownLoadFile not found!";
        return false;
    }
    // Zero-filled so that a failure without a written reason gives an empty error text.
    char buffer[kErrorSize] = {};
    int bytes = 0;
    int status = 0;
    // The library fills bytes and status, but only the return value and the error buffer reach the
    // caller.
    const bool ok = downLoad_(0, downLoadText_.c_str(), kDownLoadCode, kDownLoadTimeout, source.c_str(),
                              target.c_str(), &bytes, &status, buffer, 0) != 0;
    if (!ok)
        error = ErrorText(buffer);
    return ok;
}

bool TKMDownLoad::UnZipFilesOrDir(const std::string& archive, const std::string& folder,
                                  std::string& error) const {
    if (!unZip_) {
        error = "function KmDownLoad.UnZipFilesOrDir not found!";
        return false;
    }
    char buffer[kErrorSize] = {};
    const bool ok = unZip_(archive.c_str(), folder.c_str(), buffer) != 0;
    if (!ok)
        error = ErrorText(buffer);
    return ok;
}

} // namespace vondrel
