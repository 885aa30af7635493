// The code-tree chooser as the job reaches it: created by class name from the registry of
// a fresh demo company, its window answered as a person would answer it.
#include "fixtures/DemoInstall.h"
#include "fixtures/DescriptionRoundTrip.h"
#include "fixtures/UiFixture.h"

#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/ListView.h"
#include "ui/UserSimulation.h"

#include <vondrel/Exception.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vondrel::test {
namespace {

/// What the window showed when it came up.
struct TShownTree {
    // The window caption as read when the window came up.
    std::string Caption;
    std::vector<std::string> Rows; // code column, then " | " and the name
    // Stays -1 when the list has no chosen row. Becomes -2 when the window has no lvCodes list at
    // all.
    int SelectedRow = -1;
    // The text edCode held when the window came up, or "<no edCode>" when the window has no such
    // control.
    std::string StartCode;
};

// Each test gets a temporary demo install and a chooser created by class name. The chooser's
// windows are answered by steps queued on the UI driver before ShowTree is called.
class PilvexTest : public UiTest {
protected:
    // Declared before chooser: members are initialized in declaration order, so the demo install
    // exists before CreateOleObject runs.
    TTempDemo demo;
    Variant chooser{CreateOleObject("Pilvex.Class1")};

    static Variant Request(const Variant& table, const Variant& current, const Variant& lookup) {
        // Request holds six items. Index 0 is the table and index 1 the company code; the "no
        // company" case blanks both index 1 and index 2. Index 3 is the current text and index 4
        // the lookup. The refusal tests show that a shorter array is rejected.
        return VarArrayOf({table, "DEMO", "DEMO", current, lookup, "KM01"});
    }
    static Variant AccountRequest(const std::string& current = "") {
        // The account lookup: table ACTMA, lookup number 13, and a parameter list holding one
        // empty text.
        return Request("ACTMA", current, VarArrayOf({"ACTMA", "13", VarArrayOf({""})}));
    }
    // The answer must be queued with Answer first, because the window is modal and is answered as
    // soon as it opens.
    Variant ShowTree(const Variant& request) { return chooser.Call("ShowTree", request); }

