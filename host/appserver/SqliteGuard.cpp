#include "SqliteGuard.h"

#include "SqliteDecimal.h"

#include <sqlite3.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace vondrel {

namespace {

// Limits of every guarded connection: far above what the server's and the job's statements
// need, far below what would let one statement take the process's memory or stack.
struct Limit {
    int Id;
    int Value;
};
constexpr Limit kLimits[] = {
    {SQLITE_LIMIT_LENGTH, 16 * 1024 * 1024}, // one text, blob or row; less for a client's statement
    {SQLITE_LIMIT_SQL_LENGTH, 1024 * 1024},
    {SQLITE_LIMIT_COLUMN, 200},
    {SQLITE_LIMIT_EXPR_DEPTH, 200},
    {SQLITE_LIMIT_COMPOUND_SELECT, 50},
    {SQLITE_LIMIT_VDBE_OP, 250000},
    {SQLITE_LIMIT_FUNCTION_ARG, 100},
    {SQLITE_LIMIT_ATTACHED, 10},
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 10000},
    {SQLITE_LIMIT_VARIABLE_NUMBER, 1000},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 10},
    {SQLITE_LIMIT_WORKER_THREADS, 0},
};

// The longest text or blob a client's statement may make (zeroblob, printf widths, ...).
constexpr int kQueryLength = 1024 * 1024;

// Functions no statement of the suite calls that reach beyond the database: loading code,
// handing out pointers, files.
constexpr const char* kForbiddenFunctions[] = {
    "load_extension", "fts3_tokenizer", "readfile",       "writefile",        "edit",
    "fsdir",          "zipfile",        "sqlar_compress", "sqlar_uncompress",
};

bool IsForbiddenFunction(const char* name) {
    for (const char* forbidden : kForbiddenFunctions)
        if (strcasecmp(name, forbidden) == 0)
            return true;
    return false;
}

// Which connection the calling thread opened last: the extension's entry point runs inside
// the driver's connect, on the thread that connects.
thread_local std::shared_ptr<TSqliteGuard> tOpened;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds == std::floor(seconds) ? "%.0f" : "%.1f", seconds);
    return text;
}

const char* ActionText(int action) {
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return "change rows";
    case SQLITE_PRAGMA:
        return "run a PRAGMA";
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return "attach or detach a database";
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return "begin or end a transaction";
    default:
        return "change the database";
    }
}

} // namespace

std::string TSqliteGuard::LibraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&TSqliteGuard::LibraryFile), &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}

std::shared_ptr<TSqliteGuard> TSqliteGuard::TakeOpened() {
    return std::exchange(tOpened, nullptr);
}

void TSqliteGuard::Install() {
    for (const Limit& limit : kLimits)
        sqlite3_limit(db_, limit.Id, limit.Value);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A misspelt column in double quotes is an error, not a text.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The driver switches extension loading on for every connection; this one is loaded.
    sqlite3_enable_load_extension(db_, 0);
    sqlite3_set_authorizer(db_, &TSqliteGuard::Authorize, this);
    // Often enough that one row of the widest values cannot run far past the limits.
    sqlite3_progress_handler(db_, 100, &TSqliteGuard::Progress, this);
}

void TSqliteGuard::BeginQuery(TSqliteQueryPolicy policy) {
    policy_ = std::move(policy);
    refusal_.clear();
    const auto span = std::chrono::duration<double>(policy_.Seconds);
    deadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(span);
    memoryBase_ = sqlite3_memory_used();
    if (db_)
        serverLength_ = sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kQueryLength);
    inQuery_ = true;
}

void TSqliteGuard::EndQuery() noexcept {
    if (inQuery_ && db_)
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, serverLength_);
    inQuery_ = false;
}

bool TSqliteGuard::MayRead(const char* database, const char* table) const {
    if (!database || !table)
        return false;
    for (const auto& [readableDatabase, readableTable] : policy_.Readable)
        if (strcasecmp(readableDatabase.c_str(), database) == 0 &&
            (readableTable == "*" || strcasecmp(readableTable.c_str(), table) == 0))
            return true;
    return false;
}

int TSqliteGuard::Refuse(std::string reason) {
    if (refusal_.empty())
        refusal_ = std::move(reason);
    return SQLITE_DENY;
}

int TSqliteGuard::Authorize(void* self, int action, const char* a, const char* b, const char* database,
                            const char* /*trigger*/) {
    auto& guard = *static_cast<TSqliteGuard*>(self);
    if (action == SQLITE_FUNCTION && b && IsForbiddenFunction(b))
        return guard.Refuse(std::string("The function ") + b + " may not be called");
    if (!guard.inQuery_)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    case SQLITE_READ:
        if (guard.MayRead(database, a))
            return SQLITE_OK;
        return guard.Refuse(
            std::string("SimpleSql may not read the table ") + (a ? a : "") +
            (database && strcasecmp(database, "main") != 0 ? std::string(" of ") + database : std::string()));
    case SQLITE_RECURSIVE:
        return guard.Refuse("SimpleSql does not run recursive queries");
    default:
        return guard.Refuse(std::string("SimpleSql runs queries only: the statement would ") +
                            ActionText(action));
    }
}

int TSqliteGuard::Progress(void* self) {
    auto& guard = *static_cast<TSqliteGuard*>(self);
    if (!guard.inQuery_)
        return 0;
    if (sqlite3_memory_used() - guard.memoryBase_ > guard.policy_.MemoryBytes) {
        guard.Refuse("SimpleSql stopped the statement: its answer takes more than " +
                     std::to_string(guard.policy_.MemoryBytes / (1024 * 1024)) + " MB");
        return 1;
    }
    if (std::chrono::steady_clock::now() < guard.deadline_)
        return 0;
    guard.Refuse("SimpleSql stopped the statement after " + Seconds(guard.policy_.Seconds) + " seconds");
    return 1;
}

} // namespace vondrel

namespace {

// The guard lives as long as this collation, which the connection drops when it closes.
int CompareBytes(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const int common = std::min(lengthA, lengthB);
    const int order = std::memcmp(a, b, static_cast<std::size_t>(common));
    return order != 0 ? order : lengthA - lengthB;
}

void ConnectionClosed(void* holder) {
    auto* guard = static_cast<std::shared_ptr<vondrel::TSqliteGuard>*>(holder);
    (*guard)->Closed();
    delete guard;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error,
                                                                             const void* /*api*/) {
    try {
        auto guard = std::make_shared<vondrel::TSqliteGuard>(db);
        auto* holder = new std::shared_ptr<vondrel::TSqliteGuard>(guard);
        if (sqlite3_create_collation_v2(db, "quorvex_guard", SQLITE_UTF8, holder, &CompareBytes,
                                        &ConnectionClosed) != SQLITE_OK) {
            delete holder;
            return SQLITE_ERROR;
        }
        // The collation's destructor now owns the holder.
        if (vondrel::RegisterSqliteDecimalFunctions(db) != SQLITE_OK) {
            if (error)
                *error = sqlite3_mprintf("the decimal functions could not be registered");
            return SQLITE_ERROR;
        }
        guard->Install();
        vondrel::tOpened = std::move(guard);
        return SQLITE_OK;
    } catch (...) {
        if (error)
            *error = sqlite3_mprintf("the guard could not be installed");
        return SQLITE_ERROR;
    }
}
