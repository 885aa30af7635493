/*
 * Converts Variant values, fonts, whole forms and message dialogs between the simplified and
 * traditional Chinese code pages, by modes read from the client settings. The constructor reads
 * the code pages and the two modes and loads a translator only when the interface mode is not 0; a
 * failure there is held and raised by AfterConstruction, after Free. Without a translator no text
 * is converted, so the database conversions also depend on the interface mode. Convert walks array
 * values recursively up to kMaxArrayNesting, and Reverse runs the opposite mode while swallowing
 * errors. ConvertForm copies the form's owned components, then applies published-property changes
 * and each class's declared hooks to every one.
 */
#include "lib/CodeConverter.h"

#include <vondrel/Exception.h>

#include "support/CodePageRoutines.h"
#include "support/Translator.h"
#include "support/VondrelIni.h"
#include "ui/Application.h"
#include "ui/Font.h"
#include "ui/Form.h"
#include "ui/Screen.h"
#include "ui/Strings.h"

#include "platform/SysUtils.h"

namespace vondrel {

const TEnumInfo& TEnumTraits<TDesignType>::Info() {
    // Names in enum order: index 0 is dtClient, index 1 is dtServer.
    static const TEnumInfo info("TDesignType", {"dtClient", "dtServer"});
    return info;
}

TCodeConverter::TCodeConverter(TComponent* owner) : TComponent(owner) {
    // Described once per process through the static; every instance reuses it to publish
    // DesignType.
    static const TClassInfo& info =
        DescribeClass<TCodeConverter>("TCodeConverter", [](TClassBuilder<TCodeConverter>& c) {
            c.Property("DesignType", &TCodeConverter::DesignType, &TCodeConverter::SetDesignType);
        });
    SetClass(info);
    // The settings overwrite the member defaults, so the "936" and 0 initialisers hold only until
    // this point.
    const TVondrelIniC settings;
    sysCodePage_ = settings.SysCodePage;
    uiCodePage_ = settings.UICodePage;
    dbCodePage_ = settings.DBCodePage;
    uiConvertMode_ = settings.UIConvertMode;
    dbConvertMode_ = settings.DBConvertMode;
    // The translator is created only for a converted interface; with UI mode 0, even a nonzero
    // database mode converts nothing.
    if (uiConvertMode_ != 0) {
        // Kept, not raised: an exception leaving a component's constructor would skip its
        // Free. Whoever completes the construction raises it.
        try {
            translator_ = std::make_unique<TTranslator>();
        } catch (const std::exception&) {
            translatorFailure_ = std::current_exception();
        }
    }
}

TCodeConverter::~TCodeConverter() = default;

void TCodeConverter::AfterConstruction() {
    if (translatorFailure_) {
        // Copied before Free, because Free destroys the member that holds it.
        const std::exception_ptr failure = translatorFailure_;
        Free();
        std::rethrow_exception(failure);
    }
    TComponent::AfterConstruction();
}

Variant TCodeConverter::ConvertValue(int mode, const Variant& value) const {
    return Convert(mode, value, 1);
}

Variant TCodeConverter::Convert(int mode, const Variant& value, int depth) const {
    // Anything other than modes 1 and 2, and any empty, null or object value, comes back unchanged
    // before the depth check.
    if (!translator_ || (mode != kConvertBig5ToGB && mode != kConvertGBToBig5) || value.IsEmpty() ||
        value.IsNull() || value.IsDispatch())
        return value;
    // ConvertValue starts at depth 1 and each nested array adds 1, so an array inside an array is
    // converted at depth 2.
    if (depth > kMaxArrayNesting)
        throw Exception("Variant arrays are nested more than " + std::to_string(kMaxArrayNesting) + " deep");
    if (!value.IsArray()) {
        // A number or date is read as text, so it comes back as a converted string.
        const std::string text = value.AsString();
        return mode == kConvertBig5ToGB ? translator_->TranslateToGB(text)
                                        : translator_->TranslateToBig5(text);
    }
    // Converts a copy; an array of three or more dimensions falls through and comes back
    // unchanged.
    Variant result = value;
    if (result.DimCount() == 1) {
        for (int i = result.LowBound(1); i <= result.HighBound(1); ++i)
            result[i] = Convert(mode, result[i], depth + 1);
    } else if (result.DimCount() == 2) {
        for (int i = result.LowBound(1); i <= result.HighBound(1); ++i)
            for (int j = result.LowBound(2); j <= result.HighBound(2); ++j)
                result.At({i, j}) = Convert(mode, result.At({i, j}), depth + 1);
    }
    return result;
}

Variant TCodeConverter::ConvertDBValue(const Variant& value) const {
    return ConvertValue(dbConvertMode_, value);
}

Variant TCodeConverter::ConvertUIValue(const Variant& value) const {
    return ConvertValue(uiConvertMode_, value);
}

Variant TCodeConverter::Reverse(int mode, const Variant& value) const {
    // Swaps the mode, so database mode 1 (traditional shown as simplified) sends simplified text
    // back as traditional; any other mode, or an exception, returns the value unchanged.
    try {
        if (mode == kConvertBig5ToGB)
            return ConvertValue(kConvertGBToBig5, value);
        if (mode == kConvertGBToBig5)
            return ConvertValue(kConvertBig5ToGB, value);
    } catch (const std::exception&) {
    }
    return value;
}

Variant TCodeConverter::ToDBValue(const Variant& value) const {
    return Reverse(dbConvertMode_, value);
}

Variant TCodeConverter::UIToSourceValue(const Variant& value) const {
    return Reverse(uiConvertMode_, value);
}

std::string TCodeConverter::Big5ToGB(std::string_view text) const {
    // An empty text or a missing translator returns a copy without calling the translator.
    return translator_ && !text.empty() ? translator_->TranslateToGB(text) : std::string(text);
}

std::string TCodeConverter::GBToBig5(std::string_view text) const {
    return translator_ && !text.empty() ? translator_->TranslateToBig5(text) : std::string(text);
}

void TCodeConverter::SetChineseFont(int mode, std::string& fontName, int& charset) const {
    switch (mode) {
    // Modes 0, 1 and 4 choose charset 134 and modes 2 and 3 choose 136, both with the same font
    // name.
    case 0:
    case 1:
    case 4:
        fontName = kChineseFontName;
        charset = kGB2312Charset;
        break;
    case 2:
    case 3:
        fontName = kChineseFontName;
        charset = kChineseBig5Charset;
        break;
    default:
        break;
    }
}

void TCodeConverter::SetChineseFont(int mode, TFont& font) const {
    // Starting from the font's own values means an unknown mode writes back exactly what was
    // there.
    std::string name = font.Name();
    int charset = font.Charset();
    SetChineseFont(mode, name, charset);
    font.SetName(name);
    font.SetCharset(static_cast<TFontCharset>(charset));
}

namespace {

/// The text of a text property converted by the mode, when the component publishes it.
void ConvertTextProperty(const TCodeConverter& converter, int mode, TObject& object, std::string_view name) {
    const TPropInfo* info = object.FindProperty(name);
    // Only text-kind properties are touched; a failed read skips the property, and the value is
    // written back only when conversion changed it.
    if (!info || info->Kind != TPropKind::Text)
        return;
    Variant value;
    if (object.GetPropValue(name, value) != TPropResult::Ok)
        return;
    const Variant converted = converter.ConvertValue(mode, value);
    if (converted != value)
        object.SetPropValue(name, converted);
}

template <class T>
T* ObjectProperty(const TObject& object, std::string_view name) {
    const TPropInfo* info = object.FindProperty(name);
    if (!info || !info->ReadObject)
        return nullptr;
    // Null when the property is not an object property or its object is not a T.
    return dynamic_cast<T*>(info->ReadObject(object));
}

std::optional<int> ItemIndexOf(const TObject& object) {
    Variant value;
    const TPropInfo* info = object.FindProperty("ItemIndex");
    // Gives no index unless ItemIndex is an integer property that can be read.
    if (!info || info->Kind != TPropKind::Integer ||
        object.GetPropValue("ItemIndex", value) != TPropResult::Ok)
        return std::nullopt;
    return value.AsInteger();
}

/// The whole text of a list converted in one piece.
void ConvertStrings(const TCodeConverter& converter, int mode, TStrings& strings) {
    const std::string text = strings.Text();
    // The list's whole text goes through the converter in a single call.
    const std::string converted = VarToStr(converter.ConvertValue(mode, text));
    if (converted != text)
        strings.SetText(converted);
}

/// The owner-drawn style that replaces a combo or list box's standard one.
std::string_view OwnerDrawnStyle(std::string_view style) {
    if (style == "csDropDown")
        return "csOwnerDrawVariable";
    if (style == "csDropDownList")
        return "csOwnerDrawFixed";
    if (style == "lbStandard")
        return "lbOwnerDrawFixed";
    return {};
}

/// What every component gets by its published properties.
void ConvertProperties(const TCodeConverter& converter, int mode, TComponent& component) {
    for (const char* name : {"Font", "TitleFont"})
        if (auto* font = ObjectProperty<TFont>(component, name))
            converter.SetChineseFont(mode, *font);
    for (const char* name : {"Caption", "Hint", "ButtonHint"})
        ConvertTextProperty(converter, mode, component, name);
    if (auto* items = ObjectProperty<TStrings>(component, "Items")) {
        // Replacing the items text may move ItemIndex, so the saved index is put back when it
        // differs.
        const std::optional<int> index = ItemIndexOf(component);
        ConvertStrings(converter, mode, *items);
        if (index && ItemIndexOf(component) != index)
            component.SetPropValue("ItemIndex", *index);
    }
    if (auto* lines = ObjectProperty<TStrings>(component, "Lines"))
        ConvertStrings(converter, mode, *lines);
    if (const TPropInfo* style = component.FindProperty("Style");
        mode != 0 && style && style->Kind == TPropKind::Enumeration) {
        std::string current;
        if (component.GetPropText("Style", current) == TPropResult::Ok) {
            if (const std::string_view ownerDrawn = OwnerDrawnStyle(current); !ownerDrawn.empty()) {
                const std::optional<int> index = ItemIndexOf(component);
                component.SetPropText("Style", ownerDrawn);
                if (index && ItemIndexOf(component) != index)
                    component.SetPropValue("ItemIndex", *index);
            }
        }
    }
}

/// What the component's class declares beyond its published properties.
void ConvertByClass(const TCodeConverter& converter, int mode, TComponent& component) {
    const TClassInfo& info = component.ClassType();
    // A class's OwnerDraw hook runs for every mode, while ConvertTexts runs only for mode 2.
    if (const auto& ownerDraw = info.FindLocalisation(&TClassLocalisation::OwnerDraw))
        ownerDraw(component);
    if (mode != kConvertGBToBig5)
        return;
    if (const auto& convertTexts = info.FindLocalisation(&TClassLocalisation::ConvertTexts))
        convertTexts(component, converter);
}

} // namespace

void TCodeConverter::ConvertForm(TForm& form) const {
    // Without a translator, even the fonts are left as they are.
    if (!translator_)
        return;
    const int mode = uiConvertMode_;
    ConvertFormCaption(form);
    for (const char* name : {"Hint", "ButtonHint"})
        ConvertTextProperty(*this, mode, form, name);
    SetChineseFont(mode, *Screen().IconFont());
    SetChineseFont(mode, *Screen().HintFont());
    SetChineseFont(mode, *Screen().MenuFont());
    if (Application().ShowHint()) {
        // The hint window takes its font when hints are switched on.
        Application().SetShowHint(false);
        Application().SetShowHint(true);
    }
    // Converting may create or free components (a list rebuilt): walk a copy.
    std::vector<TComponentRef<TComponent>> components;
    for (TComponent* component : form.OwnedComponents())
        components.emplace_back(component);
    for (const TComponentRef<TComponent>& component : components) {
        // An entry that tests false is skipped rather than converted.
        if (!component)
            continue;
        ConvertProperties(*this, mode, *component);
        ConvertByClass(*this, mode, *component);
    }
}

void TCodeConverter::ConvertFormCaption(TForm& form) const {
    // Needs the translator as well: without it ConvertValue hands the caption back unchanged.
    if (sysCodePage_ == "950")
        form.SetCaption(VarToStr(ConvertValue(kConvertGBToBig5, form.Caption())));
}

TModalResult TCodeConverter::ShowMessageDlg(const std::string& text, TMsgDlgType dialogType,
                                            TMsgDlgButtons buttons) const {
    // An empty text gives mrNone and no dialog.
    if (text.empty())
        return mrNone;
    // Room after the text: the dialog's width falls short of a Chinese text's.
    const std::string shown = uiCodePage_ == "936" || sysCodePage_ == "936" ? text + "      " : text;
    TOwnedPtr<TMessageForm> dialog(CreateMessageDialog(shown, dialogType, buttons));
    // Only a form owner is restored from minimized and lends its caption; any other owner leaves
    // the dialog's own caption.
    if (auto* owner = dynamic_cast<TForm*>(Owner())) {
        if (owner->WindowState() == wsMinimized)
            owner->SetWindowState(wsNormal);
        dialog->SetCaption(owner->Caption());
    }
    // The dialog's font follows the interface mode through the same mapping used for the rest of
    // the form.
    SetChineseFont(uiConvertMode_, *dialog->Font());
    return dialog->ShowModal();
}

} // namespace vondrel
