/*
 * A group box that takes a selection either as a range (a from edit and a to edit, each with a
 * lookup button) or as rows in a list view, or lets the user switch between the two with a check
 * box. The constructor reads the class's own description, which provides the parts and binds them
 * to fields and handlers by name; the panel turns their events into its own. The selection can be
 * read as a Variant, or written to a separator-delimited text and restored from it, and lookup
 * results come back through TakeLookupResult. LayoutParts places the parts again whenever the
 * style, texts, size or font change.
 */
#include "controls/SelectPanel.h"

#include "controls/BitCheckBox.h"
#include "controls/ControlClasses.h"
#include "controls/DecimalText.h"
#include "controls/F2Button.h"
#include "controls/LookupRequest.h"

#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/Screen.h"
#include "ui/Strings.h"
#include "ui/TextEditing.h"

#include "support/DateRoutines.h"
#include "support/SqlConditions.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <unordered_set>

namespace vondrel {

// SavedText writes these names and ReadSavedText looks them up, so renaming one breaks texts saved
// before.
const TEnumInfo& TEnumTraits<TSelectStyle>::Info() {
    static const TEnumInfo info("TSelectStyle", {"sp_Range", "sp_Discrete", "sp_UserChoice"});
    return info;
}
const TEnumInfo& TEnumTraits<TValueType>::Info() {
    static const TEnumInfo info("TValueType",
                                {"vt_String", "vt_Number", "vt_Date", "vt_Time", "vt_Float", "vt_OtherMask"});
    return info;
}
const TEnumInfo& TEnumTraits<TDateType>::Info() {
    static const TEnumInfo info(
        "TDateType", {"dt_NoneCare", "dt_YYYYMMDD", "dt_MMDDYYYY", "dt_DDMMYYYY", "dt_YYMMDD", "dt_YYYMMDD"});
    return info;
}
const TEnumInfo& TEnumTraits<TCheckDuplicate>::Info() {
    static const TEnumInfo info("TCheckDuplicate", {"cd_None", "cd_CheckCase", "cd_CaseInsensitive"});
    return info;
}

namespace {

// kFieldSeparator splits the saved text into fields, kColumnSeparator splits a list row into
// cells, and kRowTerminator ends each row; ListText and ParseListText must agree on all three.
constexpr char kFieldSeparator = '\x03';
constexpr char kColumnSeparator = '\x01';
constexpr char kRowTerminator = '\x04';
// Lookup rows are cut to this many values unless TakeLookupResult is asked for all columns.
constexpr int kLookupColumns = 4;

// Layout measures (pixels).
constexpr int kEditHeight = 21;
constexpr int kButtonSize = 21;
constexpr int kGap = 2;
constexpr int kCheckHeight = 17;

// The default hints, in the order in which ApplyChildHints hands them to the nine parts.
const char* const kDefaultChildHints[] = {
    "用户自定输入方式",  "区间选择-起始信息",     "区间选择-起始信息开窗",
    "区间选择-截止信息", "区间选择-截止信息开窗", "多选-己选择的信息",
    "多选-信息开窗",     "多选-删除一笔信息",     "多选-删除己选信息"};

/// A lookup value as text: empty for what has no text (empty, null, arrays, objects).
std::string ValueText(const Variant& value) {
    // These kinds give empty text without calling VarToStr, and a conversion that throws also
    // gives empty text, so one odd value never aborts reading a result.
    if (value.IsEmpty() || value.IsNull() || value.IsArray() || value.IsDispatch())
        return {};
    try {
        return VarToStr(value);
    } catch (const std::exception&) {
        return {};
    }
}

std::string ItemText(const TListItem& item, int column) {
    // Column 0 is the item's caption and column n is its subitem n - 1; a missing subitem reads as
    // empty.
    if (column == 0)
        return item.Caption();
    const TStrings& sub = *item.SubItems();
    return column - 1 < sub.Count() ? sub.Get(column - 1) : std::string();
}

void KeepTwoEntries(TStrings& words) {
    // Only the first two entries are used (see ApplyWords). When trimming raises the list's change
    // event again, this finds two entries and returns.
    if (words.Count() <= 2)
        return;
    words.BeginUpdate();
    while (words.Count() > 2)
        words.Delete(words.Count() - 1);
    words.EndUpdate();
}

/// Sets an edit's text only when it differs, so that unchanged ends fire no change event.
void PutText(TMaskEdit& edit, const std::string& text) {
    if (edit.Text() != text)
        edit.SetText(text);
}

bool CanTakeFocusNow(const TWinControl& control) {
    const TForm* form = GetParentForm(&control);
    return form && form->Visible() && form->Enabled() && control.CanFocus();
}

} // namespace

TSelectPanel::TSelectPanel(TComponent* owner)
    : TGroupBox(owner), beginWords_(std::make_unique<TStringList>()),
      finalWords_(std::make_unique<TStringList>()), childHints_(std::make_unique<TStringList>()),
      columnCaptions_(std::make_unique<TStringList>()) {
    static const TClassInfo& info =
        DescribeClass<TSelectPanel>("TSelectPanel", [](TClassBuilder<TSelectPanel>& c) {
            c.Property("AutoChangeDateSite", &TSelectPanel::AutoChangeDateSite,
                       &TSelectPanel::SetAutoChangeDateSite);
            c.Property("BeginWords", &TSelectPanel::BeginWords);
            c.Property("CanOpenWin", &TSelectPanel::CanOpenWin, &TSelectPanel::SetCanOpenWin);
            c.Property("CheckDuplicate", &TSelectPanel::CheckDuplicate, &TSelectPanel::SetCheckDuplicate);
            c.Property("ChildHints", &TSelectPanel::ChildHints);
            c.Property("ColumnCaptions", &TSelectPanel::ColumnCaptions);
            c.Property("Columns", &TSelectPanel::Columns, &TSelectPanel::SetColumns);
            c.Property("ColumnsAutoSize", &TSelectPanel::ColumnsAutoSize, &TSelectPanel::SetColumnsAutoSize);
            c.Property("DateSign", &TSelectPanel::DateSign, &TSelectPanel::SetDateSign);
            c.Property("DateType", &TSelectPanel::DateType, &TSelectPanel::SetDateType);
            c.Property("Discard", &TSelectPanel::Discard, &TSelectPanel::SetDiscard);
            c.Property("EditMask", &TSelectPanel::EditMask, &TSelectPanel::SetEditMask);
            c.Property("FinalWords", &TSelectPanel::FinalWords);
            c.Property("GlyphIndex", &TSelectPanel::GlyphIndex, &TSelectPanel::SetGlyphIndex);
            c.Property("HideSelection", &TSelectPanel::HideSelection, &TSelectPanel::SetHideSelection);
            c.Property("HintWord", &TSelectPanel::HintWord, &TSelectPanel::SetHintWord);
            c.Property("Items", &TSelectPanel::Items);
            c.Property("OtherHeight", &TSelectPanel::OtherHeight, &TSelectPanel::SetOtherHeight);
            c.Property("OtherWidth", &TSelectPanel::OtherWidth, &TSelectPanel::SetOtherWidth);
            c.Property("ShowColumnHeader", &TSelectPanel::ShowColumnHeader,
                       &TSelectPanel::SetShowColumnHeader);
            c.Property("SortListBox", &TSelectPanel::SortListBox, &TSelectPanel::SetSortListBox);
            c.Property("Style", &TSelectPanel::Style, &TSelectPanel::SetStyle);
            c.Property("UseDiscard", &TSelectPanel::UseDiscard, &TSelectPanel::SetUseDiscard);
            c.Property("UserChoice", &TSelectPanel::UserChoice, &TSelectPanel::SetUserChoice);
            c.Property("UseVertical", &TSelectPanel::UseVertical, &TSelectPanel::SetUseVertical);
            c.Property("ValueType", &TSelectPanel::ValueType, &TSelectPanel::SetValueType);
            c.Publish({"OnKeyDown", "OnKeyPress", "OnKeyUp"});
            c.Event("OnClearClick", &TSelectPanel::OnClearClick);
            c.Event("OnDeleteClick", &TSelectPanel::OnDeleteClick);
            c.Event("OnItemChange", &TSelectPanel::OnItemChange);
            c.Event("OnItemChanging", &TSelectPanel::OnItemChanging);
            c.Event("OnItemSelect", &TSelectPanel::OnItemSelect);
            c.Event("OnOpenWinClick", &TSelectPanel::OnOpenWinClick);
            c.Event("OnStyleChange", &TSelectPanel::OnStyleChange);
            c.Event("OnStyleChanging", &TSelectPanel::OnStyleChanging);
            c.Event("OnTypeClick", &TSelectPanel::OnTypeClick);
            c.ConvertTexts(
                [](TSelectPanel& panel, const ITextConverter& converter) { panel.ConvertTexts(converter); });
            c.GlyphButtons([](TSelectPanel& panel) { return panel.GlyphButtons(); });

            c.Method("chkChoiceClick", &TSelectPanel::chkChoiceClick);
            c.Method("btnFromClick", &TSelectPanel::btnFromClick);
            c.Method("btnToClick", &TSelectPanel::btnToClick);
            c.Method("btnListClick", &TSelectPanel::btnListClick);
            c.Method("btnDeleteClick", &TSelectPanel::btnDeleteClick);
            c.Method("btnClearClick", &TSelectPanel::btnClearClick);
            c.Method("lvListSelectItem", &TSelectPanel::lvListSelectItem);
            c.Method("lvListChange", &TSelectPanel::lvListChange);
            c.Method("lvListChanging", &TSelectPanel::lvListChanging);
            c.Method("lvListColumnClick", &TSelectPanel::lvListColumnClick);
            c.Method("PartKeyDown", &TSelectPanel::PartKeyDown);
            c.Method("PartKeyUp", &TSelectPanel::PartKeyUp);
            c.Method("PartKeyPress", &TSelectPanel::PartKeyPress);

            c.Field("chkChoice", &TSelectPanel::choice_);
            c.Field("pnlRange", &TSelectPanel::rangePage_);
            c.Field("lblFrom", &TSelectPanel::fromLabel_);
            c.Field("edFrom", &TSelectPanel::fromEdit_);
            c.Field("btnFrom", &TSelectPanel::fromButton_);
            c.Field("lblTo", &TSelectPanel::toLabel_);
            c.Field("edTo", &TSelectPanel::toEdit_);
            c.Field("btnTo", &TSelectPanel::toButton_);
            c.Field("pnlList", &TSelectPanel::listPage_);
            c.Field("lvList", &TSelectPanel::list_);
            c.Field("btnList", &TSelectPanel::listButton_);
            c.Field("btnDelete", &TSelectPanel::deleteButton_);
            c.Field("btnClear", &TSelectPanel::clearButton_);
        });
    SetClass(info);

    // The defaults are set before the description is read, so any value the description sets
    // overrides them.
    hintWord_ = "区间选择";
    beginWords_->SetText("起\n起");
    finalWords_->SetText("止\n止");
    for (const char* hint : kDefaultChildHints)
        childHints_->Add(hint);
    columnCaptions_->Add("Data");

    RegisterControlClasses();
    // Reading the description sets the part fields bound by c.Field. On a failure the constructor
    // stops before it touches the parts or wires the list handlers.
    ReadDescription(Description());
    if (DescriptionFailure())
        return;
    choice_->SetCaption(hintWord_);
    choice_->SetChecked(userChoice_, TNotify::No);
    // Each word list is trimmed to two entries on every change and then shown on the labels.
    beginWords_->OnChange = [this](TObject*) {
        KeepTwoEntries(*beginWords_);
        ApplyWords();
    };
    finalWords_->OnChange = [this](TObject*) {
        KeepTwoEntries(*finalWords_);
        ApplyWords();
    };
    childHints_->OnChange = [this](TObject*) { ApplyChildHints(); };
    columnCaptions_->OnChange = [this](TObject*) { CaptionsChanged(); };

    // The panel is sized before ShowPages, so the first layout already works with the panel's own
    // size.
    SetBounds(0, 0, 353, 45);
    ShowPages();
    ApplyWords();
    ApplyChildHints();
}

TSelectPanel::~TSelectPanel() {
    // The parts call back into the panel: they go while the panel is still whole.
    while (ComponentCount() > 0)
        Components(ComponentCount() - 1)->Free();
}

// ---- the parts' handlers ----------------------------------------------------------------

void TSelectPanel::chkChoiceClick(TObject*) {
    ChoiceBoxClicked();
}

void TSelectPanel::btnFromClick(TObject*) {
    OpenLookup(TSelectPart::FromEdit);
}

void TSelectPanel::btnToClick(TObject*) {
    OpenLookup(TSelectPart::ToEdit);
}

void TSelectPanel::btnListClick(TObject*) {
    OpenLookup(TSelectPart::List);
}

void TSelectPanel::btnDeleteClick(TObject*) {
    DeleteSelected();
}

void TSelectPanel::btnClearClick(TObject*) {
    Clear();
}

void TSelectPanel::lvListSelectItem(TObject*, TListItem* item, bool selected) {
    // A null item is reported with index -1.
    OnItemSelect(this, item, item ? item->Index() : -1, selected);
}

void TSelectPanel::lvListChange(TObject*, TListItem* item, TItemChange change) {
    OnItemChange(this, item, change);
}

// The handler can veto the list's change through allow.
void TSelectPanel::lvListChanging(TObject*, TListItem* item, TItemChange change, bool& allow) {
    OnItemChanging(this, item, change, allow);
}

void TSelectPanel::lvListColumnClick(TObject*, TListColumn* column) {
    // A second click on the same column reverses the order (see SortByColumn).
    if (column)
        SortByColumn(column->Index());
}

// The key events of the parts are the panel's, with the panel as their sender.
void TSelectPanel::PartKeyDown(TObject*, Word& key, TShiftState shift) {
    OnKeyDown(this, key, shift);
}

void TSelectPanel::PartKeyUp(TObject*, Word& key, TShiftState shift) {
    OnKeyUp(this, key, shift);
}

void TSelectPanel::PartKeyPress(TObject*, char32_t& key) {
    OnKeyPress(this, key);
}

// ---- mode -------------------------------------------------------------------------------

void TSelectPanel::SetStyle(TSelectStyle style) {
    if (style == style_)
        return;
    // OnStyleChanging may refuse the change (accept set false) or redirect it by changing next; a
    // redirect to the current style also ends here.
    bool accept = true;
    TSelectStyle next = style;
    OnStyleChanging(this, style_, next, accept);
    if (!accept || next == style_)
        return;
    const TSelectStyle old = style_;
    style_ = next;
    // A range sits on one line; the other styles need room for the list: the panel keeps
    // both sizes and changes between them, unless a form being built sets its own.
    if ((old == sp_Range) != (next == sp_Range) && !useVertical_ && !Loading()) {
        const int width = Width();
        const int height = Height();
        SetBounds(Left(), Top(), otherWidth_, otherHeight_);
        otherWidth_ = width;
        otherHeight_ = height;
    }
    ShowPages();
    ApplyWords();
    OnStyleChange(this, old, next);
}

void TSelectPanel::SetUserChoice(bool value, TNotify notify) {
    // The check box is set quietly even when the value is unchanged, so it always matches
    // userChoice_.
    const bool changed = value != userChoice_;
    userChoice_ = value;
    choice_->SetChecked(value, TNotify::No);
    // Only a user-choice panel changes pages with the choice; in the other styles the value is
    // just kept.
    if (!changed || style_ != sp_UserChoice)
        return;
    ShowPages();
    // TNotify::Yes raises OnTypeClick, as a click on the box would.
    if (notify == TNotify::Yes)
        OnTypeClick(this);
}

bool TSelectPanel::IsRangeMode() const noexcept {
    // A user-choice panel is in range mode while its box is checked.
    return style_ == sp_Range || (style_ == sp_UserChoice && userChoice_);
}

void TSelectPanel::ChoiceBoxClicked() {
    // Unlike SetUserChoice, a click on a user-choice panel always shows the pages again and raises
    // OnTypeClick, whether the value changed or not.
    userChoice_ = choice_->Checked();
    if (style_ != sp_UserChoice)
        return;
    ShowPages();
    OnTypeClick(this);
}

void TSelectPanel::ShowPages() {
    choice_->SetVisible(style_ == sp_UserChoice);
    const bool range = IsRangeMode();
    // The page that appears first, so that a focus leaving the other has somewhere to go.
    if (range) {
        rangePage_->SetVisible(true);
        listPage_->SetVisible(false);
    } else {
        listPage_->SetVisible(true);
        rangePage_->SetVisible(false);
    }
    LayoutParts();
}

// ---- texts of the parts -----------------------------------------------------------------

void TSelectPanel::SetHintWord(const std::string& word) {
    hintWord_ = word;
    choice_->SetCaption(word);
    LayoutParts();
}

TStrings* TSelectPanel::BeginWords() const noexcept {
    return beginWords_.get();
}

TStrings* TSelectPanel::FinalWords() const noexcept {
    return finalWords_.get();
}

TStrings* TSelectPanel::ChildHints() const noexcept {
    return childHints_.get();
}

void TSelectPanel::ApplyWords() {
    // With no entry the caption is empty; one entry serves every style; with two, a user-choice
    // panel shows the second and the other styles show the first.
    const auto pick = [this](const TStrings& words) -> std::string {
        if (words.Count() == 0)
            return {};
        if (words.Count() == 1)
            return words.Get(0);
        return words.Get(style_ == sp_UserChoice ? 1 : 0);
    };
    fromLabel_->SetCaption(pick(*beginWords_));
    toLabel_->SetCaption(pick(*finalWords_));
    LayoutParts();
}

void TSelectPanel::ApplyChildHints() {
    TControl* const parts[] = {choice_, fromEdit_,   fromButton_,   toEdit_,     toButton_,
                               list_,   listButton_, deleteButton_, clearButton_};
    // Hints go to the parts by position: hints beyond the ninth are ignored, and parts past the
    // last hint keep the hint they had.
    const int count = std::min<int>(childHints_->Count(), static_cast<int>(std::size(parts)));
    for (int i = 0; i < count; ++i)
        parts[i]->SetHint(childHints_->Get(i));
}

// ---- range ends -------------------------------------------------------------------------

void TSelectPanel::SetEditMask(const std::string& mask) {
    editMask_ = mask;
    // Both ends take the same mask, without change events.
    fromEdit_->SetEditMask(mask, TNotify::No);
    toEdit_->SetEditMask(mask, TNotify::No);
}

std::string TSelectPanel::FromText() const {
    return fromEdit_->Text();
}

void TSelectPanel::SetFromText(const std::string& text) {
    fromEdit_->SetText(text);
}

std::string TSelectPanel::ToText() const {
    return toEdit_->Text();
}

void TSelectPanel::SetToText(const std::string& text) {
    toEdit_->SetText(text);
}

std::string TSelectPanel::EmptyMaskText() const {
    // The text an end shows when nothing has been typed, as long as the mask keeps its literals in
    // the text; otherwise the text is empty, which is also what an empty end holds.
    const TEditMask mask(editMask_);
    if (mask.Empty() || !mask.SaveLiterals())
        return {};
    return FromChars(mask.Format(U"", U' '));
}

bool TSelectPanel::IsPlaceholder(const std::string& end) const {
    // An end counts as unfilled when it shows only the mask's literals or, with UseDiscard, only
    // the Discard text.
    return end == EmptyMaskText() || (useDiscard_ && Trim(end) == discard_);
}

void TSelectPanel::PutEndsInOrder() {
    // Unless the mask starts with '!', blanks around both ends are removed first.
    if (!editMask_.starts_with('!')) {
        PutText(*fromEdit_, Trim(fromEdit_->Text()));
        PutText(*toEdit_, Trim(toEdit_->Text()));
    }
    // Read back: a masked edit shows its literals again.
    std::string from = fromEdit_->Text();
    std::string to = toEdit_->Text();
    // With either end empty there is nothing to put in order.
    if (from.empty() || to.empty())
        return;

    bool swap = false;
    switch (valueType_) {
    case vt_Number:
        // A text that is not a whole number counts as 0: from "20" and to "5" swap, and so do from
        // "abc" and to "-3".
        swap = TryStrToInt64(to).value_or(0) < TryStrToInt64(from).value_or(0);
        break;
    case vt_Date:
        if (!autoChangeDateSite_ || IsPlaceholder(from) || IsPlaceholder(to))
            break;
        if (dateType_ == dt_NoneCare) {
            // Without a date layout the two texts are compared as strings, byte by byte.
            swap = from > to;
        } else {
            // A text that is no date in the layout is left where the user put it.
            const TDateTime first = ParseDateAs(from, dateType_, dateSign_);
            const TDateTime last = ParseDateAs(to, dateType_, dateSign_);
            // ParseDateAs gives 0 for a text that is not a date in the layout, so both ends must
            // parse before they can swap.
            swap = first != 0 && last != 0 && first > last;
        }
        break;
    case vt_String:
    case vt_Time:
        // Strings and times are compared as text, and only when neither end is a placeholder.
        swap = !IsPlaceholder(from) && !IsPlaceholder(to) && from > to;
        break;
    case vt_Float: {
        const std::optional<TDecimalText> first = ParseDecimalText(from);
        const std::optional<TDecimalText> last = ParseDecimalText(to);
        if (!first || !last)
            break;
        // Both ends are first rewritten in the decimal's own form and read back, so a swap moves
        // the rewritten texts.
        PutText(*fromEdit_, first->Text());
        PutText(*toEdit_, last->Text());
        from = fromEdit_->Text();
        to = toEdit_->Text();
        swap = CompareDecimal(*last, *first) < 0;
        break;
    }
    case vt_OtherMask:
        // Ends with other masks are never reordered.
        break;
    }
    if (swap) {
        fromEdit_->SetText(to);
        toEdit_->SetText(from);
    }
}

void TSelectPanel::DoExit() {
    // The ends are put in order when the focus leaves the panel, but not while the panel is being
    // destroyed.
    if (!Destroying())
        PutEndsInOrder();
    TGroupBox::DoExit();
}

// ---- lookup buttons ---------------------------------------------------------------------

void TSelectPanel::SetCanOpenWin(bool value) {
    canOpenWin_ = value;
    // Only the three lookup buttons depend on this; the delete and clear buttons stay visible.
    for (TF2Button* button : {fromButton_, toButton_, listButton_})
        button->SetVisible(value);
    LayoutParts();
}

void TSelectPanel::SetGlyphIndex(int index) {
    glyphIndex_ = index;
    // All three lookup buttons show the same glyph.
    for (TF2Button* button : {fromButton_, toButton_, listButton_})
        button->SetGlyphIndex(index);
}

TSelectPart TSelectPanel::PartOf(const TControl* control) const noexcept {
    if (!control)
        return TSelectPart::None;
    if (control == fromEdit_)
        return TSelectPart::FromEdit;
    if (control == toEdit_)
        return TSelectPart::ToEdit;
    if (control == list_)
        return TSelectPart::List;
    return TSelectPart::None;
}

TWinControl* TSelectPanel::PartControl(TSelectPart part) const noexcept {
    switch (part) {
    case TSelectPart::FromEdit:
        return fromEdit_;
    case TSelectPart::ToEdit:
        return toEdit_;
    case TSelectPart::List:
        return list_;
    case TSelectPart::None:
        break;
    }
    return nullptr;
}

TSelectPanel* TSelectPanel::OwnerOfPart(const TControl* control) noexcept {
    auto* panel = control ? dynamic_cast<TSelectPanel*>(control->Owner()) : nullptr;
    // The result is null unless the owner is a TSelectPanel and the control is one of its three
    // entry parts.
    return panel && panel->PartOf(control) != TSelectPart::None ? panel : nullptr;
}

TWinControl* TSelectPanel::EntryControl() const noexcept {
    // The part that takes the focus in the current mode.
    return IsRangeMode() ? static_cast<TWinControl*>(fromEdit_) : static_cast<TWinControl*>(list_);
}

void TSelectPanel::OpenLookup(TSelectPart part) {
    TWinControl* control = PartControl(part);
    if (!control)
        return;
    // A focus move runs other handlers, which may free the panel; self then reads null, and the
    // panel is not touched again.
    TComponentRef<TSelectPanel> self(this);
    if (!control->Focused() && CanTakeFocusNow(*control))
        control->SetFocus();
    // An exit check elsewhere may keep the focus: then the user finishes there first.
    if (!self || !control->Focused())
        return;
    // The lookup request goes out for the focused part, and OnOpenWinClick follows only if the
    // panel survived it.
    SendLookupRequest(*this, *control);
    if (self)
        OnOpenWinClick(this, control);
}

bool TSelectPanel::TakeLookupResult(TSelectPart part, const Variant& result, bool allColumns) {
    TWinControl* control = PartControl(part);
    // Returns false only for a part with no control; every other case returns true, even when
    // nothing changed.
    if (!control)
        return false;
    // An empty or null result means nothing was picked, and the part stays as it was.
    if (result.IsEmpty() || result.IsNull())
        return true;

    const auto join = [this](const TSelectRow& values) {
        // A value that is not empty is followed by Discard when another value comes after it.
        std::string joined;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // With Discard "-", the values "A", "", "B" join as "A-B", and "A", "B", "" join as
            // "A-B-".
            joined += values[i];
            if (!values[i].empty() && i + 1 < values.size())
                joined += discard_;
        }
        return joined;
    };
    const auto finish = [&](TSelectRow values) {
        if (values.empty())
            return values;
        // A row is cut to kLookupColumns values unless all columns were asked for, then joined
        // into one value when UseDiscard is set.
        if (!allColumns && values.size() > kLookupColumns)
            values.resize(kLookupColumns);
        if (useDiscard_)
            return TSelectRow{join(values)};
        return values;
    };

