/*
 * Tests how the language folder and file follow the installation's interface code page, the
 * controller's open and close cycle with its events and errors, its published properties, and
 * ReadLangMessage lookups. The LanguageFiles fixture gives each test a temporary installation and
 * a fixed platform whose system code page is 936. Client writes the client ini's UICodePage and
 * makes language folders exist by writing a file in each. Tests then write .Lng files under
 * MultiLanguage/<code>/ and read them through a controller or the free functions.
 */
#include "lib/LanguageController.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/TempInstall.h"
#include "fixtures/UiFixture.h"

#include "ui/Form.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vondrel {
namespace {

using test::FixedPlatformValues;
using test::ScopedPlatform;
using test::TempInstall;

// A document element TfrmSample with a form caption and a label, plus three message entries: one
// with text, one with an empty Msg, one with no Msg at all.
const char* const kSampleFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<TfrmSample Caption="Sample">
  <lblName Caption="Name"/>
  <sOption Msg="Options"/>
  <sEmpty Msg=""/>
  <sNoMsg Caption="no message"/>
</TfrmSample>)";

class LanguageFiles : public test::UiTest {
protected:
    TempInstall install;
    ScopedPlatform platform{FixedPlatformValues{.SysCodePage = "936"}};

    /// The client's interface code page; the language folders that exist.
    void Client(const std::string& uiCodePage,
                std::initializer_list<const char*> folders = {"CHS", "CHT", "ENG"}) {
        // Rewrites the client ini on every call, so a later call switches the code page.
        install.WriteClientIni("[CodePage]\nUICodePage=" + uiCodePage + "\n");
        // The Readme only makes the folder exist; a folder is chosen only when it exists.
        for (const char* folder : folders)
            install.WriteFile(std::string("MultiLanguage/") + folder + "/Readme.txt", "");
    }
    // Gives the path with a trailing slash, as LanguageFolder returns it.
    std::string Folder(const char* code) const {
        return install.PathOf(std::string("MultiLanguage/") + code + "/");
    }

    // Created with no owner and wrapped so the test owns it.
    static TOwnedPtr<TKmLangController> NewController() {
        return TOwnedPtr<TKmLangController>(Create<TKmLangController>(nullptr));
    }
};

