// The server stores option arrays as text and reads them back when a job runs; the text
// comes from clients. Reading any text gives a value or raises Exception, and a value read
// survives being stored again. The other way round, any value without objects (made from
// the same bytes) comes back exactly as it was stored.

#include "FuzzSupport.h"

#include "VariantJson.h"

using namespace vondrel;
using vondrel::fuzz::PropertyFailed;
using vondrel::fuzz::Require;
using vondrel::fuzz::SameVariant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool decoded = false;
    Variant value;
    try {
        value = VariantFromJson(text);
        decoded = true;
    } catch (const Exception&) {
    }
    if (decoded) {
        std::string stored;
        Variant again;
        try {
            stored = VariantToJson(value);
            again = VariantFromJson(stored);
        } catch (const Exception& e) {
            PropertyFailed("a value read from a stored text cannot be stored again",
                           std::string(e.what()) + "\n" + std::string(text));
        }
        Require(SameVariant(value, again), "a value read from a stored text changes when stored again", text);
        Require(VariantToJson(again) == stored, "storing a value twice gives two texts", stored);
    }

    vondrel::fuzz::TFuzzBytes bytes(data, size);
    const Variant made = MakeVariant(bytes);
    std::string stored;
    Variant back;
    try {
        stored = VariantToJson(made);
    } catch (const Exception& e) {
        PropertyFailed("a value without objects cannot be stored", e.what());
    }
    try {
        back = VariantFromJson(stored);
    } catch (const Exception& e) {
        PropertyFailed("a stored value cannot be read back", std::string(e.what()) + "\n" + stored);
    }
    Require(SameVariant(made, back), "a value read back differs from the value stored", stored);
    return 0;
}
