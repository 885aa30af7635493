/*
 * Checks the demo installation's language files against each other and against the base job form.
 * The English and traditional-Chinese folders must hold the same file names, each an XML document
 * whose root tag names its file and whose element tags and attribute names match in document
 * order. The simplified-Chinese files only have to load, with no attributes on their roots. Each
 * language's file for the base job form is then read against a form built here with the designed
 * component names. Message keys must carry a non-empty Msg, every other element must name a
 * component, and each of that element's attributes must apply and read back unchanged.
 */
#include "lib/LangReader.h"
#include "support/XmlDocument.h"

#include "fixtures/UiFixture.h"

#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/ToolBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vondrel {
namespace {

namespace fs = std::filesystem;

// Adds nothing to the UI fixture; the second test creates components and forms, which need the
// fixture's UI set-up.
class DemoLanguageFiles : public test::UiTest {};

// Built from the source-folder macro, so the tests read the demo files in the source tree, with
// one subfolder per language (ENG, CHT, CHS).
const fs::path kLanguages = fs::path(VONDREL_SOURCE_DIR) / "demo/install/MultiLanguage";

/// The element tags and attribute names of a file, in document order.
std::vector<std::string> Shape(const TXmlDocument& document) {
    std::vector<std::string> shape;
    // The walk is a std::function so the lambda can call itself. It records each element before
    // its children, a pre-order list, so any added, dropped or reordered element or attribute
    // shows as a difference. Attribute values are left out, so two translations of the same texts
    // compare equal.
    std::function<void(const TXmlElement&)> walk = [&](const TXmlElement& element) {
        std::string entry = element.TagName();
        for (const TXmlAttribute& attribute : element.Attributes())
            entry += " " + attribute.Name();
        shape.push_back(entry);
        for (const TXmlElement& child : element.ChildElements())
            walk(child);
    };
    walk(document.DocumentElement());
    return shape;
}

// Keeps bare file names, not paths, so the sets of two language folders compare directly; any
// subfolder would be listed too.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(DemoLanguageFiles, TraditionalChineseAndEnglishTranslateTheSameTexts) {
    // Both folders must hold the same names, which lets the loop below pair each English file with
    // its traditional namesake.
    const std::set<std::string> english = FileNames(kLanguages / "ENG");
    EXPECT_EQ(FileNames(kLanguages / "CHT"), english);
    // The two class files the form tests rely on must be among them.
    EXPECT_TRUE(english.count("TKMForm.Lng"));
    EXPECT_TRUE(english.count("TfrmBaseGene.Lng"));
    for (const std::string& name : english) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::path(name).extension(), ".Lng");
        TXmlDocument englishFile;
        TXmlDocument traditionalFile;
        ASSERT_TRUE(englishFile.Load((kLanguages / "ENG" / name).string()))
            << englishFile.ParseError().Reason;
        ASSERT_TRUE(traditionalFile.Load((kLanguages / "CHT" / name).string()))
            << traditionalFile.ParseError().Reason;
        // A file's root tag is its class name followed by .Lng: TKMForm.Lng holds a <TKMForm>
        // root.
        EXPECT_EQ(englishFile.DocumentElement().TagName() + ".Lng", name);
        // The same shape means the translation reaches the same components and properties, and
        // only attribute values differ.
        EXPECT_EQ(Shape(traditionalFile), Shape(englishFile));
    }
    for (const std::string& name : FileNames(kLanguages / "CHS")) {
        SCOPED_TRACE(name);
        TXmlDocument file;
        ASSERT_TRUE(file.Load((kLanguages / "CHS" / name).string())) << file.ParseError().Reason;
        EXPECT_TRUE(file.DocumentElement().Attributes().empty())
            << "the forms are designed in simplified Chinese";
    }
}

/// The base job form as designed, as far as its language file reaches it.
struct BaseJobForm {
    TOwnedPtr<TForm> Form{Create<TForm>(nullptr)};
    // Indexed by component name, so a file's element tag leads straight to the component it should
    // reach. The form owns the components and the map only points at them.
    std::map<std::string, TComponent*> Components;

