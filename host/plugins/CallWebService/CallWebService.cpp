/*
 * Posts a SOAP 1.1 request to a web service over HTTP or HTTPS with libcurl and streams the
 * response body into a newly created file. CallWebServiceFx is the C export: it forwards to Call
 * and turns any exception into a failure text. Call returns nullptr on success, or else a reason
 * held in a thread-local string that stays valid until the same thread's next failure. ResultFile
 * owns the output descriptor and notes write errors from libcurl's write callback. Easy frees the
 * handle and header list on every return path.
 */
#include "CallWebService.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace {

constexpr long kDefaultTimeoutMs = 10000;
constexpr double kLongestTimeoutSeconds = 600;

/// The reason the last call on this thread failed; what the export hands out.
thread_local std::string lastFailure;

const char* Fail(std::string_view reason) noexcept {
    try {
        lastFailure.assign(reason);
        return lastFailure.c_str();
    } catch (...) {
        return "The web service call failed";
    }
}

// Reads seconds from the environment and converts them to milliseconds: "2.5" gives 2500. Text
// such as "5s", "abc", "0.05" or "900" falls back to 10000.
long TimeoutMs() {
    const char* setting = std::getenv("VONDREL_WEBSERVICE_TIMEOUT");
    if (!setting || !*setting)
        return kDefaultTimeoutMs;
    char* end = nullptr;
    const double seconds = std::strtod(setting, &end);
    // The negated comparison also rejects NaN, which fails every comparison.
    if (end == setting || *end != '\0' || !(seconds >= 0.1) || seconds > kLongestTimeoutSeconds)
        return kDefaultTimeoutMs;
    return static_cast<long>(seconds * 1000);
}

/// The result file, created for this call only.
class ResultFile {
public:
    // With O_EXCL and O_NOFOLLOW the open fails when the name already exists, even as a symlink,
    // so no existing file is overwritten. On failure fd_ is -1, which IsOpen reports.
    explicit ResultFile(const char* name)
        : fd_(::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)) {}
    ~ResultFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    bool IsOpen() const noexcept { return fd_ >= 0; }
    bool Failed() const noexcept { return failed_; }

    /// libcurl's write callback: everything or nothing, so that libcurl stops on a full disk.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& file = *static_cast<ResultFile*>(self);
        // Loops over partial writes and retries on EINTR. Returning 0 instead of total makes
        // libcurl abort the transfer.
        const size_t total = size * count;
        for (size_t written = 0; written < total;) {
            const ssize_t n = ::write(file.fd_, data + written, total - written);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                file.failed_ = true;
                return 0;
            }
            written += static_cast<size_t>(n);
        }
        return total;
    }

private:
    int fd_;
    bool failed_ = false;
};

struct Easy {
    CURL* Handle = curl_easy_init();
    curl_slist* Headers = nullptr;
    ~Easy() {
        curl_slist_free_all(Headers);
        if (Handle)
            curl_easy_cleanup(Handle);
    }
};

const char* Call(const char* address, const char* method, const char* request, const char* resultFile) {
    static std::once_flag initialised;
    // Global initialisation runs exactly once across threads, before the first handle is made.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (!address || !*address)
        return Fail("No web service address");
    if (!resultFile || !*resultFile)
        return Fail("No result file");
    // The file is created before any network traffic and is left in place, possibly partial, when
    // a later step fails.
    ResultFile file(resultFile);
    if (!file.IsOpen())
        return Fail(std::string("Cannot create the result file ") + resultFile + ": " + std::strerror(errno));

    Easy easy;
    if (!easy.Handle)
        return Fail("Cannot start an HTTP request");
    // The method travels as SOAP 1.1 names it: in the SOAPAction header, quoted.
    const std::string action = std::string("SOAPAction: \"") + (method ? method : "") + "\"";
    easy.Headers = curl_slist_append(easy.Headers, "Content-Type: text/xml; charset=UTF-8");
    easy.Headers = curl_slist_append(easy.Headers, action.c_str());
    // No "Expect: 100-continue" round trip before the body.
    easy.Headers = curl_slist_append(easy.Headers, "Expect:");
    // The body lives in a string that outlives curl_easy_perform, because CURLOPT_POSTFIELDS only
    // points at the data.
    const std::string body = request ? request : "";

    CURL* h = easy.Handle;
    curl_easy_setopt(h, CURLOPT_URL, address);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy.Headers);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ResultFile::Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &file);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, TimeoutMs());
    // Stops libcurl from using signals for its timeouts, as calls may come from several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Zeroed, so an empty buffer means libcurl left no message and curl_easy_strerror supplies
    // one.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(h);
    // Checked before the curl code, because an aborted write also makes the code non-OK.
    if (file.Failed())
        return Fail(std::string("Cannot write the result file ") + resultFile);
    if (code != CURLE_OK)
        return Fail(*error ? error : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // A response of 500 yields "HTTP status 500", while its body stays in the file.
    if (status < 200 || status > 299)
        return Fail("HTTP status " + std::to_string(status));
    return nullptr;
}

} // namespace

extern "C" const char* CallWebServiceFx(const char* address, const char* method, const char* request,
                                        const char* resultFile) {
    // No exception may cross the C boundary, so each one becomes a failure text.
    try {
        return Call(address, method, request, resultFile);
    } catch (const std::exception& error) {
        return Fail(error.what());
    } catch (...) {
        return Fail("The web service call failed");
    }
}
