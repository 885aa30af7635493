/*
 * Parses the platform's text form-description syntax into a tree of TDescriptionNode and writes
 * such a tree back as text. TParser is a recursive-descent reader with a single cursor (byte
 * offset, line and column). Document reads one Node, and Node reads its header, Property entries
 * and nested Nodes. Each property's Value dispatches on its first character to the string, number,
 * set, list, collection or binary readers. The first error throws EFormDescriptionError with the
 * file name and position, with no recovery. FormatFormDescription walks the tree the other way,
 * through FormatNode, FormatProperties and the recursive FormatDescriptionValue, so that its
 * output parses back to the same tree.
 */
#include "ui/FormDescription.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vondrel {

namespace {

/// Nesting deeper than this is refused: a description is written by people, and a
/// runaway text must not exhaust the stack.
constexpr int kMaxDepth = 200;

// The cast to unsigned char is needed because std::isalpha is undefined for negative values, and
// UTF-8 lead and continuation bytes are negative where char is signed.
bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Compares ASCII-case-insensitively after checking the lengths, so "End", "END" and "end" all
// match "end"; two empty views compare equal.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Encodes one code point as 1 to 4 UTF-8 bytes. For example, 0xE9 becomes 0xC3 (0xC0 | 0xE9>>6)
// and 0xA9 (0x80 | 0xE9&0x3F). The range is not checked here; String refuses codes above 0x10FFFF
// and surrogates before calling it.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Each reading method starts at the cursor and leaves it just past what it read. Positions given
// to Fail are taken before reading, so an error points at the start of the offending part.
class TParser {
public:
    TParser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    // A text that is empty or only blanks fails at once. Exactly one top-level node is read, and
    // anything other than blanks after its end is refused.
    TDescriptionNode Document() {
        SkipBlanks();
        if (AtEnd())
            Fail(Here(), "the description is empty");
        TDescriptionNode root = Node(0);
        SkipBlanks();
        if (!AtEnd())
            Fail(Here(), "text after the last end");
        return root;
    }

private:
    // Always throws, so callers write "if (...) Fail(...)" and the lines after it may assume the
    // condition did not hold.
    [[noreturn]] void Fail(TDescriptionPosition at, const std::string& what) const {
        throw EFormDescriptionError(fileName_, at, what);
    }

    TDescriptionPosition Here() const { return {line_, column_}; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Returns '\0' past the end, so scanning loops that test isdigit or IsIdentChar stop at the
    // end of the text without a separate AtEnd check.
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    // Precondition: the cursor is not at the end, since the byte is read unchecked. The column
    // moves on only after the last byte of a character. For "é" (C3 A9), reading C3 leaves the
    // column unchanged and reading A9 adds one. A '\r' counts as an ordinary character.
    void Advance() {
        const char c = text_[pos_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
            return;
        }
        // The column moves on when a whole character has been read (UTF-8 continues a
        // character with bytes 10xxxxxx).
        if (pos_ >= text_.size() || (static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80)
            ++column_;
    }

    // Only space, tab, CR and LF count as blanks; the syntax has no comments to skip.
    void SkipBlanks() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                Advance();
            else
                break;
        }
    }

    /// A name, possibly dotted ("Font.Style"); empty when none starts here.
    std::string Word() {
        // A dot joins the name only when a name character follows it. So "Font.Style" is one word,
        // while in "A." the dot is left for the caller. A digit or other non-letter start returns
        // the empty string without moving the cursor.
        std::string word;
        if (!IsIdentStart(Peek()))
            return word;
        while (true) {
            while (IsIdentChar(Peek())) {
                word += Peek();
                Advance();
            }
            if (Peek() == '.' && IsIdentStart(Peek(1))) {
                word += '.';
                Advance();
                continue;
            }
            return word;
        }
    }

    // The error position is where the word would start, after the blanks. The four keywords are
    // refused so that "object end" reports a missing name instead of taking "end" as a class name.
    std::string Expect(std::string_view what) {
        SkipBlanks();
        const TDescriptionPosition at = Here();
        std::string word = Word();
        if (word.empty())
            Fail(at, "expected " + std::string(what) + Found());
        if (IsKeyword(word))
            Fail(at, "expected " + std::string(what) + ", found '" + word + "'");
        return word;
    }

