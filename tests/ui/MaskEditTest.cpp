/*
 * Exercises the masked edit with masks of the form "mask;save-literals;blank", driven both from
 * code (SetText, SetEditText, SetEditMask) and through simulated keys. The fixture puts the edit
 * and a second button on one form so that focus can be moved away, which is what triggers the
 * leave-time check. EditText is what the control displays, with blanks and literals. Text is the
 * value: it keeps literals only when the second field is 1, and then shows blanks as spaces.
 */
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/MaskEdit.h"
#include "ui/UserSimulation.h"

#include "platform/FormatSettings.h"

namespace vondrel::test {
namespace {

class MaskEditTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        edit = new TMaskEdit(form.get());
        edit->SetName("me06");
        edit->SetParent(form.get());
        other = new TButton(form.get());
        other->SetName("btnOther");
        other->SetParent(form.get());
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    TOwnedPtr<TForm> form;
    TMaskEdit* edit = nullptr;
    TButton* other = nullptr;
};

TEST_F(MaskEditTest, TextAndEditTextWithAndWithoutSavedLiterals) {
    struct Case {
        const char* Mask;
        const char* Set;
        const char* EditText;
        const char* Text;
    };
    // Each row gives the mask, the text set from code, and the expected EditText and Text. With
    // literals saved, a literal in the set text closes its field early, so "2024/1/5" becomes
    // "2024/1 /5 ". Without them the set text holds only the entered characters, so "20240105"
    // fills the positions as "2024/01/05". The "999" row has no flags and acts as saved literals
    // with '_' blanks, and the '!' row fills from the right.
    const Case cases[] = {
        {"9999/99/99;1; ", "", "    /  /  ", "    /  /  "},
        {"9999/99/99;1; ", "2024/01/05", "2024/01/05", "2024/01/05"},
        {"9999/99/99;1; ", "2024/1/5", "2024/1 /5 ", "2024/1 /5 "},
        {"9999/99/99;0;_", "", "____/__/__", ""},
        {"9999/99/99;0;_", "20240105", "2024/01/05", "20240105"},
        {"9999/99/99;0;_", "2024", "2024/__/__", "2024"},
        {"99/99/9999;1;_", "01/05/2024", "01/05/2024", "01/05/2024"},
        {"99/99/9999;1;_", "", "__/__/____", "  /  /    "},
        {"999/99;0; ", "11312", "113/12", "11312"},
        {"999", "12", "12_", "12 "},
        {">LL-000;0;_", "ab123", "ab-123", "ab123"}, // code is not held to the mask
        {"!999;0;_", "7", "__7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Mask) + " <- \"" + c.Set + "\"");
        edit->SetEditMask(c.Mask);
        edit->SetText(c.Set);
        EXPECT_EQ(edit->EditText(), c.EditText);
        EXPECT_EQ(edit->Text(), c.Text);
        // Clearing the mask and then the text returns the edit to a plain empty state, so no row
        // inherits characters from the one before.
        edit->SetEditMask("");
        edit->SetText("");
    }
}

TEST_F(MaskEditTest, TheEmptyDisplayOfAMaskIsFoundByClearingWithoutLiterals) {
    // The way required-field checks find what an untouched date field shows.
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/03/01");
    const std::string kept = edit->Text();
    // The same mask without saved literals, set to "", clears every position. Switching back then
    // shows the empty display with literals and with blanks as spaces, and the kept text restores
    // the value.
    edit->SetEditMask("9999/99/99;0; ");
    edit->SetText("");
    edit->SetEditMask("9999/99/99;1; ");
    EXPECT_EQ(edit->Text(), "    /  /  ");
    edit->SetText(kept);
    EXPECT_EQ(edit->Text(), "2024/03/01");
}

TEST_F(MaskEditTest, TypingFollowsTheMaskPositionByPosition) {
    edit->SetEditMask("9999/99/99;1; ");
    form->Show();
    // User::Set types each character as a user would. The second '/' lands on a digit position and
    // is dropped, so '0' completes the month as 10 and '5' starts the day.
    ASSERT_TRUE(User::Set(*edit, "2024/1/05"));
    EXPECT_EQ(edit->EditText(), "2024/10/5 ")
        << "the caret passes the separators itself; typed ones are dropped";
    ASSERT_TRUE(User::Set(*edit, "2024"));
    // After "2024" the caret has already passed the separator. VK_LEFT puts it back on the '/', so
    // the typed '/' only moves over it and '1' goes into the month.
    User::Key(VK_LEFT);
    User::Type(*edit, "/1");
    EXPECT_EQ(edit->EditText(), "2024/1 /  ") << "a separator typed on its own position moves past it";
    ASSERT_TRUE(User::Set(*edit, "2024x0105"));
    EXPECT_EQ(edit->EditText(), "2024/01/05") << "a character the mask refuses is dropped";
    ASSERT_TRUE(User::Set(*edit, "20240105999"));
    EXPECT_EQ(edit->EditText(), "2024/01/05") << "nothing beyond the mask";
    // Backspace blanks the position before the caret instead of shifting text. The first press
    // blanks the last day digit, and the next two blank the other day digit and then, skipping the
    // '/', the second month digit.
    User::Key(VK_BACK);
    EXPECT_EQ(edit->EditText(), "2024/01/0 ");
    User::Key(VK_BACK);
    User::Key(VK_BACK);
    EXPECT_EQ(edit->EditText(), "2024/0 /  ") << "backspace steps over the separator";
    ASSERT_TRUE(User::Set(*edit, ""));
    EXPECT_EQ(edit->EditText(), "    /  /  ");
    // Typing under ">" is forced to upper case, unlike SetText in the first test, and Text drops
    // the '-' because literals are not saved.
    edit->SetEditMask(">LL-000;0;_");
    ASSERT_TRUE(User::Set(*edit, "ab123"));
    EXPECT_EQ(edit->Text(), "AB123") << "typing follows the case directive";
}

TEST_F(MaskEditTest, DeletingInAnEditTextShorterThanTheMaskWorksOnTheWholeMask) {
    // An edit text set from outside need not fill the mask; the keys still edit the
    // mask's positions and never reach past the text.
    struct Case {
        Word Key;
        int Caret;
        const char* EditText;
    };
    // Each row sets EditText to "12", shorter than the seven mask positions, places the caret and
    // presses one key, and the result is padded to the full mask. Delete at 2 clears only a blank,
    // Delete at 0 blanks the '1', and Backspace at 2 blanks the '2'.
    const Case cases[] = {
        {VK_DELETE, 2, "12_-___"},
        {VK_DELETE, 0, "_2_-___"},
        {VK_BACK, 2, "1__-___"},
    };
    edit->SetEditMask("999-999;1;_");
    form->Show();
    ASSERT_TRUE(User::Focus(*edit));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Key) + " at " + std::to_string(c.Caret));
        edit->SetEditText("12");
        edit->SetSelStart(c.Caret);
        User::Key(c.Key);
        EXPECT_EQ(edit->EditText(), c.EditText);
    }
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheEnteredCharacters) {
    edit->SetEditMask("9999/99/99;0;_");
    edit->SetText("20240105");
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    // Changing the mask refits the entered characters "20240105" into the new positions and fires
    // OnChange once. With TNotify::No below, the refit happens without firing it.
    edit->SetEditMask("9999-99-99;1; ");
    EXPECT_EQ(edit->EditText(), "2024-01-05");
    EXPECT_EQ(changes, 1);
    edit->SetEditMask("9999.99.99;1; ", TNotify::No);
    EXPECT_EQ(edit->EditText(), "2024.01.05");
    EXPECT_EQ(changes, 1);
    edit->SetEditMask("");
    EXPECT_EQ(edit->Text(), "20240105");
}

