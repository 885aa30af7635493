#pragma once

#include "job/PreviewInputs.h"

namespace vondrel {

class TListView;

/// Fills the exchange revaluation list: one row per foreign balance whose value at the
/// latest rate on or before the period end differs from its booked local value, numbered
/// from 0001. One rate query per balance row. The list keeps its columns; a failure ends
/// the filling with the rows shown so far.
void FillExchangePreview(TListView& list, const TPreviewInputs& inputs, const TSimpleSql& simpleSql);

} // namespace vondrel
