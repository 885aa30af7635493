/*
 * Reads the server's answers as one-dimensional arrays of array rows, picks fields by offset, and
 * puts texts into list rows. The row pointers point into the answer, which must outlive them.
 */
#include "job/PreviewRows.h"

#include "support/VariantElements.h"
#include "ui/ListView.h"

#include <vondrel/Exception.h>

#include <algorithm>

namespace vondrel {

std::vector<const Variant*> AnswerRows(const Variant& answer) {
    std::vector<const Variant*> rows;
    if (answer.IsEmpty() || answer.IsNull())
        return rows;
    if (!answer.IsArray() || answer.DimCount() != 1)
        throw Exception("The server's answer is not a list of rows");
    // Every element is checked first, so a malformed row raises before any row is used.
    for (int i = answer.LowBound(); i <= answer.HighBound(); ++i) {
        const Variant* row = ElementAt(answer, i);
        if (!row || !row->IsArray())
            throw Exception("The server's answer holds a row that is not a list of fields");
        rows.push_back(row);
    }
    return rows;
}

const Variant& RowField(const Variant& row, int index) {
    // The index counts from the row's lower bound: with bounds 1 to 20, index 0 reads element 1.
    const Variant* field = row.IsArray() ? ElementAt(row, row.LowBound() + index) : nullptr;
    if (!field)
        throw Exception("A row of the server's answer has no field " + std::to_string(index));
    return *field;
}

std::string RowFieldText(const Variant& row, int index) {
    return VarToStr(RowField(row, index));
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AddListRow(TListView& list, const std::vector<std::string>& texts) {
    TListItem* item = list.Items()->Add();
    // An empty text list still adds a blank item.
    if (texts.empty())
        return;
    item->SetCaption(texts[0]);
    for (std::size_t c = 1; c < texts.size(); ++c)
        item->SubItems()->Add(texts[c]);
}

} // namespace vondrel
