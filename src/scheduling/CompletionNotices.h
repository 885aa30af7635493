#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vondrel {

class TKmADOQuery;

/// Who sends the notices of a run, and from where the templates are read.
struct TNoticeSender {
    /// The company database that holds the templates ("$$" in the template query).
    std::string DatabaseName;
    std::string ProgramCode;
    std::string UserId;
    std::string CompanyCode;
};

/// Why the notice of a template was not written.
enum class TNoticeProblem {
    /// The template's first part is no XML document with recipients.
    Unreadable,
    /// The database refused the row for another reason than its number.
    Refused,
    /// Other clients took every number this one was given.
    NoNumber,
};

/// Writes the completion notices of a program's run into the notice database: one
/// message row (ADMTC) for each of the program's templates of occasion "6" that is not
/// blank, numbered with the day of the database's clock and the day's next serial.
///
/// The number is the day's largest plus one, read before the row is added. When another
/// client adds a row with the same number in between, the database's key refuses this
/// one; the number is then read again and the row tried with the next one, up to
/// kNumberTries times. A row refused for any other reason is left out, and so is a template
/// that cannot be read: OnProblem tells of each, and the other templates are still written.
class TCompletionNotices {
public:
    static constexpr int kNumberTries = 25;

    /// Templates runs the template query; Statements the clock, the numbers and the rows.
    /// Both must be on the connection to the notice database.
    TCompletionNotices(TKmADOQuery& templates, TKmADOQuery& statements);

    /// Told the template ("MD001/MD002/MD003"), why its notice was left out and the
    /// database's reason (empty for an unreadable template).
    std::function<void(TNoticeProblem problem, const std::string& templateName, const std::string& reason)>
        OnProblem;

    /// Writes the notices; the numbers of the rows written, in the order of the templates.
    /// What the template query, the clock or the number query raises ends it there (the
    /// rows written stay).
    std::vector<std::string> Write(const TNoticeSender& sender);

    /// How many numbers other clients took between reading and using them, so far.
    int TakenNumbers() const noexcept { return takenNumbers_; }

    /// The statement that gives the day's next number (SEQX) for a day "YYYYMMDD".
    static std::string SequenceSql(const std::string& day);

private:
    /// Runs a statement on Statements, as every statement is run: close, clear, add, set.
    void Prepare(TKmADOQuery& query, const std::string& statement);
    std::string NextNumber(const std::string& day);
    bool NumberTaken(const std::string& number);

    TKmADOQuery& templates_;
    TKmADOQuery& statements_;
    int takenNumbers_ = 0;
};

} // namespace vondrel
