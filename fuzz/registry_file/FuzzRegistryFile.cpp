// The registry file names the install folder and the libraries that objects are created
// from. Reading any bytes never raises (a file that cannot be understood is an empty
// registry), and every value name a key lists can be read.

#include "FuzzSupport.h"

#include "platform/Registry.h"

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

void CheckKey(const TRegistryFile& registry, std::string_view key) {
    registry.KeyExists(key);
    for (const std::string& name : registry.ValueNames(key))
        Require(registry.Value(key, name).has_value(), "a listed value cannot be read",
                std::string(key) + " " + name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto registry = TRegistryFile::Parse(content, "/install/registry.reg");
    registry->Folder();
    for (const char* key : {"HKEY_LOCAL_MACHINE\\Software\\KMB\\Vondrel", "HKLM\\Software\\KMB\\Vondrel",
                            "HKCR\\Quorvex.dmReportCounter\\CLSID", "HKEY_CLASSES_ROOT", ""})
        CheckKey(*registry, key);
    // The keys the text names, as a caller would ask for them; a few are enough.
    int asked = 0;
    for (std::size_t open = content.find('['); open != std::string_view::npos && asked++ < 32;
         open = content.find('[', open + 1)) {
        const std::size_t close = content.find(']', open);
        if (close == std::string_view::npos)
            break;
        CheckKey(*registry, content.substr(open + 1, close - open - 1));
    }
    return 0;
}
