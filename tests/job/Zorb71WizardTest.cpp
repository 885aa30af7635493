// The carry-forward wizard on the demo company: stepping between the option page and the
// previews, what each page demands, the period's preconditions (on changed rows of the
// company), the guard in front of the submission and the recurring switch.
#include "Zorb71FormFixture.h"

#include "controls/ExtPageControl.h"
#include "controls/KmRadioGroup.h"
#include "framework/RequiredFields.h"
#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/Colors.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using WizardTest = Zorb71FormTest;

// The statements are compared as exact strings, including spaces and the $$ table prefix. Accounts
// are marked with MA027 for exchange and MA028 for profit and loss.
constexpr const char* kMarkedForExchange = " SELECT MA001 FROM $$ACTMA ACTMA  WHERE MA027='Y' ";
constexpr const char* kMarkedForProfitAndLoss = " SELECT MA001 FROM $$ACTMA ACTMA  WHERE MA028='Y' ";
// Vouchers dated within period 202612 (from MH003 to MH004) that are unposted (TA011 'N') and not
// void (TA010 'V'). This is why the void case in the precondition table passes.
constexpr const char* kUnposted =
    " SELECT TA001,TA002 FROM $$ACTTA ACTTA INNER JOIN $$ACTMH ACTMH ON TA003>=MH003 "
    "AND TA003<=MH004  WHERE MH001+MH002='202612' AND TA011='N' AND TA010<>'V' ";
// Sent only for kind 1. It asks for nonzero 2026 balances of marked accounts with MA006 = '2';
// setting MA006 to '1' leads to message 200376.
constexpr const char* kBalances =
    " SELECT MA001,SUM(LE014-LE017) MONEY  FROM $$ACTLE ACTLE INNER JOIN $$ACTMA ACTMA ON LE001=MA001  WHERE "
    "LE002= '2026' AND LE003 BETWEEN  '01' AND '12' AND MA028='Y' AND MA006='2'  GROUP BY "
    "MA001,LE001,LE004,LE006,LE007,LE008,LE009,LE010,LE011,LE034  HAVING SUM(LE014-LE017)<>0 ";
// The ledger's open period, which is compared with the transfer period 202612.
constexpr const char* kOpenPeriod = "SELECT MC023 FROM $$ACTMC";

using TStatementList = std::vector<std::pair<std::string, std::string>>;

