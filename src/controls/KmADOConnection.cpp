/*
 * Holds one TDatabase, opened with the connection string, and tracks the TKmADOQuery objects
 * attached to it. Closing the connection, changing its string or destroying it first closes every
 * attached query. Queries register through Attach and Detach when their Connection changes, and
 * Database hands the open database to a query that is preparing its statement.
 */
#include "controls/KmADOConnection.h"

#include "controls/KmADOQuery.h"
#include "platform/Database.h"

#include <algorithm>

namespace vondrel {

TKmADOConnection::TKmADOConnection(TComponent* owner)
    : TComponent(owner), database_(std::make_unique<TDatabase>()) {
    static const TClassInfo& info =
        DescribeClass<TKmADOConnection>("TKmADOConnection", [](TClassBuilder<TKmADOConnection>& c) {
            c.Property("ConnectionString", &TKmADOConnection::ConnectionString,
                       &TKmADOConnection::SetConnectionString);
            c.Property("LoginPrompt", &TKmADOConnection::LoginPrompt, &TKmADOConnection::SetLoginPrompt);
            c.Property("Connected", &TKmADOConnection::Connected, &TKmADOConnection::SetConnected);
        });
    SetClass(info);
}

// The queries' references to the connection expire with it.
TKmADOConnection::~TKmADOConnection() {
    // Going through SetConnected closes every attached query before the database itself.
    SetConnected(false);
}

void TKmADOConnection::SetConnectionString(const std::string& value) {
    if (value == connectionString_)
        return;
    // Closing before the string changes keeps an open database from belonging to an old string;
    // the next Open uses the new one.
    SetConnected(false);
    connectionString_ = value;
}

bool TKmADOConnection::Connected() const noexcept {
    return database_->Connected();
}

void TKmADOConnection::SetConnected(bool value) {
    if (value == Connected())
        return;
    if (value) {
        // Any failure to open surfaces here as EDatabaseError, and the connection stays closed.
        database_->Open(connectionString_);
        return;
    }
    // A statement must not outlive the connection it runs on.
    for (TKmADOQuery* query : queries_)
        query->Close();
    database_->Close();
}

TDatabase& TKmADOConnection::Database() {
    if (!Connected())
        throw EDatabaseError(Name() + ": the connection is not open");
    return *database_;
}

void TKmADOConnection::Attach(TKmADOQuery* query) {
    // Attaching the same query again is ignored, so each query is closed once.
    if (std::find(queries_.begin(), queries_.end(), query) == queries_.end())
        queries_.push_back(query);
}

void TKmADOConnection::Detach(TKmADOQuery* query) noexcept {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}

} // namespace vondrel