TEST_F(MaskEditTest, TheDateSeparatorOfTheFormatSettingsReplacesTheMaskSlash) {
    // FormatSettings is shared state, so the separator is saved and put back. EXPECT_EQ does not
    // end the test, so the restore runs even when the check fails.
    const char saved = FormatSettings().DateSeparator;
    FormatSettings().DateSeparator = '-';
    edit->SetEditMask("9999/99/99;1;_");
    edit->SetText("2024-01-05");
    EXPECT_EQ(edit->EditText(), "2024-01-05");
    FormatSettings().DateSeparator = saved;
}

TEST_F(MaskEditTest, LeavingWithARequiredPositionEmptyKeepsTheFocusAndSaysWhy) {
    // Without this the validation error would fail the test instead of appearing as a dialog that
    // DialogTexts() reports.
    Driver().SetFailOnException(false);
    edit->SetEditMask("000;0;_");
    int exits = 0;
    edit->OnExit = [&](TObject*) { ++exits; };
    form->Show();
    // "12" leaves the third required '0' position blank, so leaving must be refused.
    ASSERT_TRUE(User::Set(*edit, "12"));
    EXPECT_FALSE(User::Focus(*other));
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(DialogTexts(),
              (std::vector<std::string>{"Invalid input value.  Use escape key to abandon changes"}));
    User::Key(VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "___") << "Esc abandons the changes";
    // With all three required positions filled the move succeeds and OnExit fires once.
    ASSERT_TRUE(User::Type(*edit, "123"));
    EXPECT_TRUE(User::Focus(*other));
    EXPECT_EQ(exits, 1);
}

} // namespace
} // namespace vondrel::test
