/*
 * An automation server object that registers named methods and answers them from the main
 * database. It serves user rights, a job queue in ADMJQ with its log in ADMJL, saved query schemes
 * in GENES, plain SQL and lookup queries, system parameters and phrases. Settings and connections
 * are created on first use and kept for the object's life. Every Db() call clears the company
 * database, and methods that need a company's tables set it afterwards. Guarded keeps the message
 * of any thrown exception in lastError_ for ErrorDescript, and LoadTable must run before
 * AS_GetRecords, which reads the user and program it stored.
 */
#include "dmReportCounter.h"

#include "CodeDefinitions.h"
#include "RecurringJob.h"
#include "ServerConnections.h"
#include "VariantJson.h"

#include "platform/ClassFactory.h"
#include "platform/DateTime.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"

#include <cmath>
#include <map>

namespace vondrel {

namespace {

// What a query of the job queue reads, in the order of a job record.
constexpr const char* kJobColumns =
    "JQ001, JQ002, JQ003, JQ004, JQ005, JQ006, JQ007, JQ008, JQ009, JQ010, JQ011,"
    " JQ012, JQ013, JQ019, JQ018, JQ016, JQ014, JQ015";

// Arrays and object references have no single text, so they read as empty, which the callers'
// emptiness checks then refuse.
std::string Text(const Variant& value) {
    return value.IsArray() || value.IsDispatch() ? std::string() : VarToStr(value);
}

// A missing argument reads as Empty, so a method called with fewer arguments behaves as if those
// were passed Empty.
const Variant& Arg(std::span<Variant> args, std::size_t index) {
    static const Variant empty;
    return index < args.size() ? args[index] : empty;
}

// The element of a one-dimensional array, or Empty outside it (or for a non-array).
const Variant& Element(const Variant& array, int index) {
    static const Variant empty;
    // Indices are used as given, not counted from the low bound: for bounds 1..3, index 0 reads as
    // Empty.
    if (array.DimCount() != 1 || index < array.LowBound() || index > array.HighBound())
        return empty;
    return array[index];
}

Variant ArrayOf(std::vector<Variant> items) {
    return VarArrayOf(std::move(items));
}

std::string Stamp(TDateTime when) {
    // Every time kept in ADMJQ and ADMJL goes through this one pattern, so stored stamps can be
    // compared and ordered as text, as the ORDER BY on JQ016 does.
    return FormatDateTime("yyyymmddhhnnsszzz", when);
}

std::string PadNumber(long long number, int width) {
    // Zeros fill up to the width, and a longer number is kept whole: 7 with width 4 gives "0007",
    // while 12345 gives "12345".
    std::string text = std::to_string(number);
    return text.size() >= static_cast<std::size_t>(width) ? text
                                                          : std::string(width - text.size(), '0') + text;
}

// The length the suite's double-byte code pages give a text: names of schemes are
// limited in those units.
std::size_t CodePageUnits(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An ASCII byte counts one, each lead byte of a multi-byte UTF-8 sequence counts two, and
        // continuation bytes count nothing. "ab" followed by one three-byte character counts 4, so
        // the limit of 20 allows ten such characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            ++units;
        else if ((c & 0xC0) != 0x80)
            units += 2;
    }
    return units;
}

// Binds the caller's values to :P1, :P2, ... (missing ones are empty texts).
void BindValues(TQuery& query, const Variant& values) {
    std::vector<Variant> items;
    if (values.IsArray()) {
        if (values.DimCount() != 1)
            throw Exception("The values of a check or lookup must be a one-dimensional array");
        // Elements are taken from the array's own low bound, so both a 0-based and a 1-based array
        // fill P1 onward.
        for (int i = values.LowBound(); i <= values.HighBound(); ++i)
            items.push_back(values[i]);
    } else if (!values.IsEmpty() && !values.IsNull()) {
        // A single value stands for P1 alone; Empty or Null on its own leaves every parameter an
        // empty text.
        items.push_back(values);
    }
    // All nine parameters are bound on every call, and values past the ninth are ignored. Example:
    // [5, Null] binds P1 = 5 and P2 to P9 = "".
    for (std::size_t i = 0; i < 9; ++i) {
        Variant value = i < items.size() ? items[i] : Variant("");
        if (value.IsEmpty() || value.IsNull())
            value = Variant("");
        if (value.IsArray() || value.IsDispatch())
            throw Exception("Value " + std::to_string(i + 1) + " of a check or lookup is not a single value");
        query.SetParam("P" + std::to_string(i + 1), value);
    }
}

Variant RowOf(const TQuery& query) {
    std::vector<Variant> row;
    for (int c = 0; c < query.FieldCount(); ++c)
        row.push_back(query.Field(c).Value());
    return ArrayOf(std::move(row));
}

std::vector<Variant> AllRows(TQuery& query) {
    std::vector<Variant> rows;
    // Opens the query itself, so the caller only sets the statement and parameters.
    for (query.Open(); !query.Eof(); query.Next())
        rows.push_back(RowOf(query));
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TdmReportCounter::TdmReportCounter() : TAutoObject(kServerClassName) {
    // Settings are left unset here and loaded by Settings() on first use.
    RegisterMethods();
}

TdmReportCounter::TdmReportCounter(TServerSettings settings)
    : TAutoObject(kServerClassName), settings_(std::move(settings)) {
    RegisterMethods();
}

void TdmReportCounter::Guarded(std::string name, std::function<Variant(std::span<Variant>)> method) {
    // The message is stored before rethrowing, so it can still be fetched through ErrorDescript
    // after the call fails. lastError_ is never cleared on success, so it holds the most recent
    // failure of any method.
    RegisterMethod(std::move(name), [this, method = std::move(method)](std::span<Variant> args) -> Variant {
        try {
            return method(args);
        } catch (const std::exception& e) {
            lastError_ = e.what();
            throw;
        }
    });
}

void TdmReportCounter::RegisterMethods() {
    Guarded("GetPower", [this](std::span<Variant> a) { return GetPower(Arg(a, 0)); });
    // Number codes for the database kinds: 1, 2 or 3, and 0 for any other kind.
    Guarded("SQLType", [this](std::span<Variant>) -> Variant {
        switch (Db().Kind()) {
        case TDatabaseKind::SqlServer:
            return 1;
        case TDatabaseKind::SQLite:
            return 2;
        case TDatabaseKind::PostgreSQL:
            return 3;
        case TDatabaseKind::Other:
            break;
        }
        return 0;
    });
    // Request queues a job with no computer name. Request1 takes the computer name from argument 1
    // and marks the job to run now. Both return the job number, or "ERROR" with the message in
    // lastError_.
    Guarded("Request", [this](std::span<Variant> a) { return SubmitJob(Arg(a, 0), "", false); });
    Guarded("Request1", [this](std::span<Variant> a) { return SubmitJob(Arg(a, 0), Text(Arg(a, 1)), true); });
    Guarded("ExecSvrDLL", [this](std::span<Variant> a) -> Variant {
        ExecSvrDLL(a);
        return {};
    });
    // Left unguarded; reading the message does not change it.
    RegisterMethod("ErrorDescript", [this](std::span<Variant>) -> Variant { return lastError_; });
    Guarded("UpdateStatus1", [this](std::span<Variant> a) -> Variant {
        UpdateStatus1(Arg(a, 0), Arg(a, 1), Arg(a, 2));
        return {};
    });
    Guarded("LoadTable", [this](std::span<Variant> a) -> Variant {
        const Variant& key = Arg(a, 0);
        // Both values are stored before they are validated. After a failed call schemesLoaded_ is
        // false, so AS_GetRecords returns field descriptions with no rows until a valid LoadTable
        // succeeds.
        schemeUser_ = Trim(Text(Element(key, 0)));
        schemeProgram_ = Trim(Text(Element(key, 1)));
        if (!key.IsArray() || schemeUser_.empty() || schemeProgram_.empty()) {
            schemesLoaded_ = false;
            throw Exception("LoadTable needs [user, program]");
        }
        schemesLoaded_ = true;
        return {};
    });
    Guarded("InsertConTable", [this](std::span<Variant> a) -> Variant { return InsertConTable(Arg(a, 0)); });
    Guarded("DeleteConTable", [this](std::span<Variant> a) -> Variant { return DeleteConTable(Arg(a, 0)); });
    Guarded("ChangeConName",
            [this](std::span<Variant> a) -> Variant { return ChangeConName(Arg(a, 0), Arg(a, 1)); });
    Guarded("AS_GetRecords", [this](std::span<Variant> a) { return GetRecords(Arg(a, 0)); });
    Guarded("GetCounter",
            [this](std::span<Variant> a) { return GetCounter(Arg(a, 0), Arg(a, 1), Arg(a, 2)); });
    Guarded("GetSysInfo", [this](std::span<Variant> a) { return GetSysInfo(Arg(a, 0)); });
    // Argument 4 receives the result. QueryData gives all matching rows, while CheckValue gives
    // only the first.
    Guarded("CheckValue", [this](std::span<Variant> a) -> Variant { return CheckValue(a, false); });
    Guarded("QueryData", [this](std::span<Variant> a) -> Variant { return CheckValue(a, true); });
    Guarded("LookupRows",
            [this](std::span<Variant> a) { return LookupRows(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)); });
    Guarded("LookupTree",
            [this](std::span<Variant> a) { return LookupTree(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)); });
    Guarded("GetPhraseList", [this](std::span<Variant> a) { return GetPhraseList(Arg(a, 0)); });
    Guarded("GetJobs", [this](std::span<Variant>) { return JobRecords({}); });
    Guarded("CheckSignIn",
            [this](std::span<Variant> a) { return CheckSignIn(Arg(a, 0), Arg(a, 1), Arg(a, 2)); });
    Guarded("GetJob", [this](std::span<Variant> a) -> Variant {
        const Variant jobs = JobRecords(Trim(Text(Arg(a, 0))));
        // An unknown number gives Empty rather than an empty array.
        return jobs.HighBound() >= 0 ? jobs[0] : Variant();
    });
}

