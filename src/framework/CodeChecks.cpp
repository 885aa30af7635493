/*
 * Carries out code checks, F2 lookups, phrase and date picking, and help calls for the
 * TfrmBaseGene it holds by reference, through the validator, lookup and session services the form
 * keeps. Values leave through the form's converter (ToDBValue) and come back through
 * ConvertDBValue whenever the form reports Converted(). ValidateCode builds on CheckCodeValue and
 * turns a miss into a posted message. LookupIntoPanel goes through the form's LookupCode and hands
 * the rows to the owning selection panel. CheckCodeValue turns validator exceptions into a false
 * result.
 */
#include "framework/CodeChecks.h"

#include "framework/BaseGene.h"
#include "framework/BaseGeneMessages.h"

#include "controls/SelectPanel.h"
#include "platform/PlatformServices.h"
#include "support/DateRoutines.h"
#include "ui/Button.h"

#include <cctype>

namespace vondrel {

namespace {

char UpperAt(const std::string& text, std::size_t index) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[index])));
}

} // namespace

TCodeChecks::TCodeChecks(TfrmBaseGene& form) : form_(form) {}

bool TCodeChecks::CheckCodeValue(const std::string& table, const std::string& checkNo, bool queryMode,
                                 Variant& result, const Variant& value) {
    Variant values = form_.KmConverter().ToDBValue(value);
    // An unavailable validator gives false without touching result. Failures to set ProductID or
    // BaseLimited are ignored so that the check itself still runs.
    Variant& validator = form_.ValidatorService;
    if (!TJobSession::Available(validator))
        return false;
    try {
        validator.Set("ProductID", Variant(form_.ProductCode));
    } catch (const std::exception&) {
    }
    try {
        validator.Set("BaseLimited", Variant(form_.RightsText));
    } catch (const std::exception&) {
    }
    bool found = false;
    try {
        Variant tableArg(table);
        Variant numberArg(checkNo);
        Variant database(form_.DatabaseName());
        found =
            validator
                .Call(queryMode ? "QueryData" : "CheckValue", tableArg, numberArg, database, values, result)
                .AsBoolean();
    } catch (const std::exception&) {
        found = false;
    }
    // The result is converted even when the check found nothing.
    if (form_.Converted())
        result = form_.KmConverter().ConvertDBValue(result);
    return found;
}

bool TCodeChecks::ValidateCode(const std::string& table, const std::string& checkNo, const std::string& kind,
                               int column, Variant& result, const Variant& value) {
    // Returns true without checking while the cancel button has focus, so leaving through Cancel
    // is never blocked. An empty or null value clears result and is accepted.
    if (form_.btnCancel && form_.ActiveControl() == form_.btnCancel)
        return true;
    if (value.IsEmpty() || value.IsNull()) {
        result = Variant();
        return true;
    }
    Variant row;
    // A column of -2 selects query mode. On a miss, only the kinds "E" and "W" post a message,
    // whose id is followed by the text of catalogue message I/000008.
    if (!CheckCodeValue(table, checkNo, column == -2, row, value)) {
        if (kind == "E" || kind == "W") {
            std::string text;
            form_.GetMessageText(kCodeNotFoundKind, kCodeNotFoundNumber, text);
            form_.PostMessageId((kind == "E" ? kMsgCodeNotFoundError : kMsgCodeNotFoundWarning) + text);
        }
        return false;
    }
    result = Variant();
    if (row.IsEmpty() || row.IsNull())
        return true;
    // A one-dimensional row with the column inside its bounds yields that one element. Any other
    // column, such as -1, yields the whole row.
    if (row.DimCount() == 1 && column >= row.LowBound() && column <= row.HighBound())
        result = row[column];
    else
        result = row;
    return true;
}

