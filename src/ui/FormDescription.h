#pragma once

#include <vondrel/Exception.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// Where a part of a form description starts: line and column, both counted from 1 (a
/// column counts characters, not bytes).
struct TDescriptionPosition {
    int Line = 0;
    int Column = 0;
};

/// A form description that cannot be read or applied. The message names the file, line
/// and column, then what is wrong: "src/framework/BaseGene.dfm:12:5: unknown property ...".
class EFormDescriptionError : public Exception {
public:
    EFormDescriptionError(const std::string& fileName, TDescriptionPosition position,
                          const std::string& what);

    const std::string& FileName() const noexcept { return fileName_; }
    TDescriptionPosition Position() const noexcept { return position_; }
    /// What is wrong, without the place.
    const std::string& Reason() const noexcept { return reason_; }

private:
    std::string fileName_;
    TDescriptionPosition position_;
    std::string reason_;
};

struct TDescriptionProperty;

enum class TDescriptionValueKind : std::uint8_t {
    Integer,    ///< 12, -13, $FF
    Float,      ///< 1.5, -2.25E3
    String,     ///< 'text' with '' for a quote, #nnn for a character, parts joined by +
    Identifier, ///< True, alClient, clBtnFace, a component's name, a handler's name
    Set,        ///< [biMaximize, biHelp]
    List,       ///< ('a' 'b') or (1 2): the lines of a strings property
    Collection, ///< < item ... end item ... end >
    Binary,     ///< { 0A1B... }
};

/// One item of a collection value: its property assignments.
struct TDescriptionItem {
    TDescriptionPosition Position;
    std::vector<TDescriptionProperty> Properties;
};

/// A property value as written in a description.
struct TDescriptionValue {
    TDescriptionValueKind Kind = TDescriptionValueKind::Identifier;
    TDescriptionPosition Position;
    std::int64_t Integer = 0;
    double Float = 0;
    /// The text of a string (UTF-8), an identifier, or the elements of a set.
    std::string Text;
    std::vector<std::string> Elements;
    /// The values of a list.
    std::vector<TDescriptionValue> Values;
    std::vector<TDescriptionItem> Items;
    std::vector<std::uint8_t> Bytes;
};

/// "Name = value", the name possibly a path through object properties ("Font.Style").
struct TDescriptionProperty {
    TDescriptionPosition Position;
    std::string Name;
    TDescriptionValue Value;
};

enum class TDescriptionKeyword : std::uint8_t {
    Object,    ///< creates the component
    Inherited, ///< changes a component an ancestor's description created
    Inline,    ///< creates a component that brings its own description, and changes it
};

/// One component of a description: "object Name: TClass" with its properties and the
/// components nested in it. A description without a name ("object TSelectPanel") leaves
/// the component's name alone.
struct TDescriptionNode {
    TDescriptionPosition Position;
    TDescriptionKeyword Keyword = TDescriptionKeyword::Object;
    std::string Name;
    std::string ClassName;
    /// "[n]" after the class name.
    std::optional<int> ChildIndex;
    std::vector<TDescriptionProperty> Properties;
    std::vector<TDescriptionNode> Children;
};

/// Reads a description in the platform's text form-file syntax. The file name goes into
/// the errors. Raises EFormDescriptionError for a text that is not one description
/// (an unknown word, an unbalanced end, a bad value, text after the last end).
TDescriptionNode ParseFormDescription(std::string_view text, const std::string& fileName);

/// Writes a description in the same syntax, two blanks per level; texts are written as
/// they are (UTF-8), control characters as #nn.
std::string FormatFormDescription(const TDescriptionNode& node);
/// One value as FormatFormDescription writes it (a collection on several lines, indented
/// by the given number of blanks).
std::string FormatDescriptionValue(const TDescriptionValue& value, int indent = 0);

const char* DescriptionKeywordText(TDescriptionKeyword keyword) noexcept;

} // namespace vondrel
