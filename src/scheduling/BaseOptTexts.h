#pragma once

#include <string_view>

namespace vondrel {

// Message identifiers the run-mode form posts.
inline constexpr const char* kMsgJobSubmitted = "I;000004;";     ///< + the job number
inline constexpr const char* kMsgJobSubmittedLog = "I;-000004;"; ///< + the job number, logged only
inline constexpr const char* kMsgSubmitFailed = "E;000013;";     ///< + the server's error text
inline constexpr const char* kMsgBadStartMoment = "E;000005;";   ///< + the texts of I/000009 and I/000010
inline constexpr const char* kMsgEndBeforeStart = "E;100082;";   ///< + two captions
inline constexpr const char* kCheckStartDateNumber = "000009";
inline constexpr const char* kCheckStartTimeNumber = "000010";

/// The server object the run-mode form and its descendants reach.
inline constexpr const char* kReportServerName = "Quorvex.dmReportCounter";

// Keys of the run-mode form's texts in its language file, with their built-in defaults.
inline constexpr const char* kBaseOptClass = "TfrmBaseOpt";
inline constexpr const char* kTextSchemesLater = "sSchemesLater";

/// The built-in default of a text of the run-mode form; empty for an unknown key.
std::string_view BaseOptTextDefault(std::string_view key) noexcept;

} // namespace vondrel
