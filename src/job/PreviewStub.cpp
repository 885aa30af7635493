/*
 * Both preview fills empty the given list and add no rows, whatever the inputs and query callback.
 */
#include "job/PreviewStub.h"

#include "ui/ListView.h"

namespace vondrel {

void FillExchangePreview(TListView& list, const TPreviewInputs&, const TSimpleSql&) {
    list.Items()->Clear();
}

void FillProfitLossPreview(TListView& list, const TPreviewInputs&, const TSimpleSql&) {
    list.Items()->Clear();
}

} // namespace vondrel
