#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

/// Where a person at a terminal types commands and reads what happens.
class TTerminal {
public:
    /// The words that may complete the word at wordStart of the line typed so far.
    using Completer = std::function<std::vector<std::string>(std::string_view line, std::size_t wordStart)>;

    virtual ~TTerminal() = default;
    /// A command typed after the prompt; nothing at the end of the input.
    virtual std::optional<std::string> ReadLine(const std::string& prompt) = 0;
    /// An answer to a question (a dialog's button): read as a command is, but a terminal
    /// that keeps a history of commands leaves it out.
    virtual std::optional<std::string> ReadAnswer(const std::string& prompt) { return ReadLine(prompt); }
    virtual void Write(const std::string& text) = 0;
    /// How many columns a line of the terminal has; 0 when lines are not limited.
    virtual int Columns() const { return 0; }
    /// Offers completions of the word being typed, where the terminal can.
    virtual void SetCompleter(Completer) {}
};

/// A terminal on two streams (standard input and output, or strings in tests).
class TStreamTerminal : public TTerminal {
public:
    /// columns: the width of its lines, 0 for none.
    TStreamTerminal(std::istream& in, std::ostream& out, int columns = 0)
        : in_(in), out_(out), columns_(columns) {}
    std::optional<std::string> ReadLine(const std::string& prompt) override;
    void Write(const std::string& text) override;
    int Columns() const override { return columns_; }

private:
    std::istream& in_;
    std::ostream& out_;
    int columns_;
};

} // namespace vondrel
