// The text syntax of form descriptions: what it reads, where it stops with which error,
// and that what it writes reads back the same.
#include "ui/FormDescription.h"

#include <gtest/gtest.h>

namespace vondrel {
namespace {

// Wraps the text as the single property P of a one-object description and returns its value;
// checking for exactly one property catches text that falls apart into several properties, as a
// plus joined over lines must not.
TDescriptionValue ValueOf(const std::string& text) {
    const TDescriptionNode node = ParseFormDescription("object X: TX\n  P = " + text + "\nend\n", "t.dfm");
    EXPECT_EQ(node.Properties.size(), 1u);
    return node.Properties.at(0).Value;
}

TEST(FormDescriptionSyntax, ReadsEveryKindOfValue) {
    EXPECT_EQ(ValueOf("-13").Integer, -13);
    // A leading $ reads hexadecimal, and -$ negates the hexadecimal value.
    EXPECT_EQ(ValueOf("$FF").Integer, 255);
    EXPECT_EQ(ValueOf("$00AFFFFF").Integer, 0x00AFFFFF);
    EXPECT_EQ(ValueOf("-$10").Integer, -16);
    // Sixteen hexadecimal F's are taken as the full 64-bit pattern and come back as -1, while a
    // decimal number past INT64_MAX fails as too large in the error cases below.
    EXPECT_EQ(ValueOf("$FFFFFFFFFFFFFFFF").Integer, -1);
    EXPECT_EQ(ValueOf("-$8000000000000000").Integer, INT64_MIN);
    EXPECT_EQ(ValueOf("9223372036854775807").Integer, INT64_MAX);
    // The magnitude 9223372036854775808 does not fit a signed 64-bit integer, so this case passes
    // only if the minus sign is applied while reading and not by negating a positive signed value.
    EXPECT_EQ(ValueOf("-9223372036854775808").Integer, INT64_MIN);
    EXPECT_DOUBLE_EQ(ValueOf("1.5").Float, 1.5);
    EXPECT_DOUBLE_EQ(ValueOf("-2.5E2").Float, -250);
    // A decimal point makes the value a Float; a bare word stays an Identifier, with its spelling
    // as Text.
    EXPECT_EQ(ValueOf("1.5").Kind, TDescriptionValueKind::Float);
    EXPECT_EQ(ValueOf("alClient").Text, "alClient");
    EXPECT_EQ(ValueOf("alClient").Kind, TDescriptionValueKind::Identifier);

    struct Case {
        const char* Name;
        const char* Written;
        const char* Text;
    };
    // Strings may mix quoted parts, where a doubled quote stands for one, with #n character codes
    // in decimal or #$n in hexadecimal, all joined without spaces, and a + may join parts across
    // lines; each case must read as a String with the expected text.
    const Case strings[] = {
        {"plain", "'确定'", "确定"},
        {"doubled quote", "'it''s'", "it's"},
        {"character codes", "#25439#30410", "损益"},
        {"hexadecimal code", "#$5B50", "子"},
        {"codes joined to quotes", "'a'#13#10'b'", "a\r\nb"},
        {"joined with plus over lines", "'line one ' +\n    'line two'", "line one line two"},
        {"empty", "''", ""},
    };
    for (const Case& c : strings) {
        SCOPED_TRACE(c.Name);
        const TDescriptionValue value = ValueOf(c.Written);
        EXPECT_EQ(value.Kind, TDescriptionValueKind::String);
        EXPECT_EQ(value.Text, c.Text);
    }

    // A set keeps its element names in written order; an empty set gives no elements.
    EXPECT_EQ(ValueOf("[biSystemMenu, biMaximize]").Elements,
              (std::vector<std::string>{"biSystemMenu", "biMaximize"}));
    EXPECT_TRUE(ValueOf("[]").Elements.empty());
    // A parenthesized list holds values separated only by white space and line breaks, with no
    // commas.
    const TDescriptionValue list = ValueOf("(\n    '汇兑损益结转'\n    '期间损益结转')");
    ASSERT_EQ(list.Values.size(), 2u);
    EXPECT_EQ(list.Values[1].Text, "期间损益结转");
    // A collection is a series of item ... end blocks between < and >, each with its own
    // properties, and an item may be empty.
    const TDescriptionValue items =
        ValueOf("<\n  item\n    Caption = 'a'\n    Width = 80\n  end\n  item\n  end>");
    ASSERT_EQ(items.Items.size(), 2u);
    EXPECT_EQ(items.Items[0].Properties.at(1).Name, "Width");
    EXPECT_TRUE(items.Items[1].Properties.empty());
    // Binary data in braces is read as two hexadecimal digits per byte, in either case, and spaces
    // and line breaks between them are ignored.
    EXPECT_EQ(ValueOf("{ 0A1b\n ff }").Bytes, (std::vector<std::uint8_t>{0x0A, 0x1B, 0xFF}));
}

TEST(FormDescriptionSyntax, ReadsNestedObjectsWithTheirKeywordsAndPositions) {
    const TDescriptionNode root = ParseFormDescription("inherited frmZorb71: TfrmZorb71\n"
                                                       "  Caption = '损益结转'\n"
                                                       "  object PANEL2: TPanel\n"
                                                       "    Items.Strings = ('a')\n"
                                                       "    inline sp05: TSelectPanel [2]\n"
                                                       "    end\n"
                                                       "  end\n"
                                                       "  object TSelectPanel\n"
                                                       "  end\n"
                                                       "end",
                                                       "f.dfm");
    EXPECT_EQ(root.Keyword, TDescriptionKeyword::Inherited);
    EXPECT_EQ(root.Name, "frmZorb71");
    EXPECT_EQ(root.ClassName, "TfrmZorb71");
    ASSERT_EQ(root.Children.size(), 2u);
    const TDescriptionNode& panel = root.Children[0];
    EXPECT_EQ(panel.Properties.at(0).Name, "Items.Strings");
    EXPECT_EQ(panel.Properties.at(0).Position.Line, 4);
    EXPECT_EQ(panel.Properties.at(0).Position.Column, 5);
    ASSERT_EQ(panel.Children.size(), 1u);
    EXPECT_EQ(panel.Children[0].Keyword, TDescriptionKeyword::Inline);
    // The bracketed number after the class of an inline object is kept as ChildIndex.
    EXPECT_EQ(panel.Children[0].ChildIndex, 2);
    // An object given only a class has an empty Name.
    EXPECT_EQ(root.Children[1].Name, "");
    EXPECT_EQ(root.Children[1].ClassName, "TSelectPanel");
}

// Each message has the form file:line:column: text, and reading stops at the first error.
TEST(FormDescriptionSyntax, StopsAtTheFirstErrorNamingItsPlace) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Error;
    };
    // Positions in the expected messages: a missing end points at the object that opened it, empty
    // text points past its last line break, and 'Width 10' points at the 1 in column 9; in the
    // last case the four characters before the closing quote count one column each, which puts '?'
    // in column 20.
    const Case cases[] = {
        {"empty text", "  \n", "f.dfm:2:1: the description is empty"},
        {"unknown word at the start", "form X: TX\nend",
         "f.dfm:1:1: expected object, inherited or inline, found 'form'"},
        {"missing end", "object X: TX\n  object Y: TY\n  end\n", "f.dfm:1:1: 'object X' has no end"},
        {"one end too many", "object X: TX\nend\nend\n", "f.dfm:3:1: text after the last end"},
        {"missing class", "object X:\nend", "f.dfm:2:1: expected a class name, found 'end'"},
        {"missing equals sign", "object X: TX\n  Width 10\nend",
         "f.dfm:2:9: expected '=' after Width, found '1'"},
        {"missing value", "object X: TX\n  Width =\nend", "f.dfm:3:1: expected a value, found 'end'"},
        {"unclosed text", "object X: TX\n  Caption = 'abc\nend",
         "f.dfm:2:13: a text without its closing quote"},
        {"text joined to nothing", "object X: TX\n  Caption = 'a' +\nend",
         "f.dfm:3:1: expected a text after '+', found 'e'"},
        {"unclosed set", "object X: TX\n  S = [a b]\nend",
         "f.dfm:2:10: expected ',' or ']' in a set, found 'b'"},
        {"unclosed list", "object X: TX\n  L = ('a'\nend", "f.dfm:3:1: expected a value, found 'end'"},
        {"collection without item", "object X: TX\n  C = < Caption = 'a' >\nend",
         "f.dfm:2:9: expected item or '>' in a collection, found 'Caption'"},
        {"odd binary", "object X: TX\n  B = {ABC}\nend",
         "f.dfm:2:11: binary data with an odd number of digits"},
        {"number running into a name", "object X: TX\n  W = 10px\nend",
         "f.dfm:2:7: a number runs into a name, found 'p'"},
        {"number too large", "object X: TX\n  W = 99999999999999999999\nend",
         "f.dfm:2:7: the number 99999999999999999999 is too large"},
        {"character code out of range", "object X: TX\n  C = #1114112\nend",
         "f.dfm:2:7: #1114112 is not a character"},
        {"property after a nested object", "object X: TX\n  object Y: TY\n  end\n  Width = 1\nend",
         "f.dfm:4:3: property 'Width' after a nested object: properties come first"},
        {"columns count characters", "object X: TX\n  Caption = '损益结转' ?\nend",
         "f.dfm:2:20: expected a property, a nested object or end, found '?'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Any exception other than EFormDescriptionError escapes this catch and fails the
            // test.
            ParseFormDescription(c.Text, "f.dfm");
            ADD_FAILURE() << "read without error";
        } catch (const EFormDescriptionError& error) {
            EXPECT_EQ(std::string(error.what()), c.Error);
        }
    }
}