    std::vector<TSelectRow> rows;
    // A result is a single value, a two-dimensional array of rows by columns, or a one-dimensional
    // array whose elements are rows (one-dimensional arrays) or single values; any other shape
    // gives no rows.
    if (!result.IsArray()) {
        rows.push_back(finish({ValueText(result)}));
    } else if (result.DimCount() == 2) {
        for (int i = result.LowBound(1); i <= result.HighBound(1); ++i) {
            TSelectRow values;
            for (int j = result.LowBound(2); j <= result.HighBound(2); ++j)
                values.push_back(ValueText(result.At({i, j})));
            rows.push_back(finish(std::move(values)));
        }
    } else if (result.DimCount() == 1) {
        for (int i = result.LowBound(1); i <= result.HighBound(1); ++i) {
            const Variant& element = result[i];
            TSelectRow values;
            if (element.IsArray() && element.DimCount() == 1)
                for (int j = element.LowBound(1); j <= element.HighBound(1); ++j)
                    values.push_back(ValueText(element[j]));
            else
                values.push_back(ValueText(element));
            rows.push_back(finish(std::move(values)));
        }
    }

    if (part == TSelectPart::List) {
        // The list takes every row, and AddRows drops empty rows and rows that are too wide.
        AddRows(rows);
        return true;
    }
    if (rows.empty() || rows.front().empty())
        return true;
    auto* edit = static_cast<TMaskEdit*>(control);
    // An edit takes only the first value of the first row.
    edit->SetText(rows.front().front());
    return true;
}

