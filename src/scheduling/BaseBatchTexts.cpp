/*
 * Returns the built-in default text for a batch-form key by comparing it with each key constant in
 * turn; an unknown key yields an empty view.
 */
#include "scheduling/BaseBatchTexts.h"

namespace vondrel {

std::string_view BaseBatchTextDefault(std::string_view key) noexcept {
    if (key == kTextReason)
        return "有问题! 原因: ";
    if (key == kTextOver)
        return "处理完毕! ";
    if (key == kTextNoticeUnreadable)
        return "通知范本 %s 读不出收件人，这条通知没有写入。";
    if (key == kTextNoticeRefused)
        return "通知范本 %s 的通知没有写入：%s";
    if (key == kTextNoticeNoNumber)
        return "通知范本 %s 的通知没有写入：其他用户同时写入通知，%s 次都没有取得通知编号。";
    if (key == kTextNoNoticeDatabase)
        return "应用服务器没有提供通知数据库的连接字符串。";
    return {};
}

} // namespace vondrel
