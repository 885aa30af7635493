/*
 * Implements the three KMDownLoad exports: a staleness test that compares a file's modification
 * time with a local-time stamp, a copier that takes a local file or an http or https address, and
 * a zip unpacker. Every write, whether copy, download or unpacked entry, goes through
 * WriteThroughTemporary. It fills a mkstemp file in the target's folder and renames it over the
 * target only when the filler, the flush and the close all succeeded, so a failed transfer leaves
 * the old target in place. Fetch and CopyFile give a reason text that the exports copy into the
 * caller's error buffer through SetError, and each export turns any exception into a 0 result.
 */
#include "KMDownLoad.h"

#include <curl/curl.h>
#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// Combines C linkage with default visibility so each export keeps its plain name and stays visible
// even when the rest of the library's symbols are hidden.
#define KMDOWNLOAD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace fs = std::filesystem;

// Formats into the caller's buffer of KMDOWNLOAD_ERROR_SIZE bytes; vsnprintf cuts a longer reason
// short and still terminates it, and a null buffer turns every report into a no-op.
void SetError(char* error, const char* format, ...) {
    if (!error)
        return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(error, KMDOWNLOAD_ERROR_SIZE, format, args);
    va_end(args);
}

// Turns a possibly null C path into a string with each backslash replaced by a slash, so
// "dir\sub\a.txt" becomes "dir/sub/a.txt"; null gives the empty string.
std::string Native(const char* path) {
    std::string text = path ? path : "";
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

/// Reads "yyyy/mm/dd hh:nn[:ss]"; hasSeconds tells whether the seconds were given.
bool ParseStamp(const char* stamp, std::time_t& when, bool& hasSeconds) {
    if (!stamp)
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char sep1 = 0, sep2 = 0;
    int used = 0;
    // %n records how many characters the date, hours and minutes used and is not counted among the
    // 7 fields; the leading blank in the format skips leading spaces.
    const int fields = std::sscanf(stamp, " %4d%c%2d%c%2d %2d:%2d%n", &year, &sep1, &month, &sep2, &day,
                                   &hour, &minute, &used);
    // Both date separators must be the same character, so a stamp mixing "/" and "-" is
    // unreadable.
    if (fields != 7 || sep1 != sep2 || (sep1 != '/' && sep1 != '-'))
        return false;
    const char* rest = stamp + used;
    hasSeconds = false;
    // Seconds are optional, and whether they were given decides if CompareFileToDown compares to
    // the second or only to the minute.
    if (*rest == ':') {
        int more = 0;
        if (std::sscanf(rest, ":%2d%n", &second, &more) != 1)
            return false;
        hasSeconds = true;
        rest += more;
    }
    // Trailing spaces are allowed; any other leftover character makes the stamp unreadable, as
    // does a month, day, hour, minute or second out of range.
    while (*rest == ' ')
        ++rest;
    if (*rest || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return false;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // tm_isdst -1 lets mktime decide whether daylight saving applies at that local time.
    parts.tm_isdst = -1;
    when = std::mktime(&parts);
    // mktime returns -1 for a time it cannot represent, which counts as unreadable.
    return when != static_cast<std::time_t>(-1);
}

/// Writes the bytes of a reader into a new file beside target and renames it over target.
template <typename Fill>
bool WriteThroughTemporary(const std::string& target, Fill fill, std::string& reason) {
    // The temporary sits in the target's own folder, or the current one for a bare name, so the
    // final rename stays on one file system and replaces the target in one step.
    const fs::path folder = fs::path(target).parent_path();
    std::string pattern = (folder.empty() ? std::string(".") : folder.string()) + "/.kmdownload-XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates the file exclusively, so two concurrent
    // writers never share a temporary.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        reason = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    FILE* out = fdopen(fd, "wb");
    // When fdopen fails the descriptor is still open, so it is closed and the empty temporary
    // removed.
    if (!out) {
        reason = std::strerror(errno);
        close(fd);
        unlink(pattern.c_str());
        return false;
    }
    // The filler writes the body and sets reason itself on failure; the checks below overwrite
    // reason only while ok is still true, so the first failure is the one reported.
    bool ok = fill(out, reason);
    if (std::fflush(out) != 0 && ok) {
        reason = std::string("cannot write: ") + std::strerror(errno);
        ok = false;
    }
    // mkstemp creates the file readable by its owner only, and 0644 gives the new target ordinary
    // permissions; the descriptor is still valid because fclose has not run yet.
    fchmod(fd, 0644);
    if (std::fclose(out) != 0 && ok) {
        reason = std::string("cannot write: ") + std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(pattern.c_str(), target.c_str()) != 0) {
        reason = "cannot replace " + target + ": " + std::strerror(errno);
        ok = false;
    }
    // Any failure removes the temporary, so the previous target stays as it was.
    if (!ok)
        unlink(pattern.c_str());
    return ok;
}

// Whole seconds from 1 to 3600; null, empty text, trailing characters or a number out of range
// give 60, so "90" yields 90 while "90s" and "0" yield 60.
int Timeout(const char* text) {
    char* end = nullptr;
    const long seconds = text ? std::strtol(text, &end, 10) : 0;
    if (!text || end == text || *end || seconds < 1 || seconds > 3600)
        return 60;
    return static_cast<int>(seconds);
}

// Shared with WriteBody through CURLOPT_WRITEDATA: the open temporary file and the count of bytes
// written so far.
struct Transfer {
    FILE* out;
    long long bytes = 0;
};

// Returns the bytes actually written; a short fwrite makes the count differ from what libcurl
// handed over, and libcurl then aborts the transfer with a write error.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t written = std::fwrite(data, size, count, transfer->out);
    transfer->bytes += static_cast<long long>(written * size);
    return written * size;
}

bool Fetch(const std::string& address, int timeout, const std::string& target, long& status, long long& bytes,
           std::string& reason) {
    // A function-local static runs curl_global_init once, on the first call, even with several
    // threads calling; a failure is remembered and reported by every later fetch.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) {
        reason = "the transfer library could not start";
        return false;
    }
    return WriteThroughTemporary(
        target,
        [&](FILE* out, std::string& why) {
            CURL* curl = curl_easy_init();
            if (!curl) {
                why = "the transfer library could not start";
                return false;
            }
            Transfer transfer{out};
            char curlError[CURL_ERROR_SIZE] = "";
            curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
            // Only http and https are allowed, for the first request and for every redirect, and
            // at most 5 redirects are followed.
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout));
            // NOSIGNAL keeps libcurl from using signals for its timeouts, which matters when the
            // host calls from several threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
            // libcurl writes its detailed message into curlError, which is preferred below over
            // the generic text of the result code.
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
            const CURLcode result = curl_easy_perform(curl);
            // The status is read before cleanup and also after a failed transfer, so the caller
            // sees it next to the failure reason.
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_cleanup(curl);
            // bytes is set on failure too, telling how much arrived before the transfer stopped.
            bytes = transfer.bytes;
            if (result != CURLE_OK) {
                why = curlError[0] ? curlError : curl_easy_strerror(result);
                return false;
            }
            // A completed transfer with a status outside 200 to 299 still fails, so an error page
            // never replaces the target; a 404, for example, reports "HTTP status 404".
            if (status < 200 || status > 299) {
                why = "HTTP status " + std::to_string(status);
                return false;
            }
            return true;
        },
        reason);
}