    // Creates the components under the names the base form's language file uses, and renames the
    // form to the base form's name. The tab sheets are attached to the page control.
    BaseJobForm() {
        Form->SetName("frmBaseGene");
        auto* pages = Add<TExtPageControl>("pgOption");
        for (const char* name : {"tsOption1", "tsOption2"})
            Add<TTabSheet>(name)->SetPageControl(pages);
        Add<TLabel>("lblToday");
        Add<TMaskEdit>("edPrintDate");
        Add<TF2Button>("btnPrintDate");
        Add<TPanel>("Panel1");
        Add<TButton>("btnOk");
        Add<TButton>("btnCancel");
        Add<TPanel>("pnlCondition");
        Add<TSplitter>("Splitter1");
        Add<TLabel>("lblCondition");
        Add<TToolBar>("ToolBar1");
        for (const char* name : {"btnInsert", "btnOpen", "btnDelete", "ToolButton1"})
            Add<TToolButton>(name);
        Add<TListView>("lstCondition");
        for (const char* name : {"muOperation", "mnList"})
            Add<TPopupMenu>(name);
        for (const char* name : {"N2", "N3", "N7", "N8", "N9", "N10"})
            Add<TMenuItem>(name);
    }
    // Each component is created with the form as owner and is registered under its name. A
    // repeated name would replace the map entry while the first component stays in the form.
    template <class T>
    T* Add(const char* name) {
        auto* component = new T(Form.get());
        component->SetName(name);
        Components[name] = component;
        return component;
    }
};

// Each child of TfrmBaseGene.Lng is either a message key, which needs a non-empty Msg, or a
// component name, whose attributes must set that property and read back as the same text.
TEST_F(DemoLanguageFiles, TheBaseJobFormsFilesReachItsComponentsAndHoldItsTexts) {
    // The base form's message keys; at the end the keys seen in the file must equal this set.
    const std::set<std::string> keys = {"sOption",
                                        "sOptionInf",
                                        "sEnvSetting",
                                        "sProjectName",
                                        "sCreateTime",
                                        "sDeleteProj",
                                        "sProjNameEmpty",
                                        "sProjNameError",
                                        "sProjNameExist",
                                        "sFailedRename",
                                        "sDatePramError",
                                        "sYMPramError",
                                        "sBBM",
                                        "sNoLocalRun"};
    for (const char* language : {"ENG", "CHT"}) {
        SCOPED_TRACE(language);
        TXmlDocument file;
        ASSERT_TRUE(file.Load((kLanguages / language / "TfrmBaseGene.Lng").string()));
        // A new form per language, so properties applied from the English file can't hide what the
        // traditional file sets.
        BaseJobForm form;
        std::set<std::string> texts;
        for (const TXmlElement& element : file.DocumentElement().ChildElements()) {
            SCOPED_TRACE(element.TagName());
            if (keys.count(element.TagName())) {
                texts.insert(element.TagName());
                // value_or("") turns an absent Msg into an empty text, so an absent Msg and an
                // empty one fail the same expectation.
                EXPECT_FALSE(element.Attribute("Msg").value_or("").empty());
                continue;
            }
            const auto found = form.Components.find(element.TagName());
            // ASSERT stops this language at the first unknown tag, because the next lines use
            // found->second.
            ASSERT_NE(found, form.Components.end()) << "no component of the form has that name";
            for (const TXmlAttribute& attribute : element.Attributes()) {
                SCOPED_TRACE(attribute.Name());
                // Applying and then reading back through the property text shows the value is both
                // accepted and kept as written. For example, a Caption given in the file must come
                // back character for character.
                EXPECT_TRUE(TComponentRead::Apply(*found->second, attribute.Name(), attribute.Value()));
                std::string applied;
                EXPECT_EQ(found->second->GetPropText(attribute.Name(), applied), TPropResult::Ok);
                EXPECT_EQ(applied, attribute.Value());
            }
        }
        // Equality, not inclusion, so a key absent from the file fails here.
        EXPECT_EQ(texts, keys);
    }
}

} // namespace
} // namespace vondrel
