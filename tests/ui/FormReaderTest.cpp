// Forms made from their descriptions: what the descriptions give the components, handlers
// found by name along the class chain, the live tree written back, and the errors of
// descriptions that do not fit.
#include "DescribedForms.h"

#include "fixtures/DescriptionRoundTrip.h"
#include "fixtures/UiFixture.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ClassRegistry.h"
#include "ui/Edit.h"
#include "ui/FormReader.h"
#include "ui/FormWriter.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/UserSimulation.h"

namespace vondrel::test {
namespace {

// Only gives these tests their own suite name on the UI fixture.
class FormReaderTest : public UiTest {};

// Puts a line break after each line, so an empty list gives empty text; used to print differences
// one per line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST_F(FormReaderTest, TheDescriptionGivesTheFormItsComponentsAndProperties) {
    TOwnedPtr<TfrmDescribedBase> form(Create<TfrmDescribedBase>(nullptr));
    EXPECT_EQ(form->Name(), "frmDescribed");
    EXPECT_EQ(form->Caption(), "损益结转 – 子'");
    EXPECT_EQ(form->Width(), 420);
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMaximize}));
    EXPECT_EQ(form->Font()->Name(), "宋体");
    EXPECT_TRUE(form->Font()->Style().Contains(fsBold));

    ASSERT_NE(form->btnOk, nullptr) << "the field is filled from the component of its name";
    // btnOk is owned by the form but parented by the panel it is nested in within the description.
    EXPECT_EQ(form->btnOk->Parent(), form->pnlButtons);
    EXPECT_EQ(form->pnlButtons->Parent(), form.get());
    EXPECT_EQ(form->btnOk->Owner(), form.get());
    // The panel aligned at the bottom takes the full client width and a height of 41, so its top
    // is ClientHeight minus 41; with a client height of 300, that is 259.
    EXPECT_EQ(form->pnlButtons->BoundsRect(), Bounds(0, form->ClientHeight() - 41, form->ClientWidth(), 41))
        << "aligned at the bottom";
    EXPECT_TRUE(form->btnOk->Default());
    EXPECT_EQ(form->lblName->FocusControl(), form->edName) << "a reference to a component made after it";
    EXPECT_EQ(form->edName->Color(), TColor(0x00AFFFFF));
    EXPECT_EQ(form->edName->MaxLength(), 20);
    ASSERT_EQ(form->lvRows->Columns()->Count(), 2);
    EXPECT_EQ(form->lvRows->Columns()->Items(1)->Caption(), "名称");
    EXPECT_EQ(form->lvRows->Columns()->Items(1)->Width(), -2);
    EXPECT_EQ(form->lvRows->PopupMenu(), form->pmRows);
    EXPECT_EQ(form->pmRows->Items()->Count(), 1);
    EXPECT_EQ(form->pmRows->Items()->Items(0), form->miClear);

    form->Show();
    // The handlers named in the description run on user and code actions alike, and each action
    // adds one entry to Calls in the order the actions happen.
    EXPECT_TRUE(User::Click(*form->btnOk));
    form->miClear->Click();
    form->edName->SetText("x");
    EXPECT_EQ(form->Calls,
              (std::vector<std::string>{"base btnOkClick", "base miClearClick", "base edNameChange"}));
}

