#pragma once

#include <vondrel/Variant.h>

#include <string>
#include <string_view>

namespace vondrel {

/// First run date "yyyymmdd" of a recurring schedule that starts on `start` ("yyyymmdd") with the
/// cycle pattern [kind, parameters] as the job form builds it (texts stay texts inside it; kinds
/// 0 every n days, 1 weekly [n, w], 2 monthly [0, n, d] or [1, n, k, w], 3 every h hours).
/// Empty for the every-h-hours cycle and on any error.
std::string FirstRunDateOf(std::string_view start, const Variant& cyclePattern);

} // namespace vondrel
