#pragma once

#include "job/PreviewInputs.h"

namespace vondrel {

class TListView;

/// Fills the period profit-and-loss list: every balance the period close transfers, with
/// the current-year-profit account that receives it and the dimensions that account
/// carries, numbered from 0000. The list keeps its columns; a failure ends the filling
/// with the rows shown so far.
void FillProfitLossPreview(TListView& list, const TPreviewInputs& inputs, const TSimpleSql& simpleSql);

} // namespace vondrel
