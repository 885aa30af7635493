// Required and date fields of the base job form, against the reference server on the demo
// company: the date layout from the company's system parameters, date fields hooked and
// checked, required fields coloured and checked before the action buttons.
#include "JobFormFixture.h"

#include "framework/FieldList.h"

#include "controls/ExtPageControl.h"
#include "controls/SelectPanel.h"
#include "platform/Database.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <tuple>

namespace vondrel::test {
namespace {

// These are the texts the message catalogue gives for E;000005 and E;000037 in SetUp. The tests
// compare dialog texts with them.
constexpr const char* kInvalidDateText = "日期或时间不正确！";
constexpr const char* kRequiredText = "必填栏位不可空白！";

/// The test job with date and required fields of every kind: the masked edit me06 and the
/// plain edit ed07 (both named by a label), the combo box cb08, the check box chk09, the
/// selection panel sp05; a third page tsPeriod last; btnQuery beside btnOk, and btnPeriod
/// when asked for. The date and required lists come from DateList and RequiredList at
/// start-up; every click of an action button and every run of a field's own OnEnter and
/// OnExit is noted.
class TfrmFieldsJob : public TfrmTestJob {
public:
    // The derived class gets its own class description, set after the base constructor has read
    // the form's description. The added controls therefore sit alongside the controls the
    // description created, such as sp05, tsOption1, Panel1 and pgOption.
    explicit TfrmFieldsJob(TComponent* owner) : TfrmTestJob(owner) {
        static const TClassInfo& info = DescribeClass("TfrmFieldsJob");
        SetClass(info);
        // Each added field goes on tsOption1 at x 200 with a size of 120 by 21. The callers stack
        // them 30 pixels apart.
        const auto place = [this](TWinControl* control, const char* name, TWinControl* parent, int top) {
            control->SetName(name);
            control->SetParent(parent);
            control->SetBounds(200, top, 120, 21);
        };
        me06 = new TMaskEdit(this);
        place(me06, "me06", tsOption1, 10);
        ed07 = new TEdit(this);
        place(ed07, "ed07", tsOption1, 40);
        cb08 = new TComboBox(this);
        place(cb08, "cb08", tsOption1, 70);
        // The csDropDown style gives the combo box editable text, which the required-field tests
        // set and clear.
        cb08->SetStyle(csDropDown);
        chk09 = new TCheckBox(this);
        place(chk09, "chk09", tsOption1, 100);
        chk09->SetCaption("自动过账");
        // Each label's FocusControl ties it to its field. A required-field message then names the
        // field by the label caption, and the accelerator part of lbl06's caption does not show in
        // the logged name.
        for (auto [label, name, control] : {std::tuple{&lbl06, "lbl06", static_cast<TWinControl*>(me06)},
                                            std::tuple{&lbl07, "lbl07", static_cast<TWinControl*>(ed07)}}) {
            *label = new TLabel(this);
            (*label)->SetName(name);
            (*label)->SetParent(tsOption1);
            (*label)->SetFocusControl(control);
        }
        lbl06->SetCaption("凭证日期(&D)");
        lbl07->SetCaption("截止日期");
        // sp05 comes from the form's description and is not created here. The user-choice style
        // gives it the From and To ends that the date tests type into.
        sp05->SetStyle(sp_UserChoice);
        // The sheet is attached to pgOption after the pages the description made, so it is the
        // last page.
        tsPeriod = new TTabSheet(this);
        tsPeriod->SetName("tsPeriod");
        tsPeriod->SetPageControl(pgOption);
        tsPeriod->SetCaption("周期性设置");
        btnQuery = new TButton(this);
        btnQuery->SetName("btnQuery");
        btnQuery->SetParent(Panel1);
        btnQuery->SetBounds(240, 9, 75, 25);
        // Both buttons only record their clicks. A missing entry after a click therefore means the
        // required check stopped it; btnQuery is checked that way and btnInsert is not.
        btnQuery->OnClick = [this](TObject*) { Clicks.push_back("btnQuery"); };
        btnInsert->OnClick = [this](TObject*) { Clicks.push_back("btnInsert"); };
        // These are the fields' own enter and exit handlers. The recorded "enter <name>" and "exit
        // <name>" entries show whether the date hooks still run them, how often, and in what
        // order.
        for (TWinControl* field : {static_cast<TWinControl*>(me06), static_cast<TWinControl*>(ed07),
                                   static_cast<TWinControl*>(sp05)}) {
            field->OnEnter = [this](TObject* sender) {
                Handlers.push_back("enter " + dynamic_cast<TComponent*>(sender)->Name());
            };
            field->OnExit = [this](TObject* sender) {
                Handlers.push_back("exit " + dynamic_cast<TComponent*>(sender)->Name());
            };
        }
    }

