#pragma once

#include "platform/Library.h"

#include <string>
#include <string_view>

namespace vondrel {

/// The download library: compares a local file with the server's stamp, fetches the
/// server's archive and unpacks it. Loaded by name when created, unloaded when freed. A
/// library or export that is missing leaves its entry point absent; the wrappers then
/// report it (see each).
class TKMDownLoad {
public:
    using CompareProc = int (*)(const char* stamp, const char* localFile);
    using DownLoadProc = int (*)(int mode, const char* text, const char* code, const char* timeout,
                                 const char* source, const char* target, int* bytes, int* status, char* error,
                                 int progress);
    using UnZipProc = int (*)(const char* archive, const char* folder, char* error);

    /// The library's size of an error buffer.
    static constexpr std::size_t kErrorSize = 256;

    explicit TKMDownLoad(std::string_view libraryName = "KMDownLoad");
    ~TKMDownLoad();
    TKMDownLoad(const TKMDownLoad&) = delete;
    TKMDownLoad& operator=(const TKMDownLoad&) = delete;

    bool Loaded() const noexcept { return handle_ != 0; }
    bool HasCompareFileToDown() const noexcept { return compare_ != nullptr; }
    bool HasKMDownLoadFileEx() const noexcept { return downLoad_ != nullptr; }
    bool HasUnZipFilesOrDir() const noexcept { return unZip_ != nullptr; }

    /// True when the local file must be replaced by the server's copy with that stamp.
    /// Raises Exception "function KmDownLoad.CompareFileToDown not found!" without the export.
    bool CompareFileToDown(const std::string& stamp, const std::string& localFile) const;
    /// Copies source (a file or an http(s) address) to target; false with the reason in
    /// error on failure, also when the export is missing.
    bool KMDownLoadFile(const std::string& source, const std::string& target, std::string& error) const;
    /// Unpacks the archive into the folder; false with the reason in error on failure, also
    /// when the export is missing.
    bool UnZipFilesOrDir(const std::string& archive, const std::string& folder, std::string& error) const;

private:
    HMODULE handle_ = 0;
    CompareProc compare_ = nullptr;
    DownLoadProc downLoad_ = nullptr;
    UnZipProc unZip_ = nullptr;
    /// The second argument of every download: always empty.
    std::string downLoadText_;
};

} // namespace vondrel
