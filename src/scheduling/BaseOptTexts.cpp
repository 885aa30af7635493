/*
 * Returns a built-in fallback text for kTextSchemesLater and an empty view for every other key.
 */
#include "scheduling/BaseOptTexts.h"

namespace vondrel {

std::string_view BaseOptTextDefault(std::string_view key) noexcept {
    if (key == kTextSchemesLater)
        return "条件方案的保存功能尚未提供，此方案没有保存。";
    return {};
}

} // namespace vondrel