    /// Adds the toggle btnPeriod (before start-up, so that the action buttons are hooked
    /// with it).
    void AddPeriodButton() {
        // GroupIndex 2 with AllowAllUp makes a toggle that can be put down and up again. The
        // required check is seen to guard only the putting down.
        btnPeriod = new TSpeedButton(this);
        btnPeriod->SetName("btnPeriod");
        btnPeriod->SetParent(Panel1);
        btnPeriod->SetGroupIndex(2);
        btnPeriod->SetAllowAllUp(true);
        btnPeriod->OnClick = [this](TObject*) { Clicks.push_back("btnPeriod"); };
    }

    // Base initialisation runs first, then the two lists. An empty list skips the call, so the
    // date fields the base declared (edPrintDate) stand alone.
    void InitOptions() override {
        TfrmTestJob::InitOptions();
        if (!DateList.empty())
            SetDateFields(DateList);
        if (!RequiredList.empty())
            SetRequiredFields(RequiredList);
    }

    std::string DateList;
    std::string RequiredList;
    std::vector<std::string> Clicks;
    std::vector<std::string> Handlers;

    TMaskEdit* me06 = nullptr;
    TEdit* ed07 = nullptr;
    TComboBox* cb08 = nullptr;
    TCheckBox* chk09 = nullptr;
    TLabel* lbl06 = nullptr;
    TLabel* lbl07 = nullptr;
    TTabSheet* tsPeriod = nullptr;
    TButton* btnQuery = nullptr;
    TSpeedButton* btnPeriod = nullptr;

protected:
    // OK only records the click instead of sending a request. A recorded "btnOk" means the
    // required-field check let the click through.
    void btnOkClick(TObject*) override { Clicks.push_back("btnOk"); }
};

class FieldsTest : public JobFormTest {
protected:
    void SetUp() override {
        JobFormTest::SetUp();
        // The 000005 entry has two placeholders after the text. The tests still expect the dialog
        // to show kInvalidDateText alone.
        State().Catalogue[{"E", "000005"}] = std::string(kInvalidDateText) + "%s%s";
        State().Catalogue[{"E", "000037"}] = kRequiredText;
    }
    void TearDown() override {
        // A reference whose form already closed tests false and is skipped, so closed forms are
        // not freed twice.
        for (TComponentRef<TfrmFieldsJob>& form : forms_)
            if (form)
                form->Free();
        forms_.clear();
        // The tests of a suite share its ledger: the next one starts with the demo's layout.
        if (layoutChanged_)
            WriteLayout("INSERT INTO CMSSP (SP001, SP002, SP003) VALUES ('Sys001', '" +
                        std::string(kDemoSys001) + "', '公司名称')");
        JobFormTest::TearDown();
    }

    /// A form that accepted KM01's session on the demo company with these lists.
    TfrmFieldsJob* StartedFieldsForm(const std::string& dates = "me06,ed07,sp05",
                                     const std::string& required = {}, bool periodButton = false) {
        // The form has no owner. It is kept in forms_ so that TearDown frees it.
        auto* form = Create<TfrmFieldsJob>(nullptr);
        forms_.emplace_back(form);
        form->SetModulePath(kTestModulePath);
        form->Session = SessionObject();
        form->DateList = dates;
        form->RequiredList = required;
        // The button must exist before AcceptSession, because start-up hooks the action buttons
        // present at that time.
        if (periodButton)
            form->AddPeriodButton();
        // AcceptSession runs start-up, InitOptions included. On failure the message-id log is
        // printed.
        EXPECT_TRUE(form->AcceptSession(SessionParam())) << form->MessageIdLog();
        return form;
    }
    TfrmFieldsJob* ShownFieldsForm(const std::string& dates = "me06,ed07,sp05",
                                   const std::string& required = {}, bool periodButton = false) {
        TfrmFieldsJob* form = StartedFieldsForm(dates, required, periodButton);
        form->Show();
        return form;
    }

    /// Sets the company's date layout in the demo ledger (read by forms started afterwards).
    void SetDateLayout(const std::string& type, const std::string& separator) {
        // The flag makes TearDown restore the demo's layout afterwards.
        layoutChanged_ = true;
        WriteLayout("INSERT INTO CMSSP (SP001, SP002, SP003) VALUES ('Sys001', '" + type +
                    "', ''), ('Sys002', '" + separator + "', '')");
    }
    /// Replaces the rows of the date layout by those the statement inserts.
    void WriteLayout(const std::string& insert) {
        TDatabase database;
        database.Open(SqliteConnectString(Install().Folder() + "/data/DEMO.db"));
        // The delete runs before the insert, so each layout row exists once no matter how often a
        // test writes.
        database.Execute("DELETE FROM CMSSP WHERE SP001 IN ('Sys001', 'Sys002')");
        database.Execute(insert);
    }

