// The carry-forward form's previews: what the fill code of each list needs from the form.
#include "job/Zorb71.h"

#include "job/ExchangePreview.h"
#include "job/ProfitLossPreview.h"

#include "ui/ListView.h"

namespace vondrel {

namespace {

// Collects what both fill functions share; the period comes from TransferPeriod(), the same one
// the wizard's preconditions check.
TPreviewInputs Inputs(TfrmZorb71& form) {
    TPreviewInputs in;
    in.NameMode = form.NameMode;
    in.PeriodEndDate = form.PeriodEndDate;
    in.LocalCurrency = form.SystemParam("Sys003");
    in.LedgerYear = form.SystemParam("sys019");
    in.Period = form.TransferPeriod();
    return in;
}

} // namespace

void TfrmZorb71::BuildExchangePreview(const Variant& holder) {
    TPreviewInputs in = Inputs(*this);
    // holder[1] holds the select panel's value that btnNextClick wrote; without that index no
    // selection is passed.
    if (holder.IsArray() && holder.HighBound() >= 1)
        in.Selection = holder[1];
    // The fill code runs its queries through the form's SimpleSql.
    FillExchangePreview(*lv01, in, [this](const std::string& sql, const std::string& fields) {
        return SimpleSql(sql, fields);
    });
}

void TfrmZorb71::BuildProfitLossPreview() {
    FillProfitLossPreview(*lv02, Inputs(*this), [this](const std::string& sql, const std::string& fields) {
        return SimpleSql(sql, fields);
    });
}

} // namespace vondrel
