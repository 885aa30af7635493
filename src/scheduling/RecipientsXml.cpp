/*
 * Converts between recipient rows and the recipients text. That text is an XML Root whose R<n>
 * children carry ID, Name, Mob, Mail, Type and Msg attributes. Msg holds three Y/N flags in the
 * order message, SMS, mail. RecipientsText writes the text and ReadRecipients reads it back in the
 * order of n. DefaultRecipients builds the text for a single user.
 */
#include "scheduling/RecipientsXml.h"

#include "support/XmlDocument.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace vondrel {

namespace {

// The value is escaped as attribute text, so quotes or angle brackets in it cannot end the
// attribute.
void AddAttribute(std::string& element, std::string_view name, std::string_view value) {
    element += ' ';
    element += name;
    element += "=\"";
    element += XmlAttributeText(value);
    element += '"';
}

char Flag(bool set) {
    return set ? 'Y' : 'N';
}

/// The number n of an element named "R<n>" (n from 1, digits only); 0 for any other name.
int RecipientNumber(std::string_view name) {
    // Rejects "R", "R0" and leading zeros such as "R01". The end check rejects "R1x". A negative
    // number from "R-1" is dropped by ReadRecipients' greater-than-zero test.
    if (name.size() < 2 || name[0] != 'R' || name[1] == '0')
        return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    return error == std::errc() && end == name.data() + name.size() ? number : 0;
}

TRecipient RecipientOf(const TXmlElement& element) {
    TRecipient recipient;
    recipient.Id = element.Attribute("ID").value_or("");
    recipient.Name = element.Attribute("Name").value_or("");
    recipient.Mob = element.Attribute("Mob").value_or("");
    recipient.Mail = element.Attribute("Mail").value_or("");
    recipient.Type = element.Attribute("Type").value_or("");
    const std::string msg = element.Attribute("Msg").value_or("");
    // A shorter Msg leaves the missing flags unset; "YNY", for example, sets message and mail.
    recipient.ByMessage = msg.size() > 0 && msg[0] == 'Y';
    recipient.BySms = msg.size() > 1 && msg[1] == 'Y';
    recipient.ByMail = msg.size() > 2 && msg[2] == 'Y';
    return recipient;
}

} // namespace

// Rows without an ID are skipped, but numbers follow the row position: rows A, blank, B give R1
// and R3. Name is always written, while Mob, Mail and Type are written only when non-empty. With
// no rows left, the result is kNoRecipients.
std::string RecipientsText(const std::vector<TRecipient>& rows) {
    std::string root;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRecipient& row = rows[i];
        if (row.Id.empty())
            continue;
        std::string element = "<R" + std::to_string(i + 1);
        AddAttribute(element, "ID", row.Id);
        AddAttribute(element, "Name", row.Name);
        if (!row.Mob.empty())
            AddAttribute(element, "Mob", row.Mob);
        if (!row.Mail.empty())
            AddAttribute(element, "Mail", row.Mail);
        if (!row.Type.empty())
            AddAttribute(element, "Type", row.Type.substr(0, 1));
        AddAttribute(element, "Msg", std::string{Flag(row.ByMessage), Flag(row.BySms), Flag(row.ByMail)});
        root += element + "/>";
    }
    if (root.empty())
        return kNoRecipients;
    return std::string(kRecipientsDeclaration) + "<Root>" + root + "</Root>";
}

std::vector<TRecipient> ReadRecipients(std::string_view text) {
    TXmlDocument document;
    // A text that does not parse gives no rows; LoadRecipients then shows one blank row.
    if (!document.LoadXmlText(text))
        return {};
    const std::vector<TXmlElement> children = document.DocumentElement().ChildElements();
    // Each R<n> in the order of n: a number left unused between two rows costs nothing.
    std::map<int, TXmlElement> numbered;
    for (const TXmlElement& child : children)
        if (const int number = RecipientNumber(child.TagName()); number > 0)
            numbered.emplace(number, child);
    // There is one entry per child element, so children that are not R<n>, or repeat a number
    // (emplace keeps the first), leave empty recipients at the end. Children R2, R1, X give R1, R2
    // and one empty row.
    std::vector<TRecipient> rows(children.size());
    std::size_t row = 0;
    for (const auto& [number, element] : numbered)
        rows[row++] = RecipientOf(element);
    return rows;
}

// One recipient: the user's ID, an empty name, type "5" and only the message channel set.
std::string DefaultRecipients(const std::string& userId) {
    std::string element = "<R1";
    AddAttribute(element, "ID", userId);
    AddAttribute(element, "Name", "");
    AddAttribute(element, "Type", "5");
    AddAttribute(element, "Msg", "YNN");
    return std::string(kRecipientsDeclaration) + "<Root>" + element + "/></Root>";
}

} // namespace vondrel