// Code page 936 maps to CHS, 950 to CHT and 437 to ENG. 1252 maps to none, a missing folder gives
// an empty result, and dtServer reads the server ini instead.
TEST_F(LanguageFiles, TheFolderFollowsTheInterfaceCodePageOfTheInstallation) {
    const struct {
        const char* name;
        std::string client;
        std::string server;
        std::vector<const char*> folders;
        TDesignType kind;
        std::optional<const char*> code; // empty: no language folder
    } cases[] = {
        {"simplified", "936", "", {"CHS"}, dtClient, "CHS"},
        {"traditional", "950", "", {"CHT"}, dtClient, "CHT"},
        {"English", "437", "", {"ENG"}, dtClient, "ENG"},
        {"a code page without language", "1252", "", {"CHS", "CHT", "ENG"}, dtClient, std::nullopt},
        {"the language's folder is missing", "950", "", {"CHS", "ENG"}, dtClient, std::nullopt},
        {"the server installation has its own code page", "437", "950", {"CHT", "ENG"}, dtServer, "CHT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh installation per case keeps one case's folders out of the next.
        TempInstall fresh;
        fresh.WriteClientIni("[CodePage]\nUICodePage=" + c.client + "\n");
        // An empty server string writes an empty server ini, so client cases have no server code
        // page.
        fresh.WriteServerIni(c.server.empty() ? "" : "[CodePage]\nUICodePage=" + c.server + "\n");
        for (const char* folder : c.folders)
            fresh.WriteFile(std::string("MultiLanguage/") + folder + "/Readme.txt", "");
        const std::string expected =
            c.code ? fresh.PathOf(std::string("MultiLanguage/") + *c.code + "/") : "";
        EXPECT_EQ(LanguageFolder(c.kind), expected);
        // With no folder the expected path is "" + "TKMForm.Lng", the bare file name.
        EXPECT_EQ(LanguageFileName(c.kind, "TKMForm"), expected + "TKMForm.Lng");
    }
}

TEST_F(LanguageFiles, WithoutAnInstallFolderThereIsNoLanguageFolder) {
    Client("437");
    // With an empty registry there is no install folder, so no language folder is found even
    // though the ini and folders exist.
    install.SetRegistry({});
    EXPECT_EQ(LanguageFolder(dtClient), "");
}

TEST_F(LanguageFiles, ThePackageNameChoosesTheFileAndAnotherFileClosesTheController) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng", kSampleFile);
    install.WriteFile("MultiLanguage/ENG/TfrmOther.Lng", "<TfrmOther/>");
    const auto controller = NewController();
    std::vector<std::string> log;
    controller->BeforeOpen = [&](TObject* sender) {
        log.push_back(sender == controller.get() ? "BeforeOpen" : "?");
    };
    controller->AfterOpen = [&](TObject*) {
        log.push_back("AfterOpen " + std::to_string(controller->Active()));
    };
    controller->BeforeClose = [&](TObject*) {
        log.push_back("BeforeClose " + std::to_string(controller->Active()));
    };
    controller->AfterClose = [&](TObject*) {
        log.push_back("AfterClose " + std::to_string(controller->Active()));
    };

    // Setting the package name fixes FileName at once but does not open the file.
    controller->SetLangPackageName("TfrmSample");
    EXPECT_EQ(controller->FileName(), Folder("ENG") + "TfrmSample.Lng");
    EXPECT_FALSE(controller->Active());
    controller->SetActive(true);
    EXPECT_TRUE(controller->Active());
    // A second activation adds no events; the log holds one BeforeOpen.
    controller->SetActive(true);
    controller->SetLangPackageName("TfrmSample");
    EXPECT_TRUE(controller->Active()) << "the same name keeps the loaded file";
    // A different name closes the loaded file and does not reopen it: BeforeClose still sees
    // Active 1 and AfterClose sees 0.
    controller->SetLangPackageName("TfrmOther");
    EXPECT_FALSE(controller->Active());
    EXPECT_EQ(controller->FileName(), Folder("ENG") + "TfrmOther.Lng");
    // AfterOpen already sees Active as true.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeOpen", "AfterOpen 1", "BeforeClose 1", "AfterClose 0"}));
}

TEST_F(LanguageFiles, ActivationFailuresAreReportedAndLeaveTheControllerClosed) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmBroken.Lng",
                      "<TfrmBroken>\n<lblName Caption=\"x\">\n</TfrmBroken>");
    const struct {
        const char* name;
        const char* package; // nullptr: no package name at all
        std::string messageContains;
    } cases[] = {
        {"no file name", nullptr, "Cannot Find File !"},
        {"a missing file", "TfrmMissing", "TfrmMissing.Lng"},
        {"a file that is not well-formed", "TfrmBroken", "line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto controller = NewController();
        bool opened = false;
        controller->AfterOpen = [&](TObject*) { opened = true; };
        if (c.package)
            controller->SetLangPackageName(c.package);
        try {
            // Every failure is expected to throw LanguageControllerError.
            controller->SetActive(true);
            ADD_FAILURE() << "activation succeeded";
        } catch (const LanguageControllerError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messageContains), std::string::npos) << error.what();
        }
        // After a failure the controller stays inactive, AfterOpen never ran, and no document is
        // held.
        EXPECT_FALSE(controller->Active());
        EXPECT_FALSE(opened);
        EXPECT_EQ(controller->Document(), nullptr);
        try {
            // Asking an inactive controller for its reader throws instead of returning one.
            controller->Reader();
            ADD_FAILURE() << "an inactive controller gave its reader";
        } catch (const LanguageControllerError& error) {
            EXPECT_STREQ(error.what(), "No active LanguageController!");
        }
    }
}

