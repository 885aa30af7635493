/*
 * Tests TXmlDocument, covering loading from bytes and from files, element search, attributes and
 * text, writing elements back, XPath selection, encoding detection and error reports. LoadXml and
 * Load return false on failure and leave the reason in ParseError. A failed load also drops
 * whatever an earlier load held. Element, attribute and node handles test false when nothing was
 * found, so a missing result is checked with EXPECT_FALSE rather than against a null pointer.
 */
#include "support/XmlDocument.h"

#include "fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vondrel {
namespace {

using test::TempFolder;

// Returns "name=value" strings in the order Attributes yields them, so one comparison checks
// names, values and order together.
std::vector<std::string> AttributeNames(const TXmlElement& element) {
    std::vector<std::string> names;
    for (const TXmlAttribute& attribute : element.Attributes())
        names.push_back(attribute.Name() + "=" + attribute.Value());
    return names;
}

TEST(XmlDocument, FindsTheFirstElementOfATagAnywhereInDocumentOrder) {
    TXmlDocument document;
    ASSERT_TRUE(document.LoadXml("<TfrmSample Caption=\"form\">"
                                 "  <pnlTop><lblName Caption=\"deep\"/></pnlTop>"
                                 "  <lblName Caption=\"shallow\"/>"
                                 "  <Other><lblname Caption=\"other case\"/></Other>"
                                 "</TfrmSample>"))
        << document.ParseError().Reason;
    EXPECT_EQ(document.DocumentElement().TagName(), "TfrmSample");
    // The search runs depth-first in document order: the lblName nested in pnlTop precedes its
    // shallower sibling, and the root element itself is a candidate.
    const TXmlElement found = document.FirstElementByTagName("lblName");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Attribute("Caption"), "deep");
    // Tag names are compared as they are written.
    EXPECT_EQ(document.FirstElementByTagName("lblname").Attribute("Caption"), "other case");
    EXPECT_FALSE(document.FirstElementByTagName("lblMissing"));
    EXPECT_EQ(document.FirstElementByTagName("TfrmSample"), document.DocumentElement());
}

TEST(XmlDocument, GivesAttributesInDocumentOrderWithEntitiesResolved) {
    TXmlDocument document;
    ASSERT_TRUE(
        document.LoadXml("<a Zeta=\"1\" Alpha=\"&amp;Save\" Font.Name=\"Tahoma\" Items_3=\"&#x4E00;\">"
                         "<b/>text<![CDATA[<raw>]]><c/></a>"));
    const TXmlElement root = document.DocumentElement();
    // Attributes keep the order in which they are written, not sorted order, and both named and
    // numeric character references are resolved.
    EXPECT_EQ(AttributeNames(root),
              (std::vector<std::string>{"Zeta=1", "Alpha=&Save", "Font.Name=Tahoma", "Items_3=一"}));
    EXPECT_FALSE(root.Attribute("zeta"));
    // The element's text joins its own text and CDATA content and skips the child elements.
    EXPECT_EQ(root.Text(), "text<raw>");
    ASSERT_EQ(root.ChildElements().size(), 2u);
    EXPECT_EQ(root.ChildElements()[1].TagName(), "c");
}

TEST(XmlDocument, WritesAnElementBackAsXml) {
    TXmlDocument document;
    ASSERT_TRUE(document.LoadXml(
        "<a>\n  <b Name=\"&lt;甲&gt; &amp; &quot;乙&quot;\" Empty=\"\">x &amp; y &lt; z</b>\n"
        "  <c/><d><![CDATA[<raw> & ]]></d>\n</a>"));
    // Whitespace-only text between elements is not written back. Special characters are escaped
    // again in attributes and text, CDATA stays CDATA, and an element with no content is written
    // self-closing.
    EXPECT_EQ(document.DocumentElement().Xml(),
              "<a><b Name=\"&lt;甲&gt; &amp; &quot;乙&quot;\" Empty=\"\">x &amp; y &lt; z</b><c/>"
              "<d><![CDATA[<raw> & ]]></d></a>");
    EXPECT_EQ(document.FirstElementByTagName("c").Xml(), "<c/>");
    // The name argument renames only the outer tag; the content is written unchanged.
    EXPECT_EQ(document.FirstElementByTagName("d").Xml("Root"), "<Root><![CDATA[<raw> & ]]></Root>")
        << "renamed itself, not what it holds";
    EXPECT_EQ(TXmlElement().Xml(), "");
}

TEST(XmlDocument, SelectsAttributesAndElementsByXPath) {
    TXmlDocument document;
    ASSERT_TRUE(document.LoadXml("<TfrmBaseGene><Messages><sOption Msg=\"Options\"/></Messages>"
                                 "<sEmpty Msg=\"\"/><sNoMsg Caption=\"x\"/></TfrmBaseGene>"));
    // The returned node fills either its Attribute part or its Element part. An attribute that is
    // present with an empty value still matches, while a missing one leaves the node Empty. An
    // invalid expression throws EXmlError instead of returning Empty.
    const TXmlNode option = document.SelectSingleNode("//sOption/@Msg");
    ASSERT_TRUE(option.Attribute);
    EXPECT_EQ(option.Attribute.Value(), "Options");
    const TXmlNode empty = document.SelectSingleNode("//sEmpty/@Msg");
    ASSERT_TRUE(empty.Attribute);
    EXPECT_EQ(empty.Attribute.Value(), "");
    EXPECT_TRUE(document.SelectSingleNode("//sNoMsg/@Msg").Empty());
    const TXmlNode element = document.SelectSingleNode("//sNoMsg");
    EXPECT_EQ(element.Element.TagName(), "sNoMsg");
    EXPECT_THROW(document.SelectSingleNode("//E;000038/@Msg"), EXmlError);
}

