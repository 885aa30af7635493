#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vondrel::test {

/// A portal's web service on a loop-back port: a real listening socket that answers every
/// POST with what the test set (a status and a body), or takes the request and never
/// answers. It records the requests it received.
class TPortalStub {
public:
    TPortalStub();
    ~TPortalStub();
    TPortalStub(const TPortalStub&) = delete;
    TPortalStub& operator=(const TPortalStub&) = delete;

    /// "http://127.0.0.1:<port>/portal/ws"
    std::string Address() const;
    /// Answers with this status and body from now on.
    void Answer(int status, std::string body);
    /// Reads requests and answers none.
    void Stall();

    struct Request {
        std::string RequestLine;
        std::string Headers; ///< the header lines, each ended by CR LF
        std::string Body;
        /// The value of a header, by name without regard to case; empty when absent.
        std::string Header(std::string_view name) const;
    };
    std::vector<Request> Requests() const;

private:
    void Serve();
    void Handle(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    bool stall_ = false;
    std::vector<Request> requests_;
    std::thread thread_;
};

/// A good answer of the portal listing the users given as (id, name) pairs.
std::string PortalUsersAnswer(const std::vector<std::pair<std::string, std::string>>& users);

} // namespace vondrel::test