// --- connection ---------------------------------------------------------------------------

const TServerSettings& TdmReportCounter::Settings() {
    // Loaded once from the ini file that is found and then kept; a constructor given settings
    // skips the file.
    if (!settings_)
        settings_ = TServerSettings::Load(TServerSettings::FindIniFile());
    return *settings_;
}

TServerConnections& TdmReportCounter::Connections() {
    // Built from the settings on first use and reused by every later call.
    if (!connections_)
        connections_ = std::make_unique<TServerConnections>(Settings());
    return *connections_;
}

TDatabase& TdmReportCounter::Db() {
    TDatabase& db = Connections().Main();
    // Cleared on every call so that a company database set for one method never carries into the
    // next. A caller that needs it sets it after this call.
    db.CompanyDatabase.clear();
    return db;
}

const TCompany& TdmReportCounter::CompanyOf(const Variant& context) {
    // The context is either a company code or an array [code, database]. With a code, a database
    // that is given must be that company's, compared ignoring case. With an empty code and a
    // database, the company is found by database, so ["", name] works while a bare empty code
    // throws.
    const std::string code = Trim(Text(context.IsArray() ? Element(context, 0) : context));
    const std::string database = context.IsArray() ? Trim(Text(Element(context, 1))) : std::string();
    if (const TCompany* company = Settings().CompanyByCode(code)) {
        if (!database.empty() && !SameText(database, company->Database))
            throw Exception("The database " + database + " is not the database of company " + code);
        return *company;
    }
    if (code.empty() && !database.empty())
        return CompanyOfDatabase(database);
    throw Exception("Unknown company: \"" + code + "\"");
}

const TCompany& TdmReportCounter::CompanyOfDatabase(const Variant& database) {
    const std::string name = Trim(Text(database));
    if (const TCompany* company = Settings().CompanyByDatabase(name))
        return *company;
    throw Exception("Unknown company database: \"" + name + "\"");
}

// --- rights -----------------------------------------------------------------------------------