// Covers a broken file, an unsupported encoding declaration, an empty file and a missing file;
// each message names the full path exactly once.
TEST_F(LanguageFiles, AFileThatCannotBeLoadedIsNamedOnceInTheReport) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmBroken.Lng",
                      "<TfrmBroken>\n<lblName Caption=\"x\">\n</TfrmBroken>");
    install.WriteFile("MultiLanguage/ENG/TfrmUnknown.Lng",
                      "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<TfrmUnknown/>");
    install.WriteFile("MultiLanguage/ENG/TfrmEmpty.Lng", "");
    for (const char* package : {"TfrmBroken", "TfrmUnknown", "TfrmEmpty", "TfrmMissing"}) {
        SCOPED_TRACE(package);
        const auto controller = NewController();
        controller->SetLangPackageName(package);
        const std::string fileName = Folder("ENG") + package + ".Lng";
        try {
            controller->SetActive(true);
            ADD_FAILURE() << "activation succeeded";
        } catch (const LanguageControllerError& error) {
            const std::string message = error.what();
            const std::size_t at = message.find(fileName);
            ASSERT_NE(at, std::string::npos) << message;
            // Searching again from at + 1 finds no second occurrence of the path.
            EXPECT_EQ(message.find(fileName, at + 1), std::string::npos) << message;
        }
    }
}

// A form whose language controller is switched on while the form is being built.
class TfrmStreamed : public TForm {
public:
    // SetActive runs while the form is being built; the test expects Active to read false here
    // even when true was asked, and to equal the request once Create returns.
    explicit TfrmStreamed(bool active) : TForm(nullptr) {
        Controller = new TKmLangController(this);
        Controller->SetName("LangController");
        Controller->SetLangPackageName("TfrmSample");
        Controller->SetActive(active);
        ActiveWhileBuilding = Controller->Active();
    }
    TKmLangController* Controller = nullptr;
    // Starts true so the test fails if the constructor never records the value.
    bool ActiveWhileBuilding = true;
};

TEST_F(LanguageFiles, ActiveSetWhileTheFormIsBuiltTakesEffectOnceItIsBuilt) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng", kSampleFile);
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        TOwnedPtr<TfrmStreamed> form(Create<TfrmStreamed>(active));
        EXPECT_FALSE(form->ActiveWhileBuilding);
        EXPECT_EQ(form->Controller->Active(), active);
    }
}

TEST_F(LanguageFiles, PublishedPropertiesWorkByNameAndNewExclusionsReachTheActiveReader) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng", kSampleFile);
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* label = new TLabel(form.get());
    label->SetName("lblName");
    label->SetCaption("名称");
    auto* controller = new TKmLangController(form.get());
    // Properties are set by name through their text form, as a designer or stream would.
    EXPECT_EQ(controller->SetPropText("LangPackageName", "TfrmSample"), TPropResult::Ok);
    EXPECT_EQ(controller->SetPropText("Active", "True"), TPropResult::Ok);
    ASSERT_TRUE(controller->Active());
    // " LBLNAME " excludes the label, so the next read sets the form caption but keeps the
    // label's.
    EXPECT_EQ(controller->SetPropText("ExcludeControls", " LBLNAME "), TPropResult::Ok);
    controller->Reader().ReadComponent(form.get());
    EXPECT_EQ(form->Caption(), "Sample");
    EXPECT_EQ(label->Caption(), "名称");
    // Clearing the exclusions reaches the already active reader, and the next read translates the
    // label.
    controller->SetExcludeControls(nullptr);
    controller->Reader().ReadComponent(form.get());
    EXPECT_EQ(label->Caption(), "Name");

    EXPECT_EQ(controller->DesignType(), dtClient);
    // DesignType defaults to dtClient and accepts an enum name as text.
    EXPECT_EQ(controller->SetPropText("DesignType", "dtServer"), TPropResult::Ok);
    EXPECT_EQ(controller->DesignType(), dtServer);
    // All six events must be published as event properties.
    for (const char* event : {"AfterClose", "AfterLoadComponent", "AfterOpen", "BeforeClose",
                              "BeforeLoadComponent", "BeforeOpen"}) {
        SCOPED_TRACE(event);
        const TPropInfo* info = controller->FindProperty(event);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Kind, TPropKind::Event);
    }
}

