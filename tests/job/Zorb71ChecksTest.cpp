// The code fields of the carry-forward form on the demo company: the checks when a field is
// left, the dimension fields that follow the gain/loss account, and the lookups behind F2.
#include "Zorb71FormFixture.h"

#include "controls/F2Button.h"
#include "controls/KmRadioGroup.h"
#include "controls/SelectPanel.h"
#include "framework/RequiredFields.h"
#include "platform/SysUtils.h"
#include "ui/Colors.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/Panel.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using ChecksTest = Zorb71FormTest;

// dynamic_cast gives null when the name is unknown or names another control type; callers
// dereference it unchecked, so case names must be real edit fields.
TEdit* Field(TfrmZorb71& form, const std::string& name) {
    return dynamic_cast<TEdit*>(form.FindComponent(name));
}

TLabel* Label(TfrmZorb71& form, const std::string& name) {
    return dynamic_cast<TLabel*>(form.FindComponent(name));
}

/// The form on the exchange preview with the gain/loss account typed and left.
TfrmZorb71* OnAccount(Zorb71FormTest&, TfrmZorb71* form, const std::string& account) {
    // The gain/loss account decides which dimension fields are enabled, so tests set it and leave
    // it before touching those fields. The fixture argument is unused.
    EXPECT_TRUE(User::Set(*form->ed08, account));
    EXPECT_TRUE(User::Leave());
    return form;
}

TEST_F(ChecksTest, LeavingACodeFieldChecksItAndShowsItsName) {
    struct Case {
        const char* name;
        int kind;            // 0 or 1; the field ed03 is on the option page
        const char* account; // the gain/loss account first (the preview's fields)
        const char* field;
        const char* text;
        const char* message; // empty when found
        const char* nameLabel;
        const char* shownName;
    };
    const Case cases[] = {
        {"voucher type of the exchange kind", 0, "", "ed03", "JZ", "", "lbl032", ""},
        {"the exchange kind takes any category", 0, "", "ed03", "XS", "", "lbl032", ""},
        {"an inactive voucher type", 0, "", "ed03", "OLD", "100007", "lbl032", ""},
        {"a voucher type of the period kind", 1, "", "ed03", "ZZ", "", "lbl032", ""},
        {"the period kind keeps to the category", 1, "", "ed03", "XS", "100007", "lbl032", ""},
        {"an unknown account", 0, "", "ed08", "9999", "100009", "lbl082", ""},
        {"an account that takes no postings", 0, "", "ed08", "1002", "100009", "lbl082", ""},
        {"a department the account allows", 0, "6603", "ed09", "D01", "", "lbl092", "财务部"},
        {"a department the account does not allow", 0, "6603", "ed09", "D02", "100088", "lbl092", ""},
        {"a department of an account without a list", 0, "6001", "ed09", "D02", "", "lbl092", "销售部"},
        {"an unknown department", 0, "6001", "ed09", "D99", "000001[部门]", "lbl092", ""},
        {"a customer by full name", 0, "1122", "ed10", "C001", "", "lbl102", "上海华东贸易有限公司"},
        {"an unknown customer", 0, "1122", "ed10", "C999", "000001[客户]", "lbl102", ""},
        {"a staff member", 0, "6602", "ed11", "E002", "", "lbl112", "钱二"},
        {"an unknown staff member", 0, "6602", "ed11", "E999", "000001[人员]", "lbl112", ""},
        {"a supplier by full name", 0, "2202", "ed12", "S001", "", "lbl122", "东京精工株式会社"},
        {"an unknown supplier", 0, "2202", "ed12", "S999", "000001[供应商]", "lbl122", ""},
        {"an item of the account's first kind", 0, "6602", "ed13", "I101", "", "lbl132", "差旅费"},
        {"an item of another kind", 0, "6602", "ed13", "I201", "000001[核一编号]", "lbl132", ""},
        {"a project", 0, "6603", "ed15", "P01", "", "lbl15C", "新厂建设"},
        {"an unknown project", 0, "6603", "ed15", "P99", "000001[项目编号]", "lbl15C", ""},
    };
    // Each case gets its own shown form, freed at the end, so no check state carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmZorb71* form = ShownForm();
        // Kind 1 chooses the second option of rg01; ed03's check differs by kind, e.g. XS passes
        // under kind 0 and fails with 100007 under kind 1.
        if (c.kind == 1) {
            ASSERT_TRUE(User::Choose(*form->rg01, 1));
        }
        // Fields other than ed03 sit on the preview page reached through Next, and the account is
        // set first so the field under test is enabled.
        if (std::string(c.field) != "ed03") {
            ASSERT_TRUE(User::Click(*form->btnNext));
            if (*c.account) {
                OnAccount(*this, form, c.account);
            }
        }
        // Clears the recorded dialogs so DialogTexts holds only what this Leave produces.
        Driver().ClearRecord();
        TEdit* field = Field(*form, c.field);
        ASSERT_TRUE(User::Set(*field, c.text));
        // Leaving succeeds exactly when no message is expected, and ValidationFailed is set
        // exactly when one is.
        const bool left = static_cast<bool>(User::Leave());
        EXPECT_EQ(left, !*c.message);
        EXPECT_EQ(form->ValidationFailed, *c.message != 0);
        // On failure the single message is shown, focus returns to the field and the typed text
        // stays for correction.
        if (*c.message) {
            EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(form->ActiveControl(), field) << "the focus goes back";
            EXPECT_EQ(field->Text(), c.text);
        } else {
            EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
            // The name label is only checked where a case gives one.
            if (*c.shownName) {
                EXPECT_EQ(Label(*form, c.nameLabel)->Caption(), c.shownName);
            }
        }
        form->Free();
    }
}

