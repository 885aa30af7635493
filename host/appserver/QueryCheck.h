#pragma once

#include "platform/SqlDialect.h"

#include <string_view>

namespace vondrel {

/// Refuses a statement that a client may not run through SimpleSql: anything but one
/// SELECT, or a word that changes data. Raises Exception with the reason. The kind names
/// the database the statement goes to, whose comment and quoting rules apply.
void CheckSimpleSqlStatement(std::string_view statement, TDatabaseKind kind);

} // namespace vondrel
