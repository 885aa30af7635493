#pragma once

#include <vondrel/Variant.h>

#include <string>

namespace vondrel {

/// The element at `index` of a one-dimensional array; nullptr when the value is no such array
/// or has no element there. For values that come from outside and must not be trusted.
const Variant* ElementAt(const Variant& array, int index);

/// The text of element `index` counted from the array's low bound (a row of a server answer);
/// empty when there is no such element.
std::string RowElementText(const Variant& row, int index);

} // namespace vondrel
