/*
 * Builds the exchange revaluation preview. One statement sums each account balance kept in a
 * currency other than the local one, from the opening of the ledger year to the transfer period.
 * Each row's period-end rate is then looked up, and the row is listed only when its foreign amount
 * at that rate differs from its booked local amount. Both queries go through the caller's
 * simpleSql, and AnswerRows and RowField read their answers. The field indexes below must follow
 * the order of kBalanceFields.
 */
#include "job/ExchangePreview.h"

#include "job/PreviewRows.h"
#include "platform/SysUtils.h"
#include "support/AmountText.h"
#include "support/NumberRoutines.h"
#include "support/SqlConditions.h"
#include "support/TextRoutines.h"
#include "ui/ListView.h"

#include <exception>

namespace vondrel {

namespace {

// Fields of a balance row, in the order of the field list.
constexpr int kCurrency = 14;
// Counting kBalanceFields from 0, these pick LE004 (14), MONEYF (15), MONEYB (16), LE034 (18) and
// CMSNO002 (19); field 17, ACTMA023, is never shown.
constexpr int kForeign = 15;
constexpr int kLocal = 16;
constexpr int kProject = 18;
constexpr int kProjectName = 19;

// Columns of the list that are not a field one to the left.
constexpr int kForeignColumn = 16;
// Column 0 holds the row number and columns 1 to 15 show fields 0 to 14; these later columns are
// filled by their own cases.
constexpr int kLocalColumn = 17;
constexpr int kRateColumn = 18;
constexpr int kRevaluedColumn = 19;
constexpr int kDifferenceColumn = 20;
constexpr int kProjectColumn = 21;
constexpr int kProjectNameColumn = 22;

// Handed to simpleSql with the statement; its order fixes the field indexes above.
const char* const kBalanceFields = " LE001,ACTMA003,LE006,FCOPMA,LE007,FPURMA,LE008,ME002,LE009,MV002,LE010,"
                                   "MF1003,LE011,MF2003,LE004,MONEYF,MONEYB,ACTMA023,LE034,CMSNO002 ";

std::string BalanceStatement(const TPreviewInputs& inputs) {
    // NameMode "1" takes customer and supplier names from MA002 instead of MA003, in both the
    // select list and the GROUP BY.
    const bool shortNames = inputs.NameMode == "1";
    std::string sql = " SELECT LE001,ACTMA.MA003 AS ACTMA003,LE004,ACTMA.MA023 AS ACTMA023,  ACTMA.MA024 AS "
                      "ACTMA024,LE006,LE007,LE008,ME002,LE009,MV002,LE010,MF1.MF003 AS MF1003,  LE011,"
                      "MF2.MF003 AS MF2003,SUM(LE014-LE017) AS MONEYB,SUM(LE013-LE016) AS MONEYF";
    sql += shortNames ? " ,COPMA.MA002 AS FCOPMA,PURMA.MA002 AS FPURMA "
                      : " ,COPMA.MA003 AS FCOPMA,PURMA.MA003 AS FPURMA ";
    sql += ",LE034,CMSNO.NO002 AS CMSNO002 ";
    sql += " FROM $$ACTLE ACTLE ";
    sql += " INNER JOIN $$ACTMA ACTMA ON LE001= ACTMA.MA001  AND ACTMA.MA027='Y'";
    sql += " LEFT JOIN $$COPMA COPMA ON LE006= COPMA.MA001 ";
    sql += " LEFT JOIN $$PURMA PURMA ON LE007= PURMA.MA001 ";
    sql += " LEFT JOIN $$CMSME CMSME ON LE008= ME001 ";
    sql += " LEFT JOIN $$CMSMV CMSMV ON LE009= MV001 ";
    sql += " LEFT JOIN $$ACTMF MF1 ON LE010= MF1.MF002 ";
    sql += " LEFT JOIN $$ACTMF MF2 ON LE011= MF2.MF002 ";
    sql += " LEFT JOIN $$CMSNO CMSNO ON LE034= CMSNO.NO001 ";

    // The currencies: the panel's range or list, never the local currency.
    std::string where = " WHERE 1=1  ";
    // The panel's value is wrapped as element 1 of a two-element array, so it can be read like
    // element 1 of an option array before AddFieldCondition turns it into a condition on LE004.
    const Variant holder = VarArrayOf({Variant(), inputs.Selection});
    Variant selection;
    ReadOptionValue(holder, 1, -1, -1, selection);
    std::string condition;
    AddFieldCondition(where, "LE004", selection, 1, condition);
    where += " AND LE004<>" + QuotedSql(inputs.LocalCurrency);
    sql += where;

    // From the opening balance of the ledger year to the end of the transfer period.
    sql += " AND LE002+LE003 BETWEEN " + inputs.LedgerYear + "00" + " AND " + inputs.Period + " ";
    sql += " GROUP BY LE001,LE004,LE006,LE007,LE008,LE009,LE010,LE011,ACTMA.MA003,ACTMA.MA024,ME002,MV002,"
           "MF1.MF003,MF2.MF003, ACTMA.MA023 ";
    sql +=
        shortNames ? " ,COPMA.MA002 ,PURMA.MA002, ACTMA.MA023  " : " ,COPMA.MA003, PURMA.MA003 ,ACTMA.MA023 ";
    sql += ",LE034,CMSNO.NO002 ";
    return sql;
}

// The currency comes from the ledger: quoted, so that a quote in a code cannot break the statement.
std::string RateStatement(const std::string& currency, const std::string& periodEndDate) {
    // Sorting by MG002 descending puts the latest rate dated on or before the period end first;
    // only that row is used.
    return " Select  MG007 from $$CMSMG CMSMG WHERE MG001=" + QuotedSql(currency) +
           " and MG002<=" + QuotedSql(periodEndDate) + "  Order by MG002 desc ";
}

/// The latest rate dated on or before the period end; 1 when the currency has none.
double PeriodEndRate(const Variant& row, const TPreviewInputs& inputs, const TSimpleSql& simpleSql) {
    const Variant answer =
        simpleSql(RateStatement(RowFieldText(row, kCurrency), inputs.PeriodEndDate), "MG007");
    const std::vector<const Variant*> rates = AnswerRows(answer);
    if (rates.empty())
        return 1;
    return RowField(*rates.front(), 0).AsDouble();
}

} // namespace

void FillExchangePreview(TListView& list, const TPreviewInputs& inputs, const TSimpleSql& simpleSql) {
    list.Items()->Clear();
    const int columns = list.Columns()->Count();
    // A non-digit year or period leaves the list empty without any query.
    if (!IsDigits(inputs.LedgerYear) || !IsDigits(inputs.Period))
        return;
    try {
        const Variant answer = simpleSql(BalanceStatement(inputs), kBalanceFields);
        int number = 0;
        for (const Variant* row : AnswerRows(answer)) {
            // One rate query per balance row; a failing one ends the filling through the catch
            // below.
            const double rate = PeriodEndRate(*row, inputs, simpleSql);
            const double foreign = RowField(*row, kForeign).AsDouble();
            const double local = RowField(*row, kLocal).AsDouble();
            // Example: foreign 1000 at rate 7.25 is 7250; with local 7200 the row is listed, with
            // local 7250 there is no difference and it is skipped.
            if (CompareFloat(foreign * rate - local, 0) == 0)
                continue;

            // Continuing: revalued 7250.00 and a difference of 7250.00 − 7200 = 50.00, both
            // rounded to two decimals; the rate column is not rounded here.
            const double revalued = RoundDecimals(2, foreign * rate);
            // One text per column of the list; a list with fewer columns simply gets fewer values.
            std::vector<std::string> texts(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                std::string& text = texts[static_cast<std::size_t>(c)];
                switch (c) {
                case 0:
                    // Only listed rows are counted, so the first shown row is 0001 even when rows
                    // before it were skipped.
                    text = PadLeft(IntToStr(number + 1), {4, '0'});
                    break;
                case kForeignColumn:
                    text = AmountText(foreign);
                    break;
                case kLocalColumn:
                    text = AmountText(local);
                    break;
                case kRateColumn:
                    text = AmountText(rate);
                    break;
                case kRevaluedColumn:
                    text = AmountText(revalued);
                    break;
                case kDifferenceColumn:
                    text = AmountText(RoundDecimals(2, revalued - local));
                    break;
                case kProjectColumn:
                    text = RowFieldText(*row, kProject);
                    break;
                case kProjectNameColumn:
                    text = RowFieldText(*row, kProjectName);
                    break;
                // For c from 1 to 15 this shows field c − 1, so column 1 is LE001 and column 15 is
                // LE004, the currency.
                default:
                    // Beyond the designed columns there is nothing to show.
                    if (c < kForeignColumn)
                        text = RowFieldText(*row, c - 1);
                }
            }
            ++number;
            // The row is added only after every column text is built, so a failing field read adds
            // no partial row.
            AddListRow(list, texts);
        }
    } catch (const std::exception&) {
        // The preview shows what it could read; the submission checks for an empty list.
    }
}

} // namespace vondrel