Variant TdmReportCounter::GetPower(const Variant& request) {
    // The request is [database, user, program, ""]. Only the user and program are required, and
    // the program is upper-cased for the rights lookup.
    const std::string user = Trim(Text(Element(request, 1)));
    const std::string program = UpperCase(Trim(Text(Element(request, 2))));
    if (!request.IsArray() || user.empty() || program.empty())
        throw Exception("GetPower needs [database, user, program, \"\"]");
    // A database name, when given, only has to belong to a known company; that company is not used
    // further.
    if (!Text(Element(request, 0)).empty())
        CompanyOfDatabase(Element(request, 0));
    TDatabase& db = Db();
    TQuery query(db);
    query.SetSQL("SELECT MA002, MA003, MA004 FROM KMBMA WHERE MA001 = :USERID");
    query.SetParam("USERID", user);
    query.Open();
    if (query.Eof())
        throw Exception("Unknown user: " + user);
    const std::string name = query.FieldByName("MA002").AsString();
    const std::string group = query.FieldByName("MA003").AsString();
    // An inactive user gets no result at all, even though the name and group were already read.
    if (query.FieldByName("MA004").AsString() != "Y")
        throw Exception("The user " + user + " is not active");

    query.SetSQL("SELECT MR003, MR004, MR005 FROM ADMMR WHERE MR001 = :USERID AND MR002 = :PROGRAM");
    query.SetParam("USERID", user);
    query.SetParam("PROGRAM", program);
    query.Open();
    // With no rights row for this user and program, this all-Y text is returned with an empty
    // restriction and no codes.
    std::string rights = "YYYYYYYY,Y,Y,YYYYYYYY,YYYYYYYY,YYYYYYYY";
    std::string restriction;
    std::vector<std::string> codes;
    if (!query.Eof()) {
        rights = query.FieldByName("MR003").AsString();
        restriction = query.FieldByName("MR004").AsString();
        const std::string list = query.FieldByName("MR005").AsString();
        std::size_t start = 0;
        // Splits MR005 on commas, trims each part and drops empty ones: "A, B," gives "A" and "B".
        // After the last comma, find returns npos, which is clamped to the size; start then passes
        // the end and the loop stops.
        while (!list.empty() && start <= list.size()) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            std::string code = Trim(list.substr(start, comma - start));
            if (!code.empty())
                codes.push_back(std::move(code));
            start = comma + 1;
        }
    }
    // A counted array: the number of codes, then the codes.
    Variant counted = VarArrayCreate({{0, static_cast<int>(codes.size())}});
    // Bounds are 0..n, so element 0 holds the count and elements 1..n hold the codes: "A, B" gives
    // [2, "A", "B"], and no codes give [0].
    counted[0] = static_cast<int>(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        counted[static_cast<int>(i) + 1] = codes[i];
    // The reply is program, rights, user name, group, restriction and the counted codes, in that
    // order.
    return ArrayOf({program, rights, name, group, restriction, counted});
}

// --- jobs -----------------------------------------------------------------------------------