// For each kind, Next must send that kind's precondition statements in this order, then open that
// kind's preview.
TEST_F(WizardTest, TheNextStepChecksThePeriodAndOpensThePreviewOfTheKind) {
    struct Case {
        int kind;
        TStatementList statements;
    };
    const Case cases[] = {
        {0, {{kMarkedForExchange, "MA001"}, {kUnposted, "TA001"}, {kOpenPeriod, "MC023"}}},
        {1,
         {{kMarkedForProfitAndLoss, "MA001"},
          {kUnposted, "TA001"},
          {kBalances, "MA001"},
          {kOpenPeriod, "MC023"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case uses a fresh form and frees it at the end, so the second kind does not start
        // from the first kind's preview.
        TfrmZorb71* form = ShownForm();
        if (c.kind == 1) {
            ASSERT_TRUE(User::Choose(*form->rg01, 1));
        }
        // Kind 1 empties the voucher type, so one is typed for both kinds to pass the option page.
        ASSERT_TRUE(User::Set(*form->ed03, "ZZ"));
        // Left is recorded because Prior must take Next's place.
        const int nextLeft = form->btnNext->Left();
        // Statements sent while the form was shown are dropped, so only Next's statements are
        // compared.
        ClearStatements();
        ASSERT_TRUE(User::Click(*form->btnNext));
        EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());

        // Only as many statements as expected are taken, so later statements do not matter. If
        // fewer were sent, the shorter list fails the comparison.
        const TStatementList sent(Statements().begin(),
                                  Statements().begin() +
                                      std::min<std::size_t>(Statements().size(), c.statements.size()));
        EXPECT_EQ(sent, c.statements);
        EXPECT_FALSE(form->PANEL2->Visible());
        EXPECT_EQ(form->Panel3->Visible(), c.kind == 0);
        EXPECT_EQ(form->Panel4->Visible(), c.kind == 1);
        EXPECT_FALSE(form->btnNext->Visible());
        EXPECT_TRUE(form->btnPrior->Visible());
        EXPECT_EQ(form->btnPrior->Left(), nextLeft);
        EXPECT_TRUE(form->btnOk->Enabled());
        EXPECT_TRUE(form->btnPeriod->Enabled());
        EXPECT_TRUE(form->btnQuery->Enabled()) << "the server is on this machine";
        // The exchange preview fills the account from the ledger default, marks it as required,
        // and shows its name.
        if (c.kind == 0) {
            EXPECT_EQ(form->ed08->Text(), "6603");
            EXPECT_EQ(form->ed08->Color(), RequiredColour);
            EXPECT_EQ(form->lbl082->Caption(), "财务费用");
        }
        form->Free();
    }
}

// The account is changed to 1122 and both lists get a row before going back, to see what Prior
// keeps and what it clears.
TEST_F(WizardTest, ThePreviousStepEmptiesTheListsAndKeepsTheAccount) {
    TfrmZorb71* form = PreviewForm(0);
    ASSERT_TRUE(User::Set(*form->ed08, "1122"));
    ASSERT_TRUE(User::Leave());
    form->lv01->Items()->Add()->SetCaption("0001");
    form->lv02->Items()->Add()->SetCaption("0000");
    const int priorLeft = form->btnPrior->Left();

    ASSERT_TRUE(User::Click(*form->btnPrior));
    EXPECT_TRUE(form->PANEL2->Visible());
    EXPECT_FALSE(form->Panel3->Visible());
    EXPECT_FALSE(form->Panel4->Visible());
    EXPECT_EQ(form->lv01->Items()->Count(), 0);
    EXPECT_EQ(form->lv02->Items()->Count(), 0);
    EXPECT_FALSE(form->btnPrior->Visible());
    EXPECT_TRUE(form->btnNext->Visible());
    // Next takes Prior's place, the preview buttons are disabled again, and the typed account and
    // ed10's state survive.
    EXPECT_EQ(form->btnNext->Left(), priorLeft);
    EXPECT_FALSE(form->btnOk->Enabled());
    EXPECT_FALSE(form->btnQuery->Enabled());
    EXPECT_FALSE(form->btnPeriod->Enabled());
    EXPECT_EQ(form->ed08->Text(), "1122");
    EXPECT_TRUE(form->ed10->Enabled());

    // Forward again: the account is the ledger's again, and its dimensions follow.
    ASSERT_TRUE(User::Click(*form->btnNext));
    // Next refills the ledger's account, and the fields 6603 carries decide which dimensions are
    // enabled: the department yes, the customer no.
    EXPECT_EQ(form->ed08->Text(), "6603");
    EXPECT_FALSE(form->ed10->Enabled());
    EXPECT_TRUE(form->ed09->Enabled());
}

// A blank voucher type (spaces count as blank) or an empty date stops the next step before any
// precondition statement is sent.
TEST_F(WizardTest, TheOptionPageDemandsVoucherTypeAndDate) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"ed03", "  ", "000003[凭证单别]"},
        {"me06", "", "000003[凭证日期]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TfrmZorb71* form = ShownForm();
        // The field is looked up by name, so each case can set text on a different control.
        auto* field = dynamic_cast<TWinControl*>(form->FindComponent(c.field));
        ASSERT_TRUE(User::Set(*field, c.text));
        // The second tab is made active first, so the test can see that a failure brings back
        // tsOption1 with the field focused.
        form->pgOption->SetActivePage(form->tsOption2);
        Driver().ClearRecord();
        ClearStatements();
        form->btnNext->Click();
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Statements().empty()) << "no precondition is asked";
        EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
        EXPECT_EQ(form->ActiveControl(), field);
        EXPECT_TRUE(form->PANEL2->Visible());
        form->Free();
    }
}

