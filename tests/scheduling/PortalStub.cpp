/*
 * Runs a one-thread HTTP server on a loop-back port for the portal tests. The constructor binds
 * port 0, reads back the port the system chose, and starts Serve. Serve polls the listener and
 * passes each accepted connection to Handle, one at a time. Handle reads until the headers and the
 * Content-Length body are complete, records the request, and replies with the status and body last
 * set by Answer, or keeps the connection silent after Stall. mutex_ guards the settings and the
 * recorded requests shared by the test thread and the server thread; stopping_, set by the
 * destructor, ends every poll loop within kPollMs.
 */
#include "PortalStub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vondrel::test {

namespace {

// The poll interval of every loop; it bounds how long the destructor waits for the thread to
// notice stopping_.
constexpr int kPollMs = 20;

// Compares header names without regard to case. Bytes pass through unsigned char because tolower
// is undefined for negative values other than EOF.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The reason phrase for the status line; any status not listed gets "Status".
const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// Scans Headers line by line, splitting on CR LF. The first line whose name before the colon
// matches wins. Leading blanks of the value are dropped and trailing ones kept, so
// "Content-Length:  12" gives "12". A last line without CR LF is still examined.
std::string TPortalStub::Request::Header(std::string_view name) const {
    std::size_t start = 0;
    while (start < Headers.size()) {
        const std::size_t end = Headers.find("\r\n", start);
        const std::string_view line(Headers.data() + start,
                                    (end == std::string::npos ? Headers.size() : end) - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && SameName(line.substr(0, colon), name)) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            return std::string(value);
        }
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return {};
}

TPortalStub::TPortalStub() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        throw std::runtime_error("the portal stub cannot open a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back, so stubs running at
    // the same time do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // If any step fails, the socket is closed before throwing, because no destructor runs for a
    // constructor that throws.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("the portal stub cannot listen on the loop-back address");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, after listener_ and port_ are set, because Serve reads them.
    thread_ = std::thread([this] { Serve(); });
}

TPortalStub::~TPortalStub() {
    // Serve and Handle check stopping_ at every poll timeout, so join returns within about
    // kPollMs, even while a stalled connection is held.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string TPortalStub::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/portal/ws";
}

// Clears stall_, so a later Answer undoes Stall. The new settings apply to requests handled after
// this call.
void TPortalStub::Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    stall_ = false;
}

void TPortalStub::Stall() {
    std::lock_guard lock(mutex_);
    stall_ = true;
}

// Returns a copy taken under the lock, so the test can read it while the server thread keeps
// appending.
std::vector<TPortalStub::Request> TPortalStub::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void TPortalStub::Serve() {
    while (!stopping_) {
        // A timed poll instead of a blocking accept lets the loop notice stopping_.
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Connections are served one after another, so a stalled connection holds back later ones
        // until the client closes or the stub stops.
        Handle(connection);
        ::close(connection);
    }
}

void TPortalStub::Handle(int connection) {
    std::string received;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    while (!stopping_) {
        // The request is complete once the four-byte blank line and bodyLength more bytes have
        // arrived. For example, headerEnd 100 with Content-Length 50 needs 154 bytes.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + bodyLength)
            break;
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // If the peer closes or an error occurs before the request is complete, nothing is
        // recorded.
        if (n <= 0)
            return;
        received.append(buffer, static_cast<std::size_t>(n));
        // The header end is searched for in all the received text, so a CR LF CR LF split across
        // two reads is still found.
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
            Request head;
            // headerEnd + 2 keeps the last header's CR LF, the form Request::Header expects. A
            // missing Content-Length means no body.
            head.Headers = received.substr(0, headerEnd + 2);
            const std::string length = head.Header("Content-Length");
            bodyLength = length.empty() ? 0 : std::stoul(length);
        }
    }
    if (stopping_)
        return;
    Request request;
    const std::size_t lineEnd = received.find("\r\n");
    request.RequestLine = received.substr(0, lineEnd);
    // Headers leave out the request line but keep each header's CR LF.
    request.Headers = received.substr(lineEnd + 2, headerEnd + 2 - (lineEnd + 2));
    request.Body = received.substr(headerEnd + 4, bodyLength);
    int status = 0;
    std::string body;
    bool stall = false;
    {
        // The settings are copied under the lock, so the reply uses one consistent state even if
        // the test changes the settings meanwhile.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        status = status_;
        body = body_;
        stall = stall_;
    }
    if (stall) {
        // Keeps the connection open without a word until the caller gives up.
        while (!stopping_) {
            pollfd waiting{connection, POLLIN, 0};
            if (::poll(&waiting, 1, kPollMs) > 0) {
                char buffer[256];
                if (::recv(connection, buffer, sizeof buffer, 0) <= 0)
                    return;
            }
        }
        return;
    }
    // The exact Content-Length and Connection: close tell the client where the body ends; the
    // connection is closed after each reply.
    const std::string answer =
        "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
        "\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    for (std::size_t sent = 0; sent < answer.size();) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of SIGPIPE. A
        // partial send continues from where it stopped.
        const ssize_t n = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// Ids and names are inserted unescaped, so a name can carry an entity reference such as &stdd;
// into the XML. The answer is declared UTF-8 and has Status code 0 with an empty Description.
std::string PortalUsersAnswer(const std::vector<std::pair<std::string, std::string>>& users) {
    std::string records;
    for (const auto& [id, name] : users)
        records += "<Record><Field name=\"Id\" value=\"" + id + "\"/><Field name=\"Name\" value=\"" + name +
                   "\"/></Record>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Status code=\"0\" Description=\"\"/>"
           "<Content>" +
           records + "</Content></Response>";
}

} // namespace vondrel::test