    /// What the demo company keeps in Sys001: its name, which is no date layout.
    static constexpr const char* kDemoSys001 = "演示贸易有限公司";
    bool layoutChanged_ = false;
    std::vector<TComponentRef<TfrmFieldsJob>> forms_;
};

// ---- The date layout --------------------------------------------------------------------

TEST_F(FieldsTest, TheDateLayoutComesFromTheCompanysSystemParameters) {
    // Each case has the stored layout type and separator, the edit mask and blank text expected,
    // and a shown date parsed to its stored yyyymmdd form. For example, type 4 reads "94/01/12" as
    // 2005-01-12: year 94 plus 1911.
    struct Case {
        const char* type;
        const char* separator;
        const char* mask;
        const char* blank;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        // The demo company keeps its name in Sys001: not a number, so the first layout.
        {kDemoSys001, "", "9999/99/99;1; ", "    /  /  ", "2026/1 /31", "20260131"},
        {"1", "-", "9999-99-99;1; ", "    -  -  ", "2026-12-31", "20261231"},
        {"2", "/", "99/99/9999;1; ", "  /  /    ", "12/31/2026", "20261231"},
        {"3", ".", "99.99.9999;1; ", "  .  .    ", "31.12.2026", "20261231"},
        {"4", "/", "99/99/99;1; ", "  /  /  ", "94/01/12", "20050112"},
        {"5", "/", "999/99/99;1; ", "   /  /  ", "115/12/31", "20261231"},
    };
    // The layout is written before the form starts, because a form reads it at start-up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetDateLayout(c.type, c.separator);
        TfrmFieldsJob* form = StartedFieldsForm();
        EXPECT_EQ(form->DateEditMask(), c.mask);
        EXPECT_EQ(form->BlankDateText(), c.blank);
        EXPECT_EQ(form->ParseDisplayDate(c.shown), c.stored);
        // The panel's date type is the type's digit when it is 1 to 5, and 1 otherwise. An empty
        // separator gives "/".
        EXPECT_EQ(form->sp05->DateType(),
                  static_cast<TDateType>(c.type[0] >= '1' && c.type[0] <= '5' ? c.type[0] - '0' : 1));
        EXPECT_EQ(form->sp05->DateSign(), *c.separator ? c.separator : "/");
    }
}

// Under layout 4 a year is offset by 1911. So 115/2/29 is 2026, not a leap year, and is refused;
// 113/2/29 is 2024 and is accepted. Year 00 is refused as no year.
TEST_F(FieldsTest, InTheRocCalendarYearZeroIsNoYear) {
    SetDateLayout("4", "/");
    TfrmFieldsJob* form = StartedFieldsForm();
    const std::pair<const char*, bool> cases[] = {
        {"00/02/10", false}, {"01/01/01", true}, {"93/1/12", true}, {"115/2/29", false}, {"113/2/29", true}};
    for (const auto& [text, accepted] : cases) {
        SCOPED_TRACE(text);
        form->ed07->SetText(text);
        EXPECT_EQ(form->DateFieldCheck(form->ed07, false), accepted);
    }
}

// Type 9 leaves the panel with dt_NoneCare, yet still typed as a date. ParseDisplayDate returns an
// empty string for it.
TEST_F(FieldsTest, ALayoutOutsideTheFiveLeavesTheDatePanelWithoutLayout) {
    SetDateLayout("9", "/");
    TfrmFieldsJob* form = StartedFieldsForm();
    EXPECT_EQ(form->sp05->DateType(), dt_NoneCare);
    EXPECT_EQ(form->sp05->ValueType(), vt_Date);
    EXPECT_EQ(form->ParseDisplayDate("2026/01/01"), "");
}

// ---- Declaring date fields --------------------------------------------------------------

TEST_F(FieldsTest, DateFieldsGoInFrontOfThoseDeclaredBefore) {
    // A new list is put in front of the existing one. The list already held edPrintDate before
    // this form's me06 was added.
    TfrmFieldsJob* form = StartedFieldsForm("me06");
    EXPECT_EQ(form->DateFields, "me06,edPrintDate");
    form->SetDateFields(" ed07 ");
    EXPECT_EQ(form->DateFields, "ed07,me06,edPrintDate");
    form->SetDateFields("ed07");
    // Repeating the same field is not ignored here, so it appears twice.
    EXPECT_EQ(form->DateFields, "ed07,ed07,me06,edPrintDate") << "only the same whole list is ignored";

    // A list that holds the print date replaces the others, which get their own handlers back.
    form->SetDateFields("me06,edPrintDate");
    EXPECT_EQ(form->DateFields, "me06,edPrintDate");
    EXPECT_FALSE(form->ed07->OnEnter == form->OnDateFieldEnter);
    EXPECT_FALSE(form->ed07->OnExit == form->OnDateFieldExit);
    EXPECT_TRUE(form->me06->OnExit == form->OnDateFieldExit);
    EXPECT_TRUE(form->edPrintDate->OnExit == form->OnDateFieldExit);
}

// me06 is listed twice, yet focusing into it and out again records its own handlers once each.
TEST_F(FieldsTest, AFieldDeclaredAgainRunsItsOwnHandlersOnce) {
    TfrmFieldsJob* form = StartedFieldsForm("me06");
    form->SetDateFields("me06,ed07");
    ASSERT_EQ(form->DateFields, "me06,ed07,me06,edPrintDate");
    form->Show();
    form->Handlers.clear();
    ASSERT_TRUE(User::Focus(*form->me06));
    ASSERT_TRUE(User::Focus(*form->ed01));
    EXPECT_EQ(form->Handlers, (std::vector<std::string>{"enter me06", "exit me06"}));
}

// An exit handler set after start-up survives a new declaration. It runs once when the field is
// left.
TEST_F(FieldsTest, AHandlerTheJobPutOnAFieldStaysWhenTheFieldsAreDeclaredAgain) {
    TfrmFieldsJob* form = StartedFieldsForm("me06");
    int ownExits = 0;
    form->me06->OnExit = [&](TObject*) { ++ownExits; };
    form->SetDateFields("me06,ed07,edPrintDate");
    form->Show();
    ASSERT_TRUE(User::Focus(*form->me06));
    ASSERT_TRUE(User::Focus(*form->ed01));
    EXPECT_EQ(ownExits, 1);
}

// The panel takes the demo layout (type 1, "/") at once. Its mask waits until it is entered.
TEST_F(FieldsTest, ADatePanelTakesTheCompanysLayout) {
    TfrmFieldsJob* form = StartedFieldsForm("sp05");
    EXPECT_EQ(form->sp05->ValueType(), vt_Date);
    EXPECT_EQ(form->sp05->DateType(), dt_YYYYMMDD);
    EXPECT_EQ(form->sp05->DateSign(), "/");
    EXPECT_EQ(form->sp05->EditMask(), "") << "the mask comes when the panel is entered";
}

// ---- Entering and leaving date fields ---------------------------------------------------

TEST_F(FieldsTest, EnteringPreparesTheFieldAndRunsItsOwnHandler) {
    TfrmFieldsJob* form = ShownFieldsForm();
    form->ed07->SetText("2026/12/31");
    form->Handlers.clear();

    // Entering a masked edit or a panel end applies the layout's mask and shows the blank layout.
    ASSERT_TRUE(User::Focus(*form->me06));
    EXPECT_EQ(form->me06->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(form->me06->EditText(), "    /  /  ");
    ASSERT_TRUE(User::Focus(*form->sp05->ToEdit()));
    EXPECT_EQ(form->sp05->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(form->sp05->FromEdit()->EditText(), "    /  /  ");
    // A plain edit that already holds a date keeps it. Only an empty plain edit is filled with the
    // blank layout on entry.
    ASSERT_TRUE(User::Focus(*form->ed07));
    EXPECT_EQ(form->ed07->Text(), "2026/12/31") << "a date already there stays";
    form->ed07->SetText("");
    ASSERT_TRUE(User::Focus(*form->ed01));
    ASSERT_TRUE(User::Focus(*form->ed07));
    EXPECT_EQ(form->ed07->Text(), "    /  /  ") << "an empty plain field shows the layout";

    EXPECT_EQ(form->Handlers, (std::vector<std::string>{"enter me06", "exit me06", "enter sp05", "exit sp05",
                                                        "enter ed07", "exit ed07", "enter ed07"}));
    EXPECT_FALSE(form->ValidationFailed);
}

TEST_F(FieldsTest, LeavingADateFieldWithADayThatDoesNotExistIsRefused) {
    TfrmFieldsJob* form = ShownFieldsForm();
    struct Case {
        TWinControl* field;
        TCustomEdit* end;
        const char* text;
    };
    // These are bad dates of several kinds: a day or month that does not exist, blanks, letters, a
    // five-digit or three-digit year, day 0, and a year before 1753. For the panel the bad end is
    // its To edit.
    const Case cases[] = {
        {form->me06, form->me06, "2026/02/30"},           {form->me06, form->me06, "2026/13/01"},
        {form->me06, form->me06, "2026/  /01"},           {form->ed07, form->ed07, "2026/AB/01"},
        {form->ed07, form->ed07, "20261/02/03"},          {form->ed07, form->ed07, "999/01/01"},
        {form->ed07, form->ed07, "1753/01/00"},           {form->ed07, form->ed07, "1752/12/31"},
        {form->sp05, form->sp05->ToEdit(), "2100/02/29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(User::Set(*c.end, c.text));
        form->Handlers.clear();
        const std::size_t dialogs = Driver().Dialogs().size();
        // A refused exit keeps the focus in the field. It shows one error dialog, logs E;000005,
        // and does not run the field's own exit handler.
        EXPECT_FALSE(User::Focus(*form->ed01)) << "the focus stays in the field";
        EXPECT_EQ(form->ActiveControl(), c.end);
        EXPECT_TRUE(form->ValidationFailed);
        ASSERT_EQ(Driver().Dialogs().size(), dialogs + 1);
        EXPECT_EQ(Driver().Dialogs().back().Text, kInvalidDateText);
        EXPECT_EQ(Driver().Dialogs().back().DialogType, mtError);
        EXPECT_EQ(form->MessageIdLog(), "E;000005; ");
        EXPECT_TRUE(form->Handlers.empty()) << "the field's own OnExit does not run";
        // The field is cleared so that the next case starts from an empty field that can be left.
        ASSERT_TRUE(User::Set(*c.end, ""));
        ASSERT_TRUE(User::Focus(*form->ed01));
    }
}

TEST_F(FieldsTest, APanelWithABadEndKeepsTheFocusOnThatEnd) {
    TfrmFieldsJob* form = ShownFieldsForm();
    ASSERT_TRUE(User::Set(*form->sp05->FromEdit(), "2026/02/30"));
    ASSERT_TRUE(User::Set(*form->sp05->ToEdit(), "2026/02/31"));
    // With both ends bad, the From end keeps the focus first. The To end keeps it after From is
    // fixed, and the panel's own exit runs only when both ends are valid.
    EXPECT_FALSE(User::Focus(*form->ed01));
    EXPECT_EQ(form->ActiveControl(), form->sp05->FromEdit()) << "the first bad end";
    ASSERT_TRUE(User::Set(*form->sp05->FromEdit(), "2026/02/28"));
    EXPECT_FALSE(User::Focus(*form->ed01));
    EXPECT_EQ(form->ActiveControl(), form->sp05->ToEdit());
    ASSERT_TRUE(User::Set(*form->sp05->ToEdit(), "2026/03/31"));
    EXPECT_TRUE(User::Focus(*form->ed01));
    EXPECT_EQ(form->Handlers.back(), "exit sp05");
}

TEST_F(FieldsTest, EveryDayOfTheCalendarIsAcceptedAndNoOtherIs) {
    // Years around the century leap rules and the lower bound of the suite's dates;
    // days 0 to 32 of months 0 to 13, written without leading zeros.
    TfrmFieldsJob* form = StartedFieldsForm();
    // The years cover the century leap rules (1900 no, 2000 and 2400 yes, 2100 no) and the lower
    // bound 1753.
    const int years[] = {1752, 1753, 1899, 1900, 1999, 2000, 2024, 2025, 2026, 2100, 2400, 9999};
    for (const int year : years) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const std::chrono::year_month_day ymd{std::chrono::year{year},
                                                      std::chrono::month{static_cast<unsigned>(month)},
                                                      std::chrono::day{static_cast<unsigned>(day)}};
                // std::chrono rejects month 0, month 13, day 0 and days past the month's end.
                // Years before 1753 are also expected to be refused.
                const bool real = ymd.ok() && year >= 1753;
                char text[32];
                // The numbers are written without leading zeros, such as "2026/2/9", so unpadded
                // input must also parse.
                std::snprintf(text, sizeof text, "%d/%d/%d", year, month, day);
                form->ed07->SetText(text);
                ASSERT_EQ(form->DateFieldCheck(form->ed07, false), real) << text;
            }
        }
    }
}

TEST_F(FieldsTest, LeavingForTheCancelButtonChecksNothing) {
    TfrmFieldsJob* form = ShownFieldsForm();
    TComponentRef<TfrmFieldsJob> alive(form);
    ASSERT_TRUE(User::Set(*form->me06, "2026/02/30"));
    form->Handlers.clear();
    // A click on Cancel skips the date check. There is no dialog, and the form closes.
    ASSERT_TRUE(User::Click(*form->btnCancel));
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_FALSE(alive) << "the form closed";
}

TEST_F(FieldsTest, ABadDateKeepsThePage) {
    TfrmFieldsJob* form = ShownFieldsForm();
    ASSERT_TRUE(User::Set(*form->me06, "2026/02/30"));
    // Ctrl+Tab tries to change the page. A bad date keeps tsOption1 and the focus on me06, with
    // one error dialog.
    ASSERT_TRUE(User::Key(VK_TAB, {ssCtrl}));
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    EXPECT_EQ(form->ActiveControl(), form->me06);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{kInvalidDateText});
    ASSERT_TRUE(User::Set(*form->me06, "2026/02/28"));
    ASSERT_TRUE(User::Key(VK_TAB, {ssCtrl}));
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption2);
}