TEST_F(FormReaderTest, ADescendantAddsChangesAndReplacesHandlersByName) {
    // The descendant's description is read over the ancestor's. A property it sets wins, and it
    // can add components and move existing ones to another parent.
    TOwnedPtr<TfrmDescribedChild> form(Create<TfrmDescribedChild>(nullptr));
    EXPECT_EQ(form->Name(), "frmDescribedChild");
    EXPECT_EQ(form->Caption(), "Child");
    EXPECT_EQ(form->Width(), 420) << "the ancestor's value stays where the descendant sets none";
    EXPECT_EQ(form->edName->MaxLength(), 30);
    ASSERT_NE(form->chkAll, nullptr);
    EXPECT_EQ(form->chkAll->Parent(), form->pnlButtons);
    EXPECT_EQ(form->lvRows->Parent(), form->pnlButtons) << "moved by the descendant";
    EXPECT_EQ(form->lvRows->Left(), 110);
    EXPECT_EQ(form->lvRows->Columns()->Count(), 2);

    // The ancestor's description bound OnChange to edNameChange: the descendant's method of
    // that name runs; the virtual btnOkClick runs the override.
    form->edName->SetText("x");
    form->btnOk->Click();
    form->chkAll->Click();
    // For each handler bound in both classes, the child's entry is logged before the base entry;
    // chkAllClick logs only a child entry.
    EXPECT_EQ(form->Calls,
              (std::vector<std::string>{"child edNameChange", "base edNameChange", "child btnOkClick",
                                        "base btnOkClick", "child chkAllClick"}));
    // The handler keeps its name, as the writer and tools see it.
    EXPECT_EQ(form->edName->OnChange.HandlerName(), "edNameChange");
}

TEST_F(FormReaderTest, EveryLevelOfTheClassChainWritesBackAsItsDescriptions) {
    // Made before the form, its checks then cover both levels of the class chain, base first. Each
    // check carries a class name, a list of differences, and the described and live texts, all
    // printed when the list is not empty.
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmDescribedChild> form(Create<TfrmDescribedChild>(nullptr));
    EXPECT_EQ(roundTrip.CheckedClasses(),
              (std::vector<std::string>{"TfrmDescribedBase", "TfrmDescribedChild"}));
    for (const auto& check : roundTrip.Checks())
        EXPECT_TRUE(check.Differences.empty()) << check.ClassName << ":\n"
                                               << Joined(check.Differences) << "described:\n"
                                               << check.Described << "live:\n"
                                               << check.Live;
}

TEST_F(FormReaderTest, TheRoundTripTellsWhatTheCodeChangedAfterwards) {
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmDescribedBase> form(Create<TfrmDescribedBase>(nullptr));
    form->edName->SetMaxLength(25);
    form->btnOk->SetCaption("OK");
    auto* extra = new TLabel(form.get());
    extra->SetName("lblExtra");
    extra->SetParent(form->pnlButtons);
    // Merges the descriptions along the class chain and compares them with a description written
    // from the live components. Each difference names the component by its path from the form and
    // gives both values, and the expected vector fixes the order of the three messages too.
    const auto differences =
        CompareDescriptions(MergedDescriptions(form->ClassType()), WriteComponentTree(*form));
    EXPECT_EQ(differences,
              (std::vector<std::string>{
                  "frmDescribed.pnlButtons.btnOk.Caption = '确定' in the descriptions, 'OK' in the live tree",
                  "frmDescribed.pnlButtons.lblExtra is in the live tree, not in the descriptions",
                  "frmDescribed.edName.MaxLength = 20 in the descriptions, 25 in the live tree",
              }));
}

// Only values that differ from a new component are written. By the expected text, the panel's
// Left, Top and Width of 0, 0 and 185 and the edit's Width and Height of 121 and 21 match a new
// component and are left out, while the panel's Height of 30 and the edit's Left and Top are
// written.
TEST_F(FormReaderTest, TheWriterWritesWhatDiffersFromANewComponent) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    form->SetName("frmWritten");
    form->SetCaption("写");
    auto* panel = new TPanel(form.get());
    panel->SetName("pnlTop");
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 185, 30);
    auto* edit = new TEdit(form.get());
    edit->SetName("edCode");
    edit->SetParent(panel);
    edit->SetBounds(8, 4, 121, 21);
    // Changing the edit's font name also writes ParentFont = False after Font.Name.
    edit->Font()->SetName("Tahoma"); // no longer the parent's font
    auto* label = new TLabel(form.get());
    label->SetName("lblCode");
    label->SetParent(panel);
    label->SetFocusControl(edit);
    edit->OnChange = [](TObject*) {}; // bound in code, not by name: not written
    // A component without a name is still written, as an object with only its class.
    auto* unnamed = new TLabel(form.get());
    unnamed->SetParent(form.get());
    EXPECT_EQ(FormatFormDescription(WriteComponentTree(*form)), "object frmWritten: TForm\n"
                                                                "  Caption = '写'\n"
                                                                "  object pnlTop: TPanel\n"
                                                                "    Height = 30\n"
                                                                "    object edCode: TEdit\n"
                                                                "      Left = 8\n"
                                                                "      Top = 4\n"
                                                                "      Font.Name = 'Tahoma'\n"
                                                                "      ParentFont = False\n"
                                                                "    end\n"
                                                                "    object lblCode: TLabel\n"
                                                                "      FocusControl = edCode\n"
                                                                "    end\n"
                                                                "  end\n"
                                                                "  object TLabel\n"
                                                                "  end\n"
                                                                "end\n");
}

