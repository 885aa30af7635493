// The message catalogue is a file of the install folder that administrators edit. Reading
// any text gives a catalogue or raises Exception naming the line; every message read has
// a text in some language, and asking for any message never raises.

#include "FuzzSupport.h"

#include "MessageCatalogue.h"

#include <set>

using namespace vondrel;
using vondrel::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TMessageCatalogue catalogue;
    try {
        catalogue = TMessageCatalogue::Parse(text, "fuzz.cat");
    } catch (const Exception&) {
        return 0;
    }
    std::set<std::string> seen;
    for (const std::string& id : catalogue.Identifiers()) {
        Require(seen.insert(id).second, "a message listed twice", id);
        Require(id.size() == 8 && id[1] == ';', "a message identifier of another form", id);
        const std::string kind = id.substr(0, 1);
        const std::string number = id.substr(2);
        bool found = false;
        for (const std::string& language : CatalogueLanguages())
            found = catalogue.Find(kind, number, language).has_value() || found;
        Require(found, "a message without a text", id);
        catalogue.Text(kind, "-" + number, "CHT");
    }
    // Look-ups with what a caller might pass: the text's own first line split at ";".
    const std::string_view first = text.substr(0, text.find('\n'));
    const std::size_t semicolon = first.find(';');
    catalogue.Text(first.substr(0, semicolon),
                   semicolon == std::string_view::npos ? "" : first.substr(semicolon + 1), "ENG");
    return 0;
}
