/*
 * Registers the framework's component classes by name, only on the first call.
 */
#include "framework/FrameworkClasses.h"

#include "controls/ControlClasses.h"
#include "framework/SocketConnection.h"
#include "lib/CodeConverter.h"
#include "lib/LanguageController.h"
#include "ui/ClassRegistry.h"

namespace vondrel {

void RegisterFrameworkClasses() {
    // A function-local static is initialised once, and safely across threads, so later calls
    // register nothing.
    static const bool registered = [] {
        RegisterControlClasses();
        RegisterComponentClass<TCodeConverter>("TCodeConverter");
        RegisterComponentClass<TKmLangController>("TKmLangController");
        RegisterComponentClass<TSimpleObjectBroker>("TSimpleObjectBroker");
        RegisterComponentClass<TSocketConnection>("TSocketConnection");
        return true;
    }();
    (void)registered;
}

} // namespace vondrel
