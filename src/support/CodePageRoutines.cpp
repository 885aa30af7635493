/*
 * Converts text between wide strings and code-page bytes, both for plain strings and inside
 * Variants. The string functions fall back to UTF-8 when the platform conversion gives no result.
 * The Variant functions share ConvertVariant, which passes blank and non-text values through
 * unchanged, copies an array and walks the copy with WalkWideElements, and turns any exception
 * into a line in the libstrs log while giving back the unconverted value.
 */
#include "support/CodePageRoutines.h"

#include <vondrel/Exception.h>

#include "support/AlertLog.h"
#include "platform/Unicode.h"

#include <functional>

namespace vondrel {

namespace {

using ElementConversion = std::function<Variant(const Variant&)>;

/// Converts, in place, the elements of exactly the wide-text type of an array: a
/// one-dimensional array also in its nested arrays, a two-dimensional one only its own.
void WalkWideElements(Variant& array, const ElementConversion& convert, int depth) {
    // Depth is 1 for the outer array. Going deeper than the limit throws, and ConvertVariant
    // catches that and hands back the original value.
    if (depth > kMaxArrayNesting)
        throw Exception("Variant arrays are nested more than " + std::to_string(kMaxArrayNesting) + " deep");
    const int dims = array.DimCount();
    if (dims == 1) {
        for (int i = array.LowBound(1); i <= array.HighBound(1); ++i) {
            Variant& element = array[i];
            if (element.IsArray())
                WalkWideElements(element, convert, depth + 1);
            else if (element.Type() == VarType::WideString)
                element = convert(element);
        }
    } else if (dims == 2) {
        // Two-dimensional elements are addressed by index pairs, and nested arrays inside them are
        // not entered.
        for (int i = array.LowBound(1); i <= array.HighBound(1); ++i)
            for (int j = array.LowBound(2); j <= array.HighBound(2); ++j) {
                Variant& element = array.At({i, j});
                if (element.Type() == VarType::WideString)
                    element = convert(element);
            }
    }
}

Variant ConvertVariant(const Variant& value, const ElementConversion& convert, const char* logPrefix) {
    if (value.IsEmpty() || value.IsNull())
        return value;
    try {
        if (value.IsArray()) {
            // The copy is converted in place, so the caller's variant is untouched, and a failure
            // midway returns the original rather than a half-converted array.
            Variant copy = value;
            WalkWideElements(copy, convert, 1);
            return copy;
        }
        if (value.IsText())
            return convert(value);
        return value;
    } catch (const std::exception& error) {
        WriteAlertLog(kLibStrsLog, std::string(logPrefix) + error.what(), 'D');
        return value;
    }
}

} // namespace

std::string WideToCodePage(std::u16string_view text, int codePage) {
    // When the platform call gives no result, the text goes through UTF-8 instead.
    if (auto bytes = WideCharToMultiByte(codePage, text))
        return std::move(*bytes);
    return Utf16ToUtf8(text);
}

std::u16string CodePageToWide(std::string_view text, int codePage) {
    if (auto wide = MultiByteToWideChar(codePage, text))
        return std::move(*wide);
    return Utf8ToUtf16(text);
}

Variant VarWideToCodePage(const Variant& value, int codePage) {
    // Each direction logs its failures under its own fixed prefix.
    return ConvertVariant(
        value,
        [codePage](const Variant& text) { return Variant(WideToCodePage(text.AsWideString(), codePage)); },
        "LINE[2735] ");
}

Variant VarCodePageToWide(const Variant& value, int codePage) {
    return ConvertVariant(
        value, [codePage](const Variant& text) { return Variant(CodePageToWide(text.AsString(), codePage)); },
        "LINE[115] ");
}

} // namespace vondrel
