// Texts cross code pages wherever they leave the process: option values for the server,
// names for a traditional-Chinese database, files in GBK or Big5. Converting any bytes or
// any UTF-16 code units never fails for a known code page, and a text that converts without
// the default character converts back to itself.

#include "FuzzSupport.h"

#include "platform/CodePage.h"
#include "platform/Unicode.h"
#include "support/CodePageRoutines.h"

#include <cstdlib>

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

constexpr int kCodePages[] = {kCodePageUS, kCodePageGBK, kCodePageBig5, kCodePageUTF8};

std::string Hex(std::u16string_view text) {
    std::string out;
    char unit[8];
    for (const char16_t c : text) {
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        out += unit;
    }
    return out;
}

/// Wide text to the code page and back: the same text when nothing was replaced.
void CheckWide(int codePage, std::u16string_view wide) {
    bool replaced = false;
    const std::optional<std::string> bytes = WideCharToMultiByte(codePage, wide, &replaced);
    Require(bytes.has_value(), "a known code page refuses a wide text", Hex(wide));
    if (replaced)
        return;
    const std::optional<std::u16string> back = MultiByteToWideChar(codePage, *bytes);
    Require(back && *back == wide, "a wide text does not come back from its code page",
            std::to_string(codePage) + ": " + Hex(wide) + "=> " + (back ? Hex(*back) : std::string()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A failed conversion is logged in the install folder: this registry names one where no
    // log can be written, so the runs leave no files behind.
    static vondrel::fuzz::TMemoryFile registry;
    registry.Write(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\KMB\\Vondrel]\n\"ClientPath\"=\"/dev/null/\"\n");
    setenv("VONDREL_REGISTRY", registry.Path().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    for (const int codePage : kCodePages) {
        const std::optional<std::u16string> wide = MultiByteToWideChar(codePage, input);
        Require(wide.has_value(), "a known code page refuses bytes", input);
        if (codePage == kCodePageUS)
            Require(WideCharToMultiByte(codePage, *wide) == std::string(input),
                    "code page 437 does not give its bytes back", input);
        if (codePage == kCodePageUTF8 && IsValidUtf8(input))
            Require(*wide == Utf8ToUtf16(input), "UTF-8 read otherwise than the UTF-8 routines read it",
                    input);
        CheckWide(codePage, *wide);
        CheckWide(codePage, units);
        CodePageToWide(input, codePage);
        WideToCodePage(units, codePage);
    }

    vondrel::fuzz::TFuzzBytes bytes(data, size);
    const Variant value = MakeVariant(bytes);
    const int codePage = kCodePages[bytes.Byte() % std::size(kCodePages)];
    VarCodePageToWide(VarWideToCodePage(value, codePage), codePage);
    return 0;
}
