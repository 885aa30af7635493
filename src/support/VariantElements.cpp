#include "support/VariantElements.h"

namespace vondrel {

const Variant* ElementAt(const Variant& array, int index) {
    if (!array.IsArray() || array.DimCount() != 1 || index < array.LowBound() || index > array.HighBound())
        return nullptr;
    return &array[index];
}

} // namespace vondrel
