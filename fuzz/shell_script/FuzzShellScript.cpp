// Scripts of user actions are files that users write. Reading any text gives commands or
// raises EScriptSyntax; counting open blocks never raises, and a script that reads leaves
// no block open.

#include "FuzzSupport.h"

#include "Script.h"

using namespace vondrel;
using vondrel::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int open = OpenBlocks(text);
    Require(open >= 0, "a negative count of open blocks", text);
    ParseKey(text.substr(0, text.find('\n')));
    try {
        ParseScript(text);
    } catch (const EScriptSyntax&) {
        return 0;
    }
    Require(open == 0, "a script that reads leaves an \"on-modal\" block open", text);
    return 0;
}
