#pragma once

#include <vondrel/Exception.h>

namespace vondrel {

/// A database operation that cannot be done: a connection or statement the database
/// refused (the message carries the driver's diagnostics, "[SQLSTATE] text"), or a
/// dataset or field operation the data does not allow.
class EDatabaseError : public Exception {
    using Exception::Exception;
};

} // namespace vondrel