Variant TdmReportCounter::SubmitJob(const Variant& options, const std::string& computer, bool runNow) {
    // Every failure, from validation through the database, is caught at the end and turned into
    // the result "ERROR" with the message in lastError_, so the Guarded wrapper never sees it.
    try {
        if (!options.IsArray() || options.DimCount() != 1 || options.LowBound() != 0 ||
            options.HighBound() < 2)
            throw Exception("The option array must have the elements 0 to 2 (environment, names, values)");
        const int high = options.HighBound();
        // Three elements make a one-off job; five add the schedule record (element 3) and the date
        // rule list (element 4) of a recurring job.
        if (high != 2 && high != 4)
            throw Exception("The option array must have 3 elements, or 5 for a recurring job; it has " +
                            std::to_string(high + 1));
        const Variant& environment = options[0];
        const Variant& names = options[1];
        const Variant& values = options[2];
        // Only the high bound is checked. Entries are read by Element at plain indices 1 to 11,
        // and entries 10 and 11 may be missing, in which case they read as Empty.
        if (!environment.IsArray() || environment.DimCount() != 1 || environment.HighBound() < 9)
            throw Exception("The environment (element 0 of the option array) must have the entries 1 to 9");
        const bool recurring = high == 4;
        if (!names.IsArray() || !values.IsArray() || names.DimCount() != 1 || values.DimCount() != 1 ||
            names.LowBound() != values.LowBound() || names.HighBound() != values.HighBound())
            throw Exception(recurring
                                ? "The first-run option values (element 2) must be an array of the same "
                                  "bounds as the option names (element 1): the date rules gave none"
                                : "The option names and values (elements 1 and 2) must be arrays of the "
                                  "same bounds");
        const Variant& optionCount = Element(environment, 3);
        // The announced count must equal the high bound of the values: values 1..3 with entry 3
        // set to 3 pass. A non-numeric entry is not compared.
        if (optionCount.IsNumeric() && optionCount.AsInteger() != values.HighBound())
            throw Exception("The environment announces " + Text(optionCount) + " options but " +
                            std::to_string(values.HighBound()) + " were sent");

        const std::string program = UpperCase(Trim(Text(Element(environment, 1))));
        const std::string companyCode = Trim(Text(Element(environment, 4)));
        const std::string user = Trim(Text(Element(environment, 5)));
        const std::string databaseName = Trim(Text(Element(environment, 6)));
        const std::string serverClass = Trim(Text(Element(environment, 8)));
        const std::string jobKind = Trim(Text(Element(environment, 9)));
        if (program.empty() || companyCode.empty() || user.empty())
            throw Exception("The environment names no program, company or user");
        // An empty database name lets the company be found by its code alone.
        const TCompany& company = CompanyOf(ArrayOf({companyCode, databaseName}));

        int runMode = 0;
        const Variant& mode = Element(environment, 10);
        if (!mode.IsEmpty() && !mode.IsNull()) {
            // The run mode may arrive as a number or as text. Only 0, 1 and 2 are accepted, and a
            // missing mode means 0.
            const auto number = TryStrToInt(Text(mode));
            if (!number || *number < 0 || *number > 2)
                throw Exception("Unknown run mode: " + Text(mode));
            runMode = *number;
        }
        TDateTime start = Now();
        const Variant& startValue = Element(environment, 11);
        // A date or number is taken as the start time itself, non-blank text must parse, and blank
        // text or any other type keeps the current time. The range check below compares the
        // truncated day, so any time on the last calendar day passes while the next day is
        // refused.
        if (startValue.Type() == VarType::Date || startValue.IsNumeric()) {
            start = startValue.AsDate();
        } else if (startValue.IsText() && !Trim(Text(startValue)).empty()) {
            const auto parsed = TryStrToDateTime(Text(startValue));
            if (!parsed)
                throw Exception("Not a start time: " + Text(startValue));
            start = *parsed;
        }
        // A day number outside the calendar would be stored as a run time of zeros.
        if (!std::isfinite(start) || start < MinDateTime() || std::trunc(start) > MaxDateTime())
            throw Exception("Not a start time: " + Text(startValue));

        // The job kind in lower case is what marks a job as recurring.
        const bool lowerKind = jobKind != UpperCase(jobKind);
        std::string schedule, rules;
        if (recurring) {
            if (runNow)
                throw Exception(
                    "A recurring job is queued with Request; Request1 registers a job to run now");
            // lowerKind is true when upper-casing changes the kind, that is, when it holds a
            // lower-case letter. A recurring kind must also be non-empty and all lower case: "w"
            // passes, while "Wk" (not all lower) and "3" (no letter) are refused.
            if (jobKind.empty() || jobKind != LowerCase(jobKind) || !lowerKind)
                throw Exception("A recurring job's kind (environment entry 9) must be in lower case, not \"" +
                                jobKind + "\"");
            if (runMode != 2)
                throw Exception("A recurring job runs at its times (run mode 2), not in run mode " +
                                std::to_string(runMode));
            // Both elements are checked before they are stored as JSON in JQ014 and JQ015. A
            // one-off job stores empty texts there, which JobRecords reads back as Empty.
            CheckScheduleRecord(options[3]);
            CheckDateRuleList(options[4], names);
            schedule = VariantToJson(options[3]);
            rules = VariantToJson(options[4]);
        } else if (lowerKind) {
            throw Exception("The job kind \"" + jobKind +
                            "\" in lower case marks a recurring job, which needs its schedule and date rules "
                            "(elements 3 and 4)");
        }
        // The whole option array, recurring elements included, goes to JQ013. An object reference
        // anywhere in it makes the encoding throw, and the call returns "ERROR".
        const std::string encoded = VariantToJson(options);

        TDatabase& db = Db();
        {
            TQuery query(db);
            // Both lookups only test that a row exists for the user and for the program.
            query.SetSQL("SELECT MA004 FROM KMBMA WHERE MA001 = :USERID");
            query.SetParam("USERID", user);
            query.Open();
            if (query.Eof())
                throw Exception("Unknown user: " + user);
            query.SetSQL("SELECT MB001 FROM ADMMB WHERE MB001 = :PROGRAM");
            query.SetParam("PROGRAM", program);
            query.Open();
            if (query.Eof())
                throw Exception("Unknown program: " + program);
        }

        const TDateTime now = Now();
        const std::string day = FormatDateTime("yyyymmdd", now);
        // Numbers are the day and a serial; the key refuses a number taken meanwhile by
        // another connection, and the next try takes the following one.
        for (int attempt = 0;; ++attempt) {
            try {
                db.StartTransaction();
                TQuery query(db);
                // SUBSTRING from the ninth character reads the serial that follows the eight-digit
                // day. Example: if the day's highest serial is 41, the new number is the day
                // followed by "0042". Past 9999, PadNumber lets the serial grow to five digits.
                query.SetSQL("SELECT MAX(CAST(SUBSTRING(JQ001, 9, 12) AS INTEGER)) FROM ADMJQ"
                             " WHERE JQ001 LIKE :DAY");
                query.SetParam("DAY", day + "%");
                query.Open();
                const long long last =
                    query.Eof() || query.Field(0).IsNull() ? 0 : query.Field(0).AsInteger();
                const std::string number = day + PadNumber(last + 1, 4);
                query.SetSQL(
                    "INSERT INTO ADMJQ (JQ001, JQ002, JQ003, JQ004, JQ005, JQ006, JQ007, JQ008, JQ009, JQ010,"
                    " JQ011, JQ012, JQ013, JQ014, JQ015, JQ016, JQ017, JQ018, JQ019) VALUES (:JQ001, :JQ002,"
                    " :JQ003, :JQ004, :JQ005, :JQ006, :JQ007, :JQ008, :JQ009, :JQ010, :JQ011, :JQ012, :JQ013,"
                    " :JQ014, :JQ015, :JQ016, :JQ017, :JQ018, :JQ019)");
                query.SetParam("JQ001", number);
                query.SetParam("JQ002", program);
                query.SetParam("JQ003", company.Code);
                query.SetParam("JQ004", user);
                query.SetParam("JQ005", company.Database);
                query.SetParam("JQ006", serverClass);
                query.SetParam("JQ007", jobKind);
                query.SetParam("JQ008", runMode);
                query.SetParam("JQ009", Stamp(start));
                query.SetParam("JQ010", recurring ? "Y" : "N");
                query.SetParam("JQ011", computer);
                // "I" marks a job to run now and "W" a waiting one. ExecSvrDLL and UpdateStatus1
                // later overwrite this with "R", "E" or "D".
                query.SetParam("JQ012", runNow ? "I" : "W");
                query.SetParam("JQ013", encoded);
                query.SetParam("JQ014", schedule);
                query.SetParam("JQ015", rules);
                // JQ016 keeps the submission time, which orders JobRecords. JQ017 holds the time
                // of the last change and is rewritten by every status update.
                query.SetParam("JQ016", Stamp(now));
                query.SetParam("JQ017", Stamp(now));
                query.SetParam("JQ018", "");
                // RefuseQueuedJob reads this method name to decide whether this server may run the
                // job or record its status.
                query.SetParam("JQ019", runNow ? "Request1" : "Request");
                query.ExecSQL();
                db.Commit();
                return number;
            } catch (const EDatabaseError&) {
                // Five attempts in all: the fifth database error is rethrown to the outer handler,
                // which returns "ERROR".
                if (db.InTransaction())
                    db.Rollback();
                if (attempt >= 4)
                    throw;
            }
        }
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return "ERROR";
    }
}

