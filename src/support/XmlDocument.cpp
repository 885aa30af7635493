/*
 * Reads XML bytes or text into a pugixml tree and wraps its nodes as TXmlElement, TXmlAttribute
 * and TXmlNode, which hold raw pugixml pointers and so stay valid only while their TXmlDocument
 * lives. Load reads a file and hands its bytes to LoadXml, which decodes them to UTF-8 by
 * byte-order mark or declared encoding, while LoadXmlText only checks that its text is UTF-8. Both
 * end in Parse, which parses the text as a fragment and then applies the well-formedness checks of
 * StructureProblem. Every failure goes through Fail, which empties the tree and records a code, a
 * reason and a position, and a success clears the recorded error. XPath lookups turn pugixml's
 * exceptions into EXmlError.
 */
#include "support/XmlDocument.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"
#include "platform/Unicode.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string_view>
#include <unordered_set>

namespace vondrel {

namespace {

// Error codes of the checks made after parsing, beyond those of the parser.
constexpr int kErrorFile = 101;
// These codes are distinct from pugixml's parse status values, which Parse reports unchanged as
// the error code of a syntax failure.
constexpr int kErrorEncoding = 102;
constexpr int kErrorStructure = 103;

// These rebuild pugixml handles from the raw pointers the wrappers keep; every caller checks for
// null first.
pugi::xml_node Node(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

pugi::xml_attribute Attr(pugi::xml_attribute_struct* attribute) {
    return pugi::xml_attribute(attribute);
}

/// The encoding named by the XML declaration at the start of the bytes; empty without one.
std::string DeclaredEncoding(std::string_view bytes) {
    // Only a declaration at the very first byte counts, so a UTF-8 byte-order mark must be
    // stripped before this is called. Without "?>" the whole input is searched. Example: <?xml
    // version="1.0" encoding='GBK'?> gives GBK.
    if (bytes.substr(0, 5) != "<?xml")
        return {};
    const std::size_t end = bytes.find("?>");
    const std::string_view declaration = bytes.substr(0, end);
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return {};
    std::size_t at = declaration.find('=', key);
    if (at == std::string_view::npos)
        return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    // The value must be quoted, and the closing quote must be the same character as the opening
    // one.
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const std::size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(declaration.substr(at + 1, close - at - 1));
}

// Pairs of bytes become code units in the byte order the mark named, and an odd last byte is
// dropped; e.g. the bytes 41 00 read little-endian give U+0041.
std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return text;
}

// Each ISO-8859-1 byte is the code point of the same value, so widening it to UTF-16 and encoding
// that as UTF-8 decodes it; e.g. byte E9 becomes C3 A9.
std::string Latin1ToUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return Utf16ToUtf8(text);
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view candidate : names)
        if (SameText(name, candidate))
            return true;
    return false;
}

/// The document's text as UTF-8, or the reason it cannot be decoded.
bool DecodeDocument(std::string_view bytes, std::string& text, std::string& reason) {
    // A UTF-8 mark is dropped and the declaration still decides the encoding; a UTF-16 mark
    // decides alone, and bytes[0] being FE tells big-endian FE FF from FF FE.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        text = Utf16ToUtf8(Utf16FromBytes(bytes.substr(2), bytes[0] == '\xFE'));
        return true;
    }
    const std::string encoding = Trim(DeclaredEncoding(bytes));
    // Without a declared encoding the bytes must already be UTF-8; ASCII is a subset of UTF-8, so
    // the same check and copy serve both.
    if (encoding.empty() || IsOneOf(encoding, {"UTF-8", "UTF8", "US-ASCII", "ASCII"})) {
        if (!IsValidUtf8(bytes)) {
            reason = "The document is not valid UTF-8 and its declaration names no other encoding";
            return false;
        }
        text = std::string(bytes);
        return true;
    }
    if (IsOneOf(encoding, {"ISO-8859-1", "LATIN1", "L1"})) {
        text = Latin1ToUtf8(bytes);
        return true;
    }
    // Only the GBK and Big5 families go through the platform's code-page conversion (GB2312 and
    // GB18030 names also map to the GBK code page); any other name is refused rather than guessed.
    int codePage = 0;
    if (IsOneOf(encoding, {"GB2312", "GBK", "CP936", "WINDOWS-936", "X-GBK", "GB18030"}))
        codePage = kCodePageGBK;
    else if (IsOneOf(encoding, {"BIG5", "BIG-5", "CP950", "WINDOWS-950", "X-BIG5", "BIG5-HKSCS"}))
        codePage = kCodePageBig5;
    if (codePage == 0) {
        reason = "The encoding '" + encoding + "' is not supported";
        return false;
    }
    // When the conversion gives nothing, the failure is reported the same way as an unknown
    // encoding name.
    const std::optional<std::u16string> wide = MultiByteToWideChar(codePage, bytes);
    if (!wide) {
        reason = "The encoding '" + encoding + "' is not supported";
        return false;
    }
    text = Utf16ToUtf8(*wide);
    return true;
}

