/*
 * A base form that connects a form to the code converter and language controller that its
 * description supplies, and adapts it to the interface language. The constructor registers the
 * framework classes and reads the description, which fills converter_ and langController_.
 * AfterConstruction abandons the form if that reading or the converter's translator failed.
 * FormCreate clears IME names, sets the English font for code page 437 and adds disabled glyphs.
 * FormShow then reads the language files of the class chain, base class first.
 */
#include "framework/KMForm.h"

#include "framework/FrameworkClasses.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <filesystem>

namespace vondrel {

namespace {

/// The font of an English interface, with the character set the suite gives it.
constexpr const char* kEnglishFontName = "Tahoma";

/// Pixels darker than this (R + G + B) belong to the shape of a glyph.
constexpr int kDarkPixelSum = 384;

} // namespace

TKMForm::TKMForm(TComponent* owner) : TForm(owner) {
    // Registration comes first so that the description can create its components by class name.
    RegisterFrameworkClasses();
    // The class is described once for all instances. Its two fields let the description fill
    // converter_ and langController_, which the accessors dereference without checking.
    static const TClassInfo& info = DescribeClass<TKMForm>("TKMForm", [](TClassBuilder<TKMForm>& c) {
        c.Method("FormCreate", &TKMForm::FormCreate);
        c.Method("FormShow", &TKMForm::FormShow);
        c.Field("KmConverter", &TKMForm::converter_);
        c.Field("LangController", &TKMForm::langController_);
    });
    SetClass(info);
    ReadDescription(Description());
}

TKMForm::~TKMForm() = default;

void TKMForm::AfterConstruction() {
    std::exception_ptr failure = DescriptionFailureInTree();
    if (!failure && converter_)
        failure = converter_->TranslatorFailure();
    if (failure)
        AbandonConstruction(failure);
    TForm::AfterConstruction();
}

TCodeConverter& TKMForm::KmConverter() {
    return *converter_;
}

const TCodeConverter& TKMForm::KmConverter() const {
    return *converter_;
}

TKmLangController& TKMForm::LangController() {
    return *langController_;
}

void TKMForm::ConvertFormOnce() {
    if (converted_)
        return;
    converter_->ConvertForm(*this);
    converted_ = true;
}

std::vector<std::string> TKMForm::ChainNames(const TComponent& target, bool wholeChain, bool belowBase) {
    std::vector<std::string> names;
    // Example: for a class C derived from B, which derives from TKMForm, the whole chain is
    // TKMForm, B, C. Below the base it is B, C, and without the whole chain it is only C.
    // Reversing the list puts base classes first, so a derived class's file is read last.
    for (const TClassInfo* info = &target.ClassType(); info; info = info->Parent()) {
        if (SameText(info->Name(), "TForm") || SameText(info->Name(), "TComponent") ||
            (belowBase && SameText(info->Name(), "TKMForm")))
            break;
        names.push_back(info->Name());
        if (!wholeChain)
            break;
    }
    std::reverse(names.begin(), names.end());
    return names;
}

void TKMForm::ApplyFiles(TComponent* target, const std::vector<std::string>& classNames) {
    if (!target)
        return;
    TKmLangController& controller = LangController();
    for (const std::string& name : classNames) {
        controller.SetLangPackageName(name);
        std::error_code ec;
        // A class without a language file is skipped, and an error while checking for the file
        // counts as a missing file.
        if (!std::filesystem::exists(controller.FileName(), ec))
            continue;
        try {
            controller.SetActive(true);
            controller.Reader().ReadComponent(target);
        } catch (const LanguageControllerError& error) {
            // A broken file costs only its own texts: it is reported, the other files still
            // apply and the form still opens.
            Application().HandleException(error);
        }
    }
}

void TKMForm::ApplyLanguageFiles(TComponent* target, bool wholeChain) {
    if (target)
        ApplyFiles(target, ChainNames(*target, wholeChain, false));
}

void TKMForm::ApplyLanguageFilesBelowBase(TComponent* target, bool wholeChain) {
    if (target)
        ApplyFiles(target, ChainNames(*target, wholeChain, wholeChain));
}

void TKMForm::GetFormText(std::string_view formClassName, std::string_view key, std::string& text,
                          bool convertDefault, std::string_view defaultText) {
    // ReadLangMessage falls back to this default, which is converted for display when asked.
    const std::string fallback = convertDefault
                                     ? VarToStr(converter_->ConvertUIValue(std::string(defaultText)))
                                     : std::string(defaultText);
    text = ReadLangMessage(langController_->DesignType(), formClassName, key, fallback);
}

TModalResult TKMForm::ShowMessageDlg(const std::string& text, TMsgDlgType dialogType,
                                     TMsgDlgButtons buttons) {
    return converter_->ShowMessageDlg(text, dialogType, buttons);
}

void TKMForm::FormCreate(TObject*) {
    converted_ = false;
    applyLanguagesOnShow_ = true;
    const bool english = converter_->UICodePage() == "437";
    // The owned components are first copied into references, so a component that goes away while
    // the others are changed is skipped.
    std::vector<TComponentRef<TComponent>> owned;
    for (TComponent* component : OwnedComponents())
        owned.emplace_back(component);
    for (const TComponentRef<TComponent>& component : owned) {
        if (!component)
            continue;
        if (component->HasProperty("ImeName"))
            component->SetPropText("ImeName", "");
        if (english)
            if (auto* font = dynamic_cast<TFont*>(component->GetPropObject("Font"))) {
                font->SetCharset(GB2312_CHARSET);
                font->SetName(kEnglishFontName);
            }
        AddDisabledGlyphs(*component);
    }
}

void TKMForm::FormShow(TObject*) {
    if (applyLanguagesOnShow_)
        ApplyLanguageFiles(this, true);
}

void TKMForm::AddDisabledGlyphs(TComponent& component) {
    const auto& glyphButtons = component.ClassType().FindLocalisation(&TClassLocalisation::GlyphButtons);
    if (!glyphButtons)
        return;
    for (TComponent* button : glyphButtons(component)) {
        // Only a button with a non-empty glyph and exactly one image is changed, and it is then
        // set to two images, so a second pass leaves it alone.
        auto* glyph = button ? dynamic_cast<TBitmap*>(button->GetPropObject("Glyph")) : nullptr;
        Variant count;
        if (!glyph || glyph->Empty() || button->GetPropValue("NumGlyphs", count) != TPropResult::Ok ||
            count.AsInteger() != 1)
            continue;
        AddDisabledGlyph(*glyph);
        button->SetPropValue("NumGlyphs", 2);
    }
}

void TKMForm::AddDisabledGlyph(TBitmap& glyph) {
    const int width = glyph.Width();
    const int height = glyph.Height();
    if (width == 0 || height == 0)
        return;
    const TColor transparent = glyph.TransparentColor();
    // A neighbour outside the bitmap is read as the nearest pixel inside, which for a border pixel
    // is the pixel itself. So only a transparent neighbour adds a pixel to the shape, not the
    // bitmap's border.
    const auto isTransparent = [&](int x, int y) {
        return glyph.Pixel(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)) == transparent;
    };
    // The shape: dark pixels, and the pixels along the edge of the image.
    std::vector<bool> shape(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColor pixel = glyph.Pixel(x, y);
            if (pixel == transparent)
                continue;
            // Example: a grey of 100, 100, 100 sums to 300, below 384, so it is part of the shape;
            // a light 200, 200, 200 sums to 600 and is part of it only next to a transparent
            // pixel.
            const int sum = GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
            shape[static_cast<std::size_t>(y) * width + x] =
                sum < kDarkPixelSum || isTransparent(x - 1, y) || isTransparent(x + 1, y) ||
                isTransparent(x, y - 1) || isTransparent(x, y + 1);
        }
    // The shape embossed on the button face: a highlight one pixel right and down, the
    // shadow over it.
    TBitmap greyed(width, height, clBtnFace);
    // The highlight is drawn first, so the unshifted shadow covers it where they overlap and light
    // shows only along the lower right edges.
    for (const auto& [colour, offset] : {std::pair{clBtnHighlight, 1}, std::pair{clBtnShadow, 0}})
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (shape[static_cast<std::size_t>(y) * width + x])
                    greyed.SetPixel(x + offset, y + offset, colour);

    TBitmap original;
    original.Assign(glyph);
    // The original is copied out first. The glyph then becomes two images wide and is filled with
    // the transparent colour, with the original on the left and the greyed copy on the right.
    glyph.SetSize(2 * width, height);
    glyph.FillRect({0, 0, 2 * width, height}, transparent);
    glyph.CopyFrom(original, {0, 0, width, height}, 0, 0);
    glyph.CopyFrom(greyed, {0, 0, width, height}, width, 0);
}

} // namespace vondrel