TEST_F(FieldsTest, AControlThatCannotHoldADateIsAMistakeOfTheJob) {
    TfrmFieldsJob* form = ShownFieldsForm("cb08");
    form->Handlers.clear();
    // A combo box declared as a date field fails on entry with an mtCustom dialog. This is
    // distinct from the mtError used for a bad date.
    ASSERT_TRUE(User::Focus(*form->cb08));
    EXPECT_TRUE(form->ValidationFailed);
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_EQ(DialogTexts()[0],
              "判断日期的函数第一个参数错误, 只能传下列三种物件:\rTSelectPanel, TMaskedit, TEdit");
    EXPECT_EQ(Driver().Dialogs()[0].DialogType, mtCustom);
}

TEST_F(FieldsTest, TheDateHandlersLeaveFieldsThatAreNoDateFieldsToTheirOwnHandlers) {
    TfrmFieldsJob* form = ShownFieldsForm("me06");
    // The job put the form's exit handler on a field it did not declare.
    form->ed02->OnExit = form->OnDateFieldExit;
    ASSERT_TRUE(User::Set(*form->ed02, "2026/02/30"));
    EXPECT_TRUE(User::Focus(*form->ed01));
    EXPECT_FALSE(form->ValidationFailed);
    EXPECT_TRUE(DialogTexts().empty());
}

