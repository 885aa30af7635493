/*
 * Supplies the message side of the job forms: built-in defaults for language-file text keys, the
 * dialog type and buttons for each message kind letter, and a filler for message templates
 * modelled on the platform's Format. FormatMessageText walks the template once. It copies literal
 * characters and parses each placeholder into an optional argument index, alignment, width,
 * precision and type letter, then renders the next argument with the helpers above it. Widths and
 * precisions count UTF-8 code points, not bytes. At the first mismatch it returns nothing, and
 * MessageText then builds its fallback text from the template and all the arguments.
 */
#include "framework/BaseGeneMessages.h"

#include "platform/SysUtils.h"
#include "platform/Unicode.h"
#include "support/TextRoutines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vondrel {

namespace {

// Pairs a language-file key with its built-in text; BaseGeneTextDefault scans the table in order
// and takes the first entry whose key matches.
struct TextDefault {
    const char* Key;
    const char* Text;
};

constexpr TextDefault kTextDefaults[] = {
    {kTextOption, "选择条件文字"},
    {kTextOptionInf, "选择条件信息"},
    {kTextEnvSetting, "环境设置"},
    {kTextProjectName, "方案名称"},
    {kTextCreateTime, "创建时间"},
    {kTextDeleteProj, "确实要删除此方案吗？"},
    {kTextProjNameEmpty, "方案名不可空白!"},
    {kTextProjNameError, "方案名长度不可大于20!"},
    {kTextProjNameExist, "此方案名称已经存在！"},
    {kTextFailedRename, "更改方案名失败!"},
    {kTextDatePramError, "判断日期的函数第一个参数错误, 只能传下列三种物件:"},
    {kTextYMPramError, "判断年月的函数第一个参数错误, 只能传下列三种物件:"},
    {kTextBBM, "同学, 你吗帮帮忙, 这个 Procedure 是专门给TSelectPanel元件用的!"},
    {kTextNoLocalRun, "作业的服务端程序库 %s 不能在本进程中运行，作业没有运行。"},
};

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
// once. For example, a three-byte CJK character followed by "a" gives 2.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

/// The text cut after the given number of characters (not bytes).
std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    // Ends the text at the lead byte of character count+1. For a text of three 3-byte characters
    // and count 2, it returns the first 6 bytes. A count of 0 gives an empty view, and a count at
    // or past the character total gives the whole text.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

// Leaves the text unchanged when the width is zero, negative, or not more than its code-point
// length. Otherwise it adds spaces: "ab" with width 5 becomes "ab   " when left-aligned and "
// ab" when not.
std::string Padded(std::string text, int width, bool left) {
    const std::size_t length = CodePointCount(text);
    if (width > 0 && length < static_cast<std::size_t>(width)) {
        const std::string fill(static_cast<std::size_t>(width) - length, ' ');
        text = left ? text + fill : fill + text;
    }
    return text;
}

bool IsIntegerArg(const Variant& v) {
    return v.Type() == VarType::Integer || v.Type() == VarType::Int64;
}

// Inserts a comma before each digit whose distance from the end of the integer part is a multiple
// of 3. A leading "-" and the part from the "." onward are kept apart. For example, "-1234567.50"
// gives digits "1234567", commas before the 2 and the 5, and the result "-1,234,567.50".
std::string WithThousands(const std::string& fixed) {
    std::size_t start = fixed.empty() || fixed[0] != '-' ? 0 : 1;
    std::size_t point = fixed.find('.');
    if (point == std::string::npos)
        point = fixed.size();
    std::string out = fixed.substr(0, start);
    const std::string digits = fixed.substr(start, point - start);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out + fixed.substr(point);
}

std::string FloatText(char type, double value, int precision) {
    char buffer[512];
    switch (type) {
    case 'e': {
        // Here the precision counts significant digits: a negative precision means 15, and 0 is
        // raised to 1. The mantissa therefore gets digits-1 decimals.
        const int digits = precision < 0 ? 15 : std::max(precision, 1);
        std::snprintf(buffer, sizeof buffer, "%.*E", digits - 1, value);
        // Exponents have three digits, as on the platform.
        std::string text(buffer);
        const std::size_t e = text.find('E');
        // Pads the exponent digits after the sign to three. For example, precision 3 and 1234.5
        // give "1.23E+03", which becomes "1.23E+003".
        if (e != std::string::npos && e + 2 < text.size()) {
            std::string exponent = text.substr(e + 2);
            while (exponent.size() < 3)
                exponent.insert(0, "0");
            text = text.substr(0, e + 2) + exponent;
        }
        return text;
    }
    case 'g':
        if (precision < 0)
            return FloatToStr(value);
        std::snprintf(buffer, sizeof buffer, "%.*G", std::max(precision, 1), value);
        return buffer;
    case 'n':
    case 'm':
        // "n" and "m" use fixed notation with thousands grouping, as does "f" in the default
        // branch without grouping. A negative precision means 2 decimals, and any precision is
        // capped at 18.
        std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 2 : std::min(precision, 18), value);
        return WithThousands(buffer);
    default:
        std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 2 : std::min(precision, 18), value);
        return buffer;
    }
}

} // namespace

// Compares the key with each entry by content; an unknown key yields an empty view.
std::string_view BaseGeneTextDefault(std::string_view key) noexcept {
    for (const TextDefault& entry : kTextDefaults)
        if (key == entry.Key)
            return entry.Text;
    return {};
}

