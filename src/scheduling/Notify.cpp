/*
 * Implements the dialog that edits a job's completion-notice recipients, plus the read of the
 * portal settings that decide where recipients are picked from. EditRecipients creates the dialog
 * owned by the job form, calls SetPortal and then LoadRecipients, and shows it modally; OK turns
 * the grid rows back into a recipients text through RecipientsText. FormCreate keeps the full type
 * list of me01 in typeLines_, and SetPortal rebuilds me01 from that copy with just one type line.
 * TypeLine and FirstTypeLine then read that narrowed list. A recipient is picked into the ID
 * column either through the job form's lookup window or, when the portal is in use, from the
 * portal's users fetched by FetchPortalUsers.
 */
#include "scheduling/Notify.h"

#include "framework/BaseGene.h"
#include "scheduling/PortalUser.h"
#include "support/XmlDocument.h"
#include "ui/BitBtn.h"
#include "ui/ColumnGrid.h"
#include "ui/Memo.h"

#include <algorithm>

namespace vondrel {

namespace {

// The columns of grReceive.
constexpr int kColId = 0;
constexpr int kColName = 1;
constexpr int kColMob = 2;
constexpr int kColMail = 3;
constexpr int kColType = 4;
// The last three columns are the channel flags (message, SMS, mail); a cell counts as set only
// when it holds exactly "Y". kColMail is the address and kColMail2 the mail flag.
constexpr int kColMessage = 5;
constexpr int kColSms = 6;
constexpr int kColMail2 = 7;

// Each statement reads MA003 of the KMBINTMA row whose MA001 names the setting; ReadPortalSettings
// sends it through the SimpleSQL server function.
constexpr const char* kPortalOnStatement = "SELECT MA003 FROM KMBINTMA WHERE MA001='StartupPortal' ";
constexpr const char* kPortalAddressStatement = "SELECT MA003 FROM KMBINTMA WHERE MA001='Portal WS' ";
// Passed through the interface converter before it is shown as the hint of an ID cell.
constexpr const char* kIdCellHint = "[F2]系统用户开窗";
/// The type each line of me01 begins with.
constexpr char kPortalUserType = '5';
// SetPortal keeps the type line starting with kPortalUserType when the portal is in use, else the
// one starting with kSuiteUserType.
constexpr char kSuiteUserType = '1';

// Empty and null values become "", and a conversion that throws also yields "" instead of
// propagating.
std::string CellText(const Variant& value) {
    try {
        return value.IsEmpty() || value.IsNull() ? std::string() : VarToStr(value);
    } catch (const std::exception&) {
        return {};
    }
}

/// The first row a lookup or a query answered: the answer's first element when that is a
/// row itself, else the answer.
Variant FirstRow(const Variant& answer) {
    // Gives an empty Variant for a non-array, a multi-dimensional array or an empty one (high
    // bound below low bound). For example, [[a,b],[c,d]] gives [a,b], and a flat [a,b] is returned
    // whole.
    if (!answer.IsArray() || answer.DimCount() != 1 || answer.HighBound() < answer.LowBound())
        return {};
    const Variant& first = answer[answer.LowBound()];
    return first.IsArray() ? first : answer;
}

// The index counts from the array's low bound; an index past the high bound, or a non-row, gives
// "".
std::string Column(const Variant& row, int index) {
    if (!row.IsArray() || row.DimCount() != 1 || row.LowBound() + index > row.HighBound())
        return {};
    return CellText(row[row.LowBound() + index]);
}

} // namespace

// Each setting is read on its own, so one failing query empties only that value. An empty On makes
// PortalInUse false.
TPortalSettings ReadPortalSettings(TfrmBaseGene& form) {
    const auto setting = [&form](const char* statement) {
        try {
            Variant result;
            form.CallServer("SimpleSQL", VarArrayOf({statement, "MA003"}), result);
            return Column(FirstRow(result), 0);
        } catch (const std::exception&) {
            return std::string();
        }
    };
    return {setting(kPortalOnStatement), setting(kPortalAddressStatement)};
}

// The static builds the class description once for all instances; SetClass comes before
// ReadDescription so the form description is read with this class's methods and fields registered.
TfrmNotify::TfrmNotify(TComponent* owner) : TKMForm(owner) {
    static const TClassInfo& info = DescribeClass<TfrmNotify>("TfrmNotify", [](TClassBuilder<TfrmNotify>& c) {
        c.Method("FormKeyDown", &TfrmNotify::FormKeyDown);
        c.Method("BitBtn1Click", &TfrmNotify::BitBtn1Click);
        c.Method("grReceiveEditButtonClick", &TfrmNotify::grReceiveEditButtonClick);
        c.Method("grReceiveKeyDown", &TfrmNotify::grReceiveKeyDown);
        c.Method("grReceiveShowHintCell", &TfrmNotify::grReceiveShowHintCell);
        c.Field("grReceive", &TfrmNotify::grReceive);
        c.Field("me01", &TfrmNotify::me01);
        c.Field("BitBtn1", &TfrmNotify::BitBtn1);
        c.Field("BitBtn2", &TfrmNotify::BitBtn2);
    });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmNotify::FormCreate(TObject* sender) {
    TKMForm::FormCreate(sender);
    ConvertFormOnce();
    // Each header comes from the form text "Cells<col>0", with the column's own title as the
    // default.
    for (int col = 0; col < grReceive->ColCount(); ++col) {
        std::string header;
        GetFormText("TfrmNotify", "Cells" + std::to_string(col) + "0", header, true,
                    grReceive->Column(col)->Title());
        grReceive->SetCells(col, 0, header);
    }
    // me01 still holds its full list here; SetPortal later empties me01 and rebuilds it from this
    // copy. That is why FormCreate must run before any SetPortal call.
    typeLines_.clear();
    for (int i = 0; i < me01->Lines()->Count(); ++i)
        typeLines_.push_back(me01->Lines()->Get(i));
    // With no settings the portal is not in use, so the list starts with the suite users' type
    // only.
    SetPortal({}, {});
}

TfrmBaseGene* TfrmNotify::JobForm() const {
    return dynamic_cast<TfrmBaseGene*>(Owner());
}

void TfrmNotify::SetPortal(const std::string& portalOn, const std::string& portalAddress) {
    portalOn_ = portalOn;
    portalAddress_ = portalAddress;
    // Only the type of the users the dialog can pick stays.
    const char kept = PortalInUse() ? kPortalUserType : kSuiteUserType;
    TStrings& lines = *me01->Lines();
    lines.Clear();
    // The loop stops at the first matching line, so me01 ends with at most one line. If none
    // matches, both me01 and the type column's pick list are empty.
    for (const std::string& line : typeLines_)
        if (!line.empty() && line[0] == kept) {
            lines.Add(line);
            break;
        }
    grReceive->Column(kColType)->PickList()->Assign(lines);
}

// Searches the narrowed me01, not typeLines_. While the portal is in use, a recipient stored with
// Type "1" gets an empty type cell, because only the '5' line remains.
std::string TfrmNotify::TypeLine(const std::string& type) const {
    if (type.size() != 1)
        return {};
    for (int i = 0; i < me01->Lines()->Count(); ++i) {
        const std::string line = me01->Lines()->Get(i);
        if (!line.empty() && line[0] == type[0])
            return line;
    }
    return {};
}

// After SetPortal this is the one kept type line, or "" when none was kept.
std::string TfrmNotify::FirstTypeLine() const {
    return me01->Lines()->Count() > 0 ? me01->Lines()->Get(0) : std::string();
}

void TfrmNotify::LoadRecipients(const std::string& text) {
    const std::vector<TRecipient> rows = ReadRecipients(text);
    // Shrinking to two rows and blanking row 1 drops earlier rows. An empty text then leaves one
    // blank data row: the count is max(n,1)+1, so 3 recipients give 4 rows and none gives 2.
    grReceive->SetRowCount(2);
    for (int col = 0; col < grReceive->ColCount(); ++col)
        grReceive->SetCells(col, 1, {});
    grReceive->SetRowCount(std::max<int>(static_cast<int>(rows.size()), 1) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRecipient& recipient = rows[i];
        const int row = static_cast<int>(i) + 1;
        grReceive->SetCells(kColId, row, recipient.Id);
        grReceive->SetCells(kColName, row, recipient.Name);
        grReceive->SetCells(kColMob, row, recipient.Mob);
        grReceive->SetCells(kColMail, row, recipient.Mail);
        grReceive->SetCells(kColType, row, TypeLine(recipient.Type));
        // Only set flags are written; GridRecipients reads any cell other than "Y" as not set.
        if (recipient.ByMessage)
            grReceive->SetCells(kColMessage, row, "Y");
        if (recipient.BySms)
            grReceive->SetCells(kColSms, row, "Y");
        if (recipient.ByMail)
            grReceive->SetCells(kColMail2, row, "Y");
    }
}

// Every row below the header is returned, blank ones too; RecipientsText later skips rows without
// an ID. The type is the first character of the type line.
std::vector<TRecipient> TfrmNotify::GridRecipients() const {
    std::vector<TRecipient> rows;
    for (int row = 1; row < grReceive->RowCount(); ++row) {
        TRecipient recipient;
        recipient.Id = grReceive->Cells(kColId, row);
        recipient.Name = grReceive->Cells(kColName, row);
        recipient.Mob = grReceive->Cells(kColMob, row);
        recipient.Mail = grReceive->Cells(kColMail, row);
        recipient.Type = grReceive->Cells(kColType, row).substr(0, 1);
        recipient.ByMessage = grReceive->Cells(kColMessage, row) == "Y";
        recipient.BySms = grReceive->Cells(kColSms, row) == "Y";
        recipient.ByMail = grReceive->Cells(kColMail2, row) == "Y";
        rows.push_back(std::move(recipient));
    }
    return rows;
}

// The text is stored before the modal result is set, because EditRecipients reads Recipients()
// only after ShowModal returns mrOk.
void TfrmNotify::BitBtn1Click(TObject*) {
    recipients_ = RecipientsText(GridRecipients());
    SetModalResult(mrOk);
}

// F2 is handled only without modifiers, with the grid focused on a data cell of the ID column;
// setting key to 0 consumes it.
void TfrmNotify::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    if (key == VK_F2 && shift.Empty() && ActiveControl() == grReceive && grReceive->Col() == kColId &&
        grReceive->Row() >= grReceive->FixedRows()) {
        key = 0;
        PickRecipient();
    }
}

void TfrmNotify::grReceiveEditButtonClick(TObject*) {
    PickRecipient();
}

void TfrmNotify::grReceiveKeyDown(TObject*, Word& key, TShiftState shift) {
    // Down on the last row appends a row and moves into it. Ctrl+Delete, with Ctrl as the only
    // modifier, deletes the current row.
    if (key == VK_DOWN && shift.Empty() && grReceive->Row() == grReceive->RowCount() - 1) {
        key = 0;
        grReceive->SetRowCount(grReceive->RowCount() + 1);
        grReceive->MoveTo(grReceive->Col(), grReceive->RowCount() - 1);
    } else if (key == VK_DELETE && shift == TShiftState{ssCtrl}) {
        key = 0;
        grReceive->DeleteRow(grReceive->Row());
    }
}

void TfrmNotify::grReceiveShowHintCell(TObject*, int col, int row, std::string& hint) {
    // Only data cells of the ID column get the hint; every other cell keeps the hint it had.
    if (col == kColId && row >= grReceive->FixedRows())
        hint = CellText(KmConverter().ConvertUIValue(std::string(kIdCellHint)));
}

// Without the portal, the lookup's chosen row fills ID, name, mobile and mail, since columns 0 to
// 3 line up with the grid's. With the portal, only ID and name are filled, and mobile and mail
// keep what they held. Either way the type becomes the kept type line and the message flag "Y".
// Any cancelled step returns before anything is written.
void TfrmNotify::PickRecipient() {
    const int row = grReceive->Row();
    if (grReceive->Col() != kColId || row < grReceive->FixedRows())
        return;
    if (!PortalInUse()) {
        TfrmBaseGene* jobForm = JobForm();
        if (!jobForm)
            return;
        Variant answer;
        jobForm->LookupCode("KMBMA", "04", Variant(std::string()), Variant(std::string()), false, answer);
        const Variant chosen = FirstRow(answer);
        // A lookup that chose nothing gives no row, and the grid is left unchanged.
        if (!chosen.IsArray())
            return;
        for (int col = kColId; col <= kColMail; ++col)
            grReceive->SetCells(col, row, Column(chosen, col));
    } else {
        std::vector<TPortalUser> users;
        if (!FetchPortalUsers(users))
            return;
        TPortalUser chosen;
        // A pick whose ID is empty, such as the blank row of an empty user list, counts as no
        // pick.
        if (!ChoosePortalUser(this, users, chosen) || chosen.Id.empty())
            return;
        grReceive->SetCells(kColId, row, chosen.Id);
        grReceive->SetCells(kColName, row, chosen.Name);
    }
    grReceive->SetCells(kColType, row, FirstTypeLine());
    grReceive->SetCells(kColMessage, row, "Y");
}

// Returns false silently when there is no address or the answer is empty (which includes a missing
// library). It tells the person why only on a service error or a bad status. The request carries
// the job form's user and company, or "" without a job form.
bool TfrmNotify::FetchPortalUsers(std::vector<TPortalUser>& users) {
    users.clear();
    if (portalAddress_.empty())
        return false;
    const TfrmBaseGene* jobForm = JobForm();
    const std::string request = PortalRequestText(jobForm ? jobForm->UserId() : std::string(),
                                                  jobForm ? jobForm->CompanyCode() : std::string(),
                                                  PortalLocale(KmConverter().UICodePage()));
    std::string answer;
    try {
        answer = CallPortalService(portalAddress_, kPortalUsersMethod, request);
    } catch (const EWebServiceError& error) {
        ShowMessageDlg(std::string("Call portal webservice error! ") + error.what() + "\n\r" +
                           "Result:" + PortalAnswerText(error.Answer()),
                       mtError, {mbOK});
        return false;
    }
    if (answer.empty())
        return false;
    TXmlDocument document;
    const bool loaded = LoadPortalAnswer(document, answer);
    if (const std::string failure = PortalStatusError(document); !failure.empty()) {
        // An answer that is not XML says why instead of an empty description.
        ShowMessageDlg(loaded ? failure : failure + document.ParseError().Reason, mtError, {mbOK});
        return false;
    }
    // Users come in record order; an answer without records gives an empty list and still returns
    // true.
    users = PortalUsers(document);
    return true;
}

// SetPortal must come before LoadRecipients, because LoadRecipients maps each stored type through
// the list SetPortal narrowed. On cancel, the current text comes back unchanged.
std::string EditRecipients(TfrmBaseGene* owner, const std::string& current, const std::string& portalOn,
                           const std::string& portalAddress) {
    TOwnedPtr<TfrmNotify> form(Create<TfrmNotify>(owner));
    form->SetPortal(portalOn, portalAddress);
    form->LoadRecipients(current);
    if (form->ShowModal() != mrOk)
        return current;
    return form->Recipients();
}

} // namespace vondrel
