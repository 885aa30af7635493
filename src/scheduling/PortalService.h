#pragma once

#include <vondrel/Exception.h>

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TXmlDocument;

/// The library that calls web services, loaded by file name, and its export.
inline constexpr const char* kCallWebServiceLibrary = "CallWebService.dll";
inline constexpr const char* kCallWebServiceExport = "CallWebServiceFx";
/// The portal's method that lists its users.
inline constexpr const char* kPortalUsersMethod = "PORTAL.getAllUser";

/// The web-service call failed; Answer holds what the service answered before it did
/// (an error page, or nothing).
class EWebServiceError : public Exception {
public:
    EWebServiceError(std::string message, std::string answer)
        : Exception(std::move(message)), answer_(std::move(answer)) {}
    const std::string& Answer() const noexcept { return answer_; }

private:
    std::string answer_;
};

/// A user of the portal.
struct TPortalUser {
    std::string Id;
    std::string Name;

    friend bool operator==(const TPortalUser&, const TPortalUser&) = default;
};

/// The portal's language for an interface code page: "zh_CN" (936), "zh_TW" (950), else
/// "ch_US".
std::string PortalLocale(std::string_view codePage);
/// The request that asks the portal for its users on behalf of the user of the company.
std::string PortalRequestText(std::string_view userId, std::string_view companyCode, std::string_view locale);

/// Calls a method of a web service through the web-service library: the library writes
/// the answer into a temporary file ("~Zemra_" and the time, in the temporary folder),
/// which is read and deleted. The answer is empty when the library or its export is
/// missing. Raises EWebServiceError when the library reports a failure.
std::string CallPortalService(const std::string& address, const std::string& method,
                              const std::string& request,
                              const std::string& libraryName = kCallWebServiceLibrary);

/// The portal's answer made loadable: an answer without XML declaration gets one naming
/// GB2312, a declaration without encoding gets that encoding, and the entity stdd the
/// portal's texts use is declared unless the answer has a document type of its own.
std::string RepairXmlHeader(std::string_view text);
/// Loads an answer of the portal after the header repair: an answer in UTF-8 as text,
/// any other in the encoding its (repaired) declaration names. False when it does not
/// parse (the document is then empty).
bool LoadPortalAnswer(TXmlDocument& document, std::string_view answer);
/// The answer as a text to show: UTF-8 as it is, other bytes read as GBK.
std::string PortalAnswerText(std::string_view answer);

/// The portal's verdict on its answer: empty when the status code is "0", else the
/// message to show ("Call portal webservice error! \n\r" and the status description).
std::string PortalStatusError(const TXmlDocument& document);
/// The users an answer lists: the Id and Name fields of each Record, in order.
std::vector<TPortalUser> PortalUsers(const TXmlDocument& document);

} // namespace vondrel
