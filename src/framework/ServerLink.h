#pragma once

#include <vondrel/Variant.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vondrel {

class TJobSession;
class TKMForm;
class TSocketConnection;
class TVondrelIniC;

/// A job form's link to the application server: the connection and the server object,
/// server functions called by name through the shell's counter service, and the company's
/// system parameters, fetched once and answered from the cache afterwards. Values read
/// while the form shows converted texts are converted for display.
class TServerLink {
public:
    TServerLink(TJobSession& session, const TKMForm& form);
    TServerLink(const TServerLink&) = delete;
    TServerLink& operator=(const TServerLink&) = delete;

    /// The server object; unassigned while there is none.
    Variant AppServer;
    /// The server runs in this process (its address is the loop-back address).
    bool IsLocalServer() const noexcept { return isLocalServer_; }

    /// Puts the first server address and port the client settings list into the
    /// connection, which then asks no object broker; nothing when they list none.
    void TakeServerAddress(TSocketConnection& connection, const TVondrelIniC& settings) const;
    /// Makes the server object: for the loop-back address it is created in this process by
    /// the connection's server name and handed to the connection, otherwise the connection
    /// connects. Raises what fails.
    void Connect(TSocketConnection& connection);
    /// Lets go of the server object: one in this process stays with its connection until
    /// the connection goes, a connection elsewhere is closed.
    void Release(TSocketConnection& connection);

    /// Calls a function of the server by name through the counter service (the name is
    /// upper-cased; the company and database go with it). Result is unassigned without the
    /// counter service; failures of the call reach the caller.
    void CallServer(std::string_view name, const Variant& args, Variant& result) const;
    /// A system parameter of the company from the cache; an empty key (re)loads the cache
    /// from the counter service and gives an empty text. The four goods-category captions
    /// have defaults of their own.
    void GetSystemParam(std::string_view key, std::string& value);
    void ClearSystemParams() { systemParams_.clear(); }
    /// The date layout (1..5) and separator of the company.
    int DateType();
    std::string DateSeparator();

private:
    std::string SystemParam(std::string_view key);

    TJobSession& session_;
    const TKMForm& form_;
    bool isLocalServer_ = false;
    /// The system parameters as the counter service delivered them (names compared
    /// without regard to case).
    std::vector<std::pair<std::string, std::string>> systemParams_;
};

} // namespace vondrel