    // Builds the ", found ..." tail of error messages. At the end it names the end of the text; a
    // control byte is given by number (a tab gives ", found character #9"); otherwise it quotes
    // the whole UTF-8 character, lead byte plus continuation bytes.
    std::string Found() const {
        if (AtEnd())
            return ", found the end of the text";
        const char c = Peek();
        if (static_cast<unsigned char>(c) < 0x20)
            return ", found character #" + std::to_string(static_cast<unsigned char>(c));
        // The whole character, also when it takes several bytes.
        std::size_t length = 1;
        while (pos_ + length < text_.size() &&
               (static_cast<unsigned char>(text_[pos_ + length]) & 0xC0) == 0x80)
            ++length;
        return ", found '" + std::string(text_.substr(pos_, length)) + "'";
    }

    void ExpectChar(char c, std::string_view what) {
        SkipBlanks();
        if (Peek() != c)
            Fail(Here(), "expected " + std::string(what) + Found());
        Advance();
    }

    // Only these four words are reserved, case-insensitively; "item" is not, so it may still name
    // a property or component.
    static bool IsKeyword(std::string_view word) {
        return SameWord(word, "object") || SameWord(word, "inherited") || SameWord(word, "inline") ||
               SameWord(word, "end");
    }

    // The grammar is: keyword, then [name ':'] class, then an optional "[n]", then properties,
    // then nested nodes, then end. The depth is checked on entry, so more than kMaxDepth levels of
    // nesting fail before any recursion goes deeper.
    TDescriptionNode Node(int depth) {
        if (depth > kMaxDepth)
            Fail(Here(), "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        TDescriptionNode node;
        SkipBlanks();
        node.Position = Here();
        // Read with Word rather than Expect, because Expect refuses exactly the keywords needed
        // here.
        const std::string keyword = Word();
        if (SameWord(keyword, "object"))
            node.Keyword = TDescriptionKeyword::Object;
        else if (SameWord(keyword, "inherited"))
            node.Keyword = TDescriptionKeyword::Inherited;
        else if (SameWord(keyword, "inline"))
            node.Keyword = TDescriptionKeyword::Inline;
        else if (keyword.empty())
            Fail(node.Position, "expected object, inherited or inline" + Found());
        else
            Fail(node.Position, "expected object, inherited or inline, found '" + keyword + "'");

        // The colon decides what the first word was. "object Button1: TButton" gives Name Button1
        // and ClassName TButton, while "object TSelectPanel" gives ClassName TSelectPanel and an
        // empty Name.
        const std::string first = Expect("a component name or class name");
        SkipBlanks();
        if (Peek() == ':') {
            Advance();
            node.Name = first;
            node.ClassName = Expect("a class name");
        } else {
            node.ClassName = first;
        }
        // Word accepts dotted names, so dots are refused here, after both words have been read.
        if (node.Name.find('.') != std::string::npos || node.ClassName.find('.') != std::string::npos)
            Fail(node.Position, "a component or class name has no dots");
        SkipBlanks();
        if (Peek() == '[') {
            Advance();
            SkipBlanks();
            const TDescriptionPosition at = Here();
            // With the sign refused, "[-1]" fails with "expected a number". Hex such as "[$2]" is
            // accepted, while a float such as "[1.5]" has kind Float and is refused by the check
            // below.
            const TDescriptionValue index = Number(false);
            if (index.Kind != TDescriptionValueKind::Integer || index.Integer < 0 ||
                index.Integer > std::numeric_limits<int>::max())
                Fail(at, "a child position is a number from 0");
            node.ChildIndex = static_cast<int>(index.Integer);
            ExpectChar(']', "']'");
        }

        while (true) {
            SkipBlanks();
            const TDescriptionPosition at = Here();
            if (AtEnd())
                Fail(node.Position,
                     "'" + keyword + " " + (node.Name.empty() ? node.ClassName : node.Name) + "' has no end");
            // The cursor is saved because a nested keyword must be handed back. The recursive Node
            // call reads that keyword itself, and restoring line and column keeps its Position
            // correct.
            const std::size_t start = pos_;
            const int line = line_;
            const int column = column_;
            const std::string word = Word();
            if (word.empty())
                Fail(at, "expected a property, a nested object or end" + Found());
            if (SameWord(word, "end"))
                return node;
            if (SameWord(word, "object") || SameWord(word, "inherited") || SameWord(word, "inline")) {
                pos_ = start;
                line_ = line;
                column_ = column;
                node.Children.push_back(Node(depth + 1));
                continue;
            }
            // Properties must all come before the first nested object. Without this check, a stray
            // assignment after a child would be silently added to the parent.
            if (!node.Children.empty())
                Fail(at, "property '" + word + "' after a nested object: properties come first");
            // The node's depth is passed on so that lists and collections inside the value count
            // against the same nesting limit.
            node.Properties.push_back(Property(word, at, depth));
        }
    }

    TDescriptionProperty Property(const std::string& name, TDescriptionPosition at, int depth) {
        TDescriptionProperty property;
        property.Position = at;
        property.Name = name;
        ExpectChar('=', "'=' after " + name);
        property.Value = Value(depth);
        return property;
    }

    // The first character picks the kind: quote or '#' for text, a sign, '$' or digit for a
    // number, a letter for an identifier, and brackets for the rest. An identifier value may be
    // dotted (such as "Form1.Button1") because it is read with Word. Position is set after the
    // dispatch, so each reader's result carries the value's start.
    TDescriptionValue Value(int depth) {
        if (depth > kMaxDepth)
            Fail(Here(), "values nested more than " + std::to_string(kMaxDepth) + " deep");
        SkipBlanks();
        const TDescriptionPosition at = Here();
        const char c = Peek();
        TDescriptionValue value;
        if (c == '\'' || c == '#') {
            value = String();
        } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            value = Number(true);
        } else if (IsIdentStart(c)) {
            value.Kind = TDescriptionValueKind::Identifier;
            value.Text = Word();
            if (IsKeyword(value.Text))
                Fail(at, "expected a value, found '" + value.Text + "'");
        } else if (c == '[') {
            value = Set();
        } else if (c == '(') {
            value = List(depth);
        } else if (c == '<') {
            value = Collection(depth);
        } else if (c == '{') {
            value = Binary();
        } else {
            Fail(at, "expected a value" + Found());
        }
        value.Position = at;
        return value;
    }

