/*
 * Writes one notice row for each non-blank template of the run-finished occasion. All templates
 * are read and closed first through the templates query. Then, for each template, the statements
 * query reads the server clock for a stamp, the template text is parsed into recipients, title,
 * link and message, and the row is inserted under the day's next serial. Both queries are reused
 * for every step, and each statement passes through Prepare. When an insert collides with another
 * client's number, the collision is confirmed by a lookup, counted in takenNumbers_, and retried
 * after a random pause.
 */
#include "scheduling/CompletionNotices.h"

#include "scheduling/NoticeTemplate.h"

#include "controls/KmADOQuery.h"
#include "platform/Database.h"
#include "platform/SysUtils.h"
#include "support/TextRoutines.h"
#include "ui/Strings.h"

#include <chrono>
#include <random>
#include <thread>

namespace vondrel {

namespace {

// "$$" becomes the sender's database name followed by "..", so "$$TMCMD" reads
// "<DatabaseName>..TMCMD". A null MD007 comes back as empty text, so one Trim check skips blank
// templates.
constexpr const char* kTemplatesSql = " SELECT MD001, MD002, MD003, MD006, ISNULL(MD007, '') MD007  FROM "
                                      "$$TMCMD  LEFT JOIN $$TMCMC ON MC001 = MD001"
                                      " AND MC002 = MD002  WHERE UPPER(MC005) = :MC005  AND MD004 = :MD004 ";
// The stamp and day come from the database's clock, so all clients number by the same day whatever
// their own clocks say.
constexpr const char* kClockSql = " SELECT GETDATE() DATEX ";
constexpr const char* kInsertSql =
    " INSERT INTO ADMTC (TC001, TC002, TC003, TC004, TC005, TC006, TC007, TC008, TC009,  COMPANY, CREATOR,"
    " CREATE_DATE, FLAG)  VALUES (:TC001, :TC002, :TC003, :TC004, :TC005, :TC006, :TC007, :TC008, :TC009,"
    ":COMPANY, :CREATOR, :CREATE_DATE, :FLAG) ";
// This runs only after an insert failed. It tells a duplicate number apart from any other refusal.
constexpr const char* kTakenSql = " SELECT TC001 FROM ADMTC WHERE TC001 = :TC001 ";
/// The occasion of the templates a finished run sends.
constexpr const char* kRunFinished = "6";

struct TTemplateRow {
    std::string Name;
    std::string Text;
};

/// Clients that lost a number to each other try again at slightly different moments.
void PauseBeforeRetry(int attempt) {
    // Each thread seeds its own generator once, so concurrent callers share no generator state.
    thread_local std::minstd_rand random(std::random_device{}());
    // The pause is 1 to most milliseconds. Attempt 1 waits 1–2 ms and attempt 3 waits 1–6 ms; from
    // attempt 10 the cap of 20 ms holds. Since attempt starts at 1, most is at least 2 and the
    // modulo never divides by zero.
    const int most = std::min(2 * attempt, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + random() % most));
}

} // namespace

TCompletionNotices::TCompletionNotices(TKmADOQuery& templates, TKmADOQuery& statements)
    : templates_(templates), statements_(statements) {}

// The number is the 8-character day followed by a 6-digit serial. The largest number of the day is
// taken across both ADMTC and ADMTD, so a number used in either table is not issued again. With no
// row that day the result is "<day>000001"; with largest "<day>000017" it is "<day>000018".
std::string TCompletionNotices::SequenceSql(const std::string& day) {
    return std::string(" SELECT (SELECT CASE WHEN MAX(TC001) IS NULL THEN '") + day + "000001" + "' " +
           " ELSE CONVERT(CHAR(14), CAST(MAX(TC001) AS BIGINT) + 1) END " + " FROM " +
           " (SELECT MAX(TC001) TC001 FROM ADMTC WHERE TC004 LIKE '" + day + "%' " + " UNION " +
           " SELECT MAX(TD001) TD001 FROM ADMTD WHERE TD004 LIKE '" + day + "%') B) SEQX ";
}

// Whatever the previous statement left open is closed before the query's text is replaced. Callers
// set parameters only after this call.
void TCompletionNotices::Prepare(TKmADOQuery& query, const std::string& statement) {
    query.SetActive(false);
    query.SQL()->Clear();
    query.SQL()->Add(statement);
}