// A form for descriptions that do not fit: one handler for clicks, one field.
class TfrmProbe : public TForm {
public:
    // Publishes one handler, btnOkClick, and Count with a getter only; the error cases below probe
    // both, and DescribeClass runs once through the static reference.
    explicit TfrmProbe(TComponent* owner) : TForm(owner) {
        static const TClassInfo& info =
            DescribeClass<TfrmProbe>("TfrmProbe", [](TClassBuilder<TfrmProbe>& c) {
                c.Method("btnOkClick", &TfrmProbe::btnOkClick);
                c.Property("Count", &TfrmProbe::Count);
            });
        SetClass(info);
    }
    // With only a getter published, Count can be read but not set, which the read-only case relies
    // on.
    int Count() const { return 0; }
    void btnOkClick(TObject*) {}
};

class TfrmWithField : public TForm {
public:
    explicit TfrmWithField(TComponent* owner) : TForm(owner) {
        static const TClassInfo& info =
            DescribeClass<TfrmWithField>("TfrmWithField", [](TClassBuilder<TfrmWithField>& c) {
                c.Field("lblMust", &TfrmWithField::lblMust);
            });
        SetClass(info);
    }
    // The reader must fill this field from the component of the same name; the two cases after the
    // table show that a component of a class the field does not take and a description without
    // lblMust both fail.
    TLabel* lblMust = nullptr;
};

// Reads the text into the given root under the root's class name and the file name probe.dfm.
// Returns the error message, or "read without error" when reading succeeds, so each case compares
// one string.
std::string ReadError(TComponent& root, const std::string& text) {
    try {
        ReadFormDescription(root, TFormResource{root.ClassName(), "probe.dfm", text});
    } catch (const EFormDescriptionError& error) {
        return error.what();
    }
    return "read without error";
}