// ---- list settings ----------------------------------------------------------------------

void TSelectPanel::SetCheckDuplicate(TCheckDuplicate value) {
    checkDuplicate_ = value;
    // Checking for duplicates turns sorting on.
    if (value != cd_None)
        SetSortListBox(true);
}

void TSelectPanel::SetSortListBox(bool value) {
    sortListBox_ = value;
    // Turning sorting off keeps the current order.
    if (value)
        SortRows();
}

int TSelectPanel::Columns() const noexcept {
    return list_->Columns()->Count();
}

void TSelectPanel::SetColumns(int count) {
    // Example: a count of 0 becomes 1, and a count above kMaxColumns becomes kMaxColumns.
    count = std::clamp(count, 1, kMaxColumns);
    TListColumns& columns = *list_->Columns();
    while (columns.Count() > count)
        columns.Delete(columns.Count() - 1);
    EnsureColumns(count);
}

void TSelectPanel::EnsureColumns(int count) {
    TListColumns& columns = *list_->Columns();
    const bool grew = columns.Count() < count;
    // The caption uses the count after the add, so one column grown to three gives new columns
    // "Data2" and "Data3".
    while (columns.Count() < count)
        columns.Add()->SetCaption("Data" + std::to_string(columns.Count()));
    // The caption list is rebuilt when columns were added or when its count no longer matches the
    // columns; adjusting_ keeps CaptionsChanged from reacting to that rebuild.
    if (!grew && columnCaptions_->Count() == columns.Count())
        return;
    // The caption list mirrors the columns.
    adjusting_ = true;
    columnCaptions_->BeginUpdate();
    columnCaptions_->Clear();
    for (int i = 0; i < columns.Count(); ++i)
        columnCaptions_->Add(columns.Items(i)->Caption());
    columnCaptions_->EndUpdate();
    adjusting_ = false;
}

