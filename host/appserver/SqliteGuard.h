#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace vondrel {

/// What a client's statement may do on a guarded connection.
struct TSqliteQueryPolicy {
    /// The tables it may read, as (database, table): the database as the connection names
    /// it ("main" or the name it was attached under), the table "*" for every table of it.
    /// Names are compared without regard to case.
    std::vector<std::pair<std::string, std::string>> Readable;
    /// How long one statement may run.
    double Seconds = 60;
    /// How much more memory SQLite may hold while the statement runs: the driver keeps the
    /// rows it has read in SQLite's memory until they are fetched. (SQLite counts its memory
    /// for the whole process: what other connections take at the same time counts too.)
    std::int64_t MemoryBytes = 256 * 1024 * 1024;
};

/// The server's watch over one of its SQLite connections, kept inside the database where a
/// statement cannot get round it. This library is an SQLite extension: the ODBC driver
/// loads it for the connection (LoadExt=LibraryFile() in the connection string) and its
/// entry point sets the connection's limits, switches off extension loading from SQL and
/// installs an authorizer and a progress handler. The server links the same library, so
/// both share one copy of it, and takes the guard of the connection it has just opened
/// with TakeOpened.
///
/// Outside a query the connection does what the server asks, but for the functions no
/// statement needs (load_extension, fts3_tokenizer). Between BeginQuery and EndQuery it
/// reads only what the policy names, calls no such function, runs no recursive query, makes
/// no text longer than 1 MB and is interrupted when the time is up or the memory it takes
/// exceeds the policy's.
class TSqliteGuard {
public:
    /// The file of this library, as the driver is to load it.
    static std::string LibraryFile();
    /// The guard of the connection that this thread opened last with the extension loaded,
    /// or empty when none was opened since the last call.
    static std::shared_ptr<TSqliteGuard> TakeOpened();

    explicit TSqliteGuard(sqlite3* db) noexcept : db_(db) {}
    TSqliteGuard(const TSqliteGuard&) = delete;
    TSqliteGuard& operator=(const TSqliteGuard&) = delete;

    /// False once the connection has been closed.
    bool Open() const noexcept { return db_ != nullptr; }

    void BeginQuery(TSqliteQueryPolicy policy);
    void EndQuery() noexcept;
    bool InQuery() const noexcept { return inQuery_; }
    /// Why the database refused or stopped the last statement of the query, in words for
    /// the client; empty when it did not.
    const std::string& Refusal() const noexcept { return refusal_; }

    /// For the extension's entry point and the connection's end.
    void Install();
    void Closed() noexcept { db_ = nullptr; }

private:
    static int Authorize(void* self, int action, const char* a, const char* b, const char* database,
                         const char* trigger);
    static int Progress(void* self);
    bool MayRead(const char* database, const char* table) const;
    int Refuse(std::string reason);

    sqlite3* db_;
    bool inQuery_ = false;
    TSqliteQueryPolicy policy_;
    std::chrono::steady_clock::time_point deadline_;
    std::int64_t memoryBase_ = 0;
    int serverLength_ = 0;
    std::string refusal_;
};

} // namespace vondrel
