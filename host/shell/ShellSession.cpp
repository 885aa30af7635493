/*
 * Provides a scriptable session object, registered as "Vondrel.Session", whose methods and
 * property are looked up by name. Every service it hands out shares one context built from the
 * settings, which also supplies the product id and the language used for catalogue texts. CallHelp
 * passes a two-element request on to the OnHelp handler. GetFileList looks a bare library name up
 * in the work folders listed in the loaded ini settings.
 */
#include "ShellSession.h"

#include "ShellServices.h"

#include "support/VondrelIni.h"
#include "platform/Library.h"
#include "platform/SysUtils.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace vondrel {

namespace {

namespace fs = std::filesystem;

// Gives the first argument, or its element at the low bound when that argument is a
// one-dimensional array; it is empty for no arguments or an empty array (bounds 0..-1).
Variant FirstElement(std::span<Variant> args) {
    if (args.empty())
        return {};
    const Variant& value = args[0];
    if (value.IsArray() && value.DimCount() == 1)
        return value.HighBound() >= value.LowBound() ? value[value.LowBound()] : Variant();
    return value;
}

/// The modification time of a file as "yyyy/mm/dd hh:nn:ss" (local time).
std::string ModifyStamp(const fs::path& file) {
    // The error_code overload makes a missing or unreadable file give "" instead of throwing.
    std::error_code error;
    const auto stamp = fs::last_write_time(file, error);
    if (error)
        return {};
    const auto system = std::chrono::file_clock::to_sys(stamp);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

/// The description of the server's copy of a library: its stamp and path, "" when no
/// work folder of the server holds it.
std::string FileDescription(const std::string& fileName) {
    // A name containing either kind of path separator is refused, so only a bare file name is
    // joined to the work folders.
    const std::string name = Trim(fileName);
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return {};
    TVondrelIniS settings;
    settings.Load();
    std::vector<std::string> folders;
    settings.CopyWorkDLLPaths(folders);
    // Folders are tried in the order the settings list them, and the first that resolves to a
    // non-empty path wins.
    for (const std::string& folder : folders) {
        const std::string path = ResolveLibraryPath((fs::path(folder) / name).string());
        if (path.empty())
            continue;
        // When the stamp cannot be read, the Modify element is still written but left empty.
        return "<Modify>" + ModifyStamp(path) + "</Modify><Path>" + path + "</Path>";
    }
    return {};
}

} // namespace

TShellSession::TShellSession(TShellSessionSettings settings, TMessageCatalogue catalogue)
    : TAutoObject("Vondrel.Session"), context_(std::make_shared<TShellContext>(std::move(settings))),
      catalogue_(std::move(catalogue)) {
    // Each service is created on its first request and kept in its member, so later calls return
    // the same object.
    RegisterMethod("Com_Counter", [this](std::span<Variant>) {
        if (!counter_.IsDispatch())
            counter_ = Variant(std::make_shared<TCounterService>(context_));
        return counter_;
    });
    RegisterMethod("Com_Validator", [this](std::span<Variant>) {
        if (!validator_.IsDispatch())
            validator_ = Variant(std::make_shared<TValidatorService>(context_));
        return validator_;
    });
    RegisterMethod("Com_F2Window", [this](std::span<Variant>) {
        if (!lookup_.IsDispatch())
            lookup_ = Variant(std::make_shared<TLookupService>(context_));
        return lookup_;
    });
    RegisterProperty("ProductID", [this] { return Variant(context_->Settings().ProductId); });
    RegisterMethod("GetMessage", [this](std::span<Variant> args) {
        // Missing arguments become empty strings rather than raising an error.
        const std::string kind = args.size() > 0 ? VarToStr(args[0]) : std::string();
        const std::string number = args.size() > 1 ? VarToStr(args[1]) : std::string();
        return Variant(catalogue_.Text(kind, number, context_->Settings().Language));
    });
    RegisterMethod("CallHelp", [this](std::span<Variant> args) -> Variant {
        const Variant request = args.empty() ? Variant() : args[0];
        // The array needs at least two elements: bounds 1..2 give a difference of 1 and pass,
        // while bounds 0..0 throw.
        if (!request.IsArray() || request.DimCount() != 1 || request.HighBound() - request.LowBound() < 1)
            throw Exception("CallHelp takes [system code, topic]");
        // Without a handler the request is still accepted and then dropped.
        if (OnHelp)
            OnHelp(VarToStr(request[request.LowBound()]), VarToStr(request[request.LowBound() + 1]));
        return {};
    });
    RegisterMethod("GetFileList", [](std::span<Variant> args) {
        return Variant(FileDescription(VarToStr(FirstElement(args))));
    });
}

TShellSession::~TShellSession() = default;

const TShellSessionSettings& TShellSession::Settings() const noexcept {
    return context_->Settings();
}

Variant TShellSession::AppServer() {
    return context_->AppServer();
}

} // namespace vondrel
