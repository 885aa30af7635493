/*
 * Builds the shell's three modal windows (a lookup list, a date chooser and a phrase picker) and
 * takes their captions from one of three fixed language tables. Each constructor registers its
 * handler and fields by name, reads the window's layout, and returns early if that reading failed,
 * before it fills in captions and contents. The lookup keeps the offered rows so that btnOkClick
 * can hand back the chosen ones by list position. The date chooser moves between typed text, its
 * display form and a stored "YYYYMMDD" string through DisplayText and ReadDate.
 */
#include "ShellForms.h"

#include "platform/DateTime.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"

#include <cstdio>

namespace vondrel {

namespace {

/// The year the Republic-of-China calendar counts from (its year 1 is 1912).
constexpr int kRocYearOffset = 1911;

// Turns one cell value into list text. A value that VarToStr cannot convert shows as an empty
// cell, so it does not stop the window from opening.
std::string CellText(const Variant& value) {
    try {
        return VarToStr(value);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// Languages are compared without regard to case. Any language other than CHT or ENG, an empty one
// included, gets the CHS texts. The tables are function statics, so the returned reference lasts
// for the whole program; TfrmShellDate relies on this when it keeps the texts as texts_.
const TShellTexts& ShellTexts(std::string_view language) {
    static const TShellTexts chs{"确定", "取消", "查询",         "代码",    "名称",
                                 "日期", "民国", "日期不正确！", "常用短语"};
    static const TShellTexts cht{"確定", "取消", "查詢",         "代碼",    "名稱",
                                 "日期", "民國", "日期不正確！", "常用片語"};
    static const TShellTexts eng{"OK",   "Cancel", "Lookup",      "Code",   "Name",
                                 "Date", "ROC",    "Not a date.", "Phrases"};
    if (SameText(language, "CHT"))
        return cht;
    if (SameText(language, "ENG"))
        return eng;
    return chs;
}

TfrmShellLookup::TfrmShellLookup(TComponent* owner, const TShellTexts& texts, const std::string& title,
                                 const Variant& rows, bool multiSelect)
    : TForm(owner) {
    // The class description is built once, when the first window is made. It ties the handler and
    // field names used in the layout to members of this class, and ReadDescription reads the
    // layout against it.
    static const TClassInfo& info =
        DescribeClass<TfrmShellLookup>("TfrmShellLookup", [](TClassBuilder<TfrmShellLookup>& c) {
            c.Method("btnOkClick", &TfrmShellLookup::btnOkClick);
            c.Field("lvRows", &TfrmShellLookup::lvRows);
            c.Field("btnOk", &TfrmShellLookup::btnOk);
            c.Field("btnCancel", &TfrmShellLookup::btnCancel);
        });
    SetClass(info);
    ReadDescription(Description());
    // If reading the layout failed, the controls may still be null, so nothing below may touch
    // them.
    if (DescriptionFailure())
        return;
    SetCaption(texts.Lookup + (title.empty() ? "" : " - " + title));
    btnOk->SetCaption(texts.Ok);
    btnCancel->SetCaption(texts.Cancel);
    lvRows->SetMultiSelect(multiSelect);

    // columns is the width of the widest row. A one-dimensional array row counts its elements, and
    // any other value counts as one column. For example, rows {["A1","Apple"], "B"} give two
    // columns captioned Code and Name; a third column would get an empty caption. If rows is not a
    // one-dimensional array, the list stays empty.
    int columns = 0;
    if (rows.IsArray() && rows.DimCount() == 1)
        for (int r = rows.LowBound(); r <= rows.HighBound(); ++r) {
            // rows_ is kept in the same order as the list items, so btnOkClick can map item r back
            // to rows_[r].
            rows_.push_back(rows[r]);
            const Variant& row = rows[r];
            columns = std::max(
                columns, row.IsArray() && row.DimCount() == 1 ? row.HighBound() - row.LowBound() + 1 : 1);
        }
    for (int c = 0; c < columns; ++c)
        lvRows->Columns()->Add()->SetCaption(c == 0 ? texts.Code : c == 1 ? texts.Name : std::string());
    for (const Variant& row : rows_) {
        TListItem* item = lvRows->Items()->Add();
        if (row.IsArray() && row.DimCount() == 1) {
            // The first element becomes the caption and the rest become sub-items, whatever the
            // row's low bound is.
            for (int c = row.LowBound(); c <= row.HighBound(); ++c) {
                if (c == row.LowBound())
                    item->SetCaption(CellText(row[c]));
                else
                    item->SubItems()->Add(CellText(row[c]));
            }
        } else {
            item->SetCaption(CellText(row));
        }
    }
}

// Gathers the selected rows in list order. With nothing selected, Chosen() is Empty, but the
// window still closes with mrOk.
void TfrmShellLookup::btnOkClick(TObject*) {
    std::vector<Variant> chosen;
    for (int r = 0; r < lvRows->Items()->Count(); ++r)
        if (lvRows->Items()->Item(r)->Selected())
            chosen.push_back(rows_[static_cast<std::size_t>(r)]);
    chosen_ = chosen.empty() ? Variant() : VarArrayOf(std::move(chosen));
    SetModalResult(mrOk);
}

TfrmShellDate::TfrmShellDate(TComponent* owner, const TShellTexts& texts, bool rocCalendar,
                             const std::string& startDate)
    : TForm(owner), texts_(texts), rocCalendar_(rocCalendar) {
    static const TClassInfo& info =
        DescribeClass<TfrmShellDate>("TfrmShellDate", [](TClassBuilder<TfrmShellDate>& c) {
            c.Method("btnOkClick", &TfrmShellDate::btnOkClick);
            c.Field("lblDate", &TfrmShellDate::lblDate);
            c.Field("edDate", &TfrmShellDate::edDate);
            c.Field("btnOk", &TfrmShellDate::btnOk);
            c.Field("btnCancel", &TfrmShellDate::btnCancel);
        });
    SetClass(info);
    ReadDescription(Description());
    if (DescriptionFailure())
        return;
    SetCaption(texts.Date);
    lblDate->SetCaption(rocCalendar ? texts.Date + " (" + texts.RocCalendar + ")" : texts.Date);
    edDate->SetText(DisplayText(startDate, rocCalendar), TNotify::No);
    btnOk->SetCaption(texts.Ok);
    btnCancel->SetCaption(texts.Cancel);
}

// The start date is read as a western date only, so any text ReadDate accepts with eight digits is
// shown again; anything else leaves the edit empty. In the ROC calendar the year is padded to
// three digits, so 2000 shows as 089. Years up to 1911 stay western, because their ROC year would
// be zero or negative.
std::string TfrmShellDate::DisplayText(const std::string& date, bool rocCalendar) {
    const std::string stored = ReadDate(date, false);
    if (stored.empty())
        return {};
    const int year = std::stoi(stored.substr(0, 4));
    char text[16];
    if (rocCalendar && year > kRocYearOffset)
        std::snprintf(text, sizeof text, "%03d/%s/%s", year - kRocYearOffset, stored.substr(4, 2).c_str(),
                      stored.substr(6, 2).c_str());
    else
        std::snprintf(text, sizeof text, "%s/%s/%s", stored.substr(0, 4).c_str(), stored.substr(4, 2).c_str(),
                      stored.substr(6, 2).c_str());
    return text;
}

// Blanks at the ends are trimmed, and '/', '-' and '.' are dropped wherever they stand; any other
// non-digit rejects the text. Eight digits always read as yyyymmdd. With the ROC calendar, six or
// seven digits read as the last four being mmdd and the rest being the ROC year, so a typed year
// 89 becomes 2000.
std::string TfrmShellDate::ReadDate(const std::string& text, bool rocCalendar) {
    std::string digits;
    for (const char c : Trim(text)) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != '/' && c != '-' && c != '.')
            return {};
    }
    int year = 0;
    if (digits.size() == 8)
        year = std::stoi(digits.substr(0, 4));
    else if (rocCalendar && (digits.size() == 7 || digits.size() == 6))
        year = std::stoi(digits.substr(0, digits.size() - 4)) + kRocYearOffset;
    else
        return {};
    const int month = std::stoi(digits.substr(digits.size() - 4, 2));
    const int day = std::stoi(digits.substr(digits.size() - 2));
    // TryEncodeDate rejects impossible month and day pairs, such as month 13 or day 0.
    if (!TryEncodeDate(year, month, day))
        return {};
    char stored[16];
    std::snprintf(stored, sizeof stored, "%04d%02d%02d", year, month, day);
    return stored;
}

// A bad date shows the message and returns focus to the edit. No modal result is set, so the
// window stays open for the person to correct the date.
void TfrmShellDate::btnOkClick(TObject*) {
    const std::string date = ReadDate(edDate->Text(), rocCalendar_);
    if (date.empty()) {
        MessageDlg(texts_.BadDate, mtError, {mbOK});
        if (edDate->CanFocus())
            edDate->SetFocus();
        return;
    }
    chosen_ = date;
    SetModalResult(mrOk);
}

TfrmShellPhrase::TfrmShellPhrase(TComponent* owner, const TShellTexts& texts,
                                 const std::vector<std::string>& phrases)
    : TForm(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmShellPhrase>("TfrmShellPhrase", [](TClassBuilder<TfrmShellPhrase>& c) {
            c.Method("lvPhrasesSelectItem", &TfrmShellPhrase::lvPhrasesSelectItem);
            c.Field("lvPhrases", &TfrmShellPhrase::lvPhrases);
            c.Field("edPhrase", &TfrmShellPhrase::edPhrase);
            c.Field("btnOk", &TfrmShellPhrase::btnOk);
            c.Field("btnCancel", &TfrmShellPhrase::btnCancel);
        });
    SetClass(info);
    ReadDescription(Description());
    if (DescriptionFailure())
        return;
    SetCaption(texts.Phrases);
    // Only the caption of column 0 is set here; that column must come from the layout.
    lvPhrases->Columns()->Items(0)->SetCaption(texts.Phrases);
    for (const std::string& phrase : phrases)
        lvPhrases->Items()->Add()->SetCaption(phrase);
    btnOk->SetCaption(texts.Ok);
    btnCancel->SetCaption(texts.Cancel);
}

// The event also fires when an item is deselected. Only a selection copies text, so deselecting
// leaves any edited text in place.
void TfrmShellPhrase::lvPhrasesSelectItem(TObject*, TListItem* item, bool selected) {
    if (selected && item)
        edPhrase->SetText(item->Caption());
}

} // namespace vondrel