TEST(FormDescriptionSyntax, WhatItWritesReadsBackTheSame) {
    const char* const text = "object frmSample: TfrmSample\n"
                             "  Caption = 'It''s '#13#10'二'\n"
                             "  Font.Style = [fsBold, fsItalic]\n"
                             "  Tag = -7\n"
                             "  Ratio = 0.25\n"
                             "  object lvRows: TListView\n"
                             "    Columns = <\n"
                             "      item\n"
                             "        Caption = 'Data'\n"
                             "      end>\n"
                             "    Items.Strings = ('a' 'b')\n"
                             "    Data = {00FF}\n"
                             "    OnClick = lvRowsClick\n"
                             "  end\n"
                             "end\n";
    const TDescriptionNode read = ParseFormDescription(text, "f.dfm");
    // For this sample the writer reproduces the input byte for byte, including the doubled quote,
    // the #13#10 codes between quoted parts, and the collection closing as end> on one line.
    const std::string written = FormatFormDescription(read);
    EXPECT_EQ(written, "object frmSample: TfrmSample\n"
                       "  Caption = 'It''s '#13#10'二'\n"
                       "  Font.Style = [fsBold, fsItalic]\n"
                       "  Tag = -7\n"
                       "  Ratio = 0.25\n"
                       "  object lvRows: TListView\n"
                       "    Columns = <\n"
                       "      item\n"
                       "        Caption = 'Data'\n"
                       "      end>\n"
                       "    Items.Strings = ('a' 'b')\n"
                       "    Data = {00FF}\n"
                       "    OnClick = lvRowsClick\n"
                       "  end\n"
                       "end\n");
    // A second pass through reading and writing must leave the written text unchanged.
    EXPECT_EQ(FormatFormDescription(ParseFormDescription(written, "f.dfm")), written);
}

} // namespace
} // namespace vondrel
