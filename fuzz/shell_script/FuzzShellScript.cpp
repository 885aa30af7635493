// Scripts of user actions are files that users write, or lines they type at the prompt.
// Reading any text gives commands or raises EScriptSyntax; counting open blocks never
// raises; a script that reads leaves no block open, and the prompt takes each of its lines.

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
    // Typed at the prompt line by line, the same script is taken line by line.
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        try {
            CheckScriptLine(line);
        } catch (const EScriptSyntax& e) {
            vondrel::fuzz::PropertyFailed("the prompt refuses a line of a script that reads",
                                          std::string(line) + "\n" + e.what());
        }
    }
    return 0;
}
