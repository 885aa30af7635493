/*
 * Gives bounds-checked access to one-dimensional Variant arrays. ElementAt returns nullptr instead
 * of reading outside the bounds.
 */
#include "support/VariantElements.h"

namespace vondrel {

const Variant* ElementAt(const Variant& array, int index) {
    if (!array.IsArray() || array.DimCount() != 1 || index < array.LowBound() || index > array.HighBound())
        return nullptr;
    return &array[index];
}

std::string RowElementText(const Variant& row, int index) {
    // The index counts from the low bound: with low bound 1, index 0 reads element 1.
    const Variant* element = row.IsArray() ? ElementAt(row, row.LowBound() + index) : nullptr;
    return element ? VarToStr(*element) : std::string();
}

} // namespace vondrel
