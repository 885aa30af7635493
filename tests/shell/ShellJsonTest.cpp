/*
 * Tests the JSON forms the shell gives to Variants and to UI controls, and the way back.
 * VariantJson turns a Variant into a TJson and JsonLine prints it on one line. JsonVariant and
 * JsonTextVariant rebuild a Variant and throw Exception on text they refuse. Values plain JSON
 * cannot carry (empty, NaN, dates, arrays with bounds) become tagged objects, and a 1-D array is
 * written as lb plus items. FormJson and ListJson describe a form's controls or a list view's
 * contents, and each table test names its failing case through SCOPED_TRACE.
 */
#include "ShellJson.h"

#include "platform/DateTime.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Panel.h"

#include "fixtures/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vondrel::test {
namespace {

// Bounds 1..2 by 0..2 are filled row by row, so At({1,0}) is 0 and At({2,2}) is 5, giving nested
// items [[0,1,2],[3,4,5]] under bounds [[1,2],[0,2]].
Variant TwoByThree() {
    Variant array = VarArrayCreate({{1, 2}, {0, 2}});
    int n = 0;
    for (int i = 1; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            array.At({i, j}) = n++;
    return array;
}

// The date case adds 0.5 day to 2026-12-31, which is noon and so prints as T12:00:00.000. Nested
// arrays keep their own lb, so the inner VarArrayOf shows lb 0 inside an array from 1.
TEST(ShellJsonTest, VariantsHaveTheirOwnJsonForms) {
    struct Case {
        const char* name;
        Variant value;
        const char* json;
    };
    const Case cases[] = {
        {"empty", Variant(), R"({"empty":true})"},
        {"null", Variant::Null(), "null"},
        {"boolean", Variant(true), "true"},
        {"integer", Variant(-42), "-42"},
        {"int64", Variant(5000000000LL), "5000000000"},
        {"double", Variant(2.5), "2.5"},
        {"not a number", Variant(std::numeric_limits<double>::quiet_NaN()), R"("NaN")"},
        {"narrow text", Variant("损益"), R"("损益")"},
        {"wide text", Variant(u"結轉"), R"("結轉")"},
        {"date", Variant::FromDate(*TryEncodeDate(2026, 12, 31) + 0.5),
         R"({"date":"2026-12-31T12:00:00.000"})"},
        {"array from 1",
         [] {
             Variant a = VarArrayCreate({{1, 2}});
             a[1] = "a";
             a[2] = VarArrayOf({1, Variant()});
             return a;
         }(),
         R"({"lb":1,"items":["a",{"lb":0,"items":[1,{"empty":true}]}]})"},
        {"empty array", VarArrayCreate({{0, -1}}), R"({"lb":0,"items":[]})"},
        {"two dimensions", TwoByThree(), R"({"bounds":[[1,2],[0,2]],"items":[[0,1,2],[3,4,5]]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonLine(VariantJson(c.value)), c.json);
    }
    // 0xFF is not valid UTF-8, so it comes out as the three bytes of U+FFFD while the leading "a"
    // is kept.
    EXPECT_EQ(JsonLine(VariantJson(Variant(std::string("a\xff")))), "\"a\xEF\xBF\xBD\"")
        << "bad bytes replaced";
}

// VarArrayCreate({{3,2}}) is an empty array whose lower bound 3 must come back too.
TEST(ShellJsonTest, JsonGivesBackTheVariant) {
    const Variant values[] = {
        Variant(),
        Variant::Null(),
        Variant(false),
        Variant(7),
        Variant(5000000000LL),
        Variant(-0.25),
        Variant("文本"),
        Variant::FromDate(*TryEncodeDate(2004, 3, 5)),
        VarArrayOf({"a", VarArrayOf({1, 2}), Variant()}),
        TwoByThree(),
        VarArrayCreate({{3, 2}}),
    };
    for (const Variant& value : values) {
        SCOPED_TRACE(JsonLine(VariantJson(value)));
        const Variant back = JsonVariant(VariantJson(value));
        // Type is checked apart from equality so the kind, such as int64 against integer, must
        // survive and not just the value.
        EXPECT_EQ(back.Type(), value.Type());
        EXPECT_EQ(back, value);
    }
    // A plain list is an array from 0.
    EXPECT_EQ(JsonTextVariant(R"([1,"x",[true]])"), VarArrayOf({1, "x", VarArrayOf({true})}));
}

TEST(ShellJsonTest, MalformedJsonIsRefused) {
    // 300000 brackets each way are balanced, so only the depth can make the text fail. deepInside
    // hides the same list under the unknown key "what", which must still end in an Exception.
    const std::string deepList = std::string(300000, '[') + std::string(300000, ']');
    const std::string deepInside = R"({"what":)" + deepList + "}";
    // Each text fails one rule: an unclosed brace, an unknown or wrong tag, a date not in the
    // written form, lb that is not a number, items that are not a list, 1 item for bounds 0..1,
    // rows of unequal length, an upper bound more than one below the lower, or no bounds at all.
    const char* texts[] = {
        "{",
        R"({"what":1})",
        R"({"object":true})",
        R"({"date":"31.12.2026"})",
        R"({"lb":"x","items":[]})",
        R"({"lb":0,"items":3})",
        R"({"bounds":[[0,1]],"items":[1]})",
        R"({"bounds":[[0,1],[0,0]],"items":[[1],[2,3]]})",
        R"({"bounds":[[0,-5]],"items":[]})",
        R"({"bounds":[],"items":[]})",
        // Bounds beyond 32 bits, or items running past the highest index.
        R"({"lb":4294967296,"items":[1]})",
        R"({"lb":2147483647,"items":[1,2]})",
        R"({"bounds":[[0,4294967296]],"items":[]})",
        R"({"bounds":[[-2000000000,2000000000]],"items":[]})",
        // Bounds asking for more than the items give are refused before any memory is taken.
        R"({"bounds":[[0,100000],[0,100000]],"items":[]})",
        // Nesting without end, also inside a value that is refused for another reason.
        deepList.c_str(),
        deepInside.c_str(),
    };
    for (const char* text : texts) {
        // Only the first 60 characters are traced, because the deep texts run to 600000.
        SCOPED_TRACE(std::string(text).substr(0, 60));
        EXPECT_THROW(JsonTextVariant(text), Exception);
    }
}

// Panel1 holds the edit and the check box, and the button sits on the form itself. With four
// controls and indexes 1 to 3 checked, index 0 is left for Panel1.
TEST_F(UiTest, FormDumpsListEveryControlWithItsState) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    form->SetName("frmDump");
    form->SetCaption("Dump");
    auto* panel = new TPanel(form.get());
    panel->SetName("Panel1");
    panel->SetParent(form.get());
    auto* edit = new TEdit(form.get());
    edit->SetName("ed03");
    edit->SetParent(panel);
    edit->SetText("JV");
    edit->SetColor(clRed);
    auto* check = new TCheckBox(form.get());
    check->SetName("chk04");
    check->SetParent(panel);
    check->SetChecked(true);
    check->SetEnabled(false);
    auto* button = new TButton(form.get());
    button->SetName("btnOk");
    button->SetParent(form.get());
    button->SetCaption("确定");
    button->SetVisible(false);
    form->Show();
    // Focus is set after Show, and the dump reports it as "focused":true.
    edit->SetFocus();

    const TJson json = FormJson(*form);
    EXPECT_EQ(json["name"], "frmDump");
    EXPECT_EQ(json["caption"], "Dump");
    ASSERT_EQ(json["controls"].size(), 4u);
    const TJson& ed03 = json["controls"][1];
    // The edit's colour is given by its name clRed. Its tabOrder 0 counts within Panel1, where the
    // check box that follows gets 1.
    EXPECT_EQ(JsonLine(ed03), R"({"name":"ed03","class":"TEdit","text":"JV","visible":true,"enabled":true,)"
                              R"("color":"clRed","parent":"Panel1","tabOrder":0,"focused":true})");
    const TJson& chk04 = json["controls"][2];
    EXPECT_EQ(chk04["enabled"], false);
    // The check state comes out as the number 1, not as true.
    EXPECT_EQ(chk04["checked"], 1);
    EXPECT_EQ(chk04["tabOrder"], 1);
    const TJson& btnOk = json["controls"][3];
    // A button's caption is reported under "text".
    EXPECT_EQ(btnOk["text"], "确定");
    EXPECT_EQ(btnOk["visible"], false);
    // A control placed on the form names the form as its parent.
    EXPECT_EQ(btnOk["parent"], "frmDump");
}

// Each row is the item caption followed by its sub-items. Only Item(1) is selected, so "selected"
// lists the zero-based index [1].
TEST_F(UiTest, ListDumpsGiveColumnsRowsAndSelection) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* list = new TListView(form.get());
    list->SetName("lv01");
    list->SetParent(form.get());
    list->SetViewStyle(vsReport);
    list->SetMultiSelect(true);
    list->Columns()->Add()->SetCaption("科目");
    list->Columns()->Add()->SetCaption("币种");
    for (const char* code : {"100201", "100202"}) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(code);
        item->SubItems()->Add("USD");
    }
    list->Items()->Item(1)->SetSelected(true);
    EXPECT_EQ(
        JsonLine(ListJson(*list)),
        R"({"name":"lv01","columns":["科目","币种"],"rows":[["100201","USD"],["100202","USD"]],"selected":[1]})");
    auto* edit = new TEdit(form.get());
    edit->SetName("ed03");
    // A control that is not a list view is refused with an Exception rather than given an empty
    // dump.
    EXPECT_THROW(ListJson(*edit), Exception);
}

} // namespace
} // namespace vondrel::test
