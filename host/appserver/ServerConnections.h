#pragma once

#include "ServerSettings.h"
#include "SqliteGuard.h"

#include "platform/Database.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// The server's connections to the ledger: one for its own statements, and the one a
/// client's statement (SimpleSql) runs on, confined by the database itself.
///
/// On SQLite every connection loads the server's guard (TSqliteGuard); a client's statement
/// runs on a connection of its own, read-only from its opening, under the guard, which lets
/// it read the company's tables and KMBINTMA only, for a limited time. On PostgreSQL (and any other database) it runs on a
/// connection of its own, logged in as a role that may only read those tables, inside a
/// read-only transaction with a statement timeout that is rolled back, after which the
/// session is reset. A connection that fails that way is opened again on the next call.
class TServerConnections {
public:
    explicit TServerConnections(const TServerSettings& settings) : settings_(settings) {}

    /// The connection for the server's own statements, opened when needed.
    TDatabase& Main();

    /// The rows of a client's statement: for each row the values of the fields, in order.
    /// The statement must be one SELECT of the company's tables ("$$" or the company's
    /// database name) and of KMBINTMA; company may be null, and then only KMBINTMA is
    /// read. Raises Exception with the reason when the statement is refused, fails, runs
    /// out of time or answers more rows than the settings allow.
    std::vector<std::vector<Variant>>
    SimpleSql(std::string_view statement, const std::vector<std::string>& fields, const TCompany* company);

private:
    struct TConnection {
        std::unique_ptr<TDatabase> Database;
        std::shared_ptr<TSqliteGuard> Guard;
    };

    TConnection& QueryConnection();
    void Open(TConnection& connection, const std::string& connectString);
    std::vector<std::vector<Variant>> Run(TDatabase& db, const std::string& sql,
                                          const std::vector<std::string>& fields);
    std::vector<std::vector<Variant>> OnSqlite(TConnection& connection, const std::string& sql,
                                               const std::vector<std::string>& fields,
                                               const TCompany* company);
    std::vector<std::vector<Variant>> InReadOnlyTransaction(TConnection& connection, const std::string& sql,
                                                            const std::vector<std::string>& fields);

    const TServerSettings& settings_;
    TConnection main_;
    TConnection query_;
};

} // namespace vondrel