// Copies a local file through a temporary beside the target; bytes is added to, so the caller
// passes it in at zero.
bool CopyFile(const std::string& source, const std::string& target, long long& bytes, std::string& reason) {
    FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) {
        reason = "cannot open " + source + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = WriteThroughTemporary(
        target,
        [&](FILE* out, std::string& why) {
            std::vector<char> buffer(1 << 16);
            std::size_t n;
            while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
                if (std::fwrite(buffer.data(), 1, n, out) != n) {
                    why = std::string("cannot write: ") + std::strerror(errno);
                    return false;
                }
                bytes += static_cast<long long>(n);
            }
            // fread returning 0 means either end of file or an error; ferror tells them apart, so
            // a read error partway through discards the partial copy.
            if (std::ferror(in)) {
                why = "cannot read " + source;
                return false;
            }
            return true;
        },
        reason);
    // The source is closed only after the temporary was renamed or removed.
    std::fclose(in);
    return ok;
}

/// Why an entry may not be unpacked, or empty when it may.
std::string RefusalOf(zip_t* archive, zip_uint64_t index, const std::string& name) {
    // A null name from zip_get_name reaches here as empty and is refused.
    if (name.empty())
        return "an entry without a name";
    // A leading slash, or a drive letter such as "C:" in the first two characters, would put the
    // entry outside the folder.
    if (name[0] == '/' || (name.size() >= 2 && name[1] == ':'))
        return "absolute path " + name;
    std::size_t start = 0;
    // Walks every slash-separated part, and only a part that is exactly ".." refuses, so "a/../b"
    // is refused while "a..b" passes; after a trailing slash the last part is empty, start then
    // passes the size and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return "path leads outside the folder: " + name;
        start = end + 1;
    }
    // Entries made on Unix keep the file mode in the upper 16 bits of the external attributes, and
    // a symbolic-link mode there refuses the entry; entries from other systems, or without
    // attributes, pass this check.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
        return "symbolic link " + name;
    return {};
}

} // namespace

