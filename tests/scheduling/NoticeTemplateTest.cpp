// The texts a notice template gives its message row: the recipients renamed Root behind the
// XML declaration, the title, the message without its placeholders and the third part; a
// template nobody would receive gives none.
#include "scheduling/NoticeTemplate.h"

#include <gtest/gtest.h>

namespace vondrel {
namespace {

// Comes first in every expected Recipients text, even when the template has a declaration of its
// own.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

TEST(NoticeTemplate, GivesTheTextsOfTheMessageRow) {
    struct Case {
        const char* what;
        const char* text;
        std::string recipients;
        const char* title;
        const char* message;
        const char* link;
    };
    // A template text is split at "||" into the XML, the message and the link. The Receiver
    // element becomes Root, and the title comes from Title's Value attribute, with entities
    // resolved.
    const Case cases[] = {
        {"the demo's template",
         "<MD007><Receiver Kind=\"Users\" Count=\"2\"><R1 ID=\"KM01\" Name=\"张会计\"/><R2 ID=\"KM02\" "
         "Name=\"李出纳\"/></Receiver><Title Value=\"损益结转已完成\"/></MD007>||[**********] "
         "损益结转已处理完毕。 "
         "||ZORB71",
         std::string(kDeclaration) +
             "<Root Kind=\"Users\" Count=\"2\"><R1 ID=\"KM01\" Name=\"张会计\"/><R2 ID=\"KM02\" "
             "Name=\"李出纳\"/></Root>",
         "损益结转已完成", "损益结转已处理完毕。", "ZORB71"},
        {"every placeholder goes, blanks inside stay",
         "<MD007><Receiver/></MD007>||  [**********]第一步 [**********] 第二步[**********][**********]  ||x",
         std::string(kDeclaration) + "<Root/>", "", "第一步  第二步", "x"},
        {"texts, entities and nested elements inside the recipients",
         "<MD007><Title Value=\"A &amp; B\"/><Receiver Note=\"&lt;all&gt; &quot;x&quot;\"><Group "
         "Name=\"G1\"><User ID=\"u1\">甲 &amp; 乙</User></Group></Receiver></MD007>||m||l",
         std::string(kDeclaration) +
             "<Root Note=\"&lt;all&gt; &quot;x&quot;\"><Group Name=\"G1\"><User ID=\"u1\">甲 &amp; "
             "乙</User></Group></Root>",
         "A & B", "m", "l"},
        {"layout blanks between the elements are not kept",
         "<MD007>\n  <Receiver>\n    <R1 ID=\"KM01\"/>\n  </Receiver>\n</MD007>",
         std::string(kDeclaration) + "<Root><R1 ID=\"KM01\"/></Root>", "", "", ""},
        {"only the element itself is renamed",
         "<MD007><Receiver><CcReceiver ID=\"x\"/><Receiver>y</Receiver></Receiver></MD007>||m",
         std::string(kDeclaration) + "<Root><CcReceiver ID=\"x\"/><Receiver>y</Receiver></Root>", "", "m",
         ""},
        {"a declaration of its own does not change how the text is read",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?><MD007><Receiver><R1 Name=\"张会计\"/></Receiver><Title "
         "Value=\"完成\"/></MD007>||通知",
         std::string(kDeclaration) + "<Root><R1 Name=\"张会计\"/></Root>", "完成", "通知", ""},
        {"the third part only, a fourth is dropped", "<MD007><Receiver/></MD007>||m||third||fourth",
         std::string(kDeclaration) + "<Root/>", "", "m", "third"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty when the template has no recipients, as the next test shows, so the ASSERT stops
        // before the fields are read.
        const std::optional<TNoticeText> text = NoticeTextOf(c.text);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Recipients, c.recipients);
        EXPECT_EQ(text->Title, c.title);
        EXPECT_EQ(text->Message, c.message);
        EXPECT_EQ(text->Link, c.link);
    }
}

TEST(NoticeTemplate, ATemplateNobodyWouldReceiveGivesNoRow) {
    // The cases in turn: XML that does not parse, XML that is unclosed, no Receiver, the wrong
    // root, Receiver as a sibling of MD007, and an empty XML part.
    for (const char* text : {
             "not xml||message||link",
             "<MD007><Receiver></MD007>||broken",
             "<MD007><Title Value=\"x\"/></MD007>||no recipients",
             "<Other><Receiver/></Other>||not inside MD007",
             "<Root><MD007/><Receiver/></Root>||beside MD007, not inside",
             "||only a message",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NoticeTextOf(text));
    }
}

} // namespace
} // namespace vondrel
