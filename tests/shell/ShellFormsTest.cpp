// The shell's own windows are laid out by their descriptions; the shell gives them the
// texts of its language.
#include "ShellForms.h"

#include "fixtures/DescriptionRoundTrip.h"
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"

namespace vondrel::test {
namespace {

class ShellFormsTest : public UiTest {};

// Expects that the round trip checked exactly one class, the form under test, and that its check
// found no differences; on failure it prints the differences and both layouts.
void ExpectRoundTrip(const TDescriptionRoundTrip& roundTrip, const std::string& className) {
    ASSERT_EQ(roundTrip.CheckedClasses(), std::vector<std::string>{className});
    const auto& check = roundTrip.Checks().front();
    EXPECT_TRUE(check.Differences.empty()) << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
                                           << check.Described << "live:\n"
                                           << check.Live;
}

TEST_F(ShellFormsTest, TheLookupWindowIsItsDescriptionWithTheShellsTexts) {
    // The round trip is made before the form, and afterwards only that form's class may be among
    // those it checked.
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmShellLookup> form(Create<TfrmShellLookup>(
        nullptr, ShellTexts("ENG"), "ACTMA 13", VarArrayOf({VarArrayOf({"1001", "Cash"})}), true));
    ExpectRoundTrip(roundTrip, "TfrmShellLookup");
    EXPECT_EQ(form->Name(), "frmShellLookup");
    EXPECT_EQ(form->Caption(), "Lookup - ACTMA 13");
    EXPECT_EQ(form->ClientWidth(), 480);
    EXPECT_EQ(form->ClientHeight(), 320);
    EXPECT_EQ(form->btnOk->Caption(), "OK");
    EXPECT_TRUE(form->lvRows->MultiSelect());
    EXPECT_EQ(form->lvRows->Columns()->Count(), 2);
}

TEST_F(ShellFormsTest, TheDateWindowIsItsDescriptionWithTheShellsTexts) {
    TDescriptionRoundTrip roundTrip;
    // The date 20261215 is shown in the ROC calendar: 2026 minus 1911 gives year 115, so the edit
    // reads "115/12/15".
    TOwnedPtr<TfrmShellDate> form(Create<TfrmShellDate>(nullptr, ShellTexts("CHT"), true, "20261215"));
    ExpectRoundTrip(roundTrip, "TfrmShellDate");
    EXPECT_EQ(form->ClientWidth(), 240);
    EXPECT_EQ(form->ClientHeight(), 80);
    // With "CHT" texts the label names the ROC calendar.
    EXPECT_EQ(form->lblDate->Caption(), "日期 (民國)");
    EXPECT_EQ(form->edDate->Text(), "115/12/15");
    EXPECT_EQ(form->btnCancel->Caption(), "取消");
}

TEST_F(ShellFormsTest, ThePhraseWindowIsItsDescriptionWithTheShellsTexts) {
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmShellPhrase> form(
        Create<TfrmShellPhrase>(nullptr, ShellTexts("CHS"), std::vector<std::string>{"期末结转", "月结"}));
    ExpectRoundTrip(roundTrip, "TfrmShellPhrase");
    EXPECT_EQ(form->ClientWidth(), 360);
    EXPECT_EQ(form->ClientHeight(), 280);
    EXPECT_EQ(form->lvPhrases->Columns()->Items(0)->Caption(), "常用短语");
    // Selecting item 1, the second phrase, fills the edit with that phrase.
    form->lvPhrases->Items()->Item(1)->SetSelected(true);
    EXPECT_EQ(form->edPhrase->Text(), "月结") << "choosing a phrase puts it into the edit";
}

} // namespace
} // namespace vondrel::test
