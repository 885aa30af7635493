#pragma once

#include "ShellJson.h"

#include <string>

namespace vondrel {

/// An event of the shell as a person at a terminal reads it: a line, a few lines or an
/// aligned table, each line ending in a line feed. The events are those the shell prints
/// as JSON lines for scripts; the words are the ones a person needs.
std::string EventText(const TJson& event);

/// The answer a dialog got, for a dialog whose question was already put to the person:
/// "→ OK", with the reason when the default was taken.
std::string DialogAnswerText(const TJson& dialogEvent);

/// A value in the shell's JSON form as a person reads it: texts as they are, (empty),
/// (null), dates, arrays as [a, b, c].
std::string ValueText(const TJson& value);

} // namespace vondrel