void TdmReportCounter::ExecSvrDLL(std::span<Variant> args) {
    // Arguments are positional: 0 is the job number, 5 the server class and 6 the job kind.
    // Arguments 3, 4 and 7 to 11 are passed on to the run.
    const std::string jobNumber = Trim(Text(Arg(args, 0)));
    const std::string serverClass = Trim(Text(Arg(args, 5)));
    const std::string jobKind = UpperCase(Trim(Text(Arg(args, 6))));
    TDatabase& db = Db();
    // Throws for an unknown job, or one not submitted with Request1, before anything is recorded.
    RefuseQueuedJob(jobNumber, true);
    // Each outcome updates the job's status and change time, then adds a RUN line with the given
    // text to the job log.
    auto record = [&](const std::string& status, const std::string& text) {
        const std::string now = Stamp(Now());
        TQuery query(db);
        query.SetSQL("UPDATE ADMJQ SET JQ012 = :STATUS, JQ017 = :NOW WHERE JQ001 = :JOB");
        query.SetParam("STATUS", status);
        query.SetParam("NOW", now);
        query.SetParam("JOB", jobNumber);
        query.ExecSQL();
        query.SetSQL("INSERT INTO ADMJL (JL001, JL002, JL003, JL004) VALUES (:JOB, :NOW, 'RUN', :TEXT)");
        query.SetParam("JOB", jobNumber);
        query.SetParam("NOW", now);
        query.SetParam("TEXT", text);
        query.ExecSQL();
    };

    DispatchPtr serverHalf;
    try {
        serverHalf = CreateOleObject(serverClass);
    } catch (const EOleError& e) {
        record("R", "The server half " + serverClass + " is not installed; the run was recorded. (" +
                        e.what() + ")");
        return;
    }
    Variant runArray;
    // Kind "B" gets a seven-element run array. Every other kind gets twelve elements, including
    // the job kind and two fixed trailing values.
    if (jobKind == "B")
        runArray = ArrayOf({jobNumber, Arg(args, 3), Arg(args, 4), Arg(args, 8), Arg(args, 7), Arg(args, 10),
                            Arg(args, 11)});
    else
        runArray = ArrayOf({jobNumber, "", Arg(args, 3), Arg(args, 4), Arg(args, 7), Arg(args, 8),
                            Arg(args, 9), jobKind, Arg(args, 10), Arg(args, 11), 1, "936"});
    const Variant object(serverHalf);
    try {
        object.Call("Run", runArray);
    } catch (const std::exception& e) {
        // The failure is logged with status "E" and rethrown, so Guarded also keeps the message.
        record("E", std::string("The run failed: ") + e.what());
        throw;
    }
    std::string messages;
    try {
        // MessageText is optional; only an automation error while reading it is ignored.
        messages = Text(object.Call("MessageText"));
    } catch (const EOleError&) {
        // The server half keeps no message text.
    }
    record("R", messages);
}

void TdmReportCounter::UpdateStatus1(const Variant& jobNumber, const Variant& log, const Variant& when) {
    const std::string number = Trim(Text(jobNumber));
    TDateTime time = Now();
    // A date or number gives the status time; anything else uses the current time.
    if (when.Type() == VarType::Date || when.IsNumeric())
        time = when.AsDate();
    // mustExist is false, so an unknown job number passes: the log line is still inserted, while
    // the update changes no row.
    RefuseQueuedJob(number, false);
    TDatabase& db = Db();
    TQuery query(db);
    query.SetSQL("INSERT INTO ADMJL (JL001, JL002, JL003, JL004) VALUES (:JOB, :TIME, 'STATUS', :TEXT)");
    query.SetParam("JOB", number);
    query.SetParam("TIME", Stamp(time));
    query.SetParam("TEXT", Text(log));
    query.ExecSQL();
    // "D" marks the job done, and the log text is also kept on the job in JQ018.
    query.SetSQL("UPDATE ADMJQ SET JQ012 = 'D', JQ017 = :TIME, JQ018 = :TEXT WHERE JQ001 = :JOB");
    query.SetParam("JOB", number);
    query.SetParam("TIME", Stamp(time));
    query.SetParam("TEXT", Text(log));
    query.ExecSQL();
}

void TdmReportCounter::RefuseQueuedJob(const std::string& jobNumber, bool mustExist) {
    TQuery query(Db());
    // Reads which method submitted the job. An unknown number throws only when mustExist is set.
    query.SetSQL("SELECT JQ019 FROM ADMJQ WHERE JQ001 = :JOB");
    query.SetParam("JOB", jobNumber);
    query.Open();
    if (query.Eof()) {
        if (mustExist)
            throw Exception("Job " + jobNumber + " not found");
        return;
    }
    // This server keeps queued, timed and recurring jobs waiting: it has no scheduler, and a
    // run or a status given to one of them would claim a run that never took place.
    if (query.Field(0).AsString() != "Request1")
        throw Exception(
            "Job " + jobNumber +
            " is queued (submitted with Request) and is not run by this server; it stays waiting");
}

Variant TdmReportCounter::JobRecords(const std::string& jobNumber) {
    // An empty job number lists every job, ordered by submission stamp and then number. Each
    // record holds the 18 columns of kJobColumns in that order, and the indices below rely on it:
    // 7 is the run mode of JQ008, 12 the option JSON of JQ013, and 16 and 17 the schedule and
    // rules of JQ014 and JQ015.
    TQuery query(Db());
    query.SetSQL(std::string("SELECT ") + kJobColumns + " FROM ADMJQ" +
                 (jobNumber.empty() ? "" : " WHERE JQ001 = :JOB") + " ORDER BY JQ016, JQ001");
    if (!jobNumber.empty())
        query.SetParam("JOB", jobNumber);
    std::vector<Variant> jobs;
    for (query.Open(); !query.Eof(); query.Next()) {
        Variant job = VarArrayCreate({{0, query.FieldCount() - 1}});
        for (int c = 0; c < query.FieldCount(); ++c) {
            if (c == 12)
                job[c] = VariantFromJson(query.Field(c).AsString());
            else if (c >= 16)
                // Schedule and date rules: nothing for a job that does not recur.
                job[c] = query.Field(c).AsString().empty() ? Variant()
                                                           : VariantFromJson(query.Field(c).AsString());
            else if (c == 7)
                job[c] = static_cast<int>(query.Field(c).AsInteger());
            else
                job[c] = query.Field(c).AsString();
        }
        jobs.push_back(std::move(job));
    }
    return ArrayOf(std::move(jobs));
}