TStrings* TSelectPanel::ColumnCaptions() const noexcept {
    return columnCaptions_.get();
}

void TSelectPanel::CaptionsChanged() {
    if (adjusting_)
        return;
    // An empty caption list still leaves one column, captioned "Data", and a list longer than
    // kMaxColumns is cut.
    const int count = std::clamp(columnCaptions_->Count(), 1, kMaxColumns);
    TListColumns& columns = *list_->Columns();
    while (columns.Count() > count)
        columns.Delete(columns.Count() - 1);
    while (columns.Count() < count)
        columns.Add();
    for (int i = 0; i < count; ++i)
        columns.Items(i)->SetCaption(i < columnCaptions_->Count() ? columnCaptions_->Get(i) : "Data");
    // When the counts differ, the caption list is rebuilt to match the columns.
    if (columnCaptions_->Count() != count)
        EnsureColumns(count);
    if (columnsAutoSize_)
        FitColumns();
}

bool TSelectPanel::ShowColumnHeader() const noexcept {
    return list_->ShowColumnHeaders();
}

void TSelectPanel::SetShowColumnHeader(bool value) {
    list_->SetShowColumnHeaders(value);
    if (columnsAutoSize_)
        FitColumns();
}

void TSelectPanel::SetColumnsAutoSize(bool value) {
    columnsAutoSize_ = value;
    if (value)
        FitColumns();
}

