// The shell reads option data in its JSON form from scripts (run-command) and writes every
// value it reports in the same form. Reading any text gives a value or raises Exception;
// the shell reads back what it writes, and writing that again gives the same JSON.

#include "FuzzSupport.h"

#include "ShellJson.h"

using namespace vondrel;
using vondrel::fuzz::PropertyFailed;
using vondrel::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Variant value;
    try {
        value = JsonTextVariant(text);
    } catch (const Exception&) {
        return 0;
    }
    const TJson written = VariantJson(value);
    const std::string line = JsonLine(written);
    Variant again;
    try {
        again = JsonVariant(written);
    } catch (const Exception& e) {
        PropertyFailed("the shell cannot read what it writes",
                       std::string(text) + "\n=> " + line + "\n" + e.what());
    }
    Require(VariantJson(again) == written, "what the shell writes changes when read and written again",
            std::string(text) + "\n=> " + line + "\n=> " + JsonLine(VariantJson(again)));
    return 0;
}