TEST_F(ChecksTest, ASecondItemKindIsCheckedAgainstItsOwnKind) {
    // Gives 6602 a second item kind for this scope; the destructor writes '0' back so later tests
    // see the demo data.
    TDataChange kind("DEMO", "UPDATE ACTMA SET MA014 = '2' WHERE MA001 = '6602'",
                     "UPDATE ACTMA SET MA014 = '0' WHERE MA001 = '6602'");
    TfrmZorb71* form = OnAccount(*this, PreviewForm(0), "6602");
    ASSERT_TRUE(form->ed14->Enabled());
    // I101 belongs to the first item kind, so under the second kind it is refused with the
    // second-kind message, while I202 passes and shows its name.
    ASSERT_TRUE(User::Set(*form->ed14, "I101"));
    EXPECT_FALSE(User::Leave());
    EXPECT_EQ(DialogTexts().back(), "000001[核二编号]");
    ASSERT_TRUE(User::Set(*form->ed14, "I202"));
    EXPECT_TRUE(User::Leave());
    EXPECT_EQ(form->lbl142->Caption(), "华南区");
}

TEST_F(ChecksTest, BlanksAreNotCheckedAndAnEmptyFieldEmptiesItsName) {
    TfrmZorb71* form = OnAccount(*this, PreviewForm(0), "1122");
    ASSERT_TRUE(User::Set(*form->ed10, "C002"));
    ASSERT_TRUE(User::Leave());
    EXPECT_EQ(form->lbl102->Caption(), "Pacific Trading Co., Ltd.");

    // A failed check before: blanks clear the flag without a check.
    ASSERT_TRUE(User::Set(*form->ed10, "C999"));
    EXPECT_FALSE(User::Leave());
    EXPECT_TRUE(form->ValidationFailed);
    EXPECT_EQ(form->lbl102->Caption(), "Pacific Trading Co., Ltd.") << "the name stays after a failed check";
    Driver().ClearRecord();
    // Text of spaces counts as blank: it is not looked up, clears ValidationFailed and leaves the
    // label as it was, while an empty text empties the label.
    ASSERT_TRUE(User::Set(*form->ed10, "   "));
    EXPECT_TRUE(User::Leave());
    EXPECT_FALSE(form->ValidationFailed);
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_EQ(form->lbl102->Caption(), "Pacific Trading Co., Ltd.");

    ASSERT_TRUE(User::Set(*form->ed10, ""));
    EXPECT_TRUE(User::Leave());
    EXPECT_EQ(form->lbl102->Caption(), "");
}

TEST_F(ChecksTest, ShortNamesFollowTheLedgersNameMode) {
    // Switching the ledger's MC018 to '1' gives the form NameMode "1", under which customers and
    // suppliers show their short names.
    TDataChange mode("DEMO", "UPDATE ACTMC SET MC018 = '1'", "UPDATE ACTMC SET MC018 = '2'");
    TfrmZorb71* form = PreviewForm(0);
    EXPECT_EQ(form->NameMode, "1");
    OnAccount(*this, form, "1122");
    ASSERT_TRUE(User::Set(*form->ed10, "C001"));
    ASSERT_TRUE(User::Leave());
    EXPECT_EQ(form->lbl102->Caption(), "华东贸易");
    OnAccount(*this, form, "2202");
    ASSERT_TRUE(User::Set(*form->ed12, "S002"));
    ASSERT_TRUE(User::Leave());
    EXPECT_EQ(form->lbl122->Caption(), "柏林机械");
}

