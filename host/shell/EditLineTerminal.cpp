/*
 * Implements the terminal on top of libedit's readline interface. readline takes only plain
 * function pointers, so the completer and its latest candidates live in file-level variables that
 * the constructor and destructor hook in and out, and active guards against a second instance. The
 * constructor loads the history file, and each remembered line is added and the whole file written
 * again at once.
 */
#include "EditLineTerminal.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

// libedit's readline interface: the BSD-licensed line editor that Debian ships.
#include <editline/readline.h>

namespace vondrel {

namespace {

constexpr int kHistoryLines = 1000;

TEditLineTerminal* active = nullptr;
TTerminal::Completer completer;
std::vector<std::string> candidates;

char* NextCandidate(const char* text, int state) {
    // readline calls this first with state 0, then with rising states until it gets null, and next
    // keeps the position between calls; each match is a malloc'd copy because the library frees
    // the strings it receives.
    static std::size_t next = 0;
    if (state == 0)
        next = 0;
    const std::size_t length = std::strlen(text);
    while (next < candidates.size()) {
        const std::string& candidate = candidates[next++];
        if (candidate.compare(0, length, text) == 0)
            return strdup(candidate.c_str());
    }
    return nullptr;
}

char** Complete(const char* text, int start, int) {
    // Only our own words: never the file names the line editor would offer otherwise.
    rl_attempted_completion_over = 1;
    if (!completer)
        return nullptr;
    const std::string line = rl_line_buffer ? rl_line_buffer : "";
    // start is the offset of the word being completed, so the completer gets the whole line
    // together with where that word begins.
    candidates = completer(line, static_cast<std::size_t>(start));
    return rl_completion_matches(text, NextCandidate);
}

} // namespace

TEditLineTerminal::TEditLineTerminal(std::string historyFile) : historyFile_(std::move(historyFile)) {
    assert(!active && "one line editor per process");
    active = this;
    rl_readline_name = "vondrel";
    rl_attempted_completion_function = Complete;
    using_history();
    stifle_history(kHistoryLines);
    if (!historyFile_.empty())
        read_history(historyFile_.c_str());
}

TEditLineTerminal::~TEditLineTerminal() {
    // Clearing the hook and the completer means a later readline call runs no completer set for
    // this terminal.
    rl_attempted_completion_function = nullptr;
    completer = nullptr;
    candidates.clear();
    active = nullptr;
}

std::string TEditLineTerminal::DefaultHistoryFile() {
    const char* home = std::getenv("HOME");
    // Without HOME the name is empty, and the terminal then keeps no history file.
    if (!home || !*home)
        return {};
    return std::string(home) + "/.vondrel_history";
}

std::optional<std::string> TEditLineTerminal::Read(const std::string& prompt, bool remember) {
    // Buffered output is flushed first so it appears before readline draws the prompt.
    std::cout << std::flush;
    char* typed = readline(prompt.c_str());
    if (!typed) {
        // Ctrl+D: what follows starts on a line of its own.
        std::cout << "\n" << std::flush;
        return std::nullopt;
    }
    std::string line = typed;
    std::free(typed);
    // A carriage return left over from pasted Windows text is dropped.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Blank lines, and a line repeating the last remembered one, are kept out of the history.
    if (remember && line.find_first_not_of(" \t") != std::string::npos && line != lastRemembered_) {
        add_history(line.c_str());
        lastRemembered_ = line;
        // Kept at once, so that a run ended by Ctrl+C keeps what was typed; the commands
        // may hold the company's data, so only the owner reads the file.
        if (!historyFile_.empty() && write_history(historyFile_.c_str()) == 0)
            chmod(historyFile_.c_str(), S_IRUSR | S_IWUSR);
    }
    return line;
}

std::optional<std::string> TEditLineTerminal::ReadLine(const std::string& prompt) {
    return Read(prompt, true);
}

std::optional<std::string> TEditLineTerminal::ReadAnswer(const std::string& prompt) {
    return Read(prompt, false);
}

int TEditLineTerminal::Columns() const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // When stdout is not a terminal, COLUMNS decides, then 80; a non-numeric COLUMNS reads as 0
    // and is passed over.
    if (const char* columns = std::getenv("COLUMNS")) {
        const int value = std::atoi(columns);
        if (value > 0)
            return value;
    }
    return 80;
}

void TEditLineTerminal::Write(const std::string& text) {
    std::cout << text << std::flush;
}

void TEditLineTerminal::SetCompleter(Completer newCompleter) {
    completer = std::move(newCompleter);
}

} // namespace vondrel