    /// Answers the next code-tree window: notes what it shows, then runs the person's steps.
    void Answer(std::function<void(TForm&)> steps, TShownTree* shown = nullptr) {
        // The record is taken before any step runs, so rows and start code reflect the window's
        // first state. Returning mrNone leaves closing the window to the steps' own clicks.
        Driver().AnswerModal("TfrmCodeTree", [steps, shown](TForm& form) {
            if (shown) {
                auto* list = dynamic_cast<TListView*>(User::Find(form, "lvCodes"));
                auto* code = dynamic_cast<TEdit*>(User::Find(form, "edCode"));
                shown->Caption = form.Caption();
                // Each row joins the item caption, which carries the indentation and the brackets
                // of a parent row, with the first sub-item, the name.
                for (int r = 0; list && r < list->Items()->Count(); ++r)
                    shown->Rows.push_back(list->Items()->Item(r)->Caption() + " | " +
                                          list->Items()->Item(r)->SubItems()->Get(0));
                shown->SelectedRow = list ? list->ItemIndex() : -2;
                shown->StartCode = code ? code->Text() : "<no edCode>";
            }
            steps(form);
            return mrNone;
        });
    }
    static void Click(TForm& form, const char* name) {
        auto* control = dynamic_cast<TControl*>(User::Find(form, name));
        // An ASSERT inside a helper returns only from the helper, so the failure is recorded but
        // the caller's remaining steps still run.
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(User::Click(*control)) << name;
    }
    static void Type(TForm& form, const char* name, const std::string& text) {
        auto* control = dynamic_cast<TControl*>(User::Find(form, name));
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(User::Set(*control, text)) << name;
    }
    static void Select(TForm& form, int row) {
        auto* list = dynamic_cast<TControl*>(User::Find(form, "lvCodes"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(User::Select(*list, std::vector<int>{row}));
    }
    static std::string Field(TForm& form, const char* name) {
        auto* control = dynamic_cast<TControl*>(User::Find(form, name));
        // Returns a marker text instead of failing, so a missing control shows up in the compared
        // value.
        return control ? control->Text() : "<no " + std::string(name) + ">";
    }
};

TEST_F(PilvexTest, TheDemoAccountsStandUnderTheAccountsThatBeginThem) {
    TShownTree shown;
    TDescriptionRoundTrip roundTrip;
    Answer([](TForm& form) { Click(form, "btnCancel"); }, &shown);
    // Cancelling returns an empty text variant, not an empty variant.
    EXPECT_EQ(ShowTree(AccountRequest()), Variant(""));

    EXPECT_EQ(shown.Caption, "代码选择 - ACTMA 13");
    // The demo chart gives 20 rows. Parent 1002 is shown in brackets and its children are indented
    // two blanks, matching the depths ArrangeCodeTree gives.
    ASSERT_EQ(shown.Rows.size(), 20u);
    const std::vector<std::string> first(shown.Rows.begin(), shown.Rows.begin() + 7);
    EXPECT_EQ(first, (std::vector<std::string>{"1001 | 库存现金", "[1002] | 银行存款", "  100201 | 美元户",
                                               "  100202 | 欧元户", "  100203 | 港币户",
                                               "  100204 | 人民币户", "1122 | 应收账款"}));
    EXPECT_EQ(shown.Rows.back(), "6711 | 营业外支出");
    EXPECT_EQ(shown.SelectedRow, -1) << "no current text, no row chosen";
    EXPECT_EQ(shown.StartCode, "");

    // Exactly one window class went through the description round trip, and the loop requires that
    // each check found no difference.
    EXPECT_EQ(roundTrip.CheckedClasses(), (std::vector<std::string>{"TfrmCodeTree"}));
    for (const auto& check : roundTrip.Checks())
        EXPECT_TRUE(check.Differences.empty()) << ::testing::PrintToString(check.Differences);
}

TEST_F(PilvexTest, TheCodeTakenIsTheCodeInTheField) {
    struct Case {
        const char* Name;
        std::string Current;
        std::function<void(TForm&)> Steps;
        std::string Returned;
    };
    const Case cases[] = {
        {"typed and confirmed", "",
         [](TForm& form) {
             Type(form, "edCode", "100201");
             Click(form, "btnOk");
         },
         "100201"},
        {"a row chosen", "",
         [](TForm& form) {
             // Rows 0 to 2 are 1001, [1002] and 100201, so row 3 is 100202.
             Select(form, 3); // 100202
             EXPECT_EQ(Field(form, "edCode"), "100202");
             Click(form, "btnOk");
         },
         "100202"},
        {"a parent row cannot be taken", "1001",
         [](TForm& form) {
             // Choosing the bracketed parent leaves edCode at the current text, so OK returns
             // 1001.
             Select(form, 1); // [1002]
             EXPECT_EQ(Field(form, "edCode"), "1001");
             Click(form, "btnOk");
         },
         "1001"},
        {"the current text confirmed as it is", " 6603 ", [](TForm& form) { Click(form, "btnOk"); }, "6603"},
        // The window does not judge: the caller's own check refuses a code that is no account.
        {"a code not in the list", "",
         [](TForm& form) {
             Type(form, "edCode", "9999");
             Click(form, "btnOk");
         },
         "9999"},
        {"an emptied field", "6603",
         [](TForm& form) {
             Type(form, "edCode", "");
             Click(form, "btnOk");
         },
         ""},
        {"cancelled after typing", "6603",
         [](TForm& form) {
             Type(form, "edCode", "1001");
             Click(form, "btnCancel");
         },
         ""},
        {"closed", "6603", [](TForm& form) { ASSERT_TRUE(User::CloseForm(form)); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Answer(c.Steps);
        const Variant chosen = ShowTree(AccountRequest(c.Current));
        // Every outcome, cancel and close included, is a string variant.
        EXPECT_EQ(chosen.Type(), VarType::String);
        EXPECT_EQ(VarToStr(chosen), c.Returned);
    }
    // Every queued answer was consumed by a window.
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
}

TEST_F(PilvexTest, TheWindowStartsAtTheCurrentCode) {
    TShownTree shown;
    Answer([](TForm& form) { Click(form, "btnOk"); }, &shown);
    EXPECT_EQ(ShowTree(AccountRequest("100203")), Variant("100203"));
    // Row 4 is 100203, counting the bracketed 1002 at row 1.
    EXPECT_EQ(shown.SelectedRow, 4);
    EXPECT_EQ(shown.StartCode, "100203");

    // A text that is no code is kept in the field, with no row chosen.
    Answer([](TForm& form) { Click(form, "btnOk"); }, &(shown = {}));
    EXPECT_EQ(ShowTree(AccountRequest("10")), Variant("10"));
    EXPECT_EQ(shown.SelectedRow, -1);
    EXPECT_EQ(shown.StartCode, "10");
}

TEST_F(PilvexTest, ItemsComeFromTheirCategory) {
    TShownTree shown;
    Answer([](TForm& form) { Click(form, "btnCancel"); }, &shown);
    // Lookup 04 of ACTMF with parameter 2 lists only that category's items. The window is
    // cancelled, so the return value is ignored.
    ShowTree(Request("ACTMF", "", VarArrayOf({"ACTMF", "04", VarArrayOf({"2"})})));
    EXPECT_EQ(shown.Rows, (std::vector<std::string>{"I201 | 华东区", "I202 | 华南区"}));
}

TEST_F(PilvexTest, ABadRequestIsRefusedBeforeAnyWindow) {
    const Variant lookup = VarArrayOf({"ACTMA", "13", VarArrayOf({""})});
    struct Case {
        const char* Name;
        Variant Request;
        const char* Says;
    };
    // Each expected text is matched as a substring of the exception message, so the cases only pin
    // the part of the wording shown.
    const Case cases[] = {
        {"no array", Variant("ACTMA"), "ShowTree takes [table, company code"},
        {"too short", VarArrayOf({"ACTMA", "DEMO", "DEMO", "", lookup}), "ShowTree takes"},
        {"no table", Request("", "", lookup), "the table is missing"},
        {"no company", VarArrayOf({"ACTMA", "", "", "", lookup, "KM01"}), "no company is named"},
        {"lookup not an array", Request("ACTMA", "", "ACTMA"),
         "the lookup must be [table, lookup number, params]"},
        {"lookup of another table", Request("ACTMA", "", VarArrayOf({"ACTMF", "04", "1"})),
         "the lookup's table ACTMF is not the table ACTMA"},
        {"no lookup number", Request("ACTMA", "", VarArrayOf({"ACTMA", ""})), "the lookup number is missing"},
        {"current text an array", Request("ACTMA", VarArrayOf({"1"}), lookup),
         "the current text must be a text"},
        {"unknown lookup", Request("ACTMA", "", VarArrayOf({"ACTMA", "77"})), "No lookup ACTMA 77"},
        {"unknown company", VarArrayOf({"ACTMA", "NOSUCH", "", "", lookup, "KM01"}),
         "Unknown company: \"NOSUCH\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ShowTree(c.Request);
            ADD_FAILURE() << "not refused";
        } catch (const EOleException& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
    // A call with no request argument at all is refused too.
    EXPECT_THROW(chooser.Call("ShowTree"), EOleException);
    // The UI record stays empty, so no refusal got as far as a window.
    EXPECT_TRUE(Driver().Record().empty()) << "no window was shown";
}

TEST_F(PilvexTest, AServerThatCannotBeReachedIsSaid) {
    // A registry that knows the chooser but not the server.
    TTempFolder folder;
    const std::string registry = folder.Path() + "/registry.reg";
    // The registry file names only the chooser's class and its in-process library. The chooser can
    // therefore be created, but the application server it needs cannot.
    std::ofstream(registry) << "Windows Registry Editor Version 5.00\n\n"
                            << "[HKEY_CLASSES_ROOT\\Pilvex.Class1\\CLSID]\n"
                            << "@=\"" << kCodeTreeClassId << "\"\n\n"
                            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kCodeTreeClassId << "\\InprocServer32]\n"
                            << "@=\"" << PILVEX_LIBRARY << "\"\n";
    // Creation itself succeeds under this registry; the failure comes only when ShowTree tries to
    // reach the server.
    setenv("VONDREL_REGISTRY", registry.c_str(), 1);
    Variant alone(CreateOleObject("Pilvex.Class1"));
    try {
        alone.Call("ShowTree", AccountRequest());
        ADD_FAILURE() << "not refused";
    } catch (const EOleException& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "The code tree cannot reach the application server Quorvex.dmReportCounter: "),
                  std::string::npos)
            << e.what();
    }
    // Points the registry back at the demo's file before the test ends.
    setenv("VONDREL_REGISTRY", demo.RegistryFile().c_str(), 1);
    EXPECT_TRUE(Driver().Record().empty());
}

} // namespace
} // namespace vondrel::test