bool TSelectPanel::HideSelection() const noexcept {
    return list_->HideSelection();
}

void TSelectPanel::SetHideSelection(bool value) {
    list_->SetHideSelection(value);
}

TListItems* TSelectPanel::Items() const noexcept {
    return list_->Items();
}

// ---- rows -------------------------------------------------------------------------------

int TSelectPanel::RowCount() const noexcept {
    return list_->Items()->Count();
}

TSelectRow TSelectPanel::Row(int index) const {
    const TListItem* item = list_->Items()->Item(index);
    if (!item)
        return {};
    // A row is the caption followed by every subitem the item has.
    TSelectRow row{item->Caption()};
    const TStrings& sub = *item->SubItems();
    for (int i = 0; i < sub.Count(); ++i)
        row.push_back(sub.Get(i));
    return row;
}

bool TSelectPanel::AddRow(const TSelectRow& values) {
    // True when the row was taken in, even if RemoveDuplicates then drops it.
    return AddRows({values}) == 1;
}

int TSelectPanel::AddRows(const std::vector<TSelectRow>& rows) {
    std::vector<const TSelectRow*> taken;
    std::size_t widest = 0;
    for (const TSelectRow& row : rows)
        if (!row.empty() && row.size() <= static_cast<std::size_t>(kMaxColumns)) {
            taken.push_back(&row);
            widest = std::max(widest, row.size());
        }
    if (taken.empty())
        return 0;
    // The columns grow to the widest row taken in; they never shrink here.
    EnsureColumns(static_cast<int>(widest));

    // New rows are no edits of the user's: no change events while they go in.
    TListItems& items = *list_->Items();
    items.BeginUpdate();
    try {
        for (const TSelectRow* row : taken) {
            TListItem* item = items.Add();
            item->SetCaption(row->front());
            for (std::size_t i = 1; i < row->size(); ++i)
                item->SubItems()->Add((*row)[i]);
        }
        PadRows();
    } catch (...) {
        // EndUpdate also runs when adding fails, before the exception goes on.
        items.EndUpdate();
        throw;
    }
    items.EndUpdate();

    if (sortListBox_)
        SortRows();
    RemoveDuplicates();
    if (columnsAutoSize_)
        FitColumns();
    // This counts every row taken in, including any that RemoveDuplicates dropped afterwards.
    return static_cast<int>(taken.size());
}

