/*
 * Implements the chooser's single ShowTree method. It checks the six-element request and asks the
 * application server's LookupTree for rows of code, name and flag. It then shows them in a modal
 * TfrmCodeTree and returns the code taken, or "". The server object is created on first use and
 * kept in server_ for later calls, and bad arguments raise Exception texts that begin with the
 * usage line.
 */
#include "PilvexClass1.h"

#include "CodeTree.h"

#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"

#include <vondrel/Exception.h>

namespace vondrel {

namespace {

constexpr const char* kServerClass = "Quorvex.dmReportCounter";
constexpr const char* kUsage = "ShowTree takes [table, company code, company database, current text, "
                               "[table, lookup number, params], user id]";

// Only a one-dimensional array has elements, and any other value counts as none; bounds 1 to 6,
// for example, give 6.
int ElementCount(const Variant& array) {
    return array.IsArray() && array.DimCount() == 1 ? array.HighBound() - array.LowBound() + 1 : 0;
}

const Variant& ElementOf(const Variant& array, int i) {
    static const Variant missing;
    // i counts from the array's own low bound; an index past the end gives a shared empty value,
    // which TextOf reads as "".
    return i < ElementCount(array) ? array[array.LowBound() + i] : missing;
}

/// A single value as text; an array or object where a text belongs is a bad argument.
std::string TextOf(const Variant& value, const char* what) {
    if (value.IsArray() || value.IsDispatch())
        throw Exception(std::string(kUsage) + ": the " + what + " must be a text");
    // Empty and null both read as the empty text.
    return value.IsEmpty() || value.IsNull() ? std::string() : VarToStr(value);
}

} // namespace

TPilvexClass1::TPilvexClass1() : TAutoObject(kPilvexClassName) {
    RegisterMethod("ShowTree", [this](std::span<Variant> args) -> Variant {
        // Only the first argument is used; any further arguments are ignored.
        if (args.empty())
            throw Exception(kUsage);
        return ShowTree(args[0]);
    });
}

Variant TPilvexClass1::AppServer() {
    // A failed creation leaves server_ without an object, so the next call tries again.
    if (server_.IsDispatch())
        return server_;
    try {
        server_ = Variant(CreateOleObject(kServerClass));
    } catch (const std::exception& e) {
        throw Exception(std::string("The code tree cannot reach the application server ") + kServerClass +
                        ": " + e.what());
    }
    return server_;
}

Variant TPilvexClass1::ShowTree(const Variant& request) {
    // The sixth element, the user id, must be present but is never read.
    if (ElementCount(request) < 6)
        throw Exception(kUsage);
    const std::string table = Trim(TextOf(ElementOf(request, 0), "table"));
    const std::string company = Trim(TextOf(ElementOf(request, 1), "company code"));
    const std::string database = Trim(TextOf(ElementOf(request, 2), "company database"));
    const std::string current = TextOf(ElementOf(request, 3), "current text");
    const Variant& check = ElementOf(request, 4);
    if (table.empty())
        throw Exception(std::string(kUsage) + ": the table is missing");
    // Either a company code or a company database is enough.
    if (company.empty() && database.empty())
        throw Exception(std::string(kUsage) + ": no company is named");
    if (ElementCount(check) < 2)
        throw Exception(std::string(kUsage) + ": the lookup must be [table, lookup number, params]");
    const std::string lookupTable = Trim(TextOf(ElementOf(check, 0), "lookup's table"));
    const std::string number = Trim(TextOf(ElementOf(check, 1), "lookup number"));
    // Case is ignored when the two table names are compared.
    if (!SameText(lookupTable, table))
        throw Exception("ShowTree: the lookup's table " + lookupTable + " is not the table " + table);
    if (number.empty())
        throw Exception(std::string(kUsage) + ": the lookup number is missing");

    const Variant rows =
        AppServer().Call("LookupTree", table, number, VarArrayOf({company, database}), ElementOf(check, 2));
    std::vector<TCodeTreeEntry> codes;
    for (int r = 0; r < ElementCount(rows); ++r) {
        const Variant& row = ElementOf(rows, r);
        TCodeTreeEntry entry;
        entry.Code = Trim(TextOf(ElementOf(row, 0), "code"));
        entry.Name = TextOf(ElementOf(row, 1), "name");
        // Only a flag of N, in either case and with spaces trimmed, marks a code that cannot be
        // taken; a missing flag leaves the code choosable.
        entry.Choosable = !SameText(Trim(TextOf(ElementOf(row, 2), "flag")), "N");
        codes.push_back(std::move(entry));
    }
    TOwnedPtr<TfrmCodeTree> window(
        Create<TfrmCodeTree>(nullptr, table + " " + number, std::move(codes), current));
    if (window->ShowModal() != mrOk)
        return Variant("");
    return Variant(window->Chosen());
}

} // namespace vondrel
