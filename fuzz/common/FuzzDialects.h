#pragma once

#include "platform/SqlDialect.h"

namespace vondrel::fuzz {

/// The rewriter as the server's connection to the demo company sets it up for a database
/// kind: the company database DEMO, the column types of part of its tables (so that "+"
/// and comparisons take their typed paths), and on SQLite the company's own tables
/// without a qualifier.
TSqlDialect ServerDialect(TDatabaseKind kind);

} // namespace vondrel::fuzz