void TSelectPanel::PadRows() {
    TListItems& items = *list_->Items();
    int widest = 0;
    // Every row gets as many subitems as the widest row, so each column has a cell.
    for (int i = 0; i < items.Count(); ++i)
        widest = std::max(widest, items.Item(i)->SubItems()->Count());
    for (int i = 0; i < items.Count(); ++i) {
        TStrings& sub = *items.Item(i)->SubItems();
        while (sub.Count() < widest)
            sub.Add({});
    }
}

void TSelectPanel::RemoveDuplicates() {
    if (checkDuplicate_ == cd_None)
        return;
    // Every later row whose code came before goes, wherever it stands: neighbours alone
    // would miss a repeat that a case-insensitive order put apart.
    TListItems& items = *list_->Items();
    std::unordered_set<std::string> seen;
    std::unordered_set<const TListItem*> repeats;
    // With case-insensitive checking, the captions "ab", "AB", "cd" mark "AB" as the repeat; with
    // cd_CheckCase none of them repeats.
    for (int i = 0; i < items.Count(); ++i) {
        const TListItem* item = items.Item(i);
        const std::string key =
            checkDuplicate_ == cd_CaseInsensitive ? UpperCase(item->Caption()) : item->Caption();
        if (!seen.insert(key).second)
            repeats.insert(item);
    }
    if (repeats.empty())
        return;
    // Deleting inside the list moves every later row each time, which a long list of
    // repeats turns into a hang: the repeats move behind the rows that stay (a stable
    // order keeps those as they are) and go from the end.
    list_->CustomSort([&repeats](const TListItem& a, const TListItem& b) {
        // A row that stays compares as 0 and a repeat as 1, so the repeats sort to the end.
        return static_cast<int>(repeats.count(&a)) - static_cast<int>(repeats.count(&b));
    });
    while (items.Count() > 0 && repeats.count(items.Item(items.Count() - 1)))
        items.Delete(items.Count() - 1);
}

void TSelectPanel::SortByColumn(int column) {
    if (column < 0)
        return;
    if (column == sortColumn_) {
        descending_ = !descending_;
    } else {
        sortColumn_ = column;
        descending_ = false;
    }
    SortRows();
}

void TSelectPanel::SortRows() {
    const int column = sortColumn_;
    const bool descending = descending_;
    list_->CustomSort([column, descending](const TListItem& a, const TListItem& b) {
        // Ties on the sort column are broken by the caption and then by column 1, except where
        // that is the sort column itself; descending order negates the whole result.
        int result = CompareText(ItemText(a, column), ItemText(b, column));
        if (result == 0 && column != 0)
            result = CompareText(a.Caption(), b.Caption());
        if (result == 0 && column != 1)
            result = CompareText(ItemText(a, 1), ItemText(b, 1));
        return descending ? -result : result;
    });
}

void TSelectPanel::FitColumns() {
    const TFont& font = *list_->Font();
    TListColumns& columns = *list_->Columns();
    TListItems& items = *list_->Items();
    for (int c = 0; c < columns.Count(); ++c) {
        // A column is as wide as its widest text, with its header caption counted when headers
        // show, plus a fixed margin.
        int width = list_->ShowColumnHeaders() ? font.TextWidth(columns.Items(c)->Caption()) : 0;
        for (int i = 0; i < items.Count(); ++i)
            width = std::max(width, font.TextWidth(ItemText(*items.Item(i), c)));
        columns.Items(c)->SetWidth(width + 12);
    }
}

void TSelectPanel::DeleteSelected() {
    bool accept = true;
    // OnDeleteClick may veto the deletion.
    OnDeleteClick(this, accept);
    if (!accept)
        return;
    TListItems& items = *list_->Items();
    // Deleting from the end keeps the indexes of the rows not yet visited.
    for (int i = items.Count() - 1; i >= 0; --i)
        if (items.Item(i)->Selected())
            items.Delete(i);
}

void TSelectPanel::Clear() {
    list_->Items()->Clear();
    // As in OpenLookup, the focus move may free the panel, so OnClearClick is raised only if the
    // panel survived.
    TComponentRef<TSelectPanel> self(this);
    if (CanTakeFocusNow(*list_))
        list_->SetFocus();
    if (self)
        OnClearClick(this);
}

void TSelectPanel::ClearValues() {
    // Unlike Clear, this changes the ends without change events, leaves the focus where it is and
    // does not raise OnClearClick.
    fromEdit_->SetText({}, TNotify::No);
    toEdit_->SetText({}, TNotify::No);
    list_->Items()->Clear();
}

// ---- the value and the saved text -------------------------------------------------------

Variant TSelectPanel::SelectionValue() const {
    // Range mode gives [kRangeMarker, from, to]. List mode gives an array from 0 to the row count:
    // element 0 is kListMarker, and each later element holds one row's values as an array.
    if (IsRangeMode())
        return VarArrayOf({std::string(1, kRangeMarker), FromText(), ToText()});
    const int count = RowCount();
    Variant value = VarArrayCreate({{0, count}});
    value[0] = std::string(1, kListMarker);
    for (int i = 0; i < count; ++i) {
        std::vector<Variant> columns;
        for (std::string& text : Row(i))
            columns.emplace_back(std::move(text));
        value[i + 1] = VarArrayOf(std::move(columns));
    }
    return value;
}