/// Line and column (both 1-based, the column in characters) of a byte offset.
void Position(std::string_view text, std::ptrdiff_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
}

/// What the parser accepts but a well-formed document does not have: text beside the
/// document element, several document elements, an attribute given twice.
std::string StructureProblem(const pugi::xml_document& document) {
    // Top-level children must be counted here because parse_fragment makes the parser accept any
    // number of them; under the default options text of blanks only is not kept, so whitespace
    // around the root passes.
    int elements = 0;
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element)
            ++elements;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return "Text is not allowed outside the document element";
    }
    if (elements == 0)
        return "No document element found";
    if (elements > 1)
        return "Only one document element is allowed";
    struct Walker : pugi::xml_tree_walker {
        std::string Problem;
        // The names seen on the element: comparing every pair would take time growing with
        // the square of the number of attributes, which a document of a peer chooses.
        std::unordered_set<std::string_view> Names;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element)
                return true;
            // The set is cleared for each element, since the same name on different elements is
            // allowed; its views point into names the document owns.
            Names.clear();
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                if (!Names.insert(a.name()).second) {
                    Problem = std::string("The attribute '") + a.name() + "' is given twice on '" +
                              node.name() + "'";
                    // Returning false stops the traversal at the first duplicate and leaves its
                    // description in Problem.
                    return false;
                }
            return true;
        }
    } walker;
    // pugixml's traverse takes a non-const document; the walker only reads the tree.
    const_cast<pugi::xml_document&>(document).traverse(walker);
    return walker.Problem;
}

} // namespace

/// Makes the wrappers of what pugixml selected.
struct TXmlAccess {
    static TXmlNode NodeOf(const pugi::xpath_node& found);
    static TXmlNode SelectFirst(const pugi::xml_node& from, std::string_view xpath);
};

TXmlNode TXmlAccess::NodeOf(const pugi::xpath_node& found) {
    TXmlNode node;
    // An attribute hit wins; an element fills Element; any other node kind, such as text or the
    // document node, gives an empty TXmlNode, which SelectNodes leaves out.
    if (found.attribute())
        node.Attribute = TXmlAttribute(found.attribute().internal_object());
    else if (found.node() && found.node().type() == pugi::node_element)
        node.Element = TXmlElement(found.node().internal_object());
    return node;
}

TXmlNode TXmlAccess::SelectFirst(const pugi::xml_node& from, std::string_view xpath) {
    try {
        // The expression is copied into a std::string for its terminating null. pugixml's XPath
        // errors are rethrown as EXmlError with the expression in the message, so callers catch
        // one type.
        return NodeOf(from.select_node(std::string(xpath).c_str()));
    } catch (const pugi::xpath_exception& error) {
        throw EXmlError("'" + std::string(xpath) + "' is not a valid XPath expression: " + error.what());
    }
}

std::string TXmlAttribute::Name() const {
    // A default-made wrapper holds a null pointer and gives empty text without touching pugixml;
    // Value and TagName below follow the same rule.
    return attribute_ ? Attr(attribute_).name() : std::string();
}