// The change is applied once per case and undone when `change` is destroyed at the end of that
// iteration, after every listed kind has run. An empty message means the next step must succeed.
TEST_F(WizardTest, EachPreconditionRefusesWithItsMessage) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        const char* change;
        const char* undo;
        const char* message; // empty: passes
    };
    // The undo for MA027 and MA028 re-marks only the named accounts, because the change unmarks
    // every account. Moving voucher 20261100002 into 15 December puts an unposted voucher in the
    // period, and marking it void as well lets the check pass.
    const Case cases[] = {
        {"no account marked for revaluation",
         {0},
         "UPDATE ACTMA SET MA027 = 'N'",
         "UPDATE ACTMA SET MA027 = 'Y' WHERE MA001 IN ('100201', '100202', '100203', '1122', '2202')",
         "200374[2026/12]"},
        {"no account marked for the period transfer",
         {1},
         "UPDATE ACTMA SET MA028 = 'N'",
         "UPDATE ACTMA SET MA028 = 'Y' WHERE MA001 IN ('6001', '6051', '6111', '6301', '6401', '6602', "
         "'6603')",
         "200374[2026/12]"},
        {"an unposted voucher in the period",
         {0, 1},
         "UPDATE ACTTA SET TA003 = '20261215' WHERE TA002 = '20261100002'",
         "UPDATE ACTTA SET TA003 = '20261130' WHERE TA002 = '20261100002'",
         "200375[2026/12]"},
        {"a void unposted voucher in the period",
         {0, 1},
         "UPDATE ACTTA SET TA003 = '20261215', TA010 = 'V' WHERE TA002 = '20261100002'",
         "UPDATE ACTTA SET TA003 = '20261130', TA010 = 'N' WHERE TA002 = '20261100002'",
         ""},
        {"nothing to transfer",
         {1},
         "UPDATE ACTMA SET MA006 = '1' WHERE MA028 = 'Y'",
         "UPDATE ACTMA SET MA006 = '2' WHERE MA028 = 'Y'",
         "200376[2026/12]"},
        {"the open period is empty",
         {0, 1},
         "UPDATE ACTMC SET MC023 = ''",
         "UPDATE ACTMC SET MC023 = '202612'",
         "200552[2026/12]"},
        {"the open period lies after the transfer",
         {0, 1},
         "UPDATE ACTMC SET MC023 = '202701'",
         "UPDATE ACTMC SET MC023 = '202612'",
         "200553[2026/12]"},
        {"the open period lies before the transfer",
         {0, 1},
         "UPDATE ACTMC SET MC023 = '202611'",
         "UPDATE ACTMC SET MC023 = '202612'",
         ""},
        {"no ledger parameters at all",
         {0},
         "CREATE TABLE ACTMC_SAVED AS SELECT * FROM ACTMC; DELETE FROM ACTMC",
         "INSERT INTO ACTMC SELECT * FROM ACTMC_SAVED; DROP TABLE ACTMC_SAVED",
         ""},
    };
    for (const Case& c : cases) {
        TDataChange change("DEMO", c.change, c.undo);
        for (const int kind : c.kinds) {
            SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind));
            TfrmZorb71* form = ShownForm();
            if (kind == 1) {
                ASSERT_TRUE(User::Choose(*form->rg01, 1));
            }
            ASSERT_TRUE(User::Set(*form->ed03, "ZZ"));
            Driver().ClearRecord();
            form->btnNext->Click();
            // A message that is not empty must be the only dialog shown. The form then stays on
            // the option page with Ok disabled.
            if (*c.message) {
                EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
                EXPECT_TRUE(form->PANEL2->Visible());
                EXPECT_FALSE(form->btnOk->Enabled());
            } else {
                EXPECT_FALSE(form->PANEL2->Visible()) << ::testing::PrintToString(DialogTexts());
            }
            form->Free();
        }
    }
}

// Both Ok and Query must refuse when the list of the form's own kind is empty, even if the other
// kind's list has a row. Nothing is queued and the form stays open.
TEST_F(WizardTest, AnEmptyPreviewSubmitsNothing) {
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        TfrmZorb71* form = PreviewForm(kind);
        // A preview that found nothing; the other kind's list holding rows does not count.
        (kind == 0 ? form->lv01 : form->lv02)->Items()->Clear();
        (kind == 0 ? form->lv02 : form->lv01)->Items()->Add();
        for (TControl* button :
             {static_cast<TControl*>(form->btnOk), static_cast<TControl*>(form->btnQuery)}) {
            SCOPED_TRACE(button->Name());
            Driver().ClearRecord();
            // TUserResult converts to bool and carries a Reason when the click cannot be made.
            const TUserResult clicked = User::Click(*button);
            ASSERT_TRUE(clicked) << clicked.Reason << ::testing::PrintToString(DialogTexts());
            EXPECT_EQ(DialogTexts(), std::vector<std::string>{"100148[找不到符合的信息 !]"});
        }
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(form->ResultCode, 0);
        EXPECT_TRUE(form->Visible());
        form->Free();
    }
}