// --- schemes ----------------------------------------------------------------------------------

std::string TdmReportCounter::InsertConTable(const Variant& record) {
    // Errors come back as the returned message and are also kept in lastError_; an empty string
    // means success.
    try {
        if (!record.IsArray() || record.DimCount() != 1 || record.LowBound() != 0 || record.HighBound() < 6)
            throw Exception("A scheme record has the elements 0 to 6");
        const std::string name = Text(record[0]);
        const std::string user = Trim(Text(record[1]));
        const std::string date = Trim(Text(record[2]));
        const std::string program = Trim(Text(record[3]));
        const std::string fields = Text(record[4]);
        const std::string options = Text(record[5]);
        // Element 6 asks to replace an existing scheme; Empty or Null means no.
        const bool replace = !record[6].IsEmpty() && !record[6].IsNull() && record[6].AsBoolean();
        // The name is checked in trimmed form but stored as given, while the user and program are
        // stored trimmed.
        if (Trim(name).empty())
            throw Exception("The scheme name is empty");
        if (CodePageUnits(name) > 20)
            throw Exception("The scheme name \"" + name + "\" is longer than 20 characters");
        if (user.empty() || program.empty())
            throw Exception("The scheme names no user or program");
        // Eight digits naming a real day: a number check alone lets "0x1F2E3D" or "-2026123" in.
        const bool digits = date.size() == 8 && date.find_first_not_of("0123456789") == std::string::npos;
        // std::stoi runs only after the eight digits are confirmed. TryEncodeDate then refuses a
        // month of 13 or a day past the end of its month.
        if (!digits || !TryEncodeDate(std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)),
                                      std::stoi(date.substr(6, 2))))
            throw Exception("The scheme date must be YYYYMMDD: \"" + date + "\"");

        TDatabase& db = Db();
        TQuery query(db);
        query.SetSQL("SELECT NCONDITION FROM GENES WHERE NCONDITION = :NAME AND CREATOR = :USERID"
                     " AND PROGRAMME = :PROGRAM");
        query.SetParam("NAME", name);
        query.SetParam("USERID", user);
        query.SetParam("PROGRAM", program);
        query.Open();
        const bool exists = !query.Eof();
        // Closed before the same query is given the write statement.
        query.Close();
        // An existing scheme is updated only when replacing was asked for; otherwise a new row is
        // inserted.
        if (exists && !replace)
            throw Exception("A scheme named \"" + name + "\" already exists");
        query.SetSQL(
            exists ? "UPDATE GENES SET CREATE_DATE = :CREATED, SCONDITION = :FIELDS, VCONDITION = :OPTIONS"
                     " WHERE NCONDITION = :NAME AND CREATOR = :USERID AND PROGRAMME = :PROGRAM"
                   : "INSERT INTO GENES (NCONDITION, CREATOR, PROGRAMME, CREATE_DATE, SCONDITION, VCONDITION)"
                     " VALUES (:NAME, :USERID, :PROGRAM, :CREATED, :FIELDS, :OPTIONS)");
        query.SetParam("NAME", name);
        query.SetParam("USERID", user);
        query.SetParam("PROGRAM", program);
        query.SetParam("CREATED", date);
        query.SetParam("FIELDS", fields);
        query.SetParam("OPTIONS", options);
        query.ExecSQL();
        return {};
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return e.what();
    }
}

std::string TdmReportCounter::DeleteConTable(const Variant& key) {
    try {
        // The key may start at any low bound, and its three elements are read from there.
        if (!key.IsArray() || key.DimCount() != 1 || key.HighBound() < key.LowBound() + 2)
            throw Exception("A scheme key is [name, user, program]");
        const int low = key.LowBound();
        TQuery query(Db());
        query.SetSQL(
            "DELETE FROM GENES WHERE NCONDITION = :NAME AND CREATOR = :USERID AND PROGRAMME = :PROGRAM");
        query.SetParam("NAME", Text(key[low]));
        query.SetParam("USERID", Trim(Text(key[low + 1])));
        query.SetParam("PROGRAM", Trim(Text(key[low + 2])));
        // ExecSQL returns the number of rows deleted; none means the key matched no scheme.
        if (query.ExecSQL() == 0)
            throw Exception("No scheme named \"" + Text(key[low]) + "\"");
        return {};
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return e.what();
    }
}

std::string TdmReportCounter::ChangeConName(const Variant& oldKey, const Variant& newKey) {
    try {
        for (const Variant* key : {&oldKey, &newKey})
            if (!key->IsArray() || key->DimCount() != 1 || key->HighBound() < key->LowBound() + 2)
                throw Exception("A scheme key is [name, user, program]");
        const std::string oldName = Text(oldKey[oldKey.LowBound()]);
        const std::string newName = Text(newKey[newKey.LowBound()]);
        const std::string user = Trim(Text(oldKey[oldKey.LowBound() + 1]));
        const std::string program = Trim(Text(oldKey[oldKey.LowBound() + 2]));
        // The user and program come from the old key and must match the new key's, ignoring case.
        if (!SameText(user, Trim(Text(newKey[newKey.LowBound() + 1]))) ||
            !SameText(program, Trim(Text(newKey[newKey.LowBound() + 2]))))
            throw Exception("A scheme keeps its user and program when it is renamed");
        if (Trim(newName).empty())
            throw Exception("The scheme name is empty");
        if (CodePageUnits(newName) > 20)
            throw Exception("The scheme name \"" + newName + "\" is longer than 20 characters");
        // An unchanged name returns success without touching the database, even when no such
        // scheme exists.
        if (newName == oldName)
            return {};
        TDatabase& db = Db();
        TQuery query(db);
        query.SetSQL("SELECT NCONDITION FROM GENES WHERE NCONDITION = :NAME AND CREATOR = :USERID"
                     " AND PROGRAMME = :PROGRAM");
        query.SetParam("NAME", newName);
        query.SetParam("USERID", user);
        query.SetParam("PROGRAM", program);
        query.Open();
        // Refuses a rename onto a name this user and program already use.
        if (!query.Eof())
            throw Exception("A scheme named \"" + newName + "\" already exists");
        query.SetSQL("UPDATE GENES SET NCONDITION = :NEWNAME WHERE NCONDITION = :NAME AND CREATOR = :USERID"
                     " AND PROGRAMME = :PROGRAM");
        query.SetParam("NEWNAME", newName);
        query.SetParam("NAME", oldName);
        query.SetParam("USERID", user);
        query.SetParam("PROGRAM", program);
        if (query.ExecSQL() == 0)
            throw Exception("No scheme named \"" + oldName + "\"");
        return {};
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return e.what();
    }
}

