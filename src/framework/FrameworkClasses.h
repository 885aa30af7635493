#pragma once

namespace vondrel {

/// Makes the components the framework's forms are described with creatable by name: the
/// connection and object broker, the code converter and the language controller, and the
/// suite's controls. Safe to call more than once.
void RegisterFrameworkClasses();

} // namespace vondrel
