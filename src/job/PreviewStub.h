#pragma once

// Stand-in for the preview fill code until it joins this branch: the same declarations, and
// bodies that leave the lists empty. Delete PreviewStub.h and PreviewStub.cpp when the fill
// code arrives, and include ExchangePreview.h and ProfitLossPreview.h instead.

#include <vondrel/Variant.h>

#include <functional>
#include <string>

namespace vondrel {

class TListView;

struct TPreviewInputs {
    std::string NameMode, PeriodEndDate, LocalCurrency, LedgerYear, Period;
    Variant Selection;
};

using TSimpleSql = std::function<Variant(const std::string& sql, const std::string& fields)>;

void FillExchangePreview(TListView& list, const TPreviewInputs& in, const TSimpleSql& sql);
void FillProfitLossPreview(TListView& list, const TPreviewInputs& in, const TSimpleSql& sql);

} // namespace vondrel
