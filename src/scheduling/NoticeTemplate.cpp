#include "scheduling/NoticeTemplate.h"

#include "platform/SysUtils.h"
#include "support/TextRoutines.h"
#include "support/XmlDocument.h"

namespace vondrel {

namespace {

constexpr const char* kPartSeparator = "||";

/// The document of the first part, read as the program's own text: an XML declaration
/// in front of it does not make its characters another code page's.
std::string_view WithoutDeclaration(std::string_view xml) {
    const std::size_t start = xml.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || xml.substr(start, 5) != "<?xml")
        return xml;
    const std::size_t end = xml.find("?>", start);
    return end == std::string_view::npos ? xml : xml.substr(end + 2);
}

} // namespace

std::optional<TNoticeText> NoticeTextOf(std::string_view templateText) {
    TXmlDocument document;
    if (!document.LoadXml(WithoutDeclaration(GetToken(templateText, kPartSeparator, 1))))
        return std::nullopt;
    const TXmlNode receiver = document.SelectSingleNode("//MD007/Receiver");
    if (!receiver.Element)
        return std::nullopt;
    TNoticeText text;
    // The element itself is renamed: replacing the text "Receiver>" would leave the start tag
    // of one with attributes, or of an empty one, as it was and the document broken.
    text.Recipients = Trim(kNoticeXmlDeclaration + receiver.Element.Xml(kNoticeRecipientsElement));
    const TXmlNode title = document.SelectSingleNode("//MD007/Title/@Value");
    text.Title = title.Attribute ? title.Attribute.Value() : std::string();
    text.Link = GetToken(templateText, kPartSeparator, 3);
    text.Message = ReplaceAllText(GetToken(templateText, kPartSeparator, 2), kNoticePlaceholder, "", true);
    return text;
}

} // namespace vondrel