// "C", "D" and "W" map to a warning, "E" to an error, "I" to information and "Q" to a
// confirmation. Any other string, including an empty one, maps to mtCustom.
TMsgDlgType MessageKindDialogType(std::string_view kind) noexcept {
    if (kind == "C" || kind == "D" || kind == "W")
        return mtWarning;
    if (kind == "E")
        return mtError;
    if (kind == "I")
        return mtInformation;
    if (kind == "Q")
        return mtConfirmation;
    return mtCustom;
}

// "C", "Q" and "W" get OK/Cancel and "D" gets Yes/No/Cancel; every other kind gets OK alone.
TMsgDlgButtons MessageKindButtons(std::string_view kind) noexcept {
    if (kind == "C" || kind == "Q" || kind == "W")
        return mbOKCancel;
    if (kind == "D")
        return mbYesNoCancel;
    return {mbOK};
}

std::optional<std::string> FormatMessageText(std::string_view pattern, std::span<const Variant> args) {
    std::string out;
    std::size_t next = 0;
    // Reads a width or precision at i. A "*" consumes the next argument, which must be an integer
    // Variant. When no digit is present, it yields -1 and succeeds without moving i. A run of
    // digits fails once its value exceeds 100000.
    const auto readNumber = [&](std::size_t& i, int& number) -> bool {
        if (i < pattern.size() && pattern[i] == '*') {
            if (next >= args.size() || !IsIntegerArg(args[next]))
                return false;
            number = args[next++].AsInteger();
            ++i;
            return true;
        }
        number = -1;
        if (i >= pattern.size() || pattern[i] < '0' || pattern[i] > '9')
            return true;
        number = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
            number = number * 10 + (pattern[i] - '0');
            if (number > 100000)
                return false;
            ++i;
        }
        return true;
    };

    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        ++i;
        if (i >= pattern.size())
            return std::nullopt;
        if (pattern[i] == '%') {
            out += '%';
            continue;
        }
        // A placeholder is parsed in this order: digits (index or width), ":", "-", width, ".",
        // precision, type. For example, "%1:-8.3s" takes argument 1, left-aligned, width 8, at
        // most 3 characters.
        int width = -1;
        if (!readNumber(i, width))
            return std::nullopt;
        // The number before ":" is the argument index, and it moves next, so later placeholders
        // continue from index+1. A ":" with no number before it fails.
        if (i < pattern.size() && pattern[i] == ':') {
            if (width < 0)
                return std::nullopt;
            next = static_cast<std::size_t>(width);
            width = -1;
            ++i;
        }
        bool left = false;
        if (i < pattern.size() && pattern[i] == '-') {
            left = true;
            ++i;
        }
        // A width that was already read before a "-" or "." is kept. Otherwise the width is read
        // here: "%-5d" reads nothing at "-" and then reads 5.
        if (width < 0 && !readNumber(i, width))
            return std::nullopt;
        int precision = -1;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            if (!readNumber(i, precision))
                return std::nullopt;
            // A "." with no digits after it, as in "%.s", means precision 0.
            if (precision < 0)
                precision = 0;
        }
        // Fails when the template ends before the type letter or when no argument is left for it.
        // The type letter is matched without regard to case.
        if (i >= pattern.size() || next >= args.size())
            return std::nullopt;
        const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        const Variant& arg = args[next++];
        std::string text;
        switch (type) {
        case 's': {
            if (arg.IsArray() || arg.IsDispatch())
                return std::nullopt;
            text = VarToStr(arg);
            if (precision >= 0)
                text = std::string(FirstCodePoints(text, static_cast<std::size_t>(precision)));
            break;
        }
        case 'd':
        case 'u':
        case 'x': {
            if (!IsIntegerArg(arg))
                return std::nullopt;
            std::int64_t value = arg.AsInt64();
            // For "u", a negative 32-bit Integer is read as unsigned, so -1 becomes 4294967295.
            if (type == 'u' && value < 0 && arg.Type() == VarType::Integer)
                value += std::int64_t{1} << 32;
            const bool negative = value < 0 && type == 'd';
            // The magnitude is taken as -(value+1)+1 so that the most negative 64-bit value does
            // not overflow on negation.
            std::uint64_t magnitude =
                negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, type == 'x' ? "%llX" : "%llu",
                          static_cast<unsigned long long>(magnitude));
            std::string digits(buffer);
            // For integers, the precision is a minimum digit count filled with leading zeros
            // before the sign is added. For example, -42 with "%.5d" gives "-00042".
            if (precision > 0 && digits.size() < static_cast<std::size_t>(precision))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            text = (negative ? "-" : "") + digits;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
            // The float types accept only a Double Variant; an integer argument makes the whole
            // template fail.
            if (arg.Type() != VarType::Double)
                return std::nullopt;
            text = FloatText(type, arg.AsDouble(), precision);
            break;
        default:
            return std::nullopt;
        }
        // Padding is applied last, so the width covers the sign, the zeros and the grouping
        // commas.
        out += Padded(std::move(text), width, left);
    }
    return out;
}

std::string MessageText(const std::string& pattern, std::span<const Variant> args) {
    if (auto formatted = FormatMessageText(pattern, args))
        return std::move(*formatted);
    // A template that does not fit its arguments still shows them all.
    std::string text = pattern + "\r";
    for (const Variant& arg : args)
        text += VarToStr(arg) + ";";
    return text;
}

} // namespace vondrel
