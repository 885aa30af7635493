/*
 * Tests how a language reader built over a parsed XML document walks a form and the components it
 * owns, applying each attribute as a property path. SampleForm builds one form with a label, memo,
 * combo box, list view, tree view, status bar and a panel holding a nested label. Its Apply wraps
 * a body in a TfrmSample document element, sets the exclusion list and reads the form. Each case
 * builds a fresh SampleForm, so no case sees another's changes. The classes near the end register
 * their own class descriptions to keep a selection, take the document element, or resolve indexed
 * path segments.
 */
#include "lib/LangReader.h"

#include "fixtures/UiFixture.h"

#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/StatusBar.h"
#include "ui/Strings.h"
#include "ui/TreeView.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vondrel {
namespace {

using test::UiTest;

// Copies the strings in index order so expectations can compare whole vectors; an empty list gives
// an empty vector.
std::vector<std::string> Lines(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Get(i));
    return lines;
}

/// A form with one control of each kind a language file reaches into.
struct SampleForm {
    // The form is the owner passed to every Make below except lblInner, whose owner is Top.
    TOwnedPtr<TForm> Form{Create<TForm>(nullptr)};
    TLabel* Name = nullptr;
    TMemo* Note = nullptr;
    TComboBox* Kind = nullptr;
    TListView* Rows = nullptr;
    TTreeView* Tree = nullptr;
    TStatusBar* Status = nullptr;
    TPanel* Top = nullptr;
    TLabel* Inner = nullptr;

    // The values set here are what the cases compare against: meNote holds "a" and "b", cbKind
    // holds 甲 and 乙 with index 1 selected, lvRows has three items with one sub-item on item 1, and
    // the status bar has two panels.
    SampleForm() {
        Form->SetName("frmSample");
        Form->SetCaption("样例");
        Name = Make<TLabel>(Form.get(), "lblName");
        Name->SetCaption("名称");
        Name->SetColor(clBtnFace);
        Note = Make<TMemo>(Form.get(), "meNote");
        Note->Lines()->SetText("a\nb");
        Kind = Make<TComboBox>(Form.get(), "cbKind");
        Kind->SetStyle(csDropDownList);
        Kind->Items()->SetText("甲\n乙");
        Kind->SetItemIndex(1);
        Rows = Make<TListView>(Form.get(), "lvRows");
        Rows->Columns()->Add()->SetCaption("代码");
        for (const char* caption : {"一", "二", "三"})
            Rows->Items()->Add()->SetCaption(caption);
        Rows->Items()->Item(1)->SubItems()->Add("子");
        Tree = Make<TTreeView>(Form.get(), "tvTree");
        // A nullptr parent makes A a top-level node, and Add(a, ...) puts B beside A rather than
        // under it, so the flat order is A, A1, A2, B, B1 at indices 0 to 4.
        TTreeNode* a = Tree->Items()->AddChild(nullptr, "A");
        Tree->Items()->AddChild(a, "A1");
        Tree->Items()->AddChild(a, "A2");
        TTreeNode* b = Tree->Items()->Add(a, "B");
        Tree->Items()->AddChild(b, "B1");
        Status = Make<TStatusBar>(Form.get(), "sbMain");
        Status->Panels()->Add()->SetText("面板一");
        Status->Panels()->Add()->SetText("面板二");
        Top = Make<TPanel>(Form.get(), "pnlTop");
        Top->SetCaption("顶部");
        // lblInner is owned by the panel rather than the form; the ordering and exclusion tests
        // rely on this.
        Inner = Make<TLabel>(Top, "lblInner");
        Inner->SetCaption("内部");
    }

    // Creates a control under the given owner and sets its component name, which is the element
    // name a language file uses to reach it.
    template <class T>
    static T* Make(TComponent* owner, const char* name) {
        auto* control = new T(owner);
        control->SetName(name);
        return control;
    }

    /// Applies a language file whose document element is TfrmSample around `body`.
    void Apply(const std::string& body, const std::vector<std::string>& excluded = {}) {
        TXmlDocument document;
        // ASSERT_TRUE inside a void method returns from Apply only, so a body that does not parse
        // leaves the form unread and reports the parse reason.
        ASSERT_TRUE(document.LoadXml("<TfrmSample>" + body + "</TfrmSample>"))
            << document.ParseError().Reason;
        TLangReader reader(document);
        TStringList names;
        for (const std::string& name : excluded)
            names.Add(name);
        // The exclusion test below passes " PNLTOP " and still excludes pnlTop, so case and
        // surrounding blanks do not matter here.
        reader.SetExcludeControls(names);
        reader.ReadComponent(Form.get());
    }
};

