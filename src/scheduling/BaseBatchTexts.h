#pragma once

#include <cstddef>
#include <string_view>

namespace vondrel {

// Message identifiers the batch form posts.
inline constexpr const char* kMsgRunNowFailed = "E;000013;"; ///< + the server's error text

/// The computer name Request1 is given when the machine tells none.
inline constexpr const char* kUnknownComputer = "Unknown";
/// The longest computer name the suite keeps.
inline constexpr std::size_t kComputerNameLength = 15;

// Keys of the batch form's texts in its language file, with their built-in defaults.
inline constexpr const char* kBaseBatchClass = "TfrmBaseBatch";
inline constexpr const char* kTextReason = "sReason";
inline constexpr const char* kTextOver = "sOver";
inline constexpr const char* kTextNoticeUnreadable = "sNoticeUnreadable";
inline constexpr const char* kTextNoticeRefused = "sNoticeRefused";
inline constexpr const char* kTextNoticeNoNumber = "sNoticeNoNumber";
inline constexpr const char* kTextNoNoticeDatabase = "sNoNoticeDatabase";

/// The built-in default of a text of the batch form; empty for an unknown key.
std::string_view BaseBatchTextDefault(std::string_view key) noexcept;

} // namespace vondrel