std::string TXmlAttribute::Value() const {
    return attribute_ ? Attr(attribute_).value() : std::string();
}

std::string TXmlElement::TagName() const {
    return node_ ? Node(node_).name() : std::string();
}

namespace {

/// A text with the characters XML reserves written as entities (in attributes also the
/// double quote).
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    // Apostrophes are never escaped, and a double quote only inside attributes, because AppendNode
    // always writes attribute values between double quotes.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

void AppendNode(std::string& out, const pugi::xml_node& node, std::string_view tagName = {}) {
    switch (node.type()) {
    case pugi::node_element: {
        // The replacement name applies only to this outermost element, because children are
        // written with their own names. Example: <a x="1"><b/></a> written under "c" gives <c
        // x="1"><b/></c>.
        const std::string_view name = tagName.empty() ? std::string_view(node.name()) : tagName;
        out += '<';
        out += name;
        for (const pugi::xml_attribute attribute : node.attributes()) {
            out += ' ';
            out += attribute.name();
            out += "=\"";
            AppendEscaped(out, attribute.value(), true);
            out += '"';
        }
        // An element with no child of any kind, text included, is written self-closed.
        if (!node.first_child()) {
            out += "/>";
            return;
        }
        out += '>';
        for (const pugi::xml_node child : node.children())
            AppendNode(out, child);
        out += "</";
        out += name;
        out += '>';
        return;
    }
    case pugi::node_pcdata:
        AppendEscaped(out, node.value(), false);
        return;
    case pugi::node_cdata:
        out += "<![CDATA[";
        out += node.value();
        out += "]]>";
        return;
    // Comments, processing instructions and any other node kinds are left out of the output.
    default:
        return;
    }
}

} // namespace

std::string TXmlElement::Xml(std::string_view tagName) const {
    std::string xml;
    if (node_)
        AppendNode(xml, Node(node_), tagName);
    return xml;
}

std::vector<TXmlAttribute> TXmlElement::Attributes() const {
    std::vector<TXmlAttribute> attributes;
    if (!node_)
        return attributes;
    for (pugi::xml_attribute attribute : Node(node_).attributes())
        attributes.push_back(TXmlAttribute(attribute.internal_object()));
    return attributes;
}

std::optional<std::string> TXmlElement::Attribute(std::string_view name) const {
    if (!node_)
        return std::nullopt;
    // Names compare exactly, case included, and the first match is returned; a load already
    // rejects a second attribute of the same name.
    for (pugi::xml_attribute attribute : Node(node_).attributes())
        if (name == attribute.name())
            return std::string(attribute.value());
    return std::nullopt;
}

std::vector<TXmlElement> TXmlElement::ChildElements() const {
    std::vector<TXmlElement> children;
    if (!node_)
        return children;
    for (pugi::xml_node child : Node(node_).children())
        if (child.type() == pugi::node_element)
            children.push_back(TXmlElement(child.internal_object()));
    return children;
}

TXmlNode TXmlElement::SelectSingleNode(std::string_view xpath) const {
    if (!node_)
        return {};
    return TXmlAccess::SelectFirst(Node(node_), xpath);
}

