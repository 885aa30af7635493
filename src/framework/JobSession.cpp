/*
 * Fills a job form's session from what the shell hands over. The session array gives the user,
 * company, database, shell window and an extra element, and the module path gives the program code
 * and the server class name. The session object hands out the services and the product code. A
 * call into it that throws comes back as an unassigned variant or as the default product code, so
 * Available is enough to test a service.
 */
#include "framework/JobSession.h"

#include "platform/Unicode.h"
#include "support/TextRoutines.h"

#include <algorithm>
#include <span>

namespace vondrel {

namespace {

constexpr const char* kServerClassSuffix = "S.Class1";

} // namespace

std::string ProgramCodeOf(std::string_view modulePath) {
    const std::size_t slash = modulePath.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? modulePath : modulePath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::size_t extension = dot == std::string_view::npos ? 0 : name.size() - dot;
    std::ptrdiff_t length =
        static_cast<std::ptrdiff_t>(name.size()) - static_cast<std::ptrdiff_t>(extension) - 1;
    // Example: "Zorb71C.dll" has a four-character extension, so 11 − 4 − 1 gives 6 characters,
    // "ZORB71". For "Ab.dll" the length of 1 is raised to 6, which keeps the whole name, extension
    // included.
    if (length < 6)
        length = 6;
    return CodePageUpperCase(name.substr(0, std::min(name.size(), static_cast<std::size_t>(length))));
}

std::string CodePageUpperCase(std::string_view text) {
    std::u16string wide = Utf8ToUtf16(text);
    for (char16_t& c : wide) {
        // Each range is moved by a fixed offset onto its capital letters; the two code points
        // excluded inside the ranges stay as they are.
        if ((c >= u'a' && c <= u'z') || (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) ||
            (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) || (c >= 0x0430 && c <= 0x044F))
            c = static_cast<char16_t>(c - 0x20);
        else if (c >= 0x0450 && c <= 0x045F)
            c = static_cast<char16_t>(c - 0x50);
        else if (c >= 0xFF41 && c <= 0xFF5A)
            c = static_cast<char16_t>(c - 0x20);
    }
    return Utf16ToUtf8(wide);
}

void TUserRights::Take(const Variant& record) {
    const std::string list = VarToStr(record[1]);
    const std::string field4 = GetToken(list, ",", 4);
    // A missing character counts as "N".
    Field4Flag7 = field4.size() >= 7 && field4[6] != 'N';
    Field4Flag8 = field4.size() >= 8 && field4[7] != 'N';
    const Variant& counted = record[5];
    // Values that are not a one-dimensional array give a restriction with no values.
    if (counted.DimCount() == 1) {
        const auto items = counted.Array().Items();
        DataRestriction =
            BuildDelimitedParams(VarToStr(record[4]), std::span<const Variant>(items.data(), items.size()));
    } else {
        DataRestriction = BuildDelimitedParams(VarToStr(record[4]), {});
    }
}

TJobSession::TJobSession() : VersionStamp(kVersionStamp) {}

bool TJobSession::TakeWindowAndExtra(const Variant& param) {
    const int high = param.HighBound();
    ShellWindow = high >= 3 ? static_cast<HWND>(param[3].AsInt64()) : 0;
    if (high >= 4)
        Extra = param[4];
    return high >= 4;
}

void TJobSession::TakeUserAndCompany(const Variant& param) {
    // A missing element leaves the texts after it empty; the form's checks report it.
    try {
        // The elements are read in order, so those after a failing one are not assigned.
        UserId = VarToStr(param[0]);
        CompanyCode = VarToStr(param[1]);
        DatabaseName = VarToStr(param[2]);
    } catch (const EVariantError&) {
    }
}

void TJobSession::DeriveProgram() {
    ProgramCode = ProgramCodeOf(ModulePath);
    // Example: program code "ZORB71" gives the server class "ZORB71S.Class1".
    ServerClassName = ProgramCode + kServerClassSuffix;
}

Variant TJobSession::ObtainService(const char* name) const {
    try {
        return Object.Call(name);
    } catch (const std::exception&) {
        return Variant();
    }
}

std::int32_t TJobSession::ReadProductCode() const {
    try {
        return Object.Get("ProductID").AsInteger();
    } catch (const std::exception&) {
        return 3;
    }
}

void TJobSession::ReleaseServices() {
    CounterService = Variant();
    ValidatorService = Variant();
    LookupService = Variant();
}

} // namespace vondrel
