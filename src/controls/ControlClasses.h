#pragma once

namespace vondrel {

/// Makes the suite's controls creatable by name, for the form descriptions that place them
/// (the control model's own classes register themselves). Safe to call more than once.
void RegisterControlClasses();

} // namespace vondrel