// ---- Required fields --------------------------------------------------------------------

TEST_F(FieldsTest, EntriesOfTheRequiredListNameFlagAndPart) {
    const std::vector<TRequiredEntry> expected = {
        {"ed03", true, 0}, {"me06", true, 0}, {"ed05", false, 0}, {"ed06", false, 0}, {"ed07", false, 0},
        {"ed08", true, 0}, {"sp05", true, 2}, {"sp06", true, 0},  {"sp07", false, 3}, {"sp08", true, 0},
    };
    // Each entry reads name;flag;part, with spaces trimmed. A blank flag or Y gives true, while N,
    // n, 0 and 12 give false. Parts 2 and 3 are kept, and 9 and x become 0. Empty entries, and one
    // with no name before ";N", are skipped.
    EXPECT_EQ(ParseRequiredFields(" ed03,me06, ed05;N ,ed06;n,ed07; 12 ,ed08;Y,sp05;;2,sp06;;9,sp07;0;3,"
                                  "sp08; ;x,,;N"),
              expected);
}

TEST_F(FieldsTest, RequiredFieldsAreColouredAndGetTheirColourBackWhenNoLongerRequired) {
    // Flag N still colours its field. The name "nothing" matches no control and is passed over.
    TfrmFieldsJob* form = StartedFieldsForm({}, "ed01, ed02;N, chk09, cb08, nothing");
    const TColor window = form->me06->Color();
    ASSERT_NE(window, RequiredColour);
    EXPECT_EQ(form->ed01->Color(), RequiredColour);
    EXPECT_EQ(form->ed02->Color(), RequiredColour) << "a field that is not tested is coloured all the same";
    EXPECT_EQ(form->chk09->Color(), RequiredColour);
    EXPECT_EQ(form->cb08->Color(), RequiredColour);

    // The colour a field had before its first colouring is remembered by name. It is restored when
    // the field leaves the list, so the check box and the combo box get back their own colours.
    const TColor checkBox = form->InitialColours.at("chk09");
    form->SetRequiredFields("me06");
    EXPECT_EQ(form->ed01->Color(), window);
    EXPECT_EQ(form->ed02->Color(), window);
    EXPECT_EQ(form->chk09->Color(), checkBox);
    EXPECT_EQ(form->cb08->Color(), form->InitialColours.at("cb08"));
    EXPECT_EQ(form->me06->Color(), RequiredColour);
}

