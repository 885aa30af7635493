/*
 * Writes timestamped lines to log files in a Log folder below the install folder, and turns an
 * exception into a several-line report in the generator log. WriteAlertLog and WriteTovikLog each
 * find or make the folder through LogFolder, build a file name stamped with the date so that one
 * file gathers the lines of a day (or month, or year), and append one line through AppendLine.
 * WriteErrorReport sends each of its lines through WriteTovikLog and picks the heading by the
 * dynamic type of the error. Each public function catches every exception, so a log that cannot be
 * written never raises into the code that reports.
 */
#include "support/AlertLog.h"

#include "support/SuitePath.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <memory>
#include <system_error>
#include <typeinfo>

namespace vondrel {

namespace fs = std::filesystem;

namespace {

/// The Log folder below an install folder, made when missing; empty when it cannot be made.
std::string LogFolder(std::string_view installFolder) {
    // The folder is made before it is checked, so a missing Log folder appears on first use; the
    // is_directory check then refuses a Log path that exists but is not a folder.
    const std::string folder = WithTrailingSeparator(installFolder) + "Log";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return {};
    return folder;
}

bool AppendLine(const std::string& file, std::string_view stamp, std::string_view text) {
    std::string line;
    line.reserve(stamp.size() + text.size() + 6);
    // Every line has the form "[stamp] text" and ends in CR LF whatever the platform; the reserve
    // covers the brackets, the blank and the line end.
    line.append("[").append(stamp).append("] ").append(text).append("\r\n");
    return AppendFileBytes(file, line);
}

/// The class name of an error without its namespaces ("EVariantTypeCastError").
std::string ClassNameOf(const std::exception& error) {
    // The type name comes back mangled; __cxa_demangle allocates the readable form, which the
    // unique_ptr frees with std::free, and the mangled text is kept when status is not 0. Only the
    // part after the last "::" survives, so "vondrel::EDBEngineError" becomes "EDBEngineError".
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

std::string Format(const char* pattern, int number, int code, std::string_view message) {
    char head[128];
    // The pattern takes the two ints, so "%.2d" turns 3 into "03". The message is appended
    // afterwards rather than formatted, so a "%" inside it is written as it stands.
    std::snprintf(head, sizeof head, pattern, number, code);
    return head + std::string(message);
}

} // namespace

bool WriteAlertLog(std::string_view name, std::string_view text, char period) {
    // The whole body is guarded so a throw from the path, clock or file calls becomes false. The
    // separator set is built with length 3 so that an embedded NUL is refused too.
    try {
        // A name is part of a file name: it may not lead out of the Log folder.
        if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
            return false;
        std::string install = GetSuitePath();
        if (install.empty())
            install = fs::path(ProgramFileName()).parent_path().string();
        const std::string folder = LogFolder(install);
        if (folder.empty())
            return false;
        const TDateTime now = Now();
        // Any period other than 'M' or 'Y' falls back to the daily stamp, so each day, month or
        // year gets a file of its own.
        const char* stampPattern = period == 'M' ? "yyyymm" : period == 'Y' ? "yyyy" : "yyyymmdd";
        std::string file = folder + "/Alert_" + std::string(name) + "_" + FormatDateTime(stampPattern, now);
        // A name with a dot is taken to carry its own extension: "trace.txt" gives
        // Alert_trace.txt_<stamp> with no ".log".
        if (name.find('.') == std::string_view::npos)
            file += ".log";
        return AppendLine(file, FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", now), text);
    } catch (...) {
        return false;
    }
}

bool WriteTovikLog(std::string_view text) {
    try {
        const std::string folder = LogFolder(GetSuitePathOrTemp());
        if (folder.empty())
            return false;
        const TDateTime now = Now();
        // There is no name or period here: the generator has one file per day.
        const std::string file = folder + "/Alert_TovikGenerator_" + FormatDateTime("yyyymmdd", now) + ".log";
        // The short date and long time of this platform.
        return AppendLine(file, FormatDateTime("yyyy-mm-dd hh:nn:ss", now), text);
    } catch (...) {
        return false;
    }
}

void WriteErrorReport(const std::exception* error, std::string_view location, std::string_view message) {
    try {
        const std::string dashes(34, '-');
        // The rule is 34 dashes on each side; a blank location leaves the two runs joined, and
        // location "Run" gives dashes + " on Run " + dashes.
        const std::string place =
            Trim(location).empty() ? std::string() : " on " + std::string(location) + " ";
        WriteTovikLog(dashes + place + dashes);
        if (error) {
            WriteTovikLog("讯息信息:");
            int count = 1;
            // An engine error writes one numbered line per native error (01, 02, ...) and counts
            // them, so an engine error carrying none reports a count of 0; every other kind counts
            // 1.
            if (const auto* engine = dynamic_cast<const EDBEngineError*>(error)) {
                count = static_cast<int>(engine->Errors().size());
                int number = 0;
                for (const TDBNativeError& native : engine->Errors())
                    WriteTovikLog(Format("EDBEngineError Error %.2d: Code: %d, Message: ", ++number,
                                         native.Code, native.Message));
            } else if (dynamic_cast<const std::ios_base::failure*>(error) ||
                       dynamic_cast<const fs::filesystem_error*>(error)) {
                // Both types derive from std::system_error, so this reference cast cannot throw.
                // This branch must come before the general system_error one, or I/O failures would
                // take the EWin32Error heading.
                const auto& system = dynamic_cast<const std::system_error&>(*error);
                WriteTovikLog(Format("EInOutError Error %.2d: Code: %d, Message: ", 1, system.code().value(),
                                     system.what()));
            } else if (const auto* system = dynamic_cast<const std::system_error*>(error)) {
                WriteTovikLog(Format("EWin32Error Error %.2d: Code: %d, Message: ", 1, system->code().value(),
                                     system->what()));
            } else {
                // Any other exception gives its unqualified class name and its what() text,
                // without a code.
                WriteTovikLog("Exception is " + ClassNameOf(*error) + "\r\nMessage 01: " + error->what());
            }
            WriteTovikLog("ErrorMessage Count: " + std::to_string(count));
        }
        // The programmer's message is written even when no error was passed.
        if (!Trim(message).empty())
            WriteTovikLog("Programer Message: " + std::string(message));
    } catch (...) {
        // A report that cannot be written is dropped, as a log line is.
    }
}

} // namespace vondrel