TEST_F(FormReaderTest, ADescriptionThatDoesNotFitNamesItsPlaceAndWhatIsWrong) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Error;
    };
    // Errors about a property or a component point at its name, column 3 or 5, and errors about a
    // value point at the value, such as column 11 for 'wide' after "  Width = ". A bad set is
    // echoed as written and then with its spaces removed.
    const Case cases[] = {
        {"unknown class", "object frmProbe: TfrmProbe\n  object x: TNoSuchControl\n  end\nend",
         "probe.dfm:2:3: unknown class TNoSuchControl"},
        {"unknown property", "object frmProbe: TfrmProbe\n  Captoin = 'x'\nend",
         "probe.dfm:2:3: unknown property Captoin of TfrmProbe"},
        {"unknown property of an object property", "object frmProbe: TfrmProbe\n  Font.Weight = 700\nend",
         "probe.dfm:2:3: unknown property Font.Weight of TfrmProbe"},
        {"text for a number", "object frmProbe: TfrmProbe\n  Width = 'wide'\nend",
         "probe.dfm:2:11: bad value 'wide' for Width: expected a number"},
        {"unknown enumeration value", "object frmProbe: TfrmProbe\n  Position = poMiddle\nend",
         "probe.dfm:2:14: bad value poMiddle for Position: 'poMiddle' is not a value of TPosition"},
        {"unknown set element", "object frmProbe: TfrmProbe\n  BorderIcons = [biSystemMenu, biClose]\nend",
         "probe.dfm:2:17: bad value [biSystemMenu, biClose] for BorderIcons: '[biSystemMenu,biClose]' is not "
         "a set of TBorderIcon"},
        {"number for a boolean", "object frmProbe: TfrmProbe\n  KeyPreview = 1\nend",
         "probe.dfm:2:16: bad value 1 for KeyPreview: expected True or False"},
        {"name for a text", "object frmProbe: TfrmProbe\n  Caption = Title\nend",
         "probe.dfm:2:13: bad value Title for Caption: expected a text in quotes"},
        {"read-only property", "object frmProbe: TfrmProbe\n  Count = 3\nend",
         "probe.dfm:2:3: read-only property Count of TfrmProbe"},
        {"object property given a value", "object frmProbe: TfrmProbe\n  Font = 'Tahoma'\nend",
         "probe.dfm:2:3: Font is an object: its properties are set one by one (Font.Name = ...)"},
        {"unknown handler", "object frmProbe: TfrmProbe\n  OnClick = btnNoSuchClick\nend",
         "probe.dfm:2:13: unknown handler btnNoSuchClick: TfrmProbe publishes no method of that name"},
        {"handler of another event type", "object frmProbe: TfrmProbe\n  OnClose = btnOkClick\nend",
         "probe.dfm:2:13: the handler btnOkClick does not fit the event OnClose"},
        {"unknown component named", "object frmProbe: TfrmProbe\n  ActiveControl = edMissing\nend",
         "probe.dfm:2:19: no component named edMissing for ActiveControl"},
        {"description of another class", "object frmOther: TfrmOther\nend",
         "probe.dfm:1:1: the description is of TfrmOther, the component being made is a TfrmProbe"},
        {"a name taken twice",
         "object frmProbe: TfrmProbe\n  object lblA: TLabel\n  end\n  object lbla: TLabel\n  end\nend",
         "probe.dfm:4:3: A component named lbla already exists"},
        {"a control inside a label",
         "object frmProbe: TfrmProbe\n  object lblA: TLabel\n    object lblB: TLabel\n"
         "    end\n  end\nend",
         "probe.dfm:3:5: A TLabel cannot sit in lblA, a TLabel"},
        {"a non-visual component inside a control",
         "object frmProbe: TfrmProbe\n  object pnlA: TPanel\n    object pmA: TPopupMenu\n    end\n  end\nend",
         "probe.dfm:3:5: pmA is a TPopupMenu, which sits in no other component: it belongs at the top"},
        {"inheriting what was never made",
         "inherited frmProbe: TfrmProbe\n  inherited pnlX: TPanel\n  end\nend",
         "probe.dfm:2:3: no component named pnlX was made before to inherit"},
        {"unbalanced end", "object frmProbe: TfrmProbe\n  object lblA: TLabel\nend\n",
         "probe.dfm:1:1: 'object frmProbe' has no end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case, so components made by one case, such as lblA, cannot clash
        // with the next.
        TOwnedPtr<TfrmProbe> form(Create<TfrmProbe>(nullptr));
        EXPECT_EQ(ReadError(*form, c.Text), c.Error);
    }

    TOwnedPtr<TfrmWithField> form(Create<TfrmWithField>(nullptr));
    // Each of these two cases also uses its own form, so the first read leaves nothing behind for
    // the second.
    EXPECT_EQ(ReadError(*form, "object frmField: TfrmWithField\n  object lblMust: TButton\n  end\nend"),
              "probe.dfm:2:3: the field lblMust of TfrmWithField does not take a TButton");
    TOwnedPtr<TfrmWithField> other(Create<TfrmWithField>(nullptr));
    EXPECT_EQ(ReadError(*other, "object frmField: TfrmWithField\nend"),
              "probe.dfm:1:1: the field lblMust of TfrmWithField names no component of the description");
}