    // A '$' after the optional sign starts hex. At most 16 hex digits are allowed, and a minus
    // negates through unsigned wrap-around. For example, "-$1" gives 0 - 1 = 0xFFFFFFFFFFFFFFFF,
    // which is stored as -1, and "$FFFFFFFFFFFFFFFF" is -1 too.
    TDescriptionValue Number(bool signAllowed) {
        const TDescriptionPosition at = Here();
        bool negative = false;
        if (signAllowed && (Peek() == '-' || Peek() == '+')) {
            negative = Peek() == '-';
            Advance();
        }
        TDescriptionValue value;
        value.Kind = TDescriptionValueKind::Integer;
        if (Peek() == '$') {
            Advance();
            std::uint64_t number = 0;
            int digits = 0;
            while (std::isxdigit(static_cast<unsigned char>(Peek()))) {
                const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
                number = number * 16 + static_cast<std::uint64_t>(d <= '9' ? d - '0' : d - 'a' + 10);
                if (++digits > 16)
                    Fail(at, "a hexadecimal number of more than 16 digits");
                Advance();
            }
            if (digits == 0)
                Fail(at, "'$' without hexadecimal digits");
            // Sixteen digits give the bits of a 64-bit number, as they do on the platform.
            value.Integer = static_cast<std::int64_t>(negative ? 0 - number : number);
            return value;
        }
        // Decimal text is gathered into a string first. A '.' counts as a decimal point only when
        // a digit follows it, so "1." ends the number at 1 and leaves the dot.
        std::string digits;
        bool isFloat = false;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            digits += Peek();
            Advance();
        }
        if (digits.empty())
            Fail(at, "expected a number" + Found());
        if (Peek() == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))) {
            isFloat = true;
            digits += '.';
            Advance();
            while (std::isdigit(static_cast<unsigned char>(Peek()))) {
                digits += Peek();
                Advance();
            }
        }
        // The exponent is taken only when a digit follows the 'e' and its optional sign. Otherwise
        // the 'e' stays, and the check below then refuses it: "2e" fails as a number running into
        // a name.
        if (Peek() == 'e' || Peek() == 'E') {
            std::size_t ahead = 1;
            if (Peek(ahead) == '+' || Peek(ahead) == '-')
                ++ahead;
            if (std::isdigit(static_cast<unsigned char>(Peek(ahead)))) {
                isFloat = true;
                digits += 'e';
                Advance();
                if (Peek() == '+' || Peek() == '-') {
                    digits += Peek();
                    Advance();
                }
                while (std::isdigit(static_cast<unsigned char>(Peek()))) {
                    digits += Peek();
                    Advance();
                }
            }
        }
        // Refuses a letter, digit or '_' right after the number, as in "12px", instead of reading
        // 12 and then the name "px".
        if (IsIdentChar(Peek()))
            Fail(at, "a number runs into a name" + Found());
        // The sign is applied after strtod reads the unsigned text. "-1e400" therefore overflows
        // to infinity and is reported as too large, not silently kept.
        if (isFloat) {
            value.Kind = TDescriptionValueKind::Float;
            char* end = nullptr;
            value.Float = std::strtod(digits.c_str(), &end);
            if (!std::isfinite(value.Float))
                Fail(at, "the number " + digits + " is too large");
            if (negative)
                value.Float = -value.Float;
            return value;
        }
        // The limit is INT64_MAX, or one more for a negative number. So "-9223372036854775808" is
        // accepted and 0 - 2^63 wraps to INT64_MIN, while "9223372036854775808" without a minus
        // fails.
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
        if (error != std::errc() || end != digits.data() + digits.size() || number > limit)
            Fail(at, "the number " + std::string(negative ? "-" : "") + digits + " is too large");
        value.Integer = negative ? static_cast<std::int64_t>(0 - number) : static_cast<std::int64_t>(number);
        return value;
    }

    /// Quoted parts and #nnn characters, joined directly or with "+".
    TDescriptionValue String() {
        // Parts follow each other directly or across a '+'. 'a'#13#10'b' gives "a\r\nb". Bytes
        // inside quotes are copied as they are, so UTF-8 text passes through unchanged.
        TDescriptionValue value;
        value.Kind = TDescriptionValueKind::String;
        while (true) {
            if (Peek() == '\'') {
                const TDescriptionPosition start = Here();
                Advance();
                while (true) {
                    // A quoted part must close on its own line; continuing onto the next line
                    // takes a '+' and a new quoted part.
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                        Fail(start, "a text without its closing quote");
                    // A doubled quote stands for one quote. After the first quote is consumed, a
                    // second quote falls through and is appended as text, so 'it''s' reads as
                    // it's.
                    if (Peek() == '\'') {
                        Advance();
                        if (Peek() != '\'')
                            break;
                    }
                    value.Text += Peek();
                    Advance();
                }
            } else if (Peek() == '#') {
                const TDescriptionPosition start = Here();
                Advance();
                std::uint64_t code = 0;
                int digits = 0;
                // "#$" takes the code in hex. At most 8 digits are allowed, and the range check
                // below refuses codes beyond 0x10FFFF and UTF-16 surrogates. #233 is stored as the
                // two UTF-8 bytes C3 A9.
                const bool hex = Peek() == '$';
                if (hex)
                    Advance();
                while (hex ? std::isxdigit(static_cast<unsigned char>(Peek()))
                           : std::isdigit(static_cast<unsigned char>(Peek()))) {
                    const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
                    code = code * (hex ? 16 : 10) +
                           static_cast<std::uint64_t>(d <= '9' ? d - '0' : d - 'a' + 10);
                    if (++digits > 8)
                        Fail(start, "a character code of more than 8 digits");
                    Advance();
                }
                if (digits == 0)
                    Fail(start, "'#' without a character code");
                if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail(start, "#" + std::to_string(code) + " is not a character");
                AppendUtf8(value.Text, static_cast<std::uint32_t>(code));
            } else {
                // "+" carries the text on over blanks and lines.
                const std::size_t start = pos_;
                const int line = line_;
                const int column = column_;
                // Looking for '+' may consume blanks and newlines. The cursor is restored when no
                // '+' follows, so the string ends right after its last part and the caller sees
                // those blanks itself.
                SkipBlanks();
                if (Peek() == '+') {
                    Advance();
                    SkipBlanks();
                    // A '+' must join two texts; "'a' + 1" fails here instead of ending the
                    // string.
                    if (Peek() != '\'' && Peek() != '#')
                        Fail(Here(), "expected a text after '+'" + Found());
                    continue;
                }
                pos_ = start;
                line_ = line;
                column_ = column;
                return value;
            }
        }
    }

    // "[]" gives an empty set. Elements must be undotted, non-keyword names separated by commas;
    // "[a,]" fails because Expect then finds ']'. Duplicates are kept as written.
    TDescriptionValue Set() {
        TDescriptionValue value;
        value.Kind = TDescriptionValueKind::Set;
        Advance();
        SkipBlanks();
        if (Peek() == ']') {
            Advance();
            return value;
        }
        while (true) {
            const std::string element = Expect("a set element");
            if (element.find('.') != std::string::npos)
                Fail(Here(), "a set element has no dots");
            value.Elements.push_back(element);
            SkipBlanks();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return value;
            }
            Fail(Here(), "expected ',' or ']' in a set" + Found());
        }
    }

    // List values are separated only by blanks, not commas, so "(1, 2)" fails at the ',' as not a
    // value. "()" gives an empty list, and each level adds one to the depth.
    TDescriptionValue List(int depth) {
        TDescriptionValue value;
        value.Kind = TDescriptionValueKind::List;
        const TDescriptionPosition start = Here();
        Advance();
        while (true) {
            SkipBlanks();
            if (AtEnd())
                Fail(start, "a list without its ')'");
            if (Peek() == ')') {
                Advance();
                return value;
            }
            value.Values.push_back(Value(depth + 1));
        }
    }

    // A collection holds zero or more "item ... end" blocks between '<' and '>'. Item property
    // names may be dotted, the keywords are refused, and values go one level deeper.
    TDescriptionValue Collection(int depth) {
        TDescriptionValue value;
        value.Kind = TDescriptionValueKind::Collection;
        const TDescriptionPosition start = Here();
        Advance();
        while (true) {
            SkipBlanks();
            if (AtEnd())
                Fail(start, "a collection without its '>'");
            if (Peek() == '>') {
                Advance();
                return value;
            }
            TDescriptionItem item;
            item.Position = Here();
            const std::string word = Word();
            // "item" is matched case-insensitively here and is not a keyword anywhere else.
            if (!SameWord(word, "item"))
                Fail(item.Position, "expected item or '>' in a collection" +
                                        (word.empty() ? Found() : ", found '" + word + "'"));
            while (true) {
                SkipBlanks();
                const TDescriptionPosition at = Here();
                if (AtEnd())
                    Fail(item.Position, "an item without its end");
                const std::string name = Word();
                if (name.empty())
                    Fail(at, "expected a property or end in an item" + Found());
                if (SameWord(name, "end"))
                    break;
                if (IsKeyword(name))
                    Fail(at, "an item holds properties, not '" + name + "'");
                item.Properties.push_back(Property(name, at, depth + 1));
            }
            value.Items.push_back(std::move(item));
        }
    }

    // Digits pair up high nibble then low nibble, and blanks (newlines included) may stand
    // anywhere, even between the two digits of one byte. "{0A 1B}" gives bytes 0x0A and 0x1B,
    // "{0A1}" fails on the odd digit at '}', and "{}" gives no bytes.
    TDescriptionValue Binary() {
        TDescriptionValue value;
        value.Kind = TDescriptionValueKind::Binary;
        const TDescriptionPosition start = Here();
        Advance();
        // Holds the pending high nibble, or -1 when the next digit starts a new byte.
        int high = -1;
        while (true) {
            SkipBlanks();
            if (AtEnd())
                Fail(start, "binary data without its '}'");
            const char c = Peek();
            if (c == '}') {
                if (high >= 0)
                    Fail(Here(), "binary data with an odd number of digits");
                Advance();
                return value;
            }
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                Fail(Here(), "expected a hexadecimal digit in binary data" + Found());
            const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const int nibble = d <= '9' ? d - '0' : d - 'a' + 10;
            if (high < 0) {
                high = nibble;
            } else {
                value.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
                high = -1;
            }
            Advance();
        }
    }

    // text_ and fileName_ both refer to the caller's data, so the parsed text and the name must
    // outlive the parser; ParseFormDescription uses the parser only within its own call.
    std::string_view text_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// Reverses String. Runs of bytes from 0x20 up are quoted with quotes doubled, and each control
