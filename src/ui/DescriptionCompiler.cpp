// vondrel-dfm: turns a form description into a C++ source that holds its text, so that
// the description is compiled into the library of its form. Reading the description here
// makes a syntax error fail the build with the file, line and column.
//
//     vondrel-dfm DESCRIPTION SHOWN-NAME HEADER NAMESPACE OUTPUT
//
// DESCRIPTION is the file read, SHOWN-NAME the name load-time errors give it, HEADER the
// header that declares the described class (its static Description()) in NAMESPACE,
// OUTPUT the source written (only when its text changes).
#include "ui/FormDescription.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

/// A delimiter for a raw string literal that the text does not end early.
std::string Delimiter(const std::string& text) {
    std::string delimiter = "dfm";
    while (text.find(")" + delimiter + "\"") != std::string::npos)
        delimiter += "_";
    return delimiter;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: vondrel-dfm DESCRIPTION SHOWN-NAME HEADER NAMESPACE OUTPUT\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string shown = argv[2];
    const std::string header = argv[3];
    const std::string space = argv[4];
    const std::string output = argv[5];

    std::string text;
    if (!ReadFile(input, text)) {
        std::cerr << input << ": error: cannot read the description\n";
        return 1;
    }
    vondrel::TDescriptionNode root;
    try {
        root = vondrel::ParseFormDescription(text, input);
    } catch (const vondrel::EFormDescriptionError& error) {
        std::cerr << input << ":" << error.Position().Line << ":" << error.Position().Column
                  << ": error: " << error.Reason() << "\n";
        return 1;
    }

    const std::string delimiter = Delimiter(text);
    std::ostringstream source;
    source << "// Made by the build from " << shown << ": change the description, not this file.\n"
           << "#include \"" << header << "\"\n\n"
           << "#include \"ui/FormResource.h\"\n\n"
           << "namespace " << space << " {\n\n"
           << "const TFormResource& " << root.ClassName << "::Description() {\n"
           << "    static constexpr TFormResource kResource{\"" << root.ClassName << "\", \"" << shown
           << "\",\n"
           << "                                             R\"" << delimiter << "(" << text << ")"
           << delimiter << "\"};\n"
           << "    return kResource;\n"
           << "}\n\n"
           << "} // namespace " << space << "\n";

    std::string previous;
    if (ReadFile(output, previous) && previous == source.str())
        return 0;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << source.str();
    if (!out) {
        std::cerr << output << ": error: cannot write the source\n";
        return 1;
    }
    return 0;
}
