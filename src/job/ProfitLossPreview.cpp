#include "job/ProfitLossPreview.h"

#include "job/PreviewRows.h"
#include "platform/SysUtils.h"
#include "support/TextRoutines.h"
#include "ui/ListView.h"

#include <exception>
#include <iterator>

namespace vondrel {

namespace {

// Flags of the receiving account, by field.
constexpr int kDepartmentFlag = 22;
constexpr int kItem1Kind = 23;
constexpr int kItem2Kind = 24;
constexpr int kCustomerFlag = 25;
constexpr int kSupplierFlag = 26;
constexpr int kStaffFlag = 27;
constexpr int kProjectFlag = 31;

const char* const kFields = " LE001,ACTMA1003,LE006,FCOPMA,LE007,FPURMA,LE008,ME002,LE009,MV002,LE010,MF1003,"
                            "LE011,MF2003,ACTMA2001,ACTMA2003, MONEYDF,MONEYCF,MONEYDB,MONEYCB,NUMD,NUMC,"
                            "ACTMA2009,ACTMA2012,ACTMA2014,ACTMA2039,ACTMA2040,ACTMA2041,LE004 ,LE034,"
                            "CMSNO002,ACTMA2045 ";

/// What a column shows: a field, unless the receiving account's flag field says that the
/// dimension is not carried onto it.
struct TColumnContent {
    int Field;
    int Flag = -1;         // -1: always shown
    bool ItemKind = false; // the flag is an item kind ("0": none) instead of "Y"
};

// Columns 1 to 37; column 0 is the number.
// clang-format off
constexpr TColumnContent kColumns[] = {
    {0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13},  // source and its dimensions
    {14}, {15},                                                                 // receiving account
    {2, kCustomerFlag}, {3, kCustomerFlag}, {4, kSupplierFlag}, {5, kSupplierFlag},
    {6, kDepartmentFlag}, {7, kDepartmentFlag}, {8, kStaffFlag}, {9, kStaffFlag},
    {10, kItem1Kind, true}, {11, kItem1Kind, true}, {12, kItem2Kind, true}, {13, kItem2Kind, true},
    {28},                                                                       // currency
    {16}, {17}, {18}, {19}, {20}, {21},                                         // amounts and quantities
    {29, kProjectFlag}, {30, kProjectFlag},
};
// clang-format on
constexpr int kContentColumns = static_cast<int>(std::size(kColumns));
static_assert(kContentColumns == 37, "one content for each column after the number");

std::string Statement(const TPreviewInputs& inputs) {
    const bool shortNames = inputs.NameMode == "1";
    std::string sql =
        " SELECT LE001,ACTMA1.MA003 AS ACTMA1003,ACTMA1.MA020 AS ACTMA1020,LE004,ACTMA2.MA001 AS ACTMA2001,"
        "ACTMA2.MA003 AS ACTMA2003,  ACTMA2.MA009 AS ACTMA2009,ACTMA2.MA039 AS ACTMA2039,ACTMA2.MA041 AS "
        "ACTMA2041,ACTMA2.MA040 AS ACTMA2040,  ACTMA2.MA012 AS ACTMA2012,ACTMA2.MA014 AS ACTMA2014,"
        "ACTMA2.MA020 AS ACTMA2020,ACTMA2.MA031 AS ACTMA2031,LE006,LE007,LE008,  ME002,LE009,MV002,LE010,"
        "MF1.MF003 AS MF1003,LE011,MF2.MF003 AS MF2003,  SUM(LE014) AS MONEYDB,  SUM(LE017) AS MONEYCB,  "
        "SUM(LE013) AS MONEYDF,  SUM(LE016) AS MONEYCF,  SUM(LE012) AS NUMD,  SUM(LE026) AS NUMC ";
    sql += shortNames ? " ,COPMA.MA002 AS FCOPMA,PURMA.MA002 AS FPURMA "
                      : " ,COPMA.MA003 AS FCOPMA,PURMA.MA003 AS FPURMA ";
    sql += " ,ACTMA1.MA019 AS ACTMA1019 ";
    sql += ",LE034,CMSNO.NO002 AS CMSNO002,ACTMA2.MA045 AS ACTMA2045 ";
    sql += " FROM $$ACTLE ACTLE ";
    sql += " INNER JOIN $$ACTMA ACTMA1 ON LE001= ACTMA1.MA001 AND ACTMA1.MA028='Y' AND ACTMA1.MA006=2 AND "
           "ACTMA1.MA010='Y' ";
    sql += " LEFT JOIN $$COPMA COPMA ON LE006= COPMA.MA001 ";
    sql += " LEFT JOIN $$PURMA PURMA ON LE007= PURMA.MA001 ";
    sql += " LEFT JOIN $$CMSME CMSME ON LE008= CMSME.ME001 ";
    sql += " LEFT JOIN $$CMSMV CMSMV ON LE009= CMSMV.MV001 ";
    sql += " LEFT JOIN $$ACTMF MF1 ON LE010= MF1.MF002 ";
    sql += " LEFT JOIN $$ACTMF MF2 ON LE011= MF2.MF002 ";
    sql +=
        " LEFT JOIN $$ACTMA ACTMA2 ON ACTMA1.MA029= ACTMA2.MA001 AND ACTMA2.MA010='Y' AND ACTMA2.MA016='Y' ";
    sql += " LEFT JOIN $$CMSNO CMSNO ON LE034= CMSNO.NO001 ";
    // From the opening balance of the ledger year to the end of the transfer period.
    sql += " WHERE LE002+LE003 BETWEEN " + inputs.LedgerYear + "00" + " AND " + inputs.Period + " ";
    sql += " GROUP BY LE001,LE004,LE006,LE007,LE008,LE009,LE010,LE011, ACTMA1.MA003,ACTMA1.MA020, ";
    sql += " ACTMA2.MA001,ACTMA2.MA003,ACTMA2.MA009,ACTMA2.MA039,ACTMA2.MA041,ACTMA2.MA040,ACTMA2.MA012, "
           "ACTMA2.MA014,ACTMA2.MA020,ACTMA2.MA031,";
    sql += shortNames ? " ME002,MV002,MF1.MF003,MF2.MF003,COPMA.MA002,PURMA.MA002,ACTMA1.MA019 ,LE034,"
                        "CMSNO.NO002,ACTMA2.MA045 "
                      : " ME002,MV002,MF1.MF003,MF2.MF003,COPMA.MA003,PURMA.MA003,ACTMA1.MA019 ,LE034,"
                        "CMSNO.NO002,ACTMA2.MA045 ";
    sql += " HAVING SUM(LE014-LE017)<>0  ";
    return sql;
}

bool Carried(const Variant& row, const TColumnContent& content) {
    if (content.Flag < 0)
        return true;
    const std::string flag = RowFieldText(row, content.Flag);
    // Without a receiving account there is no item kind, and so no item to carry.
    if (content.ItemKind)
        return flag != "0" && !flag.empty();
    return flag == "Y";
}

} // namespace

void FillProfitLossPreview(TListView& list, const TPreviewInputs& inputs, const TSimpleSql& simpleSql) {
    list.Items()->Clear();
    const int columns = list.Columns()->Count();
    if (!IsDigits(inputs.LedgerYear) || !IsDigits(inputs.Period))
        return;
    try {
        const Variant answer = simpleSql(Statement(inputs), kFields);
        int position = 0;
        for (const Variant* row : AnswerRows(answer)) {
            std::vector<std::string> texts(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                std::string& text = texts[static_cast<std::size_t>(c)];
                if (c == 0) {
                    text = PadLeft(IntToStr(position), {4, '0'});
                } else if (c <= kContentColumns) {
                    const TColumnContent& content = kColumns[c - 1];
                    if (Carried(*row, content))
                        text = RowFieldText(*row, content.Field);
                }
                // Beyond the designed columns there is nothing to show.
            }
            ++position;
            AddListRow(list, texts);
        }
    } catch (const std::exception&) {
        // The preview shows what it could read; the submission checks for an empty list.
    }
}

} // namespace vondrel