std::string TSelectPanel::ListText() const {
    std::string text;
    const TListItems& items = *list_->Items();
    // Example: the rows ("A","B") and ("C","D") give A, kColumnSeparator, B, kRowTerminator, C,
    // kColumnSeparator, D, kRowTerminator.
    for (int i = 0; i < items.Count(); ++i) {
        const TListItem& item = *items.Item(i);
        text += item.Caption();
        const TStrings& sub = *item.SubItems();
        for (int c = 0; c < sub.Count(); ++c) {
            text += kColumnSeparator;
            text += sub.Get(c);
        }
        text += kRowTerminator;
    }
    return text;
}

std::string TSelectPanel::SavedText() const {
    return SavedText(FromText(), ToText());
}

std::string TSelectPanel::SavedText(std::string_view from, std::string_view to) const {
    // The fields are the style name, then "True" or "False" for a user-choice panel, then either
    // the from and to texts or the list text. Example: a user-choice panel in range mode, from "1"
    // to "9", gives sp_UserChoice, True, 1 and 9 joined by kFieldSeparator.
    std::string text = TEnumTraits<TSelectStyle>::Info().NameOf(style_);
    text += kFieldSeparator;
    if (style_ == sp_UserChoice) {
        text += userChoice_ ? "True" : "False";
        text += kFieldSeparator;
    }
    if (IsRangeMode()) {
        text += from;
        text += kFieldSeparator;
        text += to;
    } else {
        text += ListText();
    }
    return text;
}

