/*
 * Keeps a job form's connection to the application server and the server object it yields,
 * forwards server functions through the session's counter service, and caches the company's system
 * parameters. Connect and Release belong to the same connection, since isLocalServer_, set by
 * Connect, decides whether Release closes it. GetSystemParam answers a key only from the cache, so
 * an empty-key call has to fill it first.
 */
#include "framework/ServerLink.h"

#include "framework/JobSession.h"
#include "framework/KMForm.h"
#include "framework/SocketConnection.h"

#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"
#include "support/TextRoutines.h"
#include "support/VondrelIni.h"

#include <algorithm>

namespace vondrel {

TServerLink::TServerLink(TJobSession& session, const TKMForm& form) : session_(session), form_(form) {}

void TServerLink::TakeServerAddress(TSocketConnection& connection, const TVondrelIniC& settings) const {
    const Variant& servers = settings.ServerList;
    // The list is read as a two-dimensional array: the first index picks the address or the port,
    // the second picks the server. Only the first server is used, and an empty second dimension
    // leaves the connection as it is.
    if (servers.DimCount() == 2 && servers.HighBound(2) >= servers.LowBound(2)) {
        const int first = servers.LowBound(2);
        connection.SetAddress(VarToStr(servers.At({servers.LowBound(1), first})));
        connection.SetObjectBroker(nullptr);
        connection.SetPort(servers.At({servers.LowBound(1) + 1, first}).AsInteger());
    }
}

void TServerLink::Connect(TSocketConnection& connection) {
    // Cleared first, so a failing connect leaves no stale server object behind.
    AppServer = Variant();
    if (connection.Connected())
        connection.SetConnected(false);
    isLocalServer_ = IsLocalAddress(connection.Address());
    if (isLocalServer_) {
        const Variant server(CreateOleObject(connection.ServerName()));
        connection.SetAppServer(server);
        AppServer = server;
    } else {
        connection.SetConnected(true);
        // The server object is taken only when the connection reports success; otherwise AppServer
        // stays unassigned.
        if (connection.Connected())
            AppServer = connection.AppServer();
    }
}

void TServerLink::Release(TSocketConnection& connection) {
    if (!isLocalServer_)
        connection.SetConnected(false);
    AppServer = Variant();
}

void TServerLink::CallServer(std::string_view name, const Variant& args, Variant& result) const {
    // Reset first, so the result is unassigned whenever there is no counter service.
    result = Variant();
    if (!TJobSession::Available(session_.CounterService))
        return;
    Variant function(CodePageUpperCase(name));
    Variant arguments = args;
    Variant context = VarArrayOf({session_.CompanyCode, session_.DatabaseName});
    result = session_.CounterService.Call("GetCounter", function, arguments, context);
    // The whole result is converted, but only while the form shows converted texts.
    if (form_.Converted())
        result = form_.KmConverter().ConvertDBValue(result);
}

void TServerLink::GetSystemParam(std::string_view key, std::string& value) {
    value.clear();
    if (!key.empty()) {
        // Names are matched without regard to case, and the first match wins.
        for (const auto& [name, text] : systemParams_) {
            if (SameText(name, key)) {
                value = text;
                break;
            }
        }
    } else if (TJobSession::Available(session_.CounterService)) {
        Variant company(session_.CompanyCode);
        const Variant info = session_.CounterService.Call("GetSysInfo", company);
        if (info.DimCount() == 2) {
            const int names = info.LowBound(1);
            for (int i = info.LowBound(2); i <= info.HighBound(2); ++i) {
                const std::string name = VarToStr(info.At({names, i}));
                const std::string text = VarToStr(info.At({names + 1, i}));
                // A reload updates names already cached and appends new ones; names the service no
                // longer lists stay in the cache.
                auto found = std::find_if(systemParams_.begin(), systemParams_.end(),
                                          [&](const auto& entry) { return SameText(entry.first, name); });
                if (found != systemParams_.end())
                    found->second = text;
                else
                    systemParams_.emplace_back(name, text);
            }
        }
    }

    // Defaults apply when the parameter is missing or empty; for an empty key no default matches,
    // so the result stays empty.
    if (value.empty()) {
        static constexpr const char* kChinese[] = {"商品分类方式一", "商品分类方式二", "商品分类方式三",
                                                   "商品分类方式四"};
        static constexpr const char* kEnglish[] = {"Inv.Cate.1", "Inv.Cate.2", "Inv.Cate.3", "Inv.Cate.4"};
        static constexpr const char* kKeys[] = {"SYS007", "SYS008", "SYS009", "SYS010"};
        const std::string upper = UpperCase(key);
        for (int i = 0; i < 4; ++i)
            if (upper == kKeys[i])
                value = form_.KmConverter().UICodePage() == "437" ? kEnglish[i] : kChinese[i];
    } else if (form_.Converted()) {
        // Only values found in the cache are converted; the default captions are not.
        value = VarToStr(form_.KmConverter().ConvertDBValue(Variant(value)));
    }
}

std::string TServerLink::SystemParam(std::string_view key) {
    std::string value;
    GetSystemParam(key, value);
    return value;
}

int TServerLink::DateType() {
    const auto type = TryStrToInt(SystemParam("Sys001"));
    // A missing or non-numeric parameter gives layout 1.
    return type ? *type : 1;
}

std::string TServerLink::DateSeparator() {
    std::string separator = SystemParam("Sys002");
    // An empty parameter falls back to "/".
    return separator.empty() ? std::string("/") : separator;
}

} // namespace vondrel