class LangReader : public UiTest {};

// Each case applies its body to a fresh form with no exclusions and then runs its check.
TEST_F(LangReader, AppliesEveryKindOfPropertyPath) {
    const struct {
        const char* name;
        std::string body;
        std::function<void(SampleForm&)> check;
    } cases[] = {
        {"caption and hint", R"(<lblName Caption="Name" Hint="The name"/>)",
         [](SampleForm& f) {
             EXPECT_EQ(f.Name->Caption(), "Name");
             EXPECT_EQ(f.Name->Hint(), "The name");
         }},
        {"font name, and a style with blanks around it",
         R"(<lblName Font.Name="Tahoma" Font.Style=" [fsBold, fsItalic] "/>)",
         [](SampleForm& f) {
             EXPECT_EQ(f.Name->Font()->Name(), "Tahoma");
             EXPECT_EQ(f.Name->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
         }},
        {"a colour by its name", R"(<lblName Color="clRed"/>)",
         [](SampleForm& f) { EXPECT_EQ(f.Name->Color(), clRed); }},
        {"a colour as a number", R"(<lblName Color="65280"/>)",
         [](SampleForm& f) { EXPECT_EQ(f.Name->Color(), clLime); }},
        {"lines of a memo, empty lines added up to the one named",
         R"(<meNote Lines_0="first" Lines_3="fourth"/>)",
         [](SampleForm& f) {
             // Lines_0 replaces "a", Lines_1 keeps "b", Lines_2 is padded as an empty line, and
             // Lines_3 is appended, giving four lines.
             EXPECT_EQ(Lines(*f.Note->Lines()), (std::vector<std::string>{"first", "b", "", "fourth"}));
         }},
        {"items of a combo box beyond its end keep the selection", R"(<cbKind Items_5="戊"/>)",
         [](SampleForm& f) {
             // Items_5 on a two-item list pads indices 2 to 4 with empty strings, and the
             // selection stays at index 1.
             EXPECT_EQ(Lines(*f.Kind->Items()), (std::vector<std::string>{"甲", "乙", "", "", "", "戊"}));
             EXPECT_EQ(f.Kind->ItemIndex(), 1);
         }},
        {"the selected item of a combo box translated", R"(<cbKind Items_0="A" Items_1="B"/>)",
         [](SampleForm& f) {
             EXPECT_EQ(f.Kind->ItemIndex(), 1);
             // Text follows the selected index, so it shows the translated second item.
             EXPECT_EQ(f.Kind->Text(), "B");
         }},
        {"list view columns, items and sub-items",
         R"(<lvRows Columns_0.Caption="Code" Items_2.Caption="three" Items_1.SubItems_0="sub"/>)",
         [](SampleForm& f) {
             EXPECT_EQ(f.Rows->Columns()->Items(0)->Caption(), "Code");
             EXPECT_EQ(f.Rows->Items()->Item(2)->Caption(), "three");
             EXPECT_EQ(Lines(*f.Rows->Items()->Item(1)->SubItems()), (std::vector<std::string>{"sub"}));
         }},
        {"a column the list view does not have", R"(<lvRows Columns_1.Caption="none" Hint="applied"/>)",
         [](SampleForm& f) {
             // Columns_1 does not exist, so that attribute adds no column and changes nothing, yet
             // the Hint after it is still applied.
             EXPECT_EQ(f.Rows->Columns()->Count(), 1);
             EXPECT_EQ(f.Rows->Columns()->Items(0)->Caption(), "代码");
             EXPECT_EQ(f.Rows->Hint(), "applied");
         }},
        {"tree nodes in the tree's flat order", R"(<tvTree Items_4.Text="B one" Items_1.Text="A one"/>)",
         [](SampleForm& f) {
             EXPECT_EQ(f.Tree->Items()->Item(4)->Text(), "B one");
             // The first node is A and its child 0 is A1, which is flat index 1.
             EXPECT_EQ(f.Tree->Items()->GetFirstNode()->Item(0)->Text(), "A one");
             EXPECT_EQ(f.Tree->Items()->Item(3)->Text(), "B");
         }},
        {"a node beyond the tree's", R"(<tvTree Items_5.Text="none"/>)",
         [](SampleForm& f) { EXPECT_EQ(f.Tree->Items()->Count(), 5); }},
        {"an item of a collection property reached by name", R"(<sbMain Panels.Items_1.Text="Ready"/>)",
         [](SampleForm& f) {
             // Panels.Items_1 goes to the Panels property by name, then to its item at index 1;
             // panel 0 keeps its text.
             EXPECT_EQ(f.Status->Panels()->Items(0)->Text(), "面板一");
             EXPECT_EQ(f.Status->Panels()->Items(1)->Text(), "Ready");
         }},
        {"what cannot be assigned is skipped and the rest applied in order",
         R"(<lblName Nonsense="x" Width="wide" Name="not a name" Font.Nothing="x" Caption_1="y" Caption="after" PopupMenu.Items_0.Caption="x" Hint="last"/>)",
         [](SampleForm& f) {
             // The attributes that cannot be assigned are skipped: an unknown name, a non-numeric
             // width, the component name, an unknown font member, a path through PopupMenu.
             // Caption and Hint after them still apply in document order.
             EXPECT_EQ(f.Name->Caption(), "after");
             EXPECT_EQ(f.Name->Hint(), "last");
             // The component name is unchanged, so the Name attribute is not applied.
             EXPECT_EQ(f.Name->Name(), "lblName");
         }},
        {"an index on a name other than Items or Columns falls back to the name",
         R"(<lblName Caption_0.Text="fallback"/>)",
         [](SampleForm& f) { EXPECT_EQ(f.Name->Caption(), "fallback"); }},
        {"absurd line numbers are refused",
         R"(<meNote Lines_2000000000="x" Lines_99999999999="y" Lines_1="b2"/>)",
         [](SampleForm& f) {
             // 2000000000, and 99999999999 which is beyond int, add no lines, while Lines_1 still
             // replaces "b", leaving two lines.
             EXPECT_EQ(Lines(*f.Note->Lines()), (std::vector<std::string>{"a", "b2"}));
         }},
    };
    for (const auto& c : cases) {
        // Names the case in any failure inside the loop body.
        SCOPED_TRACE(c.name);
        SampleForm form;
        form.Apply(c.body);
        c.check(form);
    }
}

// Attributes of the document element reach the form first, then those of the element bearing the
// form's own name. After that each named component is read in ownership order.
TEST_F(LangReader, TheFormTakesTheDocumentElementThenItsOwnElementThenItsComponentsDepthFirst) {
    SampleForm form;
    TXmlDocument document;
    ASSERT_TRUE(document.LoadXml(R"(<TfrmSample Caption="document" Hint="from the document">
                                      <Group><lblInner Caption="inner"/></Group>
                                      <frmSample Caption="own"/>
                                      <pnlTop Caption="top"/>
                                      <lblName Caption="name"/>
                                    </TfrmSample>)"));
    TLangReader reader(document);
    std::vector<std::string> log;
    // Runs with the matched element before its attributes are applied; the after callback sees the
    // caption that was set.
    reader.BeforeLoadComponent = [&log](TComponent* component, const TXmlElement& element) {
        log.push_back("before " + component->Name() + " " + element.TagName());
    };
    reader.AfterLoadComponent = [&log](TComponent* component, const TXmlElement& element) {
        log.push_back("after " + component->Name() + " " + element.TagName() + " " +
                      dynamic_cast<TControl*>(component)->Caption());
    };
    reader.ReadComponent(form.Form.get());
    EXPECT_EQ(form.Form->Caption(), "own");
    EXPECT_EQ(form.Form->Hint(), "from the document");
    // The order follows ownership (lblName, pnlTop, then lblInner owned by pnlTop), not the
    // document, where lblInner comes first inside Group. Components with no element raise no
    // event. Hint survives from the document element because the form's own element does not set
    // it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"before frmSample TfrmSample", "after frmSample TfrmSample document",
                                        "before frmSample frmSample", "after frmSample frmSample own",
                                        "before lblName lblName", "after lblName lblName name",
                                        "before pnlTop pnlTop", "after pnlTop pnlTop top",
                                        "before lblInner lblInner", "after lblInner lblInner inner"}));
}