bool TSelectPanel::ParseListText(std::string_view listText, std::vector<TSelectRow>& rows) {
    rows.clear();
    std::size_t widest = 0;
    std::size_t start = 0;
    // An empty text gives no rows, and a final kRowTerminator adds no empty row.
    while (start < listText.size()) {
        const std::size_t end = listText.find(kRowTerminator, start);
        const std::string_view row =
            listText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        TSelectRow values;
        std::size_t from = 0;
        while (true) {
            const std::size_t cut = row.find(kColumnSeparator, from);
            values.emplace_back(
                row.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
            // A row of more than kMaxColumns cells, or a row count times the widest row above
            // kMaxListCells, fails the whole parse.
            if (values.size() > static_cast<std::size_t>(kMaxColumns))
                return false;
            if (cut == std::string_view::npos)
                break;
            from = cut + 1;
        }
        widest = std::max(widest, values.size());
        rows.push_back(std::move(values));
        if (rows.size() * widest > static_cast<std::size_t>(kMaxListCells))
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool TSelectPanel::RebuildList(std::string_view listText) {
    std::vector<TSelectRow> rows;
    if (!ParseListText(listText, rows))
        return false;
    // The list is replaced only after the whole text has parsed.
    ReplaceRows(rows);
    return true;
}

void TSelectPanel::ReplaceRows(const std::vector<TSelectRow>& rows) {
    list_->Items()->Clear();
    AddRows(rows);
}

TSavedTextResult TSelectPanel::ReadSavedText(std::string_view text) {
    std::vector<std::string_view> fields;
    // Splitting always gives at least one field, so fields.front() exists.
    for (std::size_t start = 0;;) {
        const std::size_t cut = text.find(kFieldSeparator, start);
        fields.push_back(
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos)
            break;
        start = cut + 1;
    }
    const auto field = [&fields](std::size_t index) {
        // A missing field reads as empty.
        return index < fields.size() ? std::string(fields[index]) : std::string();
    };
    const std::optional<int> style = TEnumTraits<TSelectStyle>::Info().ValueOf(fields.front());
    if (!style)
        return TSavedTextResult::UnknownStyle;

    // Everything is read before anything changes, so that a failure leaves the panel as
    // it was.
    bool range = *style == sp_Range;
    std::size_t first = 1;
    if (*style == sp_UserChoice) {
        // The choice must be True or False, in any case and with blanks around it allowed;
        // anything else fails before anything changes.
        const std::string choice = Trim(field(1));
        if (SameText(choice, "True"))
            range = true;
        else if (SameText(choice, "False"))
            range = false;
        else
            return TSavedTextResult::Failed;
        first = 2;
    }
    std::vector<TSelectRow> rows;
    // The list text is the field right after the style (and the choice); any later fields are
    // ignored.
    if (!range && !ParseListText(fields.size() > first ? fields[first] : std::string_view(), rows))
        return TSavedTextResult::Failed;
    // Copied now: the text may belong to whoever handles the events that follow.
    const std::string from = range ? field(first) : std::string();
    const std::string to = range ? field(first + 1) : std::string();

    SetStyle(static_cast<TSelectStyle>(*style));
    // A style the panel's handler refused or redirected cannot hold the saved values.
    if (Style() != *style)
        return TSavedTextResult::Failed;
    if (*style == sp_UserChoice)
        SetUserChoice(range);
    if (range) {
        SetFromText(from);
        SetToText(to);
    } else {
        // The saved rows replace the list; AddRows then sorts them and removes duplicates as the
        // panel's settings require.
        ReplaceRows(rows);
    }
    return TSavedTextResult::Restored;
}

// ---- localisation -----------------------------------------------------------------------

void TSelectPanel::ConvertTexts(const ITextConverter& converter) {
    const auto convertLines = [&converter](TStrings& lines) {
        lines.BeginUpdate();
        for (int i = 0; i < lines.Count(); ++i)
            lines.Put(i, converter.GBToBig5(lines.Get(i)));
        lines.EndUpdate();
    };
    convertLines(*childHints_);
    convertLines(*beginWords_);
    convertLines(*finalWords_);
    // Every text list and the hint word go through the converter's GBToBig5.
    SetHintWord(converter.GBToBig5(hintWord_));

    // The caption list mirrors the columns: both are converted, neither rebuilds the other.
    adjusting_ = true;
    convertLines(*columnCaptions_);
    adjusting_ = false;
    TListItems& items = *list_->Items();
    items.BeginUpdate();
    // The list's items are converted by the localisation that the list's class provides, if it has
    // one.
    if (const auto& convertList = list_->ClassType().FindLocalisation(&TClassLocalisation::ConvertTexts))
        convertList(*list_, converter);
    items.EndUpdate();
    if (columnsAutoSize_)
        FitColumns();
}

std::vector<TComponent*> TSelectPanel::GlyphButtons() const {
    // The five buttons whose glyphs come from the glyph library.
    return {fromButton_, toButton_, listButton_, deleteButton_, clearButton_};
}

// ---- focus and the user -----------------------------------------------------------------

void TSelectPanel::SetFocus() {
    TWinControl* entry = EntryControl();
    // The focus goes to the entry part of the current mode, or else to the group box itself.
    if (entry && entry->CanFocus())
        entry->SetFocus();
    else
        TGroupBox::SetFocus();
}

TUserResult TSelectPanel::UserChoose(int index) {
    if (style_ != sp_UserChoice)
        return TUserResult::Refused(Name() + " offers no choice between range and list");
    if (index != 0 && index != 1)
        return TUserResult::Refused(Name() + " has no choice " + std::to_string(index) +
                                    " (0 range, 1 list)");
    // A true userChoice_ means range, so index 0 asks for true; when the mode already matches,
    // nothing is clicked.
    if (userChoice_ == (index == 0))
        return TUserResult::Done();
    if (!choice_->Focused()) {
        // The focus moves as a mouse click would move it; if another control keeps the focus, the
        // mode stays.
        TMouseFocusScope mouse;
        choice_->SetFocus();
        if (!choice_->Focused())
            return TUserResult::Refused("the focus stayed where it was; " + Name() + " keeps its mode");
    }
    return choice_->UserClick();
}

TUserResult TSelectPanel::UserSelect(std::span<const int> rows) {
    // A list that range mode hides, or that sits on a hidden panel, is refused.
    if (!list_->Showing())
        return TUserResult::Refused(Name() + " does not show its list");
    if (!list_->Focused()) {
        TMouseFocusScope mouse;
        list_->SetFocus();
        if (!list_->Focused())
            return TUserResult::Refused("the focus stayed where it was; " + Name() + " selects nothing");
    }
    return list_->UserSelect(rows);
}

// ---- layout -----------------------------------------------------------------------------

void TSelectPanel::SetUseVertical(bool value) {
    useVertical_ = value;
    LayoutParts();
}

void TSelectPanel::ContentResized() {
    TGroupBox::ContentResized();
    LayoutParts();
}

void TSelectPanel::FontChanged() {
    TGroupBox::FontChanged();
    LayoutParts();
}

void TSelectPanel::Loaded() {
    TGroupBox::Loaded();
    LayoutParts();
}

void TSelectPanel::LayoutParts() {
    // Does nothing while clearButton_ is null. The flag keeps a layout in progress from starting
    // another through the bounds changes it makes.
    if (!clearButton_ || layingOut_)
        return;
    layingOut_ = true;
    TRect area = ClientRect();
    AdjustClientRect(area);
    if (choice_->Visible()) {
        const int width =
            choice_->CaptionLeft() + choice_->Font()->TextWidth(StripAccelerator(hintWord_)) + 4;
        // The box goes above the pages when the client area is at least kCheckHeight + kGap +
        // kEditHeight (40) high. In a 39-high area it sits beside them, centred vertically, and
        // the pages start the box's width plus 4 further right.
        if (area.Height() >= kCheckHeight + kGap + kEditHeight) {
            // Room enough: the choice box above the pages.
            choice_->SetBounds(area.Left + kGap, area.Top, width, kCheckHeight);
            area.Top += kCheckHeight + kGap;
        } else {
            choice_->SetBounds(area.Left + kGap, area.Top + (area.Height() - kCheckHeight) / 2, width,
                               kCheckHeight);
            area.Left += width + 2 * kGap;
        }
    }
    const int width = std::max(0, area.Width());
    const int height = std::max(0, area.Height());
    // Both pages get the same area; only the visible one shows.
    rangePage_->SetBounds(area.Left, area.Top, width, height);
    listPage_->SetBounds(area.Left, area.Top, width, height);
    LayoutRange(width, height);
    LayoutList(width, height);
    layingOut_ = false;
}

void TSelectPanel::LayoutRange(int width, int height) {
    const int button = canOpenWin_ ? kButtonSize + kGap : 0;
    const auto place = [&](TLabel* label, TMaskEdit* edit, TF2Button* lookup, int left, int top,
                           int labelWidth, int span) {
        label->SetBounds(left, top + (kEditHeight - label->Height()) / 2, label->Width(), label->Height());
        const int editLeft = left + labelWidth + kGap;
        // Example, laid out across, with a width of 300, a from label 14 wide and lookups on: the
        // from end spans 148, so its edit starts at 16 and is 148 - 14 - 2 - 23 = 109 wide, with
        // its button at 127.
        const int editWidth = std::max(0, span - labelWidth - kGap - button);
        edit->SetBounds(editLeft, top, editWidth, kEditHeight);
        lookup->SetBounds(editLeft + editWidth + kGap, top, kButtonSize, kButtonSize);
    };
    if (useVertical_) {
        // Stacked, both labels take the wider one's width so that the edits line up, and the to
        // row sits one edit height plus kGap lower.
        const int labelWidth = std::max(fromLabel_->Width(), toLabel_->Width());
        place(fromLabel_, fromEdit_, fromButton_, 0, 0, labelWidth, width);
        place(toLabel_, toEdit_, toButton_, 0, kEditHeight + kGap, labelWidth, width);
    } else {
        const int top = std::max(0, (height - kEditHeight) / 2);
        const int half = width / 2;
        place(fromLabel_, fromEdit_, fromButton_, 0, top, fromLabel_->Width(), half - kGap);
        place(toLabel_, toEdit_, toButton_, half, top, toLabel_->Width(), width - half);
    }
}

void TSelectPanel::LayoutList(int width, int height) {
    // The buttons form a column at the right edge: the list button on top only when lookups are
    // on, then delete and clear, each kButtonSize + kGap below the last. The list fills the rest,
    // up to kGap before the buttons.
    const int buttons = width - kButtonSize;
    int top = 0;
    if (canOpenWin_) {
        listButton_->SetBounds(buttons, top, kButtonSize, kButtonSize);
        top += kButtonSize + kGap;
    }
    deleteButton_->SetBounds(buttons, top, kButtonSize, kButtonSize);
    top += kButtonSize + kGap;
    clearButton_->SetBounds(buttons, top, kButtonSize, kButtonSize);
    list_->SetBounds(0, 0, std::max(0, buttons - kGap), height);
}

} // namespace vondrel