std::string TXmlElement::Text() const {
    std::string text;
    if (!node_)
        return text;
    // Only direct text and CDATA children count, not text inside nested elements; e.g.
    // <a>x<b>y</b>z</a> gives "xz".
    for (pugi::xml_node child : Node(node_).children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

TXmlDocument::TXmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}

TXmlDocument::~TXmlDocument() = default;

bool TXmlDocument::Fail(int code, std::string reason, int line, int column) {
    // Emptying the tree makes DocumentElement and every lookup find nothing after a failed load,
    // rather than leftovers of an earlier one.
    document_->reset();
    error_ = TXmlParseError{code, std::move(reason), line, column};
    return false;
}

bool TXmlDocument::Load(const std::string& fileName) {
    std::error_code ec;
    // The error_code overload keeps filesystem errors from throwing; a missing path and a folder
    // are both reported as not found.
    if (!std::filesystem::is_regular_file(fileName, ec))
        return Fail(kErrorFile, "File not found: " + fileName);
    const std::optional<std::string> bytes = ReadFileBytes(fileName);
    if (!bytes)
        return Fail(kErrorFile, "Cannot read the file " + fileName);
    return LoadXml(*bytes);
}

bool TXmlDocument::LoadXml(std::string_view bytes) {
    std::string text;
    std::string reason;
    if (!DecodeDocument(bytes, text, reason))
        return Fail(kErrorEncoding, reason);
    return Parse(text);
}

bool TXmlDocument::LoadXmlText(std::string_view text) {
    // The mark is stripped because the text is taken as UTF-8 in any case; the encoding its
    // declaration names is never consulted.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!IsValidUtf8(text))
        return Fail(kErrorEncoding, "The text is not valid UTF-8");
    return Parse(std::string(text));
}

bool TXmlDocument::Parse(const std::string& text) {
    // As a fragment, text outside the document element is kept, so the check below sees it.
    const pugi::xml_parse_result result = document_->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) {
        int line = 0;
        int column = 0;
        // pugixml reports a byte offset into the UTF-8 text; it is turned into a line and column
        // for both the message and ParseError.
        Position(text, result.offset, line, column);
        return Fail(static_cast<int>(result.status),
                    std::string(result.description()) + " (line " + std::to_string(line) + ", column " +
                        std::to_string(column) + ")",
                    line, column);
    }
    if (std::string problem = StructureProblem(*document_); !problem.empty())
        return Fail(kErrorStructure, std::move(problem));
    // A success resets ParseError to code 0 with no reason, so an earlier failure does not linger.
    error_ = TXmlParseError{};
    return true;
}

TXmlElement TXmlDocument::DocumentElement() const {
    // On an empty tree pugixml's document element is a null node, which wraps as a TXmlElement
    // that is none.
    return TXmlElement(document_->document_element().internal_object());
}

TXmlElement TXmlDocument::FirstElementByTagName(std::string_view tagName) const {
    // find_node searches depth first in document order and returns the first match, or a null node
    // that wraps as none; tag names compare exactly.
    const pugi::xml_node found = document_->find_node([tagName](pugi::xml_node node) {
        return node.type() == pugi::node_element && tagName == node.name();
    });
    return TXmlElement(found.internal_object());
}

TXmlNode TXmlDocument::SelectSingleNode(std::string_view xpath) const {
    return TXmlAccess::SelectFirst(*document_, xpath);
}

std::vector<TXmlNode> TXmlDocument::SelectNodes(std::string_view xpath) const {
    std::vector<TXmlNode> nodes;
    try {
        // select_nodes gathers every match before the loop runs, and matches that wrap as empty,
        // such as text nodes, are skipped.
        for (const pugi::xpath_node& found : document_->select_nodes(std::string(xpath).c_str())) {
            TXmlNode node = TXmlAccess::NodeOf(found);
            if (!node.Empty())
                nodes.push_back(node);
        }
    } catch (const pugi::xpath_exception& error) {
        throw EXmlError("'" + std::string(xpath) + "' is not a valid XPath expression: " + error.what());
    }
    return nodes;
}

std::string XmlAttributeText(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    // Tabs and line breaks become character references because a parser would otherwise turn them
    // into spaces inside an attribute value; e.g. "a\tb" becomes "a&#9;b".
    for (const char c : value) {
        const char* escaped = nullptr;
        switch (c) {
        case '&':
            escaped = "&amp;";
            break;
        case '<':
            escaped = "&lt;";
            break;
        case '>':
            escaped = "&gt;";
            break;
        case '"':
            escaped = "&quot;";
            break;
        case '\t':
            escaped = "&#9;";
            break;
        case '\n':
            escaped = "&#10;";
            break;
        case '\r':
            escaped = "&#13;";
            break;
        default:
            break;
        }
        if (escaped)
            text += escaped;
        else
            text += c;
    }
    return text;
}

} // namespace vondrel
