// The database passwords of the server settings are stored encoded. Decoding any stored
// text never raises and gives a password or the error text; a password decoded encodes and
// decodes to itself, and so does any text that can be a password.

#include "FuzzSupport.h"

#include "platform/Unicode.h"
#include "support/PasswordEncoding.h"

#include <cstdlib>

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

bool CanBePassword(std::string_view text) {
    return IsValidUtf8(text) && text.find('\0') == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A failed decoding is reported in the install folder's log: this registry names an
    // install folder where no log can be written, so the runs leave no files behind.
    static vondrel::fuzz::TMemoryFile registry;
    registry.Write(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\KMB\\Vondrel]\n\"ClientPath\"=\"/dev/null/\"\n");
    setenv("VONDREL_REGISTRY", registry.Path().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string password = DecodeSQLSa(text);
    if (password != kPasswordError) {
        Require(CanBePassword(password), "a decoded password that is not a text", text);
        Require(DecodeSQLSa(EncodeSQLSa(password)) == password,
                "a decoded password does not survive encoding", text);
    }
    if (CanBePassword(text)) {
        const std::string stored = EncodeSQLSa(text);
        Require(stored.size() == (text.size() + 2) / 3 * 4, "an encoding of the wrong length", text);
        Require(DecodeSQLSa(stored) == text, "a password does not survive encoding", text);
    }
    return 0;
}