TEST_F(LanguageFiles, TheLoadEventsReportEachComponentAndItsElement) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng", kSampleFile);
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    form->SetName("frmSample");
    auto* label = new TLabel(form.get());
    label->SetName("lblName");
    const auto controller = NewController();
    std::vector<std::string> log;
    // The controller's load events are passed on to its reader: the form is reported with the
    // document element, then the label with its own element.
    controller->BeforeLoadComponent = [&](TComponent* component, const TXmlElement& element) {
        log.push_back(component->Name() + "<" + element.TagName());
    };
    controller->AfterLoadComponent = [&](TComponent* component, const TXmlElement&) {
        log.push_back(component->Name() + ">" + dynamic_cast<TControl*>(component)->Caption());
    };
    controller->SetLangPackageName("TfrmSample");
    controller->SetActive(true);
    controller->Reader().ReadComponent(form.get());
    EXPECT_EQ(log, (std::vector<std::string>{"frmSample<TfrmSample", "frmSample>Sample", "lblName<lblName",
                                             "lblName>Name"}));
}

// A present Msg wins even when empty. A missing Msg, a missing entry, an identifier that cannot be
// an element name, a missing file and an unparsable file all give the default.
TEST_F(LanguageFiles, AMessageComesFromItsEntryOrIsTheDefault) {
    Client("437");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng", kSampleFile);
    install.WriteFile("MultiLanguage/ENG/TfrmBroken.Lng", "<TfrmBroken><sOption Msg=\"x\"></TfrmBroken>");
    const struct {
        const char* name;
        const char* package;
        const char* identifier;
        const char* expected;
    } cases[] = {
        {"an entry", "TfrmSample", "sOption", "Options"},
        {"an empty entry is a text", "TfrmSample", "sEmpty", ""},
        {"an element without Msg", "TfrmSample", "sNoMsg", "default"},
        {"no such entry", "TfrmSample", "sMissing", "default"},
        {"an identifier that is no element name", "TfrmSample", "E;000038", "default"},
        {"no file for the package", "TfrmMissing", "sOption", "default"},
        {"a file that does not parse", "TfrmBroken", "sOption", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadLangMessage(dtClient, c.package, c.identifier, "default"), c.expected);
    }
}

// Each call reads the file anew: rewriting the ENG file changes the next result. dtServer uses the
// server ini's 950 and so CHT, and switching the client to 936 picks CHS, which has no file, so
// the default is returned.
TEST_F(LanguageFiles, MessagesAreReadAfreshFromTheInstallationOfTheirKind) {
    Client("437");
    install.WriteServerIni("[CodePage]\nUICodePage=950\n");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng", kSampleFile);
    install.WriteFile("MultiLanguage/CHT/TfrmSample.Lng",
                      R"(<TfrmSample><sOption Msg="選擇條件文字"/></TfrmSample>)");
    EXPECT_EQ(ReadLangMessage(dtClient, "TfrmSample", "sOption", "选择条件文字"), "Options");
    EXPECT_EQ(ReadLangMessage(dtServer, "TfrmSample", "sOption", "选择条件文字"), "選擇條件文字");
    install.WriteFile("MultiLanguage/ENG/TfrmSample.Lng",
                      R"(<TfrmSample><sOption Msg="Option texts"/></TfrmSample>)");
    EXPECT_EQ(ReadLangMessage(dtClient, "TfrmSample", "sOption", "选择条件文字"), "Option texts");
    Client("936", {});
    EXPECT_EQ(ReadLangMessage(dtClient, "TfrmSample", "sOption", "选择条件文字"), "选择条件文字");
}

} // namespace
} // namespace vondrel
