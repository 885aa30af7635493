#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TComponent;

/// Makes a new component of a class with the given owner.
using TComponentFactory = TComponent* (*)(TComponent* owner);

/// Makes a component class creatable by its name, as form descriptions name it. The
/// control model registers its own classes; the libraries above register theirs before
/// their forms read descriptions. A later registration of a name replaces the earlier one.
void RegisterComponentClass(std::string name, TComponentFactory factory);
template <class T>
void RegisterComponentClass(std::string name) {
    RegisterComponentClass(std::move(name), [](TComponent* owner) -> TComponent* { return new T(owner); });
}

/// The factory of a class, by name without regard to case; nullptr when it is not
/// registered.
TComponentFactory FindComponentClass(std::string_view name);
/// The names of the registered classes.
std::vector<std::string> RegisteredComponentClasses();

/// Registers the classes of the control model (called by the first look-up).
void RegisterStandardClasses();

} // namespace vondrel
