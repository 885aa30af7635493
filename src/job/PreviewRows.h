#pragma once

#include <vondrel/Variant.h>

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TListView;

/// The rows of a "SimpleSql" answer; none for an unassigned, null or empty answer. Raises
/// for an answer of another shape, as for any value that is not what the query promised.
std::vector<const Variant*> AnswerRows(const Variant& answer);

/// Field `index` (from 0) of an answer row; raises when the row has no such field.
const Variant& RowField(const Variant& row, int index);
/// The field as the list shows it: its text, empty for null.
std::string RowFieldText(const Variant& row, int index);

/// The bounds of the ledger range stand in the statement without quotes: only digits may.
bool IsDigits(std::string_view text);

/// Adds one list item: the first text is its caption, the others its further columns.
void AddListRow(TListView& list, const std::vector<std::string>& texts);

} // namespace vondrel
