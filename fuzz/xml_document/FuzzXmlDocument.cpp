// XML documents come from language files, notices and the portal. Loading any bytes gives
// a document or a parse error with a reason; a document loaded has its document element,
// and walking it and selecting from it never raises anything but a bad XPath.

#include "FuzzSupport.h"

#include "support/XmlDocument.h"

#include <vector>

using namespace vondrel;
using vondrel::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TXmlDocument document;
    if (!document.LoadXml(std::string_view(reinterpret_cast<const char*>(data), size))) {
        Require(document.ParseError().ErrorCode != 0 && !document.ParseError().Reason.empty(),
                "a failed load without a reason");
        Require(!document.DocumentElement(), "a failed load leaves a document element");
        return 0;
    }
    const TXmlElement root = document.DocumentElement();
    Require(static_cast<bool>(root), "a loaded document without its document element");
    Require(document.FirstElementByTagName(root.TagName()) == root,
            "the first element of the root's name is not the root", root.TagName());

    // Every element, without recursion: a document may nest deeper than the stack goes.
    std::vector<TXmlElement> pending{root};
    while (!pending.empty()) {
        const TXmlElement element = pending.back();
        pending.pop_back();
        element.Text();
        const std::vector<TXmlAttribute> attributes = element.Attributes();
        // Each look-up by name walks the attributes: a few of them are enough.
        for (std::size_t i = 0; i < attributes.size() && i < 64; ++i) {
            const TXmlAttribute& attribute = attributes[i];
            const auto value = element.Attribute(attribute.Name());
            Require(value && *value == attribute.Value(), "an attribute read by name differs",
                    attribute.Name());
        }
        for (const TXmlElement& child : element.ChildElements())
            pending.push_back(child);
    }

    // What the code selects: a language file's message texts, notice and recipient fields.
    for (const std::string& xpath : {"//" + root.TagName() + "/@Msg", std::string("//MD007/Title/@Value"),
                                     std::string("//Record/Field[@name='Id']"), std::string("/*/*[1]")}) {
        try {
            document.SelectSingleNode(xpath);
        } catch (const EXmlError&) {
        }
    }
    return 0;
}
