/*
 * Keeps one process-wide list of component class names paired with their factories, guarded by a
 * mutex and searched without regard to case. Looking up a name or listing the names first runs
 * RegisterStandardClasses once, through std::call_once; registering does not. Registering a name
 * already in the list replaces its factory where it stands, so the list keeps its order.
 */
#include "ui/ClassRegistry.h"

#include "platform/SysUtils.h"

#include <mutex>
#include <utility>

namespace vondrel {

namespace {

struct Registry {
    std::mutex Lock;
    std::vector<std::pair<std::string, TComponentFactory>> Classes;
};

// A function-local static is built on first use, so registrations made from other static
// initialisers find it ready.
Registry& Classes() {
    static Registry registry;
    return registry;
}

void EnsureStandardClasses() {
    static std::once_flag once;
    std::call_once(once, RegisterStandardClasses);
}

} // namespace

void RegisterComponentClass(std::string name, TComponentFactory factory) {
    Registry& registry = Classes();
    std::lock_guard guard(registry.Lock);
    // The name keeps its first spelling; only the factory is replaced.
    for (auto& [known, made] : registry.Classes)
        if (SameText(known, name)) {
            made = factory;
            return;
        }
    registry.Classes.emplace_back(std::move(name), factory);
}

TComponentFactory FindComponentClass(std::string_view name) {
    EnsureStandardClasses();
    Registry& registry = Classes();
    std::lock_guard guard(registry.Lock);
    for (const auto& [known, factory] : registry.Classes)
        if (SameText(known, name))
            return factory;
    return nullptr;
}

std::vector<std::string> RegisteredComponentClasses() {
    EnsureStandardClasses();
    Registry& registry = Classes();
    std::lock_guard guard(registry.Lock);
    std::vector<std::string> names;
    for (const auto& entry : registry.Classes)
        names.push_back(entry.first);
    return names;
}

} // namespace vondrel
