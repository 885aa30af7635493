/*
 * Tests text controls driven by simulated user actions: two edits, a memo and a combo box on one
 * shown form. The first edit's OnChange records its text after each change. The combo's OnClick
 * and OnChange append to one log, so tests can check which actions fire events and in what order.
 * Simulated actions return a result that tests true on success or carries a Reason when refused.
 */
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

class EditTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(Create<TForm>(nullptr));
        edit = Add<TEdit>("ed03");
        other = Add<TEdit>("ed07");
        memo = Add<TMemo>("Memo1");
        combo = Add<TComboBox>("cboDayofWeek");
        combo->Items()->SetCommaText("星期日,星期一,星期二");
        edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
        combo->OnClick = [this](TObject*) { comboLog += "click;"; };
        combo->OnChange = [this](TObject*) { comboLog += "change(" + combo->Text() + ");"; };
        form->Show();
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    // Creates the control owned by the form and placed on it, so it is shown and freed with the
    // form.
    template <class T>
    T* Add(const char* name) {
        auto* control = new T(form.get());
        control->SetName(name);
        control->SetParent(form.get());
        return control;
    }

    TOwnedPtr<TForm> form;
    TEdit* edit = nullptr;
    TEdit* other = nullptr;
    TMemo* memo = nullptr;
    TComboBox* combo = nullptr;
    std::vector<std::string> changes;
    std::string comboLog;
};

TEST_F(EditTest, TypingAppendsAndSetReplacesOneChangeAtATime) {
    // TNotify::No sets the text without firing OnChange, so the first recorded change is the typed
    // "C".
    edit->SetText("AB", TNotify::No);
    ASSERT_TRUE(User::Type(*edit, "C"));
    EXPECT_EQ(edit->Text(), "ABC") << "a click leaves the caret after the text";
    ASSERT_TRUE(User::Set(*edit, "xy"));
    EXPECT_EQ(edit->Text(), "xy");
    // Set types the new text one character at a time, giving one change each: "x", then "xy".
    // Setting "" fires a single change.
    EXPECT_EQ(changes, (std::vector<std::string>{"ABC", "x", "xy"}));
    changes.clear();
    ASSERT_TRUE(User::Set(*edit, ""));
    EXPECT_EQ(changes, (std::vector<std::string>{""}));
    EXPECT_TRUE(edit->Modified());
}

TEST_F(EditTest, TabbingIntoAFieldSelectsItsTextSoTypingReplacesIt) {
    other->SetText("old");
    User::Focus(*edit);
    // Leave moves the focus on from ed03, here to ed07, and entering ed07 selects its whole text.
    User::Leave();
    ASSERT_TRUE(other->Focused());
    EXPECT_EQ(other->SelText(), "old");
    // 'N' is a virtual key code; it arrives as the lowercase "n".
    User::Key('N');
    EXPECT_EQ(other->Text(), "n") << "a key typed over the selection replaces it";
    User::Type(*other, "ew");
    EXPECT_EQ(other->Text(), "new");
}

TEST_F(EditTest, MaxLengthCountsTheCodePageWidthAndLimitsOnlyTyping) {
    edit->SetMaxLength(4);
    User::Set(*edit, "损益结");
    // MaxLength counts two positions per Chinese character. "损益结" stops after 损益 (4 positions).
    // "ab损c" fills a, b and 损 (1+1+2), so c is refused.
    EXPECT_EQ(edit->Text(), "损益") << "two Chinese characters fill four positions";
    User::Set(*edit, "ab损c");
    EXPECT_EQ(edit->Text(), "ab损");
    // Text set from code is not limited by MaxLength.
    edit->SetText("longer than four");
    EXPECT_EQ(edit->Text(), "longer than four");
}

TEST_F(EditTest, AReadOnlyEditRefusesTypingButTakesTheFocus) {
    edit->SetReadOnly(true);
    // A refused action carries a Reason naming the control.
    EXPECT_EQ(User::Type(*edit, "x").Reason, "ed03 is read-only");
    EXPECT_TRUE(User::Focus(*edit));
    // Backspace changes nothing: the read-only edit stays empty.
    User::Key(VK_BACK);
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(EditTest, CharCaseConvertsTypedLetters) {
    edit->SetCharCase(ecUpperCase);
    User::Set(*edit, "usd");
    EXPECT_EQ(edit->Text(), "USD");
}

TEST_F(EditTest, MemoLinesAndTextAreOneContentAndTheCaretKnowsItsLine) {
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    // The lines are joined with CR LF.
    EXPECT_EQ(memo->Text(), "first\r\nsecond");
    User::Focus(*memo);
    // Focusing puts the caret after the text, on the last line, index 1.
    EXPECT_EQ(memo->CaretPos().Y, 1);
    User::Type(*memo, "\nthird");
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Get(2), "third");
    EXPECT_EQ(memo->CaretPos(), (TPoint{5, 2}));
    memo->SetCaretPos({0, 0});
    EXPECT_EQ(memo->CaretPos().Y, 0);
    memo->SetText("a\r\n");
    // "a\r\n" gives two lines, the second one empty.
    EXPECT_EQ(memo->Lines()->Count(), 2) << "the line after the last break counts";
}

TEST_F(EditTest, ChoosingAComboItemClicksAndChangesSettingTheIndexDoesNot) {
    // Setting ItemIndex from code fires neither event.
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "星期一");
    EXPECT_EQ(comboLog, "");
    ASSERT_TRUE(User::Choose(*combo, 2));
    EXPECT_EQ(comboLog, "click;change(星期二);");
    EXPECT_EQ(combo->ItemIndex(), 2);
    comboLog.clear();
    ASSERT_TRUE(User::Choose(*combo, "星期日"));
    EXPECT_EQ(combo->ItemIndex(), 0);
    // An index past the three items and a name that is not an item are both refused.
    EXPECT_FALSE(User::Choose(*combo, 7));
    EXPECT_FALSE(User::Choose(*combo, "星期八"));
    EXPECT_EQ(combo->SetPropText("ItemIndex", "2"), TPropResult::Ok);
    EXPECT_EQ(comboLog, "click;change(星期日);") << "written by name, as from code: silent";
}

TEST_F(EditTest, ArrowKeysChooseInAListAndTypingEditsAnEditableCombo) {
    // In csDropDownList style the down arrow moves the choice and fires click then change, like a
    // user choice; typing is refused.
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(0);
    User::Focus(*combo);
    User::Key(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(comboLog, "click;change(星期一);");
    EXPECT_EQ(User::Type(*combo, "x").Reason, "cboDayofWeek is a list to choose from");
    combo->SetStyle(csDropDown);
    comboLog.clear();
    ASSERT_TRUE(User::Set(*combo, "星期二"));
    // In csDropDown, Set types character by character with one change each. When the text equals
    // an item, ItemIndex follows it. Adding "!" leaves no match, so ItemIndex becomes -1.
    EXPECT_EQ(combo->ItemIndex(), 2) << "typed text that names an item selects it";
    User::Type(*combo, "!");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(comboLog, "change(星);change(星期);change(星期二);change(星期二!);");
}

TEST_F(EditTest, ClearingTheItemsClearsTheChoice) {
    // Clearing the items resets ItemIndex to -1 and empties the text.
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(2);
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

} // namespace
} // namespace vondrel::test