TEST_F(FormReaderTest, AnInlineComponentBringsItsOwnPartsAndTheFormChangesThem) {
    // Registered by name so that the reader can make a TDescribedBox from the class name in the
    // text.
    RegisterComponentClass<TDescribedBox>("TDescribedBox");
    TOwnedPtr<TfrmProbe> form(Create<TfrmProbe>(nullptr));
    // Each inline component is made with its own parts, and the inherited block nested in boxA
    // then changes one part of boxA only.
    ReadFormDescription(*form, TFormResource{"TfrmProbe", "inline.dfm",
                                             "object frmProbe: TfrmProbe\n"
                                             "  inline boxA: TDescribedBox\n"
                                             "    Left = 10\n"
                                             "    inherited lblTitle: TLabel\n"
                                             "      Caption = 'Changed'\n"
                                             "    end\n"
                                             "  end\n"
                                             "  inline boxB: TDescribedBox\n"
                                             "  end\n"
                                             "end"});
    auto* a = form->Find<TDescribedBox>("boxA");
    auto* b = form->Find<TDescribedBox>("boxB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Left(), 10);
    EXPECT_EQ(a->lblTitle->Caption(), "Changed");
    EXPECT_EQ(a->lblTitle->Owner(), a) << "the parts stay the box's own";
    EXPECT_EQ(a->BevelOuter(), bvNone);
    EXPECT_EQ(b->lblTitle->Caption(), "Title") << "the other box keeps what its description gives it";

    TOwnedPtr<TfrmProbe> other(Create<TfrmProbe>(nullptr));
    // Inheriting a part the box never made fails at the inherited line, column 5.
    EXPECT_EQ(ReadError(*other, "object frmProbe: TfrmProbe\n  inline boxA: TDescribedBox\n"
                                "    inherited lblMissing: TLabel\n    end\n  end\nend"),
              "probe.dfm:3:5: no component named lblMissing was made before to inherit");
}

// A form whose constructor reads a description that does not fit.
class TfrmBroken : public TForm {
public:
    explicit TfrmBroken(TComponent* owner) : TForm(owner) {
        static const TClassInfo& info = DescribeClass("TfrmBroken");
        SetClass(info);
        OnDestroy = [](TObject*) { ++destroyed; };
        // The label's Caption is given the number 7, so the error is thrown out of the
        // constructor; column 15 is the 7 after four spaces and "Caption = ".
        ReadDescription(TFormResource{
            "TfrmBroken", "broken.dfm",
            "object frmBroken: TfrmBroken\n  object lblA: TLabel\n    Caption = 7\n  end\nend"});
    }
    // A static counter because the failed form is never handed to the test; the test resets it
    // first.
    static inline int destroyed = 0;
};

TEST_F(FormReaderTest, AFormWhoseDescriptionFailsIsNotMade) {
    TfrmBroken::destroyed = 0;
    try {
        // The exception leaves Create, so no pointer comes back to free; the form list and the
        // counter show what became of the half-made form.
        Create<TfrmBroken>(nullptr);
        ADD_FAILURE() << "made without error";
    } catch (const EFormDescriptionError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "broken.dfm:3:15: bad value 7 for Caption: expected a text in quotes");
    }
    EXPECT_TRUE(Screen().Forms().empty()) << "the half-made form is freed";
    EXPECT_EQ(TfrmBroken::destroyed, 0) << "a form that never came to life runs no OnDestroy";
}

TEST_F(FormReaderTest, EveryClassOfTheControlModelIsMadeByItsName) {
    for (const std::string& name : RegisteredComponentClasses()) {
        SCOPED_TRACE(name);
        // For each registered class name, the factory found by that name makes a component with no
        // owner whose ClassName is that name; nothing else owns it, so it is freed here with Free.
        TComponent* component = FindComponentClass(name)(nullptr);
        EXPECT_EQ(component->ClassName(), name);
        component->Free();
    }
    // Lookup ignores case, and an unknown name gives a null factory rather than an exception.
    EXPECT_EQ(FindComponentClass("tbutton"), FindComponentClass("TButton"));
    EXPECT_EQ(FindComponentClass("TNoSuchControl"), nullptr);
}

} // namespace
} // namespace vondrel::test
