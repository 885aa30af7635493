#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vondrel {

/// The texts a notice template gives the message row of a completion notice. A template's
/// text (MD007) has three parts separated by "||": an XML document whose element MD007
/// holds the recipients (Receiver) and the title (Title/@Value), the message, and a text
/// copied as it is.
struct TNoticeText {
    /// TC003: the XML declaration, then the Receiver element renamed Root (what it holds is
    /// kept as it is).
    std::string Recipients;
    /// TC006.
    std::string Title;
    /// TC007: the third part.
    std::string Link;
    /// TC008: the second part without its placeholders, trimmed.
    std::string Message;
};

/// The declaration in front of the recipients of a message row.
inline constexpr const char* kNoticeXmlDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
/// The name the recipients' element takes in the message row.
inline constexpr const char* kNoticeRecipientsElement = "Root";
/// What the message of a template holds where the job may put its own text; removed.
inline constexpr const char* kNoticePlaceholder = "[**********]";

/// The texts of a template; none when its first part is not an XML document with a
/// Receiver element inside MD007 (a notice nobody would receive). A missing title is empty.
std::optional<TNoticeText> NoticeTextOf(std::string_view templateText);

} // namespace vondrel