// Elements are found by name at any depth; of two lblName elements the earlier one in document
// order is used, and the later one's Hint is never applied.
TEST_F(LangReader, OnlyTheFirstElementOfANameCounts) {
    SampleForm form;
    form.Apply(R"(<Early><lblName Caption="first"/></Early><lblName Caption="second" Hint="second"/>)");
    EXPECT_EQ(form.Name->Caption(), "first");
    EXPECT_EQ(form.Name->Hint(), "");
}

// Excluding pnlTop stops its own attributes but not those of lblInner, which it owns; the name
// matches despite case and blanks.
TEST_F(LangReader, AnExcludedComponentKeepsItsTextsWhileWhatItOwnsIsLocalised) {
    SampleForm form;
    form.Apply(R"(<pnlTop Caption="top"/><lblInner Caption="inner"/><lblName Caption="name"/>)",
               {" PNLTOP "});
    EXPECT_EQ(form.Top->Caption(), "顶部");
    EXPECT_EQ(form.Inner->Caption(), "inner");
    EXPECT_EQ(form.Name->Caption(), "name");
}

// A panel with no name cannot be matched by any element and keeps its caption, but the label it
// owns is still found and read.
TEST_F(LangReader, AComponentWithoutNameIsPassedOverButNotWhatItOwns) {
    SampleForm form;
    auto* unnamed = new TPanel(form.Form.get());
    unnamed->SetCaption("无名");
    auto* inside = SampleForm::Make<TLabel>(unnamed, "lblInside");
    form.Apply(R"(<lblInside Caption="inside"/>)");
    EXPECT_EQ(unnamed->Caption(), "无名");
    EXPECT_EQ(inside->Caption(), "inside");
}

