// The settings files VondrelC.ini and VondrelS.ini are edited by hand. Reading any bytes
// never raises, and the reader agrees with itself: every section it lists exists, every
// key it lists has a value, and each value reads as a text, a number and a flag.

#include "FuzzSupport.h"

#include "platform/IniFile.h"

using namespace vondrel;
using vondrel::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vondrel::fuzz::TMemoryFile file;
    file.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    const TIniFile ini(file.Path());
    for (const std::string& section : ini.ReadSections()) {
        Require(ini.SectionExists(section), "a listed section does not exist", section);
        const std::vector<std::string> keys = ini.ReadSection(section);
        Require(ini.ReadSectionValues(section).size() == keys.size(),
                "a section's lines and keys differ in number", section);
        for (const std::string& key : keys) {
            Require(ini.ValueExists(section, key), "a listed key has no value", section + " " + key);
            ini.ReadString(section, key, "");
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    return 0;
}
