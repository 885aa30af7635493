#pragma once

#include <vondrel/Variant.h>

namespace vondrel {

/// The element at `index` of a one-dimensional array; nullptr when the value is no such array
/// or has no element there. For values that come from outside and must not be trusted.
const Variant* ElementAt(const Variant& array, int index);

} // namespace vondrel