Variant TdmReportCounter::GetRecords(const Variant& provider) {
    const std::string name = Trim(Text(provider));
    // Only the provider pvdConSave, in any case, is known.
    if (!SameText(name, "pvdConSave"))
        throw Exception("Unknown provider: \"" + name + "\"");
    struct Column {
        const char* Name;
        int Size;
    };
    // The reply is [field list, rows], and each field is described as [name, "String", size] with
    // these sizes.
    static constexpr Column kColumns[] = {{"NCONDITION", 20}, {"CREATOR", 20},      {"PROGRAMME", 20},
                                          {"CREATE_DATE", 8}, {"SCONDITION", 4000}, {"VCONDITION", 4000}};
    std::vector<Variant> fields;
    for (const Column& column : kColumns)
        fields.push_back(ArrayOf({column.Name, "String", column.Size}));
    std::vector<Variant> rows;
    // Without a successful LoadTable the reply has its fields and no rows. With one, only the
    // stored user's schemes for the stored program are read, every value as text.
    if (schemesLoaded_) {
        TQuery query(Db());
        query.SetSQL(
            "SELECT NCONDITION, CREATOR, PROGRAMME, CREATE_DATE, SCONDITION, VCONDITION FROM GENES"
            " WHERE CREATOR = :USERID AND PROGRAMME = :PROGRAM ORDER BY NCONDITION, CREATOR, PROGRAMME");
        query.SetParam("USERID", schemeUser_);
        query.SetParam("PROGRAM", schemeProgram_);
        for (query.Open(); !query.Eof(); query.Next()) {
            std::vector<Variant> row;
            for (int c = 0; c < query.FieldCount(); ++c)
                row.push_back(query.Field(c).AsString());
            rows.push_back(ArrayOf(std::move(row)));
        }
    }
    return ArrayOf({ArrayOf(std::move(fields)), ArrayOf(std::move(rows))});
}

// --- counter service --------------------------------------------------------------------------

Variant TdmReportCounter::GetCounter(const Variant& function, const Variant& args, const Variant& context) {
    // The name is compared trimmed and upper-cased, so "simplesql " selects SimpleSql.
    const std::string name = UpperCase(Trim(Text(function)));
    if (name == "SIMPLESQL")
        return SimpleSql(args, context);
    if (name == "RESULTCONNECTSTRING")
        return NoticeConnectString();
    throw Exception("Unknown counter function: \"" + Text(function) + "\"");
}

Variant TdmReportCounter::SimpleSql(const Variant& args, const Variant& context) {
    if (!args.IsArray() || args.DimCount() != 1 || args.HighBound() < args.LowBound() + 1)
        throw Exception("SimpleSql needs [statement, field list]");
    const std::string statement = Text(args[args.LowBound()]);
    const std::string fieldList = Text(args[args.LowBound() + 1]);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // The same comma split as for the rights codes: "A, ,B" gives A and B. A list of nothing but
    // commas or blanks is refused below.
    while (start <= fieldList.size()) {
        const std::size_t comma = std::min(fieldList.find(',', start), fieldList.size());
        const std::string field = Trim(fieldList.substr(start, comma - start));
        if (!field.empty())
            fields.push_back(field);
        start = comma + 1;
    }
    if (fields.empty())
        throw Exception("SimpleSql needs the names of the fields to return");
    // A context counts only as an array with a code or a database. Otherwise no company is passed
    // along with the statement.
    const bool hasContext =
        context.IsArray() && !(Text(Element(context, 0)).empty() && Text(Element(context, 1)).empty());
    const TCompany* company = hasContext ? &CompanyOf(context) : nullptr;
    std::vector<Variant> rows;
    for (std::vector<Variant>& row : Connections().SimpleSql(statement, fields, company))
        rows.push_back(ArrayOf(std::move(row)));
    // No rows give Empty, not an empty array.
    if (rows.empty())
        return {};
    return ArrayOf(std::move(rows));
}

// The clients open this database themselves: it must never be the server's own.
std::string TdmReportCounter::NoticeConnectString() {
    const TServerSettings& settings = Settings();
    const std::string& notice = settings.NoticeConnectString;
    if (Trim(notice).empty())
        throw Exception("The server settings " + settings.IniFile +
                        " name no notice database ([Notice] ConnectString or SQLiteFile)");
    const std::string user = ConnectStringValue(settings.ConnectString, "Uid");
    const std::string file = ConnectStringValue(settings.ConnectString, "Database");
    // The notice database is refused when it is the server's own connect string or uses the
    // server's Uid. When the server names no Uid, it is refused if it names the same Database. All
    // values are compared ignoring case.
    const bool own =
        SameText(Trim(notice), Trim(settings.ConnectString)) ||
        (!user.empty() && SameText(ConnectStringValue(notice, "Uid"), user)) ||
        (user.empty() && !file.empty() && SameText(ConnectStringValue(notice, "Database"), file));
    if (own)
        throw Exception("The notice database of the server settings " + settings.IniFile +
                        " is the server's own database or login; the clients are not given it");
    return notice;
}

