#pragma once

#include <vondrel/Dispatch.h>

#include <string>

namespace vondrel {

inline constexpr const char* kPilvexClassName = "Pilvex.Class1";

/// The code-tree chooser, created by class name. One method:
///
/// - ShowTree([table, company code, company database, current text, [table, lookup
///   number, params], user id]) → the code chosen in the code-tree window, "" when none
///   was. The codes are the application server's lookup of that table and number
///   (LookupTree), arranged by prefix; the window starts at the current text.
///
/// A bad argument, or a server that cannot be reached or refuses the lookup, raises
/// EOleException saying so.
class TPilvexClass1 : public TAutoObject {
public:
    TPilvexClass1();

    Variant ShowTree(const Variant& request);

private:
    Variant AppServer();

    Variant server_;
};

} // namespace vondrel