TEST_F(FieldsTest, TheEntrysPartChoosesThePanelsPartsToColour) {
    TfrmFieldsJob* form = StartedFieldsForm();
    const TColor window = form->ed01->Color();
    struct Case {
        const char* entry;
        bool from, to, list;
    };
    // Part 1 colours From, 2 colours To and 3 colours the list. Parts 0 and 7 colour all three,
    // and flag N does not stop the colouring.
    const Case cases[] = {
        {"sp05", true, true, true},      {"sp05;;1", true, false, false}, {"sp05;;2", false, true, false},
        {"sp05;;3", false, false, true}, {"sp05;;7", true, true, true},   {"sp05;N;2", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        form->SetRequiredFields(c.entry);
        EXPECT_EQ(form->sp05->FromEdit()->Color(), c.from ? RequiredColour : window);
        EXPECT_EQ(form->sp05->ToEdit()->Color(), c.to ? RequiredColour : window);
        EXPECT_EQ(form->sp05->List()->Color(), c.list ? RequiredColour : window);
        // Resetting to ed01 between cases gives the panel's parts their colours back before the
        // next case.
        form->SetRequiredFields("ed01");
    }
    // Panel parts are remembered under the panel name joined to the part name.
    EXPECT_EQ(form->InitialColours.count("sp05.edFrom"), 1u);
    EXPECT_EQ(form->InitialColours.count("sp05.lvList"), 1u);
}

TEST_F(FieldsTest, AFieldIsEmptyWhenItHoldsNothingButBlanksAndItsMasksLiterals) {
    TfrmFieldsJob* form = StartedFieldsForm({}, "me06");
    struct Case {
        const char* mask;
        const char* text;
        bool empty;
    };
    // A field counts as empty when its text has only blanks, or only blanks and its mask's
    // literals. This holds whether the mask saves literals (1) or not (0), and when it has no
    // second field.
    const Case cases[] = {
        {"", "", true},
        {"", "   ", true},
        {"", "x", false},
        {"9999/99/99;1; ", "", true},
        {"9999/99/99;1; ", "2026/  /  ", false},
        {"9999/99/99;1;_", "", true},
        {"9999/99/99;0; ", "", true},
        {"9999/99/99;0; ", "2026", false},
        {"(999) 999-9999;1;_", "", true},
        {"(999) 999-9999;1;_", "(010) 555-", false},
        // Without its second field a mask keeps its literals as well.
        {"9999/99/99", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " [" + c.text + "]");
        // The mask is cleared before setting text, so the previous case's mask cannot reshape the
        // new text.
        form->me06->SetEditMask("");
        form->me06->SetText("");
        form->me06->SetEditMask(c.mask);
        form->me06->SetText(c.text);
        EXPECT_EQ(form->CheckRequiredFields(form->RequiredFields), c.empty);
    }
}

TEST_F(FieldsTest, ARequiredPanelNeedsBothEndsOrARow) {
    TfrmFieldsJob* form = StartedFieldsForm({}, "sp05;;1");
    TSelectPanel& panel = *form->sp05;
    // The part only chooses the colours. The panel still counts as empty until both ends hold
    // text.
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields));
    panel.SetFromText("USD");
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields)) << "the part colours, both ends count";
    panel.SetToText("USD");
    EXPECT_FALSE(form->CheckRequiredFields(form->RequiredFields));

    panel.SetEditMask("9999/99/99;1; ");
    panel.SetFromText("");
    panel.SetToText("2026/12/31");
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields)) << "an end of mere literals is empty";

    // Without user choice, the panel counts as empty until its list has a row.
    panel.SetUserChoice(false);
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields)) << "a list without rows";
    panel.AddRow({"EUR"});
    EXPECT_FALSE(form->CheckRequiredFields(form->RequiredFields));
}