TEST_F(ChecksTest, TheAccountSwitchesTheDimensionFieldsItCarries) {
    struct Case {
        const char* account;
        const char* name;
        std::vector<std::string> on; // among ed09 .. ed15
    };
    const Case cases[] = {
        {"6603", "财务费用", {"ed09", "ed15"}},
        {"1122", "应收账款", {"ed10"}},
        {"2202", "应付账款", {"ed12"}},
        {"6602", "管理费用", {"ed11", "ed13"}},
        {"4103", "本年利润", {"ed09", "ed13", "ed15"}},
        {"1001", "库存现金", {}},
    };
    // ed14 is never enabled for these demo accounts, since no case lists it among the carried
    // fields.
    const char* const fields[] = {"ed09", "ed10", "ed11", "ed12", "ed13", "ed14", "ed15"};
    // One form serves every account in turn, so each account must switch fields both on and off
    // from whatever the previous one left.
    TfrmZorb71* form = PreviewForm(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        OnAccount(*this, form, c.account);
        EXPECT_EQ(form->lbl082->Caption(), c.name);
        for (const char* name : fields) {
            SCOPED_TRACE(name);
            const bool on = std::find(c.on.begin(), c.on.end(), name) != c.on.end();
            TEdit* field = Field(*form, name);
            // Each field's F2 button is named from the field's number: "ed09" drops its first two
            // letters to "09" and becomes "btn09".
            auto* button = dynamic_cast<TF2Button*>(form->FindComponent("btn" + std::string(name).substr(2)));
            EXPECT_EQ(field->Enabled(), on);
            EXPECT_EQ(button->Enabled(), on);
            // An enabled field is shown in the required colour, a disabled one in the button face
            // colour.
            EXPECT_EQ(field->Color(), on ? RequiredColour : clBtnFace);
        }
    }
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
}

TEST_F(ChecksTest, SwitchingAFieldOffEmptiesItAndItsNameWhileOnKeepsTheText) {
    // 4103 carries ed09, ed13 and ed15; 6602 carries ed11 and ed13, so moving to 6602 keeps ed13
    // and switches the other two off.
    TfrmZorb71* form = OnAccount(*this, PreviewForm(0), "4103");
    ASSERT_TRUE(User::Set(*form->ed13, "I101"));
    ASSERT_TRUE(User::Leave());
    ASSERT_TRUE(User::Set(*form->ed15, "P02"));
    ASSERT_TRUE(User::Leave());
    ASSERT_TRUE(User::Set(*form->ed09, "D03"));
    ASSERT_TRUE(User::Leave());
    EXPECT_EQ(form->lbl15C->Caption(), "ERP升级");

    OnAccount(*this, form, "6602");
    EXPECT_EQ(form->ed13->Text(), "I101") << "still carried: kept";
    EXPECT_EQ(form->lbl132->Caption(), "差旅费");
    // A field switched off loses both its text and its name, so no stale dimension stays on the
    // form.
    for (auto [field, label] : {std::pair{form->ed09, form->lbl092}, std::pair{form->ed15, form->lbl15C}}) {
        SCOPED_TRACE(field->Name());
        EXPECT_EQ(field->Text(), "");
        EXPECT_EQ(label->Caption(), "");
    }
}

