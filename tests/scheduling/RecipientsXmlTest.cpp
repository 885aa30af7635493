// The recipients text: written from the dialog's rows, read back into them, and the text a
// job starts with.
#include "scheduling/RecipientsXml.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

// Builds a TRecipient in field order: id, name, mobile, mail and type, then the flags for message,
// SMS and mail.
TRecipient Recipient(std::string id, std::string name, std::string mob, std::string mail, std::string type,
                     bool message, bool sms, bool byMail) {
    return {std::move(id), std::move(name), std::move(mob), std::move(mail), std::move(type), message,
            sms,           byMail};
}

TEST(RecipientsXml, RowsAreWrittenWithTheAttributesTheyHave) {
    struct Case {
        const char* Name;
        std::vector<TRecipient> Rows;
        std::string Text;
    };
    const std::string head = std::string(kRecipientsDeclaration) + "<Root>";
    // The cases fix these rules. Each row with an id becomes R<n>, where n is its position
    // counting from 1. A blank-id row is skipped but still uses up its number. Name is always
    // written; Mob, Mail and Type only when non-empty, and Type keeps only its first character.
    // Msg gives Y or N for message, SMS and mail, in that order. A list without any id gives "N".
    const Case cases[] = {
        {"every attribute",
         {Recipient("KM01", "张会计", "13800000001", "zhang@demo.example", "1", true, false, true)},
         head + "<R1 ID=\"KM01\" Name=\"张会计\" Mob=\"13800000001\" Mail=\"zhang@demo.example\" Type=\"1\" "
                "Msg=\"YNY\"/></Root>"},
        {"empty name kept, mobile, mail and type left out",
         {Recipient("KM02", "", "", "", "", false, false, false)},
         head + "<R1 ID=\"KM02\" Name=\"\" Msg=\"NNN\"/></Root>"},
        {"a type line gives its first character",
         {Recipient("P7", "Portal", "", "", "5.Portal用户", false, true, false)},
         head + "<R1 ID=\"P7\" Name=\"Portal\" Type=\"5\" Msg=\"NYN\"/></Root>"},
        {"rows without id keep their numbers unused",
         {Recipient("A", "a", "", "", "", true, false, false),
          Recipient("", "orphan name", "1", "", "1", true, true, true),
          Recipient("C", "c", "", "", "", false, false, true)},
         head + "<R1 ID=\"A\" Name=\"a\" Msg=\"YNN\"/><R3 ID=\"C\" Name=\"c\" Msg=\"NNY\"/></Root>"},
        {"quotes, ampersands, angle brackets and line breaks escaped",
         {Recipient("Q\"1", "A&B <x>", "", "a\nb", "", false, false, false)},
         head + "<R1 ID=\"Q&quot;1\" Name=\"A&amp;B &lt;x&gt;\" Mail=\"a&#10;b\" Msg=\"NNN\"/></Root>"},
        {"no rows", {}, "N"},
        {"only blank rows", {Recipient("", "", "", "", "", true, false, false), TRecipient{}}, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = RecipientsText(c.Rows);
        EXPECT_EQ(text, c.Text);
        if (text == "N")
            continue;
        // Read back, the rows with an id come back as they were (the type as its character).
        std::vector<TRecipient> expected;
        // Only rows with an id survive the round trip, and their Type only as its first character.
        for (TRecipient row : c.Rows)
            if (!row.Id.empty()) {
                row.Type = row.Type.substr(0, 1);
                expected.push_back(row);
            }
        std::vector<TRecipient> read = ReadRecipients(text);
        std::erase_if(read, [](const TRecipient& row) { return row.Id.empty(); });
        EXPECT_EQ(read, expected);
    }
}

TEST(RecipientsXml, TextsWithoutRecipientsReadAsNoRows) {
    // "N", the empty string, malformed text, an unclosed root and a root without children all read
    // as no rows.
    for (const char* text :
         {"N", "", "not xml", "<Root>", "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root/>"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ReadRecipients(text).empty());
    }
}

TEST(RecipientsXml, ReadingTakesEveryNumberedRecipientInOrder) {
    // Saved with a blank row between: R1 and R3. Both come back, R3 in the second row, so
    // that saving again keeps it.
    const std::string gap =
        std::string(kRecipientsDeclaration) +
        "<Root><R3 ID=\"C\" Name=\"c\" Msg=\"NNY\"/><R1 ID=\"A\" Name=\"a\" Msg=\"YNN\"/></Root>";
    // Rows come back in the order of their numbers, not in document order, and are numbered again
    // from 1 when written.
    const std::vector<TRecipient> rows = ReadRecipients(gap);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Id, "A");
    EXPECT_EQ(rows[1].Id, "C");
    EXPECT_TRUE(rows[1].ByMail);
    EXPECT_EQ(RecipientsText(rows), std::string(kRecipientsDeclaration) +
                                        "<Root><R1 ID=\"A\" Name=\"a\" Msg=\"YNN\"/><R2 ID=\"C\" Name=\"c\" "
                                        "Msg=\"NNY\"/></Root>");

    // Children that are no recipients take a row each, left blank; a short Msg leaves the
    // missing channels off.
    const std::vector<TRecipient> mixed =
        ReadRecipients("<Root><Note/><R1 ID=\"A\" Msg=\"Y\"/><R01 ID=\"zero\"/><Rx ID=\"x\"/></Root>");
    // The row count equals the child count. The recipient comes first and each blank row follows,
    // including those for R01 and Rx. A Msg of "Y" sets only the message flag; missing letters
    // read as false.
    ASSERT_EQ(mixed.size(), 4u);
    EXPECT_EQ(mixed[0], Recipient("A", "", "", "", "", true, false, false));
    for (std::size_t i = 1; i < mixed.size(); ++i)
        EXPECT_EQ(mixed[i], TRecipient{});
}

TEST(RecipientsXml, ChineseTextsReadAsTheProgramsOwnTextWhateverTheDeclarationSays) {
    const std::vector<TRecipient> rows =
        ReadRecipients(RecipientsText({Recipient("KM01", "张会计", "", "", "1", true, false, false)}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "张会计");
}

TEST(RecipientsXml, TheDefaultRecipientIsTheUserAsAPortalUserToldByMessage) {
    // The default is one row for the given user, with an empty name, type 5 and only the message
    // channel, under a GB2312 declaration.
    EXPECT_EQ(DefaultRecipients("KM01"), "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"KM01\" "
                                         "Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>");
    const std::vector<TRecipient> rows = ReadRecipients(DefaultRecipients("KM01"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Recipient("KM01", "", "", "", "5", true, false, false));
}

} // namespace
} // namespace vondrel::test