// On the exchange preview each demanded field is blanked in turn, with the others filled.
// Validation fails, names that field, focuses it, and the text is then put back, so the final
// validation sees every field filled.
TEST_F(WizardTest, TheExchangePreviewDemandsTheAccountAndItsDimensions) {
    TfrmZorb71* form = PreviewForm(0);
    form->lv01->Items()->Add();
    struct Case {
        const char* field;
        const char* message;
    };
    // 6603 carries the department and the project.
    const Case cases[] = {
        {"ed08", "000003[汇兑损益入账科目]"}, {"ed09", "000003[部门编号]"}, {"ed15", "000003[项目编号]"}};
    ASSERT_TRUE(User::Set(*form->ed09, "D01"));
    ASSERT_TRUE(User::Set(*form->ed15, "P01"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* field = dynamic_cast<TEdit*>(form->FindComponent(c.field));
        const std::string kept = field->Text();
        field->SetText("");
        Driver().ClearRecord();
        EXPECT_FALSE(form->ValidateCurrentPage());
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form->ActiveControl(), field);
        field->SetText(kept);
    }
    EXPECT_TRUE(form->ValidateCurrentPage());
}

// MB009 = 'Y' for ZORB71 in the suite's database keeps Query disabled on the preview. It stays
// disabled after going back and forward again, while Ok stays enabled.
TEST_F(WizardTest, APreviewOffersRunningAtOnceOnlyWhereTheProgramMayRunAtOnce) {
    TDataChange rule("SYSTEM", "UPDATE ADMMB SET MB009 = 'Y' WHERE MB001 = 'ZORB71'",
                     "UPDATE ADMMB SET MB009 = 'N' WHERE MB001 = 'ZORB71'");
    TfrmZorb71* form = PreviewForm(0);
    EXPECT_TRUE(form->btnOk->Enabled());
    EXPECT_FALSE(form->btnQuery->Enabled());
    ASSERT_TRUE(User::Click(*form->btnPrior));
    ASSERT_TRUE(User::Click(*form->btnNext));
    EXPECT_FALSE(form->btnQuery->Enabled());
}

// Pressing the recurring switch marks the account and the dimensions ed09 and ed11 to ed14 as
// required, but not ed10. Enabled fields keep their codes, ed11 stays disabled, and Query is
// disabled.
TEST_F(WizardTest, TheRecurringSwitchMarksTheDimensionsAgainButDemandsOnlyThoseThatCanBeFilled) {
    TfrmZorb71* form = PreviewForm(0);
    ASSERT_TRUE(User::Set(*form->ed09, "D01"));
    ASSERT_TRUE(User::Set(*form->ed15, "P01"));
    ASSERT_TRUE(User::Click(*form->btnPeriod));
    ASSERT_TRUE(form->btnPeriod->Down());
    for (TEdit* field : {form->ed08, form->ed09, form->ed11, form->ed12, form->ed13, form->ed14}) {
        SCOPED_TRACE(field->Name());
        EXPECT_EQ(field->Color(), RequiredColour);
    }
    EXPECT_EQ(form->ed10->Color(), clBtnFace);
    EXPECT_TRUE(form->ed09->Enabled());
    EXPECT_EQ(form->ed09->Text(), "D01") << "a carried dimension keeps its code";
    EXPECT_FALSE(form->ed11->Enabled());
    EXPECT_FALSE(form->btnQuery->Enabled()) << "a recurring job is not run at once";

    Driver().ClearRecord();
    // Validation passes although ed11 to ed14 are empty: the disabled fields are not demanded,
    // only the enabled ones, which are filled.
    EXPECT_TRUE(form->ValidateCurrentPage()) << ::testing::PrintToString(DialogTexts());
}

} // namespace
} // namespace vondrel::test
