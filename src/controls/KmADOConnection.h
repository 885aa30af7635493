#pragma once

#include "ui/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace vondrel {

class TDatabase;
class TKmADOQuery;

/// The suite's connection to a database outside the application server, opened with a
/// connection string as the server hands it out (the notice database). Statements run on
/// it through TKmADOQuery, written in the suite's T-SQL and rewritten for the database the
/// string reaches. The connection never asks for a login: LoginPrompt is kept for the
/// descriptions that switch it off.
class TKmADOConnection : public TComponent {
public:
    explicit TKmADOConnection(TComponent* owner);
    ~TKmADOConnection() override;

    const std::string& ConnectionString() const noexcept { return connectionString_; }
    /// A new string closes the connection.
    void SetConnectionString(const std::string& value);
    bool LoginPrompt() const noexcept { return loginPrompt_; }
    void SetLoginPrompt(bool value) noexcept { loginPrompt_ = value; }

    bool Connected() const noexcept;
    /// Connecting raises EDatabaseError with the driver's reasons; disconnecting closes the
    /// queries on this connection first.
    void SetConnected(bool value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    /// The open database; raises EDatabaseError while not connected.
    TDatabase& Database();

private:
    friend class TKmADOQuery;
    void Attach(TKmADOQuery* query);
    void Detach(TKmADOQuery* query) noexcept;

    std::string connectionString_;
    bool loginPrompt_ = true;
    std::unique_ptr<TDatabase> database_;
    std::vector<TKmADOQuery*> queries_;
};

} // namespace vondrel
