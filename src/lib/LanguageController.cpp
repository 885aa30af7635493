/*
 * Finds language files and applies them to components. The free functions map a UI code page to a
 * language code, build the language folder from the client or server settings, and read single
 * messages with a default. TLanguageController owns a parsed document and a TLangReader that
 * refers to it. Open loads the file, creates the reader, passes the exclusion list to it and
 * routes the reader's events to the controller's own. Close and Release drop both objects, reader
 * first. While the component is streamed, SetActive only records its value and Loaded applies it.
 * TKmLangController derives its file name from the design type and the package name.
 */
#include "lib/LanguageController.h"

#include "support/VondrelIni.h"

#include <filesystem>

namespace vondrel {

namespace {

// Replaces only the first "%s": "Cannot find %s" with "a.xml" gives "Cannot find a.xml". A pattern
// without "%s" is returned unchanged.
std::string FormatName(std::string_view pattern, std::string_view name) {
    std::string text(pattern);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

/// The parser's reason, naming the file unless the reason already does: one form applies
/// several files, and the reason alone does not tell which of them is broken.
std::string LoadFailure(const std::string& fileName, const std::string& reason) {
    // Example: "a.xml" with the reason "bad tag" gives "a.xml: bad tag".
    if (reason.find(fileName) != std::string::npos)
        return reason;
    return fileName + ": " + reason;
}

} // namespace

// Only three code pages are known. Any other value, empty included, gives an empty code, and
// LanguageFolder then returns empty.
std::string LanguageCodeOf(std::string_view uiCodePage) {
    if (uiCodePage == "936")
        return "CHS";
    if (uiCodePage == "950")
        return "CHT";
    if (uiCodePage == "437")
        return "ENG";
    return {};
}

std::string LanguageFolder(TDesignType kind) {
    std::string install;
    std::string codePage;
    if (kind == dtServer) {
        const TVondrelIniS settings;
        install = settings.ServerPath;
        codePage = settings.UICodePage;
    } else {
        const TVondrelIniC settings;
        install = settings.ClientPath;
        codePage = settings.UICodePage;
    }
    const std::string code = LanguageCodeOf(codePage);
    // Without an install folder the name would be relative to wherever the program runs.
    if (code.empty() || install.empty())
        return {};
    // Install is joined without adding a separator. Example: "C:\\App\\" and 936 give
    // "C:\\App\\MultiLanguage/CHS/".
    const std::string folder = install + "MultiLanguage/" + code + "/";
    std::error_code ec;
    // A folder that does not exist, or cannot be checked, gives empty.
    return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

std::string LanguageFileName(TDesignType kind, std::string_view packageName) {
    // With an empty folder, only the package name and the extension remain.
    return LanguageFolder(kind) + std::string(packageName) + kLanguageFileExtension;
}

std::string ReadLangMessage(TDesignType kind, std::string_view packageName, std::string_view identifier,
                            std::string_view defaultText) {
    try {
        const std::string fileName = LanguageFileName(kind, packageName);
        std::error_code ec;
        // An error while checking counts as a missing file, and a missing or unparsable file gives
        // the default text.
        if (!std::filesystem::exists(fileName, ec))
            return std::string(defaultText);
        TXmlDocument document;
        if (!document.Load(fileName))
            return std::string(defaultText);
        // Takes the Msg attribute of the first element named identifier at any depth, so "Err1"
        // becomes "//Err1/@Msg". No match gives the default.
        const TXmlNode node = document.SelectSingleNode("//" + std::string(identifier) + "/@Msg");
        if (node.Attribute)
            return node.Attribute.Value();
    } catch (const std::exception&) {
        // An identifier that makes no valid expression finds nothing.
    }
    return std::string(defaultText);
}

// ---- TLanguageController ---------------------------------------------------------------

TLanguageController::TLanguageController(TComponent* owner)
    : TComponent(owner), excludeControls_(std::make_unique<TStringList>()) {
    // Static: the class description is built once, and every instance attaches it through
    // SetClass.
    static const TClassInfo& info =
        DescribeClass<TLanguageController>("TLanguageController", [](TClassBuilder<TLanguageController>& c) {
            c.Declared("Active", &TLanguageController::Active, &TLanguageController::SetActive);
            c.Declared("ExcludeControls", &TLanguageController::ExcludeControls);
            c.Event("AfterClose", &TLanguageController::AfterClose, false);
            c.Event("AfterLoadComponent", &TLanguageController::AfterLoadComponent, false);
            c.Event("AfterOpen", &TLanguageController::AfterOpen, false);
            c.Event("BeforeClose", &TLanguageController::BeforeClose, false);
            c.Event("BeforeLoadComponent", &TLanguageController::BeforeLoadComponent, false);
            c.Event("BeforeOpen", &TLanguageController::BeforeOpen, false);
        });
    SetClass(info);
    // Edits to the list reach a reader that is already open; Open copies the list into each new
    // reader.
    excludeControls_->OnChange = [this](TObject*) {
        if (reader_)
            reader_->SetExcludeControls(*excludeControls_);
    };
}

TLanguageController::~TLanguageController() {
    // Frees the reader before the document that it refers to.
    Release();
}

bool TLanguageController::Active() const noexcept {
    // A loaded document without a root element still counts as inactive.
    return document_ && document_->DocumentElement();
}

void TLanguageController::SetActive(bool value) {
    // While streaming, the value is only remembered; Loaded applies it after every property, the
    // file name included, has been read.
    if (Loading()) {
        streamedActive_ = value;
        return;
    }
    // Asking for the current state does nothing and fires no events.
    if (value && !Active())
        Open();
    else if (!value && Active())
        Close();
}

void TLanguageController::Loaded() {
    TComponent::Loaded();
    // Only true is replayed, since inactive is the state the controller starts in.
    if (streamedActive_)
        SetActive(true);
}

void TLanguageController::SetExcludeControls(const TStrings* lines) {
    if (lines)
        excludeControls_->Assign(*lines);
    else
        excludeControls_->Clear();
}

TLangReader& TLanguageController::Reader() {
    // Throws rather than hand out a reader without a document.
    if (!Active() || !reader_)
        throw LanguageControllerError(kNoActiveControllerError);
    return *reader_;
}

void TLanguageController::Open() {
    // BeforeOpen fires while the previous document is still held. Release then drops it, so a
    // failed Open leaves the controller inactive.
    DoBeforeOpen();
    Release();
    if (fileName_.empty())
        throw LanguageControllerError(FormatName(kCannotFindFileError, fileName_));
    auto document = std::make_unique<TXmlDocument>();
    // The new document becomes a member only after it loads; a parse failure throws with the
    // file's name in the reason.
    if (!document->Load(fileName_))
        throw LanguageControllerError(LoadFailure(fileName_, document->ParseError().Reason));
    document_ = std::move(document);
    // Created after document_ owns the document, so its reference stays valid until Release.
    reader_ = std::make_unique<TLangReader>(*document_);
    reader_->SetExcludeControls(*excludeControls_);
    // Reader events go through the Do* methods to the controller's published events.
    reader_->BeforeLoadComponent = TLoadComponentEvent(this, &TLanguageController::DoBeforeLoadComponent);
    reader_->AfterLoadComponent = TLoadComponentEvent(this, &TLanguageController::DoAfterLoadComponent);
    DoAfterOpen();
}

void TLanguageController::Close() {
    DoBeforeClose();
    Release();
    DoAfterClose();
}

void TLanguageController::Release() {
    reader_.reset();
    document_.reset();
}

void TLanguageController::DoBeforeOpen() {
    BeforeOpen(this);
}

void TLanguageController::DoAfterOpen() {
    AfterOpen(this);
}

void TLanguageController::DoBeforeClose() {
    BeforeClose(this);
}

void TLanguageController::DoAfterClose() {
    AfterClose(this);
}

void TLanguageController::DoBeforeLoadComponent(TComponent* component, const TXmlElement& element) {
    BeforeLoadComponent(component, element);
}

void TLanguageController::DoAfterLoadComponent(TComponent* component, const TXmlElement& element) {
    AfterLoadComponent(component, element);
}

// ---- TKmLangController -----------------------------------------------------------------

TKmLangController::TKmLangController(TComponent* owner) : TLanguageController(owner) {
    static const TClassInfo& info =
        DescribeClass<TKmLangController>("TKmLangController", [](TClassBuilder<TKmLangController>& c) {
            // Republishes the inherited properties and events under this class's description.
            c.Publish({"Active", "AfterClose", "AfterLoadComponent", "AfterOpen", "BeforeClose",
                       "BeforeLoadComponent", "BeforeOpen", "ExcludeControls"});
            c.Property("DesignType", &TKmLangController::DesignType, &TKmLangController::SetDesignType);
            c.Property("LangPackageName", &TKmLangController::LangPackageName,
                       &TKmLangController::SetLangPackageName);
        });
    SetClass(info);
}

void TKmLangController::SetLangPackageName(const std::string& name) {
    // An unchanged name returns early, even if the design type has changed since the last call.
    if (name == langPackageName_)
        return;
    langPackageName_ = name;
    const std::string fileName = LanguageFileName(designType_, name);
    // Only a changed file name deactivates the controller, which must be opened again to load the
    // new file. During streaming, SetActive(false) clears a recorded Active, so the order in which
    // the properties are read matters.
    if (fileName != FileName()) {
        SetFileName(fileName);
        SetActive(false);
    }
}

} // namespace vondrel