void TCodeChecks::LookupCode(const std::string& table, const std::string& lookupNo, const Variant& filter,
                             const Variant& extra, bool flag, Variant& result) {
    const Variant& lookup = form_.LookupService;
    if (lookup.IsEmpty() || lookup.IsNull()) {
        result = Variant();
        return;
    }
    const TCodeConverter& converter = form_.KmConverter();
    // Builds a 19-element array, indices 0–18, that F2GetData reads by position; the order must
    // not change. With no lookup service, the result is an empty Variant.
    Variant request = VarArrayCreate({{0, 18}});
    request[0] = table;
    request[1] = lookupNo;
    request[2] = converter.ToDBValue(filter);
    request[3] = flag;
    request[4] = converter.ToDBValue(extra);
    request[5] = form_.CompanyCode();
    request[6] = form_.DatabaseName();
    request[7] = static_cast<long long>(form_.Handle());
    request[8] = 1;
    request[9] = false;
    request[10] = form_.ProductCode;
    request[11] = std::string();
    request[12] = std::string();
    request[13] = std::string();
    request[14] = form_.RightsText;
    request[15] = form_.RightsFlagB();
    request[16] = form_.RightsFlagA();
    request[17] = form_.Session;
    request[18] = form_.UserId();
    result = lookup.Call("F2GetData", request);
    if (form_.Converted())
        result = converter.ConvertDBValue(result);
}

void TCodeChecks::LookupIntoPanel(TWinControl* control, const std::string& table, const std::string& lookupNo,
                                  bool allColumns, const Variant& extra, const Variant& filter) {
    TSelectPanel* panel = TSelectPanel::OwnerOfPart(control);
    // Accepts only a part of a selection panel; any other control gets an error dialog with the
    // sBBM text. Index 3 of the request is true only for the panel's list part.
    if (!panel) {
        std::string text;
        form_.GetFormText(kBaseGeneClass, kTextBBM, text, false, BaseGeneTextDefault(kTextBBM));
        form_.ShowMessageDlg(text, mtError, {mbOK});
        return;
    }
    const TSelectPart part = panel->PartOf(control);
    Variant result;
    form_.LookupCode(table, lookupNo, filter, extra, part == TSelectPart::List, result);
    if (result.IsEmpty() || result.IsNull())
        return;
    // The panel reads the rows and, with UseDiscard, joins their columns itself.
    panel->TakeLookupResult(part, result, allColumns);
}

void TCodeChecks::PickPhrase(TControl* control) {
    if (!TJobSession::Available(form_.LookupService) || !control)
        return;
    Variant user(form_.UserId());
    Variant database(form_.DatabaseName());
    Variant phrase =
        form_.LookupService.Call("GetPhrase", user, database, static_cast<long long>(form_.Handle()));
    if (form_.Converted())
        phrase = form_.KmConverter().ConvertDBValue(phrase);
    const std::string text = VarToStr(phrase);
    if (!text.empty())
        control->SetText(text);
}

void TCodeChecks::PickDate(const std::string& text, std::string& result) {
    if (!TJobSession::Available(form_.LookupService)) {
        result.clear();
        return;
    }
    const int dateType = form_.DateType();
    // Starts from the text only when it is exactly 8 characters long; otherwise it starts from
    // today as yyyymmdd. An empty answer leaves the text as it was, and any other answer is
    // reformatted with the form's date type and separator.
    const std::string start = text.size() == 8 ? text : FormatDateTime("yyyymmdd", Today());
    const Variant answer =
        form_.LookupService.Call("ShowInputDay", VarArrayOf({dateType > 3, start, form_.DatabaseName()}));
    const std::string date = VarToStr(answer);
    if (date.empty())
        result = text;
    else
        result = FormatDateAs(dateType, form_.DateSeparator(), Date8ToDate(date));
}

void TCodeChecks::ShowHelp() {
    const std::string& code = form_.ProgramCode();
    if (code.size() < 4 || !form_.Session.IsDispatch())
        return;
    std::string topic;
    // The topic is built from the program code. If the 4th character is "A" or "M", the prefix is
    // "6" or "8" and the 5th character is read next; otherwise the prefix is "1" and the 4th
    // character is reused. That character must be "B" or "R", which appends "3" or "2". The last
    // two characters and "0000" follow. For example, "XYZR01" gives "12010000", and "XYZAB07"
    // gives "63070000".
    char kind = UpperAt(code, 3);
    if (kind == 'A' || kind == 'M') {
        topic = kind == 'A' ? "6" : "8";
        if (code.size() < 5)
            return;
        kind = UpperAt(code, 4);
    } else {
        topic = "1";
    }
    if (kind == 'B')
        topic += "3";
    else if (kind == 'R')
        topic += "2";
    else
        return;
    topic += code.substr(code.size() - 2) + "0000";
    form_.Session.Call("CallHelp", VarArrayOf({code.substr(0, 3), topic}));
}

} // namespace vondrel