TEST_F(FieldsTest, ControlsWithoutATextAreNeverEmpty) {
    // A check box has no text to miss. A combo box counts as empty until its text is set.
    TfrmFieldsJob* form = StartedFieldsForm({}, "chk09, cb08");
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields)) << "the combo box without text";
    form->cb08->SetText("期末汇率");
    EXPECT_FALSE(form->CheckRequiredFields(form->RequiredFields)) << "a check box has no text to miss";
}

TEST_F(FieldsTest, APlainDateFieldShowingTheBlankLayoutIsEmpty) {
    TfrmFieldsJob* form = ShownFieldsForm("ed07", "ed07");
    ASSERT_TRUE(User::Focus(*form->ed07));
    ASSERT_EQ(form->ed07->Text(), "    /  /  ");
    // The blank layout counts as empty only in a declared date field. The same text in ed02 counts
    // as filled.
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields));
    form->ed02->SetText("    /  /  ");
    form->SetRequiredFields("ed02");
    EXPECT_FALSE(form->CheckRequiredFields(form->RequiredFields))
        << "in a field that is no date field it is text";
}

TEST_F(FieldsTest, OkWithAnEmptyRequiredFieldShowsTheFieldAndRunsNothing) {
    TfrmFieldsJob* form = ShownFieldsForm("me06,ed07", "ed01, ed02;N, me06");
    form->ed01->SetText("K1");
    // The test switches to the second page first, so the failed check can be seen bringing
    // tsOption1 back.
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    form->Handlers.clear();

    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_TRUE(form->Clicks.empty());
    EXPECT_TRUE(form->ValidationFailed);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{kRequiredText});
    EXPECT_EQ(Driver().Dialogs()[0].DialogType, mtError);
    // Only me06 blocks. ed01 has text, and ed02's N flag exempts it. The message carries lbl06's
    // caption and the focus moves to me06, running its own enter handler.
    EXPECT_EQ(form->MessageIdLog(), "E;000037;凭证日期; ") << "the message names the field by its label";
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    EXPECT_EQ(form->ActiveControl(), form->me06);
    EXPECT_EQ(form->Handlers, std::vector<std::string>{"enter me06"});

    ASSERT_TRUE(User::Set(*form->me06, "2026/12/31"));
    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_EQ(form->Clicks, std::vector<std::string>{"btnOk"}) << "ed02;N never blocks";
    EXPECT_FALSE(form->ValidationFailed);
}