std::vector<std::string> TCompletionNotices::Write(const TNoticeSender& sender) {
    Prepare(templates_, ReplaceAllText(kTemplatesSql, "$$", sender.DatabaseName + "..", false));
    templates_.SetParam("MC005", sender.ProgramCode);
    templates_.SetParam("MD004", kRunFinished);
    // The templates are read before the first row is written, so that no read of them
    // holds the notice database while this client and others add their rows.
    std::vector<TTemplateRow> rows;
    // Templates with blank text are dropped here, so they get neither a row nor a problem report.
    for (templates_.Open(); !templates_.Eof(); templates_.Next()) {
        std::string text = templates_.FieldByName("MD007").AsString();
        if (Trim(text).empty())
            continue;
        rows.push_back({Trim(templates_.FieldByName("MD001").AsString()) + "/" +
                            Trim(templates_.FieldByName("MD002").AsString()) + "/" +
                            Trim(templates_.FieldByName("MD003").AsString()),
                        std::move(text)});
    }
    templates_.Close();

    std::vector<std::string> written;
    for (const TTemplateRow& row : rows) {
        // The clock is read once per template. Each row therefore gets its own stamp, and a run
        // that crosses midnight numbers its later rows under the new day.
        Prepare(statements_, kClockSql);
        statements_.Open();
        // The format yields 17 characters ending in milliseconds. The first 8 give the day used
        // both for the serial and for the LIKE match on TC004.
        const std::string stamp =
            FormatDateTime("yyyymmddhhnnsszzz", statements_.FieldByName("DATEX").AsDateTime());
        statements_.Close();
        const std::string day = stamp.substr(0, 8);

        // A template whose first part does not parse, or that has no Receiver, is reported with an
        // empty reason and skipped.
        const std::optional<TNoticeText> text = NoticeTextOf(row.Text);
        if (!text) {
            if (OnProblem)
                OnProblem(TNoticeProblem::Unreadable, row.Name, {});
            continue;
        }
        // The next number is read afresh on every attempt, so after a collision the retry uses the
        // new largest number plus one.
        for (int attempt = 1;; ++attempt) {
            const std::string number = NextNumber(day);
            try {
                Prepare(statements_, kInsertSql);
                statements_.SetParam("TC001", number);
                statements_.SetParam("TC002", sender.UserId);
                statements_.SetParam("TC003", text->Recipients);
                statements_.SetParam("TC004", stamp);
                statements_.SetParam("TC005", "N");
                statements_.SetParam("TC006", text->Title);
                statements_.SetParam("TC007", text->Link);
                statements_.SetParam("TC008", text->Message);
                statements_.SetParam("TC009", "4");
                statements_.SetParam("COMPANY", sender.CompanyCode);
                statements_.SetParam("CREATOR", sender.UserId);
                statements_.SetParam("CREATE_DATE", stamp);
                statements_.SetParam("FLAG", 1);
                statements_.ExecSQL();
                written.push_back(number);
                break;
            } catch (const EDatabaseError& error) {
                // Only a confirmed existing row with this number counts as a collision. Any other
                // failure is reported as Refused, and the loop moves on to the next template.
                if (!NumberTaken(number)) {
                    if (OnProblem)
                        OnProblem(TNoticeProblem::Refused, row.Name, error.what());
                    break;
                }
                ++takenNumbers_;
                // After kNumberTries collisions the template is given up and reported as NoNumber,
                // together with the last error text.
                if (attempt == kNumberTries) {
                    if (OnProblem)
                        OnProblem(TNoticeProblem::NoNumber, row.Name, error.what());
                    break;
                }
                PauseBeforeRetry(attempt);
            }
        }
    }
    return written;
}

std::string TCompletionNotices::NextNumber(const std::string& day) {
    Prepare(statements_, SequenceSql(day));
    statements_.Open();
    const std::string number = Trim(statements_.FieldByName("SEQX").AsString());
    // A read left open would keep other clients from adding their rows.
    statements_.Close();
    return number;
}

bool TCompletionNotices::NumberTaken(const std::string& number) {
    try {
        Prepare(statements_, kTakenSql);
        statements_.SetParam("TC001", number);
        statements_.Open();
        // Any row returned means another client already holds this number.
        const bool taken = !statements_.Eof();
        statements_.Close();
        return taken;
    } catch (const EDatabaseError&) {
        // Unknown: the row is reported as refused rather than tried again blindly.
        statements_.Close();
        return false;
    }
}

} // namespace vondrel
