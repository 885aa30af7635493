/*
 * Gives the font the name tables used to read and write its values by name, and a class
 * description that lists its properties. The setters all work the same way: each changes one field
 * and calls Changed, which fires OnChange, but only when the new value differs from the old. Size
 * is not a field of its own: it is worked out from the pixel height with the local MulDiv.
 * TextHeight and TextWidth estimate how large text is from that height alone, and no glyph
 * measurement is involved.
 */
#include "ui/Font.h"

#include <cstdlib>

namespace vondrel {

const TEnumInfo& TEnumTraits<TFontStyle>::Info() {
    static const TEnumInfo info("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return info;
}
const TEnumInfo& TEnumTraits<TFontPitch>::Info() {
    static const TEnumInfo info("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
    return info;
}

const TIdentMap& CharsetIdents() {
    static const TIdentMap map("TFontCharset", {{"ANSI_CHARSET", 0},
                                                {"DEFAULT_CHARSET", 1},
                                                {"SYMBOL_CHARSET", 2},
                                                {"MAC_CHARSET", 77},
                                                {"SHIFTJIS_CHARSET", 128},
                                                {"HANGEUL_CHARSET", 129},
                                                {"JOHAB_CHARSET", 130},
                                                {"GB2312_CHARSET", 134},
                                                {"CHINESEBIG5_CHARSET", 136},
                                                {"GREEK_CHARSET", 161},
                                                {"TURKISH_CHARSET", 162},
                                                {"VIETNAMESE_CHARSET", 163},
                                                {"HEBREW_CHARSET", 177},
                                                {"ARABIC_CHARSET", 178},
                                                {"BALTIC_CHARSET", 186},
                                                {"RUSSIAN_CHARSET", 204},
                                                {"THAI_CHARSET", 222},
                                                {"EASTEUROPE_CHARSET", 238},
                                                {"OEM_CHARSET", 255}});
    return map;
}

namespace {

// The platform's MulDiv: the product divided with rounding half away from zero.
int MulDiv(int number, int numerator, int denominator) {
    // Widening to long long keeps a large height times 72 from overflowing before the division.
    // For example, MulDiv(-936, 1, 96): product -936, half 48, and (-936 - 48) / 96 = -10, so
    // -9.75 rounds away from zero to -10.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

TFont::TFont() {
    // The description is built by the first TFont constructed, and every later font only attaches
    // it with SetClass.
    static const TClassInfo& info = DescribeClass<TFont>("TFont", [](TClassBuilder<TFont>& c) {
        c.Property("Charset", &TFont::Charset, &TFont::SetCharset, CharsetIdents());
        c.Property("Color", &TFont::Color, &TFont::SetColor, ColorIdents());
        c.Property("Height", &TFont::Height, &TFont::SetHeight);
        c.Property("Name", &TFont::Name, &TFont::SetName);
        c.Property("Pitch", &TFont::Pitch, &TFont::SetPitch);
        c.Property("Size", &TFont::Size, &TFont::SetSize);
        c.NotStored({"Size"}); // the height in pixels says it
        c.Property("Style", &TFont::Style, &TFont::SetStyle);
    });
    SetClass(info);
}

void TFont::SetName(const std::string& name) {
    // An empty name is ignored, so the font keeps its current name, and an unchanged name fires no
    // OnChange.
    if (name.empty() || name == name_)
        return;
    name_ = name;
    Changed();
}

int TFont::Size() const noexcept {
    // A negative height gives a positive point size, for example a height of -kPixelsPerInch gives
    // MulDiv(-kPixelsPerInch, 72, kPixelsPerInch) = -72, and so a Size of 72. A positive height
    // gives a negative Size.
    return -MulDiv(height_, 72, kPixelsPerInch);
}

void TFont::SetSize(int points) {
    // The size is stored as a negative pixel height, so SetSize(72) stores -kPixelsPerInch, and it
    // goes through SetHeight, which fires OnChange only if that height differs.
    SetHeight(-MulDiv(points, kPixelsPerInch, 72));
}

void TFont::SetHeight(int height) {
    // Like the other setters below, it returns early on an equal value so that OnChange fires only
    // on a real change.
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Changed();
}

void TFont::Assign(const TPersistent& source) {
    // A source that is not a TFont goes to the base class Assign.
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (!font) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning an equal font changes nothing and fires no OnChange.
    if (SameAs(*font))
        return;
    // The fields are copied directly rather than through the setters, so one Assign fires OnChange
    // once and not up to six times.
    name_ = font->name_;
    height_ = font->height_;
    charset_ = font->charset_;
    color_ = font->color_;
    style_ = font->style_;
    pitch_ = font->pitch_;
    Changed();
}

bool TFont::SameAs(const TFont& other) const noexcept {
    return name_ == other.name_ && height_ == other.height_ && charset_ == other.charset_ &&
           color_ == other.color_ && style_ == other.style_ && pitch_ == other.pitch_;
}

void TFont::Changed() {
    // With no handler assigned, TEvent's call operator does nothing.
    OnChange(this);
}

int TFont::TextHeight() const noexcept {
    // The height can be stored negative, as SetSize stores it, or positive, so only its magnitude
    // is used.
    return std::abs(height_);
}

int TFont::TextWidth(std::string_view text) const noexcept {
    // Each ASCII byte counts half the height rounded up, each UTF-8 lead byte counts the full
    // height, and continuation bytes (10xxxxxx) count nothing. With height 13, "aé" is 'a' 7 +
    // 0xC3 13 + 0xA9 0 = 20, and empty text gives 0.
    const int height = std::abs(height_);
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
            width += (height + 1) / 2;
        else if ((byte & 0xC0) != 0x80)
            width += height; // the lead byte of a wider character; continuation bytes add nothing
    }
    return width;
}

} // namespace vondrel