TEST_F(ChecksTest, F2LooksUpTheCodeAndItsName) {
    struct Case {
        const char* name;
        int kind;
        const char* account;
        const char* field;
        int row;
        const char* table;
        const char* lookup;
        std::vector<std::string> filter;
        const char* code;
        const char* nameLabel;
        const char* shownName;
    };
    // Each case gives the lookup table, lookup number and filter the request must carry, the row
    // chosen from the answer, and the code and name that row must produce.
    const Case cases[] = {
        {"voucher types of the exchange kind",
         0,
         "",
         "ed03",
         3,
         "CMSMQ",
         "48",
         {"KM01"},
         "TH",
         "lbl032",
         "调汇凭证"},
        {"voucher types of the period kind",
         1,
         "",
         "ed03",
         0,
         "CMSMQ",
         "47",
         {"1", "KM01"},
         "FK",
         "lbl032",
         "付款凭证"},
        {"departments", 0, "6603", "ed09", 1, "CMSME", "01", {""}, "D02", "lbl092", "销售部"},
        {"customers by full name",
         0,
         "1122",
         "ed10",
         1,
         "COPMA",
         "01",
         {""},
         "C002",
         "lbl102",
         "Pacific Trading Co., Ltd."},
        {"staff", 0, "6602", "ed11", 0, "CMSMV", "01", {""}, "E001", "lbl112", "赵一"},
        {"suppliers by full name",
         0,
         "2202",
         "ed12",
         0,
         "PURMA",
         "01",
         {""},
         "S001",
         "lbl122",
         "东京精工株式会社"},
        {"projects", 0, "6603", "ed15", 1, "CMSNO", "01", {""}, "P02", "lbl15C", "ERP升级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmZorb71* form = ShownForm();
        if (c.kind == 1) {
            ASSERT_TRUE(User::Choose(*form->rg01, 1));
        }
        if (std::string(c.field) != "ed03") {
            ASSERT_TRUE(User::Click(*form->btnNext));
            OnAccount(*this, form, c.account);
        }
        TEdit* field = Field(*form, c.field);
        const std::string before = field->Text();

        // Queued answers are taken one per F2 in order; a null answer means nothing was chosen, so
        // the text keeps its earlier value.
        State().LookupAnswers.push_back(std::nullopt);
        ASSERT_TRUE(User::Key(*field, VK_F2));
        EXPECT_EQ(field->Text(), before) << "nothing chosen: unchanged";
        // A result whose first row is not a row of codes leaves the field unchanged as well.
        State().LookupResults.push_back(VarArrayOf({"X01", "no row"}));
        ASSERT_TRUE(User::Key(*field, VK_F2));
        EXPECT_EQ(field->Text(), before) << "a first row that is no row: unchanged";

        // The chosen row index picks the code and name; the last recorded request shows which
        // table, lookup number and filter the field asked for.
        State().LookupAnswers.push_back(std::vector<int>{c.row});
        ASSERT_TRUE(User::Key(*field, VK_F2));
        const Variant request = State().LookupRequests.back();
        EXPECT_EQ(VarToStr(request[0]), c.table);
        EXPECT_EQ(VarToStr(request[1]), c.lookup);
        ASSERT_TRUE(request[2].IsArray());
        std::vector<std::string> filter;
        for (int i = request[2].LowBound(); i <= request[2].HighBound(); ++i)
            filter.push_back(VarToStr(request[2][i]));
        EXPECT_EQ(filter, c.filter);
        // The fourth request element must be false, asking for a single choice.
        EXPECT_FALSE(request[3].AsBoolean()) << "single choice";
        EXPECT_EQ(field->Text(), c.code);
        EXPECT_EQ(Label(*form, c.nameLabel)->Caption(), c.shownName);
        form->Free();
    }
}

TEST_F(ChecksTest, AnF2ButtonLooksUpItsField) {
    TfrmZorb71* form = ShownForm();
    // The field is emptied first, so "JZ" can only come from the lookup the button starts.
    form->ed03->SetText("");
    State().LookupAnswers.push_back(std::vector<int>{1});
    ASSERT_TRUE(User::Click(*form->btn03));
    EXPECT_EQ(form->ed03->Text(), "JZ");
    EXPECT_EQ(form->lbl032->Caption(), "记账凭证");
}

TEST_F(ChecksTest, F2OnTheVoucherDateAndSummaryUsesTheChoosers) {
    TfrmZorb71* form = ShownForm();
    // The date chooser is given the field's current date in digit form, and its digit answer is
    // shown in the field with slashes.
    State().DateAnswers.push_back("20261215");
    ASSERT_TRUE(User::Key(*form->me06, VK_F2));
    ASSERT_EQ(State().DateRequests.size(), 1u);
    EXPECT_EQ(VarToStr(State().DateRequests[0][1]), "20261231") << "the chooser starts from the field's date";
    EXPECT_EQ(form->me06->Text(), "2026/12/15");

    // No answer is queued for the second F2, which counts as a cancel and leaves the date
    // unchanged.
    ASSERT_TRUE(User::Key(*form->me06, VK_F2));
    EXPECT_EQ(form->me06->Text(), "2026/12/15") << "cancelled: unchanged";

    State().PhraseAnswers.push_back("月末调汇");
    ASSERT_TRUE(User::Key(*form->ed07, VK_F2));
    EXPECT_EQ(form->ed07->Text(), "月末调汇");
}

TEST_F(ChecksTest, F2OnTheCurrenciesLooksUpAllButTheLocalOneForTheExchangeKind) {
    // Kind 0 uses lookup "02" with RMB in its filter, kind 1 uses lookup "01" with an empty
    // filter; both read the CMSMF table.
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        TfrmZorb71* form = ShownForm();
        if (kind == 1) {
            ASSERT_TRUE(User::Choose(*form->rg01, 1));
            // Disabled for this kind; the lookup is still defined for it.
            form->sp05->SetEnabled(true);
        }
        State().LookupAnswers.push_back(std::vector<int>{0});
        ASSERT_TRUE(User::Key(*form->sp05->EntryControl(), VK_F2));
        ASSERT_FALSE(State().LookupRequests.empty());
        const Variant request = State().LookupRequests.back();
        EXPECT_EQ(VarToStr(request[0]), "CMSMF");
        EXPECT_EQ(VarToStr(request[1]), kind == 0 ? "02" : "01");
        EXPECT_EQ(VarToStr(kind == 0 ? request[2][0] : request[2]), kind == 0 ? "RMB" : "");
        // The panel starts on its range: the first currency goes into the field.
        ASSERT_TRUE(form->sp05->IsRangeMode());
        EXPECT_EQ(form->sp05->FromText(), "EUR");
        form->Free();
    }
}

