#pragma once

#include "Terminal.h"

#include <string>

namespace vondrel {

/// The terminal of a person at a real terminal: standard input and output through the
/// line editor of libedit (cursor keys, Ctrl+R search, Tab completion) with a history of
/// the commands typed, kept in a file between runs. Only one may exist at a time: the
/// line editor has one state per process.
class TEditLineTerminal : public TTerminal {
public:
    /// historyFile: where the history is read from and kept; empty keeps none.
    explicit TEditLineTerminal(std::string historyFile);
    ~TEditLineTerminal() override;
    TEditLineTerminal(const TEditLineTerminal&) = delete;
    TEditLineTerminal& operator=(const TEditLineTerminal&) = delete;

    std::optional<std::string> ReadLine(const std::string& prompt) override;
    std::optional<std::string> ReadAnswer(const std::string& prompt) override;
    void Write(const std::string& text) override;
    /// The width of the terminal window now (it may have been resized), else COLUMNS,
    /// else 80.
    int Columns() const override;
    void SetCompleter(Completer completer) override;

    /// The history file of the person running the shell: $HOME/.vondrel_history; empty
    /// when there is no home folder.
    static std::string DefaultHistoryFile();

private:
    std::optional<std::string> Read(const std::string& prompt, bool remember);

    std::string historyFile_;
    std::string lastRemembered_;
};

} // namespace vondrel