Variant TdmReportCounter::GetSysInfo(const Variant& companyCode) {
    TDatabase& db = Db();
    // Set after Db() cleared it, so the statement runs with this company's database.
    db.CompanyDatabase = CompanyOf(companyCode).Database;
    TQuery query(db);
    query.SetSQL("SELECT SP001, SP002 FROM $$CMSSP ORDER BY SP001");
    std::vector<std::pair<std::string, std::string>> parameters;
    for (query.Open(); !query.Eof(); query.Next())
        parameters.emplace_back(query.Field(0).AsString(), query.Field(1).AsString());
    // Two rows by n columns: row 0 holds the parameter names and row 1 their values. No parameters
    // give a second dimension of 0..-1.
    Variant result = VarArrayCreate({{0, 1}, {0, static_cast<int>(parameters.size()) - 1}});
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        result.At({0, static_cast<int>(i)}) = parameters[i].first;
        result.At({1, static_cast<int>(i)}) = parameters[i].second;
    }
    return result;
}

// --- validator and lookup services ------------------------------------------------------------

bool TdmReportCounter::CheckValue(std::span<Variant> args, bool allRows) {
    // Argument 4 is written back through the span as the result, and the return value tells
    // whether any row matched.
    if (args.size() < 5)
        throw Exception("CheckValue takes table, check number, database, values and result");
    const std::string table = Trim(Text(args[0]));
    const std::string number = Trim(Text(args[1]));
    const TCodeDefinition* definition = FindCheck(table, number);
    if (!definition)
        throw Exception("No check " + table + " " + number);
    TDatabase& db = Db();
    // Only a statement containing $$ gets a company database, looked up from argument 2 as a
    // database name. Other statements run with it left cleared.
    if (std::string_view(definition->Statement).find("$$") != std::string_view::npos)
        db.CompanyDatabase = CompanyOfDatabase(args[2]).Database;
    TQuery query(db);
    query.SetSQL(definition->Statement);
    BindValues(query, args[3]);
    std::vector<Variant> rows = AllRows(query);
    if (rows.empty()) {
        // No match leaves Empty in the result argument.
        args[4] = Variant();
        return false;
    }
    args[4] = allRows ? ArrayOf(std::move(rows)) : rows.front();
    return true;
}

Variant TdmReportCounter::LookupRows(const Variant& table, const Variant& number, const Variant& database,
                                     const Variant& params) {
    const TCodeDefinition* definition = FindLookup(Text(table), Text(number));
    if (!definition)
        throw Exception("No lookup " + Trim(Text(table)) + " " + Trim(Text(number)));
    TDatabase& db = Db();
    if (std::string_view(definition->Statement).find("$$") != std::string_view::npos)
        db.CompanyDatabase = CompanyOfDatabase(database).Database;
    TQuery query(db);
    query.SetSQL(definition->Statement);
    BindValues(query, params);
    // An empty array, not Empty, when nothing matches.
    return ArrayOf(AllRows(query));
}

Variant TdmReportCounter::LookupTree(const Variant& table, const Variant& number, const Variant& context,
                                     const Variant& params) {
    const TCodeDefinition* definition = FindLookup(Text(table), Text(number));
    if (!definition)
        throw Exception("No lookup " + Trim(Text(table)) + " " + Trim(Text(number)));
    TDatabase& db = Db();
    // Unlike LookupRows, a company is always required here, given as a code or as [code,
    // database].
    db.CompanyDatabase = CompanyOf(context).Database;
    std::map<std::string, std::pair<Variant, bool>> codes; // code → name, may be chosen
    {
        TQuery query(db);
        query.SetSQL(definition->Statement);
        BindValues(query, params);
        // Column 0 is the code and column 1, if present, its name. A repeated code keeps its last
        // row, and every code the lookup returns may be chosen.
        for (query.Open(); !query.Eof(); query.Next())
            codes[Trim(query.Field(0).AsString())] = {
                query.FieldCount() > 1 ? query.Field(1).Value() : Variant(""), true};
    }
    // Rows whose code trims to nothing are dropped from the result.
    codes.erase("");
    if (const char* frame = FindTreeFrame(Text(table)); frame && !codes.empty()) {
        // Only the parents of codes on offer: a branch without a choice would lead nowhere.
        std::vector<std::pair<std::string, Variant>> parents;
        TQuery query(db);
        query.SetSQL(frame);
        for (query.Open(); !query.Eof(); query.Next()) {
            const std::string code = Trim(query.Field(0).AsString());
            if (code.empty() || codes.count(code))
                continue;
            // Keys that start with code sort directly after it, so the first key not below it is
            // one of them if any exists. Example: codes 0101 and 0102 make frame code 01 a parent,
            // while 02 finds no key starting with it.
            const auto below = codes.lower_bound(code);
            if (below != codes.end() && below->first.size() > code.size() && below->first.starts_with(code))
                parents.emplace_back(code, query.Field(1).Value());
        }
        // Parents are added only after the scan, so only codes the lookup offered decide which
        // frame codes qualify. Each parent is marked as not to be chosen.
        for (auto& [code, name] : parents)
            codes[code] = {std::move(name), false};
    }
    std::vector<Variant> rows;
    // The map keeps the rows ordered by code, with parents before their children; each row is
    // [code, name, "Y" or "N"].
    for (const auto& [code, entry] : codes)
        rows.push_back(ArrayOf({code, entry.first, entry.second ? "Y" : "N"}));
    return ArrayOf(std::move(rows));
}

Variant TdmReportCounter::GetPhraseList(const Variant& user) {
    TQuery query(Db());
    // The user's own phrases come first, then the shared ones with an empty PH001, each group in
    // PH002 order.
    query.SetSQL("SELECT PH003 FROM ADMPH WHERE PH001 = :USERID OR PH001 = ''"
                 " ORDER BY CASE WHEN PH001 = '' THEN 1 ELSE 0 END, PH002");
    query.SetParam("USERID", Trim(Text(user)));
    std::vector<Variant> phrases;
    for (query.Open(); !query.Eof(); query.Next())
        phrases.push_back(query.Field(0).AsString());
    return ArrayOf(std::move(phrases));
}

} // namespace vondrel