TEST_F(ChecksTest, F2OnTheAccountOpensTheCodeTreeAndChecksTheChoice) {
    TfrmZorb71* form = PreviewForm(0);
    Tree().Answers.push_back("1122");
    ASSERT_TRUE(User::Key(*form->ed08, VK_F2));
    ASSERT_EQ(Tree().Requests.size(), 1u);
    const Variant arg = Tree().Requests[0];
    // The tree request carries the table, the ledger identifiers twice, the current account 6603,
    // a nested table-lookup-filter array and the ledger code; each element is pinned.
    EXPECT_EQ(VarToStr(arg[0]), "ACTMA");
    EXPECT_EQ(VarToStr(arg[1]), "DEMO");
    EXPECT_EQ(VarToStr(arg[2]), "DEMO");
    EXPECT_EQ(VarToStr(arg[3]), "6603");
    EXPECT_EQ(VarToStr(arg[4][0]), "ACTMA");
    EXPECT_EQ(VarToStr(arg[4][1]), "13");
    EXPECT_EQ(VarToStr(arg[4][2][0]), "");
    EXPECT_EQ(VarToStr(arg[5]), "KM01");
    EXPECT_EQ(form->ed08->Text(), "1122");
    EXPECT_EQ(form->lbl082->Caption(), "应收账款");
    // A code chosen in the tree is checked like a typed one, so 1122 switches its own dimension
    // fields on and others off.
    EXPECT_TRUE(form->ed10->Enabled());
    EXPECT_FALSE(form->ed09->Enabled());

    // Nothing chosen: the account is emptied, and with it its name.
    ASSERT_TRUE(User::Key(*form->ed08, VK_F2));
    EXPECT_EQ(form->ed08->Text(), "");
    EXPECT_EQ(form->lbl082->Caption(), "");
}

TEST_F(ChecksTest, F2OnAnItemOpensTheCodeTreeOfTheAccountsItemKind) {
    TfrmZorb71* form = OnAccount(*this, PreviewForm(0), "6602");
    // The item tree uses table ACTMF with lookup "04", filtered by the account's first item kind,
    // "1" for 6602.
    Tree().Answers.push_back("I102");
    ASSERT_TRUE(User::Key(*form->ed13, VK_F2));
    ASSERT_EQ(Tree().Requests.size(), 1u);
    const Variant arg = Tree().Requests[0];
    EXPECT_EQ(VarToStr(arg[0]), "ACTMF");
    EXPECT_EQ(VarToStr(arg[4][0]), "ACTMF");
    EXPECT_EQ(VarToStr(arg[4][1]), "04");
    EXPECT_EQ(VarToStr(arg[4][2][0]), "1");
    EXPECT_EQ(form->ed13->Text(), "I102");
    EXPECT_EQ(form->lbl132->Caption(), "办公费");

    // A code of another kind is taken but names nothing.
    Tree().Answers.push_back("I201");
    ASSERT_TRUE(User::Key(*form->ed13, VK_F2));
    EXPECT_EQ(form->ed13->Text(), "I201");
    EXPECT_EQ(form->lbl132->Caption(), "办公费");
}

} // namespace
} // namespace vondrel::test