// The data-aware combo box of the grid pack, as far as a language file sees it: its base
// class says how it is read, keeping the selection through the published ItemIndex.
class TwwDBComboBox : public TWinControl {
public:
    // The first description, named for the base class, carries the read hook; the second adds
    // Items and ItemIndex. Both are static locals, so each is built once however many instances
    // are made.
    explicit TwwDBComboBox(TComponent* owner) : TWinControl(owner) {
        static const TClassInfo& custom =
            DescribeClass<TwwDBComboBox>("TwwDBCustomComboBox", [](TClassBuilder<TwwDBComboBox>& c) {
                // Saves ItemIndex, lets the default reading apply the attributes, then writes the
                // saved index back. Replacing Items fires OnChange, which sets the index to -1, so
                // without the restore the selection would be lost.
                c.ReadLanguage([](TComponent& combo, const ILangRead& read) {
                    Variant index;
                    combo.GetPropValue("ItemIndex", index);
                    read.Read(combo);
                    // In the test below, x, y, z become X, Y, Z, OnChange sets -1, and this puts
                    // back 2.
                    combo.SetPropValue("ItemIndex", index);
                });
            });
        SetClass(custom);
        static const TClassInfo& info =
            DescribeClass<TwwDBComboBox>("TwwDBComboBox", [](TClassBuilder<TwwDBComboBox>& c) {
                c.Property("Items", &TwwDBComboBox::Items);
                c.Property("ItemIndex", &TwwDBComboBox::ItemIndex, &TwwDBComboBox::SetItemIndex);
            });
        SetClass(info);
        // Like the real one, a new list loses the selection.
        items_.OnChange = [this](TObject*) { itemIndex_ = -1; };
    }
    TStrings* Items() const noexcept { return &items_; }
    int ItemIndex() const noexcept { return itemIndex_; }
    // An index at or past the end becomes -1, so a restore only holds if the new list still has at
    // least index + 1 items.
    void SetItemIndex(int index) { itemIndex_ = index < items_.Count() ? index : -1; }

private:
    // Mutable so the const Items() getter can hand out a writable list.
    mutable TStringList items_;
    int itemIndex_ = -1;
};

