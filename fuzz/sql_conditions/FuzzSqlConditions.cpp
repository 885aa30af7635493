// Selection values come from what users type into the job's range and list fields and
// become conditions of the queries the job sends. Whatever the value, the condition adds
// nothing to the statement but the field, its comparisons and quoted texts or plain
// numbers: no comment, no second statement, no word of its own.

#include "FuzzSupport.h"

#include "platform/SqlTokenizer.h"
#include "platform/SysUtils.h"
#include "support/SqlConditions.h"

#include <set>

using namespace vondrel;
using vondrel::fuzz::Require;

namespace {

void CheckStatement(const std::string& where) {
    static const std::set<std::string, std::less<>> kWords = {
        "SELECT", "LE001", "FROM", "ACTLE", "WHERE", "AND", "BETWEEN", "OR", "IS", "NULL", "IN", "LE004"};
    static const std::set<std::string, std::less<>> kSymbols = {"(", ")", "=", ">=", "<=", ",", "-", "+"};
    const std::string statement = "SELECT LE001 FROM ACTLE " + where;
    std::vector<SqlToken> tokens;
    try {
        tokens = TokenizeSql(statement);
    } catch (const ESqlError& e) {
        // A NUL would end the statement for a driver: the database layer refuses the
        // statement, which is all a value holding one can expect.
        if (statement.find('\0') != std::string::npos)
            return;
        vondrel::fuzz::PropertyFailed("a condition that cannot be read as SQL", statement + "\n" + e.what());
    }
    for (const SqlToken& token : tokens) {
        switch (token.Kind) {
        case SqlTokenKind::Space:
        case SqlTokenKind::String:
        case SqlTokenKind::Number:
            break;
        case SqlTokenKind::Word:
            Require(kWords.count(UpperCase(token.Text)) != 0, "a condition with a word of its own",
                    statement);
            break;
        case SqlTokenKind::Symbol:
            Require(kSymbols.count(token.Text) != 0, "a condition with a symbol of its own", statement);
            break;
        default:
            vondrel::fuzz::PropertyFailed("a condition with a token of its own", statement);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vondrel::fuzz::TFuzzBytes bytes(data, size);
    const int dataType = bytes.IntInRange(0, 4);
    const int index = bytes.IntInRange(-2, 3);
    const int subIndex = bytes.IntInRange(-2, 3);
    const int itemIndex = bytes.IntInRange(-2, 3);
    const Variant value = MakeVariant(bytes);

    std::string where;
    std::string condition;
    AddFieldCondition(where, "LE004", value, dataType, condition);
    Require(where.empty() == condition.empty(), "a condition that the clause does not get", where);
    CheckStatement(where);
    AddFieldCondition(where, "LE004", value, dataType, condition);
    CheckStatement(where);

    // The option array the value sits in, read the way the job reads its options.
    Variant options = VarArrayCreate({{0, 1}});
    options[1] = value;
    Variant read;
    ReadOptionValue(options, index, subIndex, itemIndex, read);
    ReadOptionValue(value, index, subIndex, itemIndex, read);
    OptionValueKind(read);
    return 0;
}
