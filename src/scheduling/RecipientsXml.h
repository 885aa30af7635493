#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// The declaration every recipients text begins with.
inline constexpr const char* kRecipientsDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
/// The recipients text that names nobody.
inline constexpr const char* kNoRecipients = "N";

/// One row of the recipients dialog: who is told when a job has finished, and how.
struct TRecipient {
    std::string Id;
    std::string Name;
    std::string Mob;
    std::string Mail;
    /// "1" a user of the suite, "5" a portal user, empty when none is set.
    std::string Type;
    /// Message, SMS and mail, each "Y" or "N".
    bool ByMessage = false;
    bool BySms = false;
    bool ByMail = false;

    friend bool operator==(const TRecipient&, const TRecipient&) = default;
};

/// The recipients text of the rows: the declaration, then Root with one element R<n> for
/// each row n (from 1) whose Id is not empty, so that blank rows leave their numbers
/// unused. Mob, Mail and Type are written only when not empty. "N" when no row is written.
std::string RecipientsText(const std::vector<TRecipient>& rows);

/// The rows of a recipients text: as many as Root has child elements, each element R<n>
/// in the order of n, the rows of other children blank. Nothing is lost when numbers were
/// left unused (a blank row saved between two others). An empty list for "N", for a text
/// that is not XML and for a document without children.
std::vector<TRecipient> ReadRecipients(std::string_view text);

/// The recipients a job starts with when its completion notice is switched on: the user
/// alone, as a portal user told by message.
std::string DefaultRecipients(const std::string& userId);

} // namespace vondrel
