// The carry-forward form's code fields: the checks when a field is left, the dimensions that
// the gain/loss account carries, and the lookups behind F2.
#include "job/Zorb71.h"

#include "controls/F2Button.h"
#include "controls/SelectPanel.h"
#include "framework/RequiredFields.h"
#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"
#include "support/VariantElements.h"
#include "ui/Colors.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"

namespace vondrel {

namespace {

// Automation class that ShowCodeTree creates anew for each code-tree window.
constexpr const char* kCodeTreeClass = "Pilvex.Class1";

// Memo1 lines that name a dimension in "000001".
constexpr int kCustomerLine = 5;
constexpr int kSupplierLine = 6;
constexpr int kDepartmentLine = 7;
constexpr int kStaffLine = 8;
constexpr int kItem1Line = 9;
constexpr int kItem2Line = 10;
constexpr int kProjectLine = 11;

// Only a one-dimensional array counts as a row; anything else, such as an unassigned value, does
// not, and then the callers leave the name label unchanged.
bool IsRow(const Variant& row) {
    return row.IsArray() && row.DimCount() == 1;
}

} // namespace

// ---- Exit checks --------------------------------------------------------------------------------

bool TfrmZorb71::CheckCode(const std::string& table, const std::string& checkNo, const Variant& params,
                           Variant& row) {
    // The check's result is whether it passed; the found row comes back through `row` for the name
    // labels and the flags.
    return ValidateCode(table, checkNo, "N", -1, row, params);
}

// An empty field empties its label and leaves ValidationFailed as an earlier check left it; "  "
// resets the flag but returns false with the label untouched; "A1" resets the flag and returns
// true.
bool TfrmZorb71::BeginExitCheck(TEdit* field, TLabel* nameLabel) {
    const std::string text = field->Text();
    if (text.empty()) {
        nameLabel->SetCaption("");
        return false;
    }
    ValidationFailed = false;
    // Blanks alone are neither checked nor cleared.
    return !Trim(text).empty();
}

void TfrmZorb71::FailExitCheck(TEdit* field, const std::string& number, const std::vector<Variant>& args) {
    // The flag is set before the message is shown; focus returns to the field only while the form
    // is visible and the field can take focus.
    ValidationFailed = true;
    ShowCatalogMessage("E", number, {}, args);
    if (field->CanFocus() && Visible())
        FocusControl(field);
}

void TfrmZorb71::ed03Exit(TObject*) {
    if (!BeginExitCheck(ed03, lbl032))
        return;
    const std::string code = Trim(ed03->Text());
    Variant row;
    // Kind 1 checks the code against VoucherTypeFilter and the user (CMSMQ 44), kind 0 against the
    // user only (CMSMQ 45); the found row does not change lbl032 here.
    const bool found = Kind() == 1
                           ? CheckCode("CMSMQ", "44", VarArrayOf({code, VoucherTypeFilter, UserId()}), row)
                           : CheckCode("CMSMQ", "45", VarArrayOf({code, UserId()}), row);
    if (!found)
        FailExitCheck(ed03, "100007", {});
}

void TfrmZorb71::ed08Exit(TObject*) {
    if (!BeginExitCheck(ed08, lbl082))
        return;
    Variant row;
    if (!CheckCode("ACTMA", "13", VarArrayOf({Trim(ed08->Text())}), row)) {
        FailExitCheck(ed08, "100009", {});
        return;
    }
    // A passing check that returns no row leaves the label and the stored flags as they were.
    if (!IsRow(row))
        return;
    lbl082->SetCaption(RowElementText(row, 1));
    // Elements 5 to 11 of the account row fill the flags in declaration order: Department,
    // Customer, Item1Kind, Item2Kind, Supplier, Staff and Project.
    AccountDimensionFlags = {RowElementText(row, 5), RowElementText(row, 6),  RowElementText(row, 7), RowElementText(row, 8),
                             RowElementText(row, 9), RowElementText(row, 10), RowElementText(row, 11)};
    const TDimensionFlags& flags = AccountDimensionFlags;
    // Switching a dimension off empties its field and label, so a new account drops values it does
    // not carry; switching one on keeps what was typed.
    ApplyAccountDimensions(flags.Department == "Y", flags.Customer == "Y", flags.Item1Kind != "0",
                           flags.Item2Kind != "0", flags.Supplier == "Y", flags.Staff == "Y");
    ApplyProjectDimension(flags.Project == "Y");
}

void TfrmZorb71::ed09Exit(TObject*) {
    if (!BeginExitCheck(ed09, lbl092))
        return;
    const std::string code = Trim(ed09->Text());
    Variant row;
    // The department is checked first against the account in ed08 (ACTME 03) and then on its own
    // (CMSME 01); the second check overwrites `row`, and its element 0 is the name.
    if (!CheckCode("ACTME", "03", VarArrayOf({Trim(ed08->Text()), code}), row)) {
        FailExitCheck(ed09, "100088", {});
        return;
    }
    if (!CheckCode("CMSME", "01", VarArrayOf({code}), row)) {
        FailExitCheck(ed09, "000001", {MemoLine(kDepartmentLine)});
        return;
    }
    if (IsRow(row))
        lbl092->SetCaption(RowElementText(row, 0));
}

void TfrmZorb71::ed10Exit(TObject*) {
    if (!BeginExitCheck(ed10, lbl102))
        return;
    Variant row;
    if (!CheckCode("COPMA", "01", VarArrayOf({Trim(ed10->Text())}), row)) {
        FailExitCheck(ed10, "000001", {MemoLine(kCustomerLine)});
        return;
    }
    if (IsRow(row))
        lbl102->SetCaption(RowElementText(row, NameMode == "1" ? 0 : 1));
}

void TfrmZorb71::ed11Exit(TObject*) {
    if (!BeginExitCheck(ed11, lbl112))
        return;
    Variant row;
    if (!CheckCode("CMSMV", "04", VarArrayOf({Trim(ed11->Text())}), row)) {
        FailExitCheck(ed11, "000001", {MemoLine(kStaffLine)});
        return;
    }
    if (IsRow(row))
        lbl112->SetCaption(RowElementText(row, 4));
}

void TfrmZorb71::ed12Exit(TObject*) {
    if (!BeginExitCheck(ed12, lbl122))
        return;
    Variant row;
    if (!CheckCode("PURMA", "01", VarArrayOf({Trim(ed12->Text())}), row)) {
        FailExitCheck(ed12, "000001", {MemoLine(kSupplierLine)});
        return;
    }
    if (IsRow(row))
        lbl122->SetCaption(RowElementText(row, NameMode == "1" ? 0 : 4));
}

void TfrmZorb71::ed13Exit(TObject*) {
    if (!BeginExitCheck(ed13, lbl132))
        return;
    Variant row;
    // The item kind stored from the account's row goes into the check, so an item of another kind
    // fails with message "000001".
    if (!CheckCode("ACTMF", "03", VarArrayOf({Trim(ed13->Text()), AccountDimensionFlags.Item1Kind}), row)) {
        FailExitCheck(ed13, "000001", {MemoLine(kItem1Line)});
        return;
    }
    if (IsRow(row))
        lbl132->SetCaption(RowElementText(row, 1));
}

void TfrmZorb71::ed14Exit(TObject*) {
    if (!BeginExitCheck(ed14, lbl142))
        return;
    Variant row;
    if (!CheckCode("ACTMF", "03", VarArrayOf({Trim(ed14->Text()), AccountDimensionFlags.Item2Kind}), row)) {
        FailExitCheck(ed14, "000001", {MemoLine(kItem2Line)});
        return;
    }
    if (IsRow(row))
        lbl142->SetCaption(RowElementText(row, 1));
}

void TfrmZorb71::ed15Exit(TObject*) {
    if (!BeginExitCheck(ed15, lbl15C))
        return;
    Variant row;
    if (!CheckCode("CMSNO", "01", VarArrayOf({Trim(ed15->Text())}), row)) {
        FailExitCheck(ed15, "000001", {MemoLine(kProjectLine)});
        return;
    }
    if (IsRow(row))
        lbl15C->SetCaption(RowElementText(row, 0));
}

// ---- Dimensions of the gain/loss account -----------------------------------------------------

void TfrmZorb71::SwitchField(TEdit* field, TF2Button* button, TLabel* nameLabel, bool on) {
    // A field switched on keeps its text and only changes colour; switched off, it loses its text
    // and its name, and its F2 button is disabled too.
    field->SetEnabled(on);
    button->SetEnabled(on);
    if (on) {
        field->SetColor(RequiredColour);
        return;
    }
    field->SetText("");
    nameLabel->SetCaption("");
    field->SetColor(clBtnFace);
}

void TfrmZorb71::ApplyAccountDimensions(bool department, bool customer, bool item1, bool item2, bool supplier,
                                        bool staff) {
    SwitchField(ed09, btn09, lbl092, department);
    SwitchField(ed10, btn10, lbl102, customer);
    SwitchField(ed13, btn13, lbl132, item1);
    SwitchField(ed14, btn14, lbl142, item2);
    SwitchField(ed12, btn12, lbl122, supplier);
    SwitchField(ed11, btn11, lbl112, staff);
}

void TfrmZorb71::ApplyProjectDimension(bool on) {
    if (on) {
        ed15->SetEnabled(true);
        btn15->SetEnabled(true);
        ed15->SetColor(RequiredColour);
        return;
    }
    // ed15 is emptied and its exit check runs while it is still enabled; BeginExitCheck then
    // empties lbl15C, and only after that is the field greyed.
    ed15->SetText("");
    ed15Exit(ed15);
    ed15->SetEnabled(false);
    btn15->SetEnabled(false);
    ed15->SetColor(clBtnFace);
}

// ---- F2 ----------------------------------------------------------------------------------------

Variant TfrmZorb71::FirstRow(const Variant& rows) {
    // An empty array (high bound below low bound) or a first element that is not a row gives an
    // unassigned value, which the F2 lookup skips.
    if (!IsRow(rows) || rows.HighBound() < rows.LowBound())
        return Variant();
    const Variant first = rows[rows.LowBound()];
    return IsRow(first) ? first : Variant();
}

std::string TfrmZorb71::ShowCodeTree(const std::string& table, const std::string& current,
                                     const Variant& check) {
    // A new automation object is made on each call; whatever ShowTree returns is turned into text
    // and replaces the field's text.
    Variant tree(CreateOleObject(kCodeTreeClass));
    const Variant chosen =
        tree.Call("ShowTree", VarArrayOf({table, CompanyCode(), DatabaseName(), current, check, UserId()}));
    return VarToStr(chosen);
}

void TfrmZorb71::HandleF2Key(Word key, TWinControl* control) {
    // The base F2 handling runs first for every control, and this form's lookups then choose by
    // the control that had focus.
    TfrmBaseBatch::HandleF2Key(key, control);
    if (!control)
        return;

    // A lookup into a code field and its name label, from the first chosen row.
    auto lookup = [this](const char* table, const char* number, const Variant& filter, TEdit* field,
                         TLabel* nameLabel, int nameElement) {
        Variant rows;
        LookupCode(table, number, filter, "", false, rows);
        const Variant row = FirstRow(rows);
        if (row.IsEmpty())
            return;
        field->SetText(RowElementText(row, 0));
        nameLabel->SetCaption(RowElementText(row, nameElement));
    };
    // The code tree for an item of the kind; its name when the item checks.
    auto itemTree = [this](TEdit* field, TLabel* nameLabel, const std::string& itemKind) {
        // The tree is filtered by check ACTMF 04 with the item kind; because the tree returns only
        // text, the name is fetched again through ACTMF 03.
        field->SetText(
            ShowCodeTree("ACTMF", field->Text(), VarArrayOf({"ACTMF", "04", VarArrayOf({itemKind})})));
        Variant row;
        if (CheckCode("ACTMF", "03", VarArrayOf({Trim(field->Text()), itemKind}), row) && IsRow(row))
            nameLabel->SetCaption(RowElementText(row, 1));
    };
    // Position of the partner name in a lookup row: 1 for short names, 2 for full names;
    // code-first lookup rows shift these indexes from the ones the exit checks use.
    const int nameOfPartner = NameMode == "1" ? 1 : 2;

    if (control == me06) {
        const std::string start = ParseDisplayDate(me06->Text());
        std::string date;
        PickDate(start, date);
        // The chooser gives back its start when it is cancelled.
        if (date != start)
            me06->SetText(date);
    } else if (control == ed07) {
        PickPhrase(ed07);
    } else if (TSelectPanel::OwnerOfPart(control) == sp05) {
        if (Kind() == 0)
            LookupIntoPanel(control, "CMSMF", "02", false, "", VarArrayOf({SystemParam("Sys003")}));
        else
            LookupIntoPanel(control, "CMSMF", "01", false, "", "");
    } else if (control == ed03) {
        if (Kind() == 1)
            lookup("CMSMQ", "47", VarArrayOf({VoucherTypeFilter, UserId()}), ed03, lbl032, 1);
        else
            lookup("CMSMQ", "48", VarArrayOf({UserId()}), ed03, lbl032, 1);
    } else if (control == ed08) {
        ed08->SetText(ShowCodeTree("ACTMA", ed08->Text(), VarArrayOf({"ACTMA", "13", VarArrayOf({""})})));
        // The tree's choice is checked at once, so the label and the account's dimension switches
        // follow the new account.
        ed08Exit(ed08);
    } else if (control == ed09) {
        lookup("CMSME", "01", VarArrayOf({""}), ed09, lbl092, 1);
    } else if (control == ed10) {
        lookup("COPMA", "01", VarArrayOf({""}), ed10, lbl102, nameOfPartner);
    } else if (control == ed11) {
        lookup("CMSMV", "01", VarArrayOf({""}), ed11, lbl112, 1);
    } else if (control == ed12) {
        lookup("PURMA", "01", VarArrayOf({""}), ed12, lbl122, nameOfPartner);
    } else if (control == ed13) {
        itemTree(ed13, lbl132, AccountDimensionFlags.Item1Kind);
    } else if (control == ed14) {
        itemTree(ed14, lbl142, AccountDimensionFlags.Item2Kind);
    } else if (control == ed15) {
        lookup("CMSNO", "01", VarArrayOf({""}), ed15, lbl15C, 1);
    }
}

} // namespace vondrel