TEST_F(FieldsTest, TheMessageNamesTheFieldAsTheUserSeesIt) {
    TfrmFieldsJob* form = ShownFieldsForm({}, "ed01");
    struct Case {
        const char* required;
        const char* logged;
    };
    const Case cases[] = {
        {"ed07", "E;000037;截止日期; "},
        {"sp05", "E;000037;选择币种; "},
        {"ed01", "E;000037; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.required);
        form->SetRequiredFields(c.required);
        // An empty id is posted so the log no longer holds the previous case's message.
        form->PostMessageId("");
        EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields));
        EXPECT_EQ(form->MessageIdLog(), c.logged);
    }
    EXPECT_EQ(form->ActiveControl(), form->ed01);
}

TEST_F(FieldsTest, ADisabledRequiredFieldIsShownButNotFocused) {
    TfrmFieldsJob* form = ShownFieldsForm({}, "ed02");
    // The check still reports the field, switches to its page and logs the message, but leaves the
    // focus elsewhere.
    form->ed02->SetEnabled(false);
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    EXPECT_TRUE(form->CheckRequiredFields(form->RequiredFields));
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    EXPECT_NE(form->ActiveControl(), form->ed02);
    EXPECT_EQ(form->MessageIdLog(), "E;000037; ");
}

TEST_F(FieldsTest, TheActionButtonsAreCheckedAndOtherButtonsAreNot) {
    TfrmFieldsJob* form = ShownFieldsForm({}, "ed01");
    // Declared again: the buttons stay hooked once.
    form->SetRequiredFields("ed01,ed02;N");
    struct Case {
        TControl* button;
        bool refused;
    };
    const Case cases[] = {{form->btnOk, true}, {form->btnQuery, true}, {form->btnInsert, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->Name());
        form->Clicks.clear();
        ASSERT_TRUE(User::Click(*c.button));
        EXPECT_EQ(form->Clicks.empty(), c.refused);
    }
    form->ed01->SetText("K1");
    form->Clicks.clear();
    ASSERT_TRUE(User::Click(*form->btnOk));
    ASSERT_TRUE(User::Click(*form->btnQuery));
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"btnOk", "btnQuery"}));
}

TEST_F(FieldsTest, TheRecurringModeDoesNotComeOnWhileAFieldIsMissing) {
    TfrmFieldsJob* form = ShownFieldsForm({}, "ed01", true);
    form->tsPeriod->SetTabVisible(true);

    // Pressing the toggle with ed01 empty leaves it up, runs no click handler and keeps tsPeriod
    // hidden.
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    EXPECT_TRUE(form->Clicks.empty());
    EXPECT_FALSE(form->btnPeriod->Down());
    EXPECT_FALSE(form->tsPeriod->TabVisible());
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{kRequiredText});

    form->ed01->SetText("K1");
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    EXPECT_TRUE(form->btnPeriod->Down());
    form->ed01->SetText("");
    // Putting the toggle up again is not checked, so an empty ed01 does not stop it.
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    EXPECT_FALSE(form->btnPeriod->Down()) << "putting it up again is not checked";
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"btnPeriod", "btnPeriod"}));
}

TEST_F(FieldsTest, OkInTheRecurringModeWithAMissingFieldKeepsTheMode) {
    TfrmFieldsJob* form = ShownFieldsForm({}, "ed01", true);
    form->ed01->SetText("K1");
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    ASSERT_TRUE(form->btnPeriod->Down());
    form->ed01->SetText("");
    form->Clicks.clear();
    // A refused OK changes nothing in the recurring mode. The toggle stays down and tsPeriod stays
    // visible.
    ASSERT_TRUE(User::Click(*form->btnOk));
    EXPECT_TRUE(form->Clicks.empty());
    EXPECT_TRUE(form->btnPeriod->Down());
    EXPECT_TRUE(form->tsPeriod->TabVisible());
}

} // namespace
} // namespace vondrel::test