// byte is written outside the quotes as #n. "a\nb" becomes 'a'#10'b', "it's" becomes 'it''s', and
// the empty text becomes ''.
std::string QuotedText(std::string_view text) {
    std::string out;
    bool open = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            if (open)
                out += '\'';
            open = false;
            out += '#' + std::to_string(static_cast<unsigned char>(c));
            continue;
        }
        if (!open)
            out += '\'';
        open = true;
        out += c;
        if (c == '\'')
            out += '\'';
    }
    if (open)
        out += '\'';
    return out.empty() ? "''" : out;
}

// Tries precision 1 to 17 and keeps the shortest %g text that strtod reads back as the same
// double; 17 significant digits suffice for any finite double. 0.1 stops at "0.1". 2.0 gives "2"
// and then "2.0" below, and 1e20 gives "1e+20", which already marks it as a float.
std::string FloatText(double value) {
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    std::string text = buffer;
    // A float is told from an integer by its point or exponent.
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

// The value gets the same indent so that a collection's item lines line up under the property.
void FormatProperties(std::string& out, const std::vector<TDescriptionProperty>& properties, int indent) {
    for (const TDescriptionProperty& property : properties)
        out += std::string(static_cast<std::size_t>(indent), ' ') + property.Name + " = " +
               FormatDescriptionValue(property.Value, indent) + "\n";
}

// The header comes at the given indent, and properties and children two blanks deeper. Properties
// are written before children, as Node requires when reading. A child index is written as " [n]",
// which Node reads back. Output looks like "object Form1: TForm1\n  Caption = 'Hi'\n  object
// Button1: TButton\n  end\nend\n".
void FormatNode(std::string& out, const TDescriptionNode& node, int indent) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    out += pad + DescriptionKeywordText(node.Keyword) + " ";
    out += node.Name.empty() ? node.ClassName : node.Name + ": " + node.ClassName;
    if (node.ChildIndex)
        out += " [" + std::to_string(*node.ChildIndex) + "]";
    out += "\n";
    FormatProperties(out, node.Properties, indent + 2);
    for (const TDescriptionNode& child : node.Children)
        FormatNode(out, child, indent + 2);
    out += pad + "end\n";
}

} // namespace