KMDOWNLOAD_EXPORT int CompareFileToDown(const char* stamp, const char* localFile) {
    try {
        struct stat info {};
        // Any stat failure, not only a missing file, asks for replacement.
        if (stat(Native(localFile).c_str(), &info) != 0)
            return 1;
        std::time_t when = 0;
        bool hasSeconds = false;
        if (!ParseStamp(stamp, when, hasSeconds))
            return 0;
        std::time_t modified = info.st_mtime;
        // Without seconds the file time is cut back to the start of its minute: with a stamp of
        // 10:30 and a file modified at 10:30:45, 10:30:00 is not earlier than the stamp, so the
        // answer is 0.
        if (!hasSeconds) {
            std::tm parts{};
            localtime_r(&modified, &parts);
            modified -= parts.tm_sec;
        }
        return modified < when ? 1 : 0;
    } catch (...) {
        // An exception answers that nothing needs replacing.
        return 0;
    }
}

// The unnamed parameters keep the exported signature and are never read.
KMDOWNLOAD_EXPORT int KMDownLoadFileEx(int, const char*, const char*, const char* timeout, const char* source,
                                       const char* target, int* bytes, int* status, char* error, int) {
    try {
        // Outputs are reset first, so every early return leaves an empty error, zero bytes and
        // zero status.
        if (error)
            error[0] = '\0';
        if (bytes)
            *bytes = 0;
        if (status)
            *status = 0;
        if (!source || !*source || !target || !*target) {
            SetError(error, "no source or target given");
            return 0;
        }
        const std::string from = source;
        // Only paths are normalized; when the source is an address it keeps its characters as
        // given.
        const std::string to = Native(target);
        long long written = 0;
        long httpStatus = 0;
        std::string reason;
        bool ok;
        // The scheme test ignores case; any other text containing "://" is refused instead of
        // being taken for a file name.
        if (StartsWithNoCase(from, "http://") || StartsWithNoCase(from, "https://"))
            ok = Fetch(from, Timeout(timeout), to, httpStatus, written, reason);
        else if (from.find("://") != std::string::npos) {
            reason = "unsupported address " + from;
            ok = false;
        } else
            ok = CopyFile(Native(source), to, written, reason);
        if (bytes)
            *bytes = written > 0x7fffffff ? 0x7fffffff : static_cast<int>(written);
        if (status)
            *status = static_cast<int>(httpStatus);
        // reason is passed through "%s" so a percent sign in it is never read as a format.
        if (!ok)
            SetError(error, "%s", reason.c_str());
        return ok ? 1 : 0;
    } catch (const std::exception& e) {
        SetError(error, "%s", e.what());
        return 0;
    } catch (...) {
        SetError(error, "unexpected failure");
        return 0;
    }
}

