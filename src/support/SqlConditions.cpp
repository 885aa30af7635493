/*
 * Builds SQL WHERE conditions from option values and reads single values out of option arrays.
 * AddFieldCondition asks OptionValueKind whether the value is plain, a range marked in element 0
 * or a list marked in element 0. It then hands the value to RangeCondition (starting after the
 * marker for a marked range) or to ListCondition, and joins the result to the clause with Append.
 * Elements are read through ElementAt, so a non-array or an index outside the bounds reads as
 * empty text instead of failing. ReadOptionValue uses the same kind test to keep its index off the
 * marker.
 */
#include "support/SqlConditions.h"

#include "platform/SysUtils.h"
#include "support/VariantElements.h"

#include <algorithm>

namespace vondrel {

namespace {

/// A value as text; empty, null, arrays and objects give an empty text.
std::string TextOf(const Variant& value) {
    // Arrays and dispatch values never reach VarToStr. A conversion that raises Exception also
    // gives empty text.
    if (value.IsArray() || value.IsDispatch())
        return {};
    try {
        return VarToStr(value);
    } catch (const Exception&) {
        return {};
    }
}

std::string ElementText(const Variant& array, int index) {
    const Variant* element = ElementAt(array, index);
    // A value that is no one-dimensional array, or an index outside its bounds, gives empty text.
    return element ? TextOf(*element) : std::string();
}

void Append(std::string& where, const std::string& condition) {
    // Only the first condition opens the clause, so two calls give "Where <first> and <second>".
    if (where.empty())
        where = "Where " + condition;
    else
        where += " and " + condition;
}

std::string RangeCondition(std::string_view field, const Variant& value, int dataType, int startIndex) {
    // Any type outside 1 to 3 gives no condition, and AddFieldCondition then appends nothing.
    if (dataType < 1 || dataType > 3)
        return {};
    std::string start, end;
    // An array gives a start at startIndex and an end at the next element. A plain value gives
    // only a start, which leads to a ">=" condition.
    if (value.IsArray()) {
        start = ElementText(value, startIndex);
        end = ElementText(value, startIndex + 1);
    } else {
        start = TextOf(value);
    }
    const bool text = dataType == 1;
    // For number types blanks are removed before the emptiness tests and the number test. Text
    // values keep theirs.
    if (!text) {
        start = Trim(start);
        end = Trim(end);
    }
    const std::string f(field);
    // A number goes in bare; anything else given for a number field is quoted, so that
    // a value can never add SQL of its own to the condition.
    auto q = [&](const std::string& v) { return text || !TryStrToFloat(v) ? QuotedSql(v) : v; };
    // With field Qty and type 2, ["5","10"] gives " (Qty Between 5 and 10) " and ["5","5"] gives "
    // (Qty=5) ".
    if (!start.empty() && !end.empty()) {
        if (start == end)
            return " (" + f + "=" + q(start) + ") ";
        return " (" + f + " Between " + q(start) + " and " + q(end) + ") ";
    }
    if (!start.empty())
        return " (" + f + (text ? ">= " : ">=") + q(start) + ")";
    // An end alone also accepts rows where the field is NULL: end "10" gives " (Qty<=10 OR Qty IS
    // NULL )".
    if (!end.empty())
        return " (" + f + (text ? "<= " : "<=") + q(end) + " OR " + f + " IS NULL )";
    return {};
}

std::string ListCondition(std::string_view field, const Variant& value) {
    std::vector<std::string> items;
    // Items are read from index 1 up, so element 0 (the marker) is left out. An item that is
    // itself an array gives its element 0. Arrays of more than one dimension give no items and so
    // no condition.
    if (value.IsArray()) {
        if (value.DimCount() == 1)
            for (int i = 1; i <= value.HighBound(1); ++i) {
                const Variant* element = ElementAt(value, i);
                if (element && element->IsArray())
                    items.push_back(ElementText(*element, 0));
                else if (element)
                    items.push_back(TextOf(*element));
            }
    } else {
        items.push_back(TextOf(value));
    }
    std::string list;
    for (const std::string& item : items) {
        // Empty items are dropped. Example: [marker, "A", "", "B's"] gives "(F IN ('A', 'B''s'))",
        // and all-empty items give no condition.
        if (item.empty())
            continue;
        if (!list.empty())
            list += ", ";
        list += QuotedSql(item);
    }
    if (list.empty())
        return {};
    return "(" + std::string(field) + " IN (" + list + "))";
}

/// The item rule: the item as stored, or one member of an item that is an array.
Variant ReadItem(const Variant& item, int itemIndex) {
    // With -1 the item is returned as stored, even when it is empty or null.
    if (itemIndex == -1)
        return item;
    if (item.IsArray()) {
        if (item.DimCount() != 1)
            return std::string();
        // The index is clamped to 0 through the high bound, so itemIndex 9 on a member with high
        // bound 2 reads element 2.
        const int at = std::clamp(itemIndex, 0, std::max(0, item.HighBound(1)));
        const Variant* member = ElementAt(item, at);
        return member ? *member : Variant(std::string());
    }
    if (item.IsEmpty() || item.IsNull())
        return std::string();
    return item;
}

} // namespace

std::string QuotedSql(std::string_view text) {
    std::string out = "'";
    // Each quote is doubled: O'Neil becomes 'O''Neil'.
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// The kind comes from element 0 as one character. A missing element 0 or any other text gives -1.
int OptionValueKind(const Variant& value) {
    if (!value.IsArray())
        return -1;
    const std::string marker = ElementText(value, 0);
    if (marker.size() == 1 && marker[0] == kRangeMarker)
        return 0;
    if (marker.size() == 1 && marker[0] == kListMarker)
        return 1;
    return -1;
}

void AddFieldCondition(std::string& where, std::string_view field, const Variant& value, int dataType,
                       std::string& condition) {
    condition.clear();
    // A plain value or an unmarked array starts its range at element 0. A marked range starts at
    // element 1, after the marker.
    switch (OptionValueKind(value)) {
    case -1:
        condition = RangeCondition(field, value, dataType, 0);
        break;
    case 0:
        condition = RangeCondition(field, value, dataType, 1);
        break;
    default:
        condition = ListCondition(field, value);
        break;
    }
    if (!condition.empty())
        Append(where, condition);
}

void ReadOptionValue(const Variant& options, int index, int subIndex, int itemIndex, Variant& result) {
    const Variant* element = ElementAt(options, index);
    if (!element) {
        result = Variant();
        return;
    }
    // With subIndex -1 the element is returned as stored. A non-array element gives itself, or
    // empty text when it is empty or null.
    if (subIndex == -1) {
        result = *element;
        return;
    }
    if (!element->IsArray()) {
        result = element->IsEmpty() || element->IsNull() ? Variant(std::string()) : *element;
        return;
    }
    result = std::string();
    if (element->DimCount() != 1)
        return;
    const int kind = OptionValueKind(*element);
    int at = subIndex;
    // Marked arrays clamp to 1 through the high bound, so subIndex 0 reads element 1, never the
    // marker. Unmarked arrays use subIndex as given, and an index out of range leaves empty text.
    if (kind == 0 || kind == 1)
        at = std::clamp(subIndex, 1, std::max(1, element->HighBound(1)));
    const Variant* member = ElementAt(*element, at);
    if (!member)
        return;
    // Range ends are returned as stored. List items and members of unmarked arrays go through
    // ReadItem.
    result = kind == 0 ? *member : ReadItem(*member, itemIndex);
}

} // namespace vondrel