// The message puts the place first, as in "file:line:column: what", while Reason keeps the bare
// text for callers that add their own context.
EFormDescriptionError::EFormDescriptionError(const std::string& fileName, TDescriptionPosition position,
                                             const std::string& what)
    : Exception(fileName + ":" + std::to_string(position.Line) + ":" + std::to_string(position.Column) +
                ": " + what),
      fileName_(fileName), position_(position), reason_(what) {}

TDescriptionNode ParseFormDescription(std::string_view text, const std::string& fileName) {
    // A byte-order mark is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return TParser(text, fileName).Document();
}

const char* DescriptionKeywordText(TDescriptionKeyword keyword) noexcept {
    switch (keyword) {
    case TDescriptionKeyword::Object:
        return "object";
    case TDescriptionKeyword::Inherited:
        return "inherited";
    case TDescriptionKeyword::Inline:
        return "inline";
    }
    // Reached only for a value outside the enum's listed cases.
    return "object";
}

// Writes each kind the way Value reads it. Set elements are joined with ", ", and list values with
// single blanks and no commas. A collection at indent 2 gives "<\n    item\n      Width = 10\n
// end>": "item" and "end" sit at indent+2 and properties at indent+4, with '>' right after the
// last end.
std::string FormatDescriptionValue(const TDescriptionValue& value, int indent) {
    switch (value.Kind) {
    case TDescriptionValueKind::Integer:
        return std::to_string(value.Integer);
    case TDescriptionValueKind::Float:
        return FloatText(value.Float);
    case TDescriptionValueKind::String:
        return QuotedText(value.Text);
    case TDescriptionValueKind::Identifier:
        return value.Text;
    case TDescriptionValueKind::Set: {
        std::string out = "[";
        for (std::size_t i = 0; i < value.Elements.size(); ++i)
            out += (i ? ", " : "") + value.Elements[i];
        return out + "]";
    }
    case TDescriptionValueKind::List: {
        std::string out = "(";
        for (std::size_t i = 0; i < value.Values.size(); ++i)
            out += (i ? " " : "") + FormatDescriptionValue(value.Values[i], indent);
        return out + ")";
    }
    case TDescriptionValueKind::Collection: {
        if (value.Items.empty())
            return "<>";
        const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
        std::string out = "<";
        for (const TDescriptionItem& item : value.Items) {
            out += "\n" + pad + "item\n";
            FormatProperties(out, item.Properties, indent + 4);
            out += pad + "end";
        }
        return out + ">";
    }
    case TDescriptionValueKind::Binary: {
        // Uppercase digits with no blanks, so long data stays on one line.
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string out = "{";
        for (const std::uint8_t byte : value.Bytes) {
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        }
        return out + "}";
    }
    }
    // Reached only for a kind outside the enum's listed cases.
    return {};
}

// The root starts at indent 0, and the text ends with a newline after the root's end.
std::string FormatFormDescription(const TDescriptionNode& node) {
    std::string out;
    FormatNode(out, node, 0);
    return out;
}

} // namespace vondrel