TEST(XmlDocument, ReadsTheEncodingsLanguageFilesComeIn) {
    const std::string gbk = "\xCB\xF0\xD2\xE6\xBD\xE1\xD7\xAA";                     // 损益结转
    const std::string big5 = "\xB7\x6C\xAF\x71\xB5\xB2\xC2\xE0";                    // 損益結轉
    const std::string utf16le("\xFF\xFE<\0a\0 \0C\0=\0\"\0\x1F\x66\"\0/\0>\0", 22); // <a C="星"/>
    const std::string utf16be("\xFE\xFF\0<\0a\0 \0C\0=\0\"\x66\x1F\0\"\0/\0>", 22);
    const struct {
        const char* name;
        std::string bytes;
        std::string caption;
    } cases[] = {
        {"UTF-8 without declaration", "<a C=\"损益结转\"/>", "损益结转"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><a C=\"损益\"/>", "损益"},
        {"GB2312 as declared", "<?xml version=\"1.0\" encoding=\"GB2312\"?><a C=\"" + gbk + "\"/>",
         "损益结转"},
        {"GBK in single quotes", "<?xml version='1.0' encoding='gbk' ?><a C=\"" + gbk + "\"/>", "损益结转"},
        {"Big5 as declared", "<?xml version=\"1.0\" encoding=\"big5\"?><a C=\"" + big5 + "\"/>", "損益結轉"},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a C=\"caf\xE9\"/>", "café"},
        {"UTF-16 little-endian", utf16le, "星"},
        {"UTF-16 big-endian", utf16be, "星"},
    };
    // The encoding comes from a byte-order mark or from the declaration, and without either the
    // bytes must be UTF-8. Declared names match regardless of case and may be in single quotes.
    // Values are returned as UTF-8 whatever the source encoding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument document;
        ASSERT_TRUE(document.LoadXml(c.bytes)) << document.ParseError().Reason;
        EXPECT_EQ(document.DocumentElement().Attribute("C"), c.caption);
    }
}

TEST(XmlDocument, ReportsWhyADocumentCannotBeLoadedAndKeepsNothing) {
    const struct {
        const char* name;
        std::string bytes;
        const char* reasonContains;
    } cases[] = {
        {"mismatched tags", "<a>\n  <b></a>", "line 2"},
        {"empty file", "", "No document element"},
        {"only a declaration", "<?xml version=\"1.0\"?>", "No document element"},
        {"two document elements", "<a/><b/>", "Only one document element"},
        {"text beside the document element", "<a/>stray", "outside the document element"},
        {"an attribute twice", "<a><b Caption=\"1\" Caption=\"2\"/></a>", "'Caption' is given twice on 'b'"},
        {"an unquoted attribute", "<a Caption=x/>", "attribute"},
        {"GBK bytes without a declaration", "<a C=\"\xCB\xF0\xD2\xE6\"/>", "not valid UTF-8"},
        {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><a/>",
         "'EBCDIC' is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument document;
        // Loading a valid document first lets each failed load prove that the earlier content is
        // gone: there is no document element and "previous" cannot be found.
        ASSERT_TRUE(document.LoadXml("<previous/>"));
        EXPECT_FALSE(document.LoadXml(c.bytes));
        EXPECT_NE(document.ParseError().ErrorCode, 0);
        EXPECT_NE(document.ParseError().Reason.find(c.reasonContains), std::string::npos)
            << document.ParseError().Reason;
        EXPECT_FALSE(document.DocumentElement());
        EXPECT_FALSE(document.FirstElementByTagName("previous"));
    }
}

TEST(XmlDocument, LoadsFilesAndNamesAFileItCannotRead) {
    const TempFolder folder;
    const std::string file = folder.Write("TKMForm.Lng", "<TKMForm Caption=\"x\"/>");
    TXmlDocument document;
    ASSERT_TRUE(document.Load(file));
    // A successful load leaves ErrorCode at 0, so a caller can check ParseError after either
    // outcome.
    EXPECT_EQ(document.ParseError().ErrorCode, 0);
    EXPECT_EQ(document.DocumentElement().Attribute("Caption"), "x");

    EXPECT_FALSE(document.Load(folder.File("Missing.Lng")));
    EXPECT_NE(document.ParseError().Reason.find("Missing.Lng"), std::string::npos);
    // A folder path fails like a missing file and sets a nonzero ErrorCode.
    EXPECT_FALSE(document.Load(folder.Path()));
    EXPECT_NE(document.ParseError().ErrorCode, 0);
}

} // namespace
} // namespace vondrel