KMDOWNLOAD_EXPORT int UnZipFilesOrDir(const char* archiveName, const char* folderName, char* error) {
    try {
        if (error)
            error[0] = '\0';
        const std::string folder = Native(folderName);
        // The target folder must already exist; it is never created here.
        if (folder.empty() || !fs::is_directory(folder)) {
            SetError(error, "no such folder: %s", folder.c_str());
            return 0;
        }
        int code = 0;
        // ZIP_RDONLY opens the archive for reading only, and zip_discard closes it without writing
        // anything back.
        zip_t* archive = zip_open(Native(archiveName).c_str(), ZIP_RDONLY, &code);
        if (!archive) {
            // zip_open gives only a numeric code; a zip_error_t built from it supplies the text
            // and is finalised afterwards.
            zip_error_t why;
            zip_error_init_with_code(&why, code);
            SetError(error, "cannot open %s: %s", archiveName ? archiveName : "", zip_error_strerror(&why));
            zip_error_fini(&why);
            return 0;
        }
        struct Entry {
            zip_uint64_t index;
            std::string name;
            bool folder;
        };
        std::vector<Entry> entries;
        // First pass: every name is checked before anything is written, so one bad entry refuses
        // the archive with no file touched.
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            // ZIP_FL_ENC_GUESS lets libzip guess the name's encoding and return it as UTF-8.
            const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            std::string name = Native(raw);
            const std::string refusal = RefusalOf(archive, static_cast<zip_uint64_t>(i), name);
            if (!refusal.empty()) {
                SetError(error, "archive refused, %s", refusal.c_str());
                zip_discard(archive);
                return 0;
            }
            // The name is not empty here, since RefusalOf refused that; a trailing slash marks a
            // folder entry.
            const bool isFolder = name.back() == '/';
            entries.push_back({static_cast<zip_uint64_t>(i), std::move(name), isFolder});
        }
        std::string reason;
        // Second pass: entries are written in archive order and the first failure ends the loop;
        // files already written stay in place.
        for (const Entry& entry : entries) {
            const fs::path path = fs::path(folder) / entry.name;
            std::error_code ec;
            // Parent folders are created for every file, since an archive need not list a folder
            // before the files in it.
            fs::create_directories(entry.folder ? path : path.parent_path(), ec);
            if (ec) {
                reason = "cannot create folder for " + entry.name + ": " + ec.message();
                break;
            }
            if (entry.folder)
                continue;
            zip_file_t* in = zip_fopen_index(archive, entry.index, 0);
            if (!in) {
                reason = "cannot read " + entry.name + ": " + zip_strerror(archive);
                break;
            }
            const bool ok = WriteThroughTemporary(
                path.string(),
                [&](FILE* out, std::string& why) {
                    std::vector<char> buffer(1 << 16);
                    zip_int64_t n;
                    while ((n = zip_fread(in, buffer.data(), buffer.size())) > 0)
                        if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) !=
                            static_cast<std::size_t>(n)) {
                            why = std::string("cannot write ") + entry.name;
                            return false;
                        }
                    // A negative count from zip_fread is a read error, which discards this entry's
                    // temporary.
                    if (n < 0) {
                        why = "cannot read " + entry.name + ": " + zip_file_strerror(in);
                        return false;
                    }
                    return true;
                },
                reason);
            // The entry is closed whether or not its file was written.
            zip_fclose(in);
            if (!ok)
                break;
        }
        zip_discard(archive);
        // reason is still empty only when every entry was written.
        if (!reason.empty()) {
            SetError(error, "%s", reason.c_str());
            return 0;
        }
        return 1;
    } catch (const std::exception& e) {
        SetError(error, "%s", e.what());
        return 0;
    } catch (...) {
        SetError(error, "unexpected failure");
        return 0;
    }
}
