#include "scheduling/PortalService.h"

#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/PlatformServices.h"
#include "platform/Unicode.h"
#include "support/NumberRoutines.h"
#include "support/XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vondrel {

namespace {

/// Handles below this value are failures, as the suite has always treated them.
constexpr HMODULE kFirstValidHandle = 33;

/// The export: returns nullptr when the call succeeded, else the reason (the library's
/// text, valid until its next call on this thread). See host/plugins/CallWebService.
using CallWebServiceProc = const char* (*)(const char* address, const char* method, const char* request,
                                           const char* resultFile);

constexpr const char* kDocumentType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
constexpr const char* kPortalError = "Call portal webservice error! ";

/// The first 100 characters of the text, lower case, without CR LF pairs and outer blanks.
/// Only its ASCII matters: other characters count, as "?".
std::string HeaderOf(std::string_view text) {
    std::string head;
    int count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80)
            continue; // the rest of a character already counted
        if (count++ == 100)
            break;
        head += byte < 0x80 ? static_cast<char>(std::tolower(byte)) : '?';
    }
    for (std::size_t at; (at = head.find("\r\n")) != std::string::npos;)
        head.erase(at, 2);
    const std::size_t first = head.find_first_not_of(" \t");
    const std::size_t last = head.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : head.substr(first, last - first + 1);
}

/// A temporary file name no earlier call has left behind.
std::string ResultFileName() {
    const std::string stem = GetLongTempPath() + "~Zemra_" + FormatDateTime("yyyymmddhhnnsszzz", Now());
    std::string name = stem + ".tmp";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ec)) && n < 100; ++n)
        name = stem + "_" + std::to_string(n) + ".tmp";
    return name;
}

} // namespace

std::string PortalLocale(std::string_view codePage) {
    if (codePage == "936")
        return "zh_CN";
    if (codePage == "950")
        return "zh_TW";
    return "ch_US";
}

std::string PortalRequestText(std::string_view userId, std::string_view companyCode,
                              std::string_view locale) {
    // The values are written as attribute texts, so that a quote in one cannot end it.
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication user=\"") +
           XmlAttributeText(userId) + "\" password=\"\"/> " +
           "    <Connection application=\"ZEMRA\" source=\"\"/> " + "    <Organization name=\"" +
           XmlAttributeText(companyCode) + "\"/> " + "    <Locale language=\"" + XmlAttributeText(locale) +
           "\"/> " + "  </Access> " + "  <RequestContent/> " + "</Request>";
}

std::string CallPortalService(const std::string& address, const std::string& method,
                              const std::string& request, const std::string& libraryName) {
    HMODULE library = LoadLibrary(libraryName);
    if (library < kFirstValidHandle)
        return {};
    const auto call = reinterpret_cast<CallWebServiceProc>(GetProcAddress(library, kCallWebServiceExport));
    if (!call) {
        FreeLibrary(library);
        return {};
    }
    const std::string resultFile = ResultFileName();
    const char* failure = call(address.c_str(), method.c_str(), request.c_str(), resultFile.c_str());
    const std::string reason = failure ? failure : "";
    FreeLibrary(library);
    std::string answer = ReadFileBytes(resultFile).value_or("");
    std::error_code ec;
    std::filesystem::remove(resultFile, ec);
    if (failure)
        throw EWebServiceError(reason, std::move(answer));
    return answer;
}

std::string RepairXmlHeader(std::string_view text) {
    const std::string head = HeaderOf(text);
    const bool hasDocumentType = head.find("<!doctype") != std::string::npos;
    std::string repaired(text);
    if (!head.starts_with("<?xml")) {
        return (hasDocumentType ? std::string(kDeclaration) : std::string(kDeclaration) + kDocumentType) +
               repaired;
    }
    // Where the declaration ends in the text itself: blanks or line breaks before or
    // inside it do not move the insertions.
    const std::size_t end = repaired.find("?>");
    if (end == std::string::npos)
        return repaired;
    if (!hasDocumentType)
        repaired.insert(end + 2, kDocumentType);
    if (head.find("encoding=") == std::string::npos)
        repaired.insert(end, " encoding=\"GB2312\"");
    return repaired;
}

bool LoadPortalAnswer(TXmlDocument& document, std::string_view answer) {
    const std::string repaired = RepairXmlHeader(answer);
    // The declaration names GB2312 when the portal named nothing; an answer in UTF-8 is
    // read as the text it is.
    if (IsValidUtf8(answer))
        return document.LoadXmlText(repaired);
    return document.LoadXml(repaired);
}

std::string PortalAnswerText(std::string_view answer) {
    if (IsValidUtf8(answer))
        return std::string(answer);
    const std::optional<std::u16string> wide = MultiByteToWideChar(kCodePageGBK, answer);
    return wide ? Utf16ToUtf8(*wide) : std::string();
}

std::string PortalStatusError(const TXmlDocument& document) {
    const TXmlNode status = document.SelectSingleNode("//Status[@code]");
    if (status.Element && status.Element.Attribute("code").value_or("") == "0")
        return {};
    const TXmlNode described = document.SelectSingleNode("//Status[@Description]");
    return std::string(kPortalError) + "\n\r" +
           (described.Element ? described.Element.Attribute("Description").value_or("") : std::string());
}

std::vector<TPortalUser> PortalUsers(const TXmlDocument& document) {
    std::vector<TPortalUser> users;
    const auto fieldValue = [](const TXmlElement& record, const char* xpath) {
        const TXmlNode field = record.SelectSingleNode(xpath);
        return field.Element ? field.Element.Attribute("value").value_or("") : std::string();
    };
    for (const TXmlNode& node : document.SelectNodes("//Record")) {
        if (!node.Element)
            continue;
        users.push_back(
            {fieldValue(node.Element, "Field[@name='Id']"), fieldValue(node.Element, "Field[@name='Name']")});
    }
    return users;
}

} // namespace vondrel