TEST_F(LangReader, ComboBoxReadersKeepTheSelectedItem) {
    SampleForm form;
    auto* dataCombo = SampleForm::Make<TwwDBComboBox>(form.Form.get(), "cbData");
    dataCombo->Items()->SetText("x\ny\nz");
    dataCombo->SetItemIndex(2);

    // A new list would lose the selection without the reader; a language file never
    // changes which item is selected.
    form.Apply(R"(<cbData Items="X&#13;&#10;Y&#13;&#10;Z"/><cbKind ItemIndex="0" Items="A&#13;&#10;B"/>)");
    // The CR LF entities split the attribute into three items.
    EXPECT_EQ(Lines(*dataCombo->Items()), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(dataCombo->ItemIndex(), 2);
    // cbKind's ItemIndex attribute is not applied; its selection stays 1, showing the translated
    // B.
    EXPECT_EQ(form.Kind->ItemIndex(), 1);
    EXPECT_EQ(form.Kind->Text(), "B");
}

// A data module as far as a language file sees it: the document element stands for it.
class TDataModule : public TComponent {
public:
    // TakesDocumentElement is what lets a module read the attributes of the document element, as
    // the test below shows with Tag.
    explicit TDataModule(TComponent* owner) : TComponent(owner) {
        static const TClassInfo& info = DescribeClass<TDataModule>(
            "TDataModule", [](TClassBuilder<TDataModule>& c) { c.TakesDocumentElement(); });
        SetClass(info);
    }
};

TEST_F(LangReader, TheDocumentElementStandsForTheClassesThatTakeIt) {
    TXmlDocument document;
    ASSERT_TRUE(document.LoadXml(R"(<TdmSample Tag="7"/>)"));
    TLangReader reader(document);
    TOwnedPtr<TDataModule> module(Create<TDataModule>(nullptr));
    module->SetName("dmSample");
    reader.ReadComponent(module.get());
    // Tag="7" comes from the document element TdmSample, as the module has no element of its own.
    EXPECT_EQ(module->Tag(), 7);

    // Any other component read first is only what its own element says.
    SampleForm form;
    form.Top->SetTag(1);
    // The panel's class does not take the document element, so reading it directly with the same
    // reader ignores Tag="7" and it keeps 1.
    reader.ReadComponent(form.Top);
    EXPECT_EQ(form.Top->Tag(), 1);
}

// A control of a layer above whose entries a language path reaches by index.
class TCodeEntry : public TPersistent {
public:
    // Describes a single Caption property, so an indexed path can set it once the entry is
    // reached.
    TCodeEntry() {
        static const TClassInfo& info =
            DescribeClass<TCodeEntry>("TCodeEntry", [](TClassBuilder<TCodeEntry>& c) {
                c.Property("Caption", &TCodeEntry::Caption, &TCodeEntry::SetCaption);
            });
        SetClass(info);
    }
    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }

private:
    std::string caption_;
};

class TCodeTable : public TWinControl {
public:
    explicit TCodeTable(TComponent* owner) : TWinControl(owner) {
        static const TClassInfo& info =
            DescribeClass<TCodeTable>("TCodeTable", [](TClassBuilder<TCodeTable>& c) {
                // Resolves an indexed segment: only the name Items with an index below the entry
                // count yields an entry, and nullptr otherwise, so Items_2 and any Columns segment
                // reach nothing and are skipped.
                c.IndexedItem([](TCodeTable& table, std::string_view name, int index) -> TObject* {
                    if (name != "Items" || index >= static_cast<int>(table.Entries.size()))
                        return nullptr;
                    return &table.Entries[static_cast<std::size_t>(index)];
                });
            });
        SetClass(info);
    }
    std::array<TCodeEntry, 2> Entries;
};

// Its descendant reaches them the same way.
class TCurrencyTable : public TCodeTable {
public:
    // Describes itself by name only, with no hook of its own; the test shows its base class's
    // indexed lookup still applies.
    explicit TCurrencyTable(TComponent* owner) : TCodeTable(owner) {
        static const TClassInfo& info = DescribeClass("TCurrencyTable");
        SetClass(info);
    }
};

TEST_F(LangReader, AClassSaysWhatAnIndexedSegmentReaches) {
    SampleForm form;
    auto* table = SampleForm::Make<TCurrencyTable>(form.Form.get(), "ctCurrencies");
    form.Apply(R"(<ctCurrencies Items_1.Caption="Euro" Items_2.Caption="none" Columns_0.Caption="none"/>)");
    // Entry 0 has no attribute; Items_2 and Columns_0 reached nothing and changed nothing.
    EXPECT_EQ(table->Entries[0].Caption(), "");
    EXPECT_EQ(table->Entries[1].Caption(), "Euro");
}

} // namespace
} // namespace vondrel
