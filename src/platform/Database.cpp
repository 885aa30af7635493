/*
 * Wraps the ODBC C interface in a connection (TDatabase) and a cursor (TQuery) that reads rows
 * into typed TQueryField values. TQuery::Run asks its TDatabase to Prepare the SQL, which rewrites
 * it through TSqlDialect or only turns named parameters into '?'. On SQLite it also attaches
 * sibling database files the statement names and reloads the column schema the rewriting depends
 * on. The database caches rewritten statements and, on SQLite, up to 32 prepared statement handles
 * that queries take out while running and give back when closed. Clearing the cursor at end of
 * data releases SQLite's lock.
 */
#include "platform/Database.h"

#include "platform/SysUtils.h"

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <filesystem>
#include <mutex>

namespace vondrel {

namespace {

// One environment for the whole process, created the first time it is needed; the static
// initialiser runs once even with several threads. The ODBC 3 version must be set before any
// connection handle is allocated from it.
SQLHENV Environment() {
    static SQLHENV env = [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            return SQLHENV(SQL_NULL_HENV);
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    // A failed allocation is remembered as a null handle, so every later call throws again rather
    // than retrying.
    if (env == SQL_NULL_HENV)
        throw EDatabaseError("The ODBC driver manager could not be initialised");
    return env;
}

// Joins every diagnostic record on the handle, numbered from 1 until SQLGetDiagRec stops
// succeeding, as "[SQLSTATE] message" parts separated by "; ".
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string text;
    for (SQLSMALLINT record = 1;; ++record) {
        // Five characters of SQLSTATE plus the terminating null.
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (!text.empty())
            text += "; ";
        text += "[" + std::string(reinterpret_cast<char*>(state)) + "] " +
                TrimRight(reinterpret_cast<char*>(message));
    }
    return text.empty() ? "the driver gave no diagnostics" : text;
}

// The connection string with its password hidden, for messages.
std::string Masked(std::string_view connectString) {
    std::string result;
    std::size_t start = 0;
    // Using <= makes the text after the last ';' a pair too, and a trailing ';' yields an empty
    // pair, so the separators come out as they went in; "Driver=x;PWD=abc" becomes
    // "Driver=x;PWD=***".
    while (start <= connectString.size()) {
        std::size_t end = connectString.find(';', start);
        if (end == std::string_view::npos)
            end = connectString.size();
        std::string_view pair = connectString.substr(start, end - start);
        const std::string key = UpperCase(Trim(pair.substr(0, pair.find('='))));
        if (!result.empty())
            result += ';';
        result += (key == "PWD" || key == "PASSWORD")
                      ? std::string(pair.substr(0, pair.find('=') + 1)) + "***"
                      : std::string(pair);
        start = end + 1;
    }
    return result;
}

bool IsDateType(SQLSMALLINT type) {
    return type == SQL_TYPE_DATE || type == SQL_TYPE_TIMESTAMP || type == SQL_TYPE_TIME ||
           type == SQL_DATETIME || type == SQL_DATE || type == SQL_TIMESTAMP;
}

bool IsBinaryType(SQLSMALLINT type) {
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

// Reads "yyyy-mm-dd", optionally followed by " hh:nn", ":ss" and a fraction of any length.
std::optional<TDateTime> ParseTimestamp(std::string_view text) {
    // Fields are read at fixed widths from the start: the year takes 4 digits, then month and day
    // 2 each, with '-' or '/' between them.
    const std::string value = Trim(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    std::size_t i = 0;
    auto number = [&](std::size_t digits, int& out) {
        if (i + digits > value.size())
            return false;
        out = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            const char c = value[i + k];
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        i += digits;
        return true;
    };
    auto separator = [&](char a, char b = '\0') {
        if (i < value.size() && (value[i] == a || (b && value[i] == b))) {
            ++i;
            return true;
        }
        return false;
    };
    if (!number(4, year) || !separator('-', '/') || !number(2, month) || !separator('-', '/') ||
        !number(2, day))
        return std::nullopt;
    // Anything after the date must be a complete time; trailing text that is not one makes the
    // whole value invalid.
    if (i < value.size()) {
        if (!separator(' ', 'T') || !number(2, hour) || !separator(':') || !number(2, minute))
            return std::nullopt;
        if (separator(':')) {
            if (!number(2, second))
                return std::nullopt;
            if (separator('.')) {
                // The fraction takes any number of digits, each worth a tenth of the one before
                // it.
                double scale = 0.1;
                while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
                    fraction += (value[i] - '0') * scale;
                    scale /= 10;
                    ++i;
                }
            }
        }
        if (i != value.size())
            return std::nullopt;
    }
    const auto date = TryEncodeDate(year, month, day);
    if (!date || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The fraction is rounded to milliseconds; "14:30:15.1234" gives 14*3600 + 30*60 + 15 + 0.123
    // = 52215.123 seconds, and dividing by 86400 adds that part of a day to the date.
    const double seconds = hour * 3600.0 + minute * 60.0 + second + std::round(fraction * 1000) / 1000;
    return *date + seconds / 86400.0;
}

// The keyword that begins a statement, upper-cased, skipping whatever tokens IsSignificant
// rejects; empty for a statement with none.
std::string FirstWord(std::string_view statement) {
    for (const SqlToken& token : TokenizeSql(statement))
        if (IsSignificant(token))
            return UpperCase(token.Text);
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::string SqliteDriverPath() {
    namespace fs = std::filesystem;
    static const char* const kFolders[] = {
        "/usr/lib/x86_64-linux-gnu/odbc",
        "/usr/lib/aarch64-linux-gnu/odbc",
        "/usr/lib/odbc",
        "/usr/lib64/odbc",
        "/usr/local/lib/odbc",
    };
    // The first candidate folder holding the SQLite ODBC driver wins; the error_code overload
    // makes an unreadable folder count as not having it instead of throwing.
    for (const char* folder : kFolders) {
        const fs::path path = fs::path(folder) / "libsqlite3odbc.so";
        std::error_code error;
        if (fs::exists(path, error))
            return path.string();
    }
    return {};
}

std::string SqliteConnectString(std::string_view databaseFile) {
    std::string driver = SqliteDriverPath();
    // With no known folder the bare file name is passed on, leaving the search to the driver
    // manager's library loader.
    if (driver.empty())
        driver = "libsqlite3odbc.so";
    return "Driver=" + driver + ";Database=" + std::string(databaseFile) + ";Timeout=10000";
}

// Keys are trimmed and matched without regard to case, and the first match wins: for "Driver=x;
// Database = a.db" and the key "database" the result is "a.db". Empty when the key is absent.
std::string ConnectStringValue(std::string_view connectString, std::string_view key) {
    std::size_t start = 0;
    while (start <= connectString.size()) {
        const std::size_t end = std::min(connectString.find(';', start), connectString.size());
        const std::string_view pair = connectString.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && SameText(Trim(pair.substr(0, equals)), key))
            return Trim(pair.substr(equals + 1));
        start = end + 1;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// TDatabase

TDatabase::TDatabase() = default;

TDatabase::~TDatabase() {
    Close();
}

void TDatabase::Open(std::string_view connectString) {
    // Reopening first releases the current connection with all its cached statements and state.
    Close();
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, Environment(), &dbc)))
        throw EDatabaseError("Cannot allocate an ODBC connection");
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    // SQLDriverConnect takes a non-const buffer, so the string is copied first.
    std::string text(connectString);
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                          nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics belong to the connection handle, so they are read before it is freed.
        const std::string message = Diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        throw EDatabaseError("Cannot connect to the database (" + Masked(connectString) + "): " + message);
    }
    dbc_ = dbc;
    connectString_ = text;
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    // The DBMS name reported by the driver decides the kind, which then selects the SQL dialect,
    // the schema source and statement keeping.
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length)))
        dbmsName_ = reinterpret_cast<char*>(name);
    kind_ = DatabaseKindFromDbmsName(dbmsName_);
}

void TDatabase::Close() {
    if (!dbc_)
        return;
    auto dbc = static_cast<SQLHDBC>(dbc_);
    // Kept statements belong to this connection and must be freed before it disconnects.
    DropStatements();
    // An open transaction is rolled back rather than left to the driver's own handling at
    // disconnect.
    if (inTransaction_)
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc_ = nullptr;
    inTransaction_ = false;
    // The schema, attached databases, main file and cached rewritings all describe this
    // connection, so they are reset for the next one.
    schemaLoaded_ = false;
    schema_ = TSqlSchema();
    mainFile_.reset();
    attached_.clear();
    translations_.clear();
    dbmsName_.clear();
    kind_ = TDatabaseKind::Other;
}

bool TDatabase::Connected() const noexcept {
    return dbc_ != nullptr;
}

void TDatabase::CheckOpen() const {
    if (!dbc_)
        throw EDatabaseError("The database is not connected");
}

namespace {

// Far more than the distinct statements of a job; a server's clients may send any number.
constexpr std::size_t kMaxKeptTranslations = 512;
// The statements a job sends again and again (a rate query per currency) and a few more.
constexpr std::size_t kMaxKeptStatements = 32;

// 'T' and 'R' keep rewritten and as-written results apart; the null byte separates the company
// database from the statement, so the same text rewritten for two company databases is cached
// twice.
std::string TranslationKey(bool translate, const std::string& companyDatabase, std::string_view statement) {
    std::string key;
    key.reserve(companyDatabase.size() + statement.size() + 2);
    key += translate ? 'T' : 'R';
    key += companyDatabase;
    key += '\0';
    key += statement;
    return key;
}

} // namespace

const TSqlTranslation* TDatabase::Cached(const std::string& key) const {
    const auto found = translations_.find(key);
    return found == translations_.end() ? nullptr : &found->second;
}

// The cache is emptied wholesale when full rather than evicting single entries.
void TDatabase::Keep(std::string key, const TSqlTranslation& translation) {
    if (translations_.size() >= kMaxKeptTranslations)
        translations_.clear();
    translations_.emplace(std::move(key), translation);
}

TSqlTranslation TDatabase::Prepare(std::string_view statement) {
    CheckOpen();
    // With rewriting off the result depends only on the statement, so it is cached under an empty
    // company database.
    if (!TranslateSql) {
        std::string key = TranslationKey(false, std::string(), statement);
        if (const TSqlTranslation* kept = Cached(key))
            return *kept;
        // Sent as written; only the parameter markers change.
        TSqlTranslation result;
        for (const SqlToken& token : TokenizeSql(statement)) {
            if (token.Kind == SqlTokenKind::Parameter) {
                result.Parameters.push_back(ParameterName(token));
                result.Sql += "?";
            } else {
                result.Sql += token.Text;
            }
        }
        Keep(std::move(key), result);
        return result;
    }
    TSqlTranslation result = Translate(statement);
    // Attaching a database on SQLite clears schemaLoaded_, so the second Translate reloads the
    // schema, which also empties the cache of rewritings, before rewriting again.
    if (kind_ == TDatabaseKind::SQLite && !result.Databases.empty()) {
        const std::size_t before = attached_.size();
        EnsureDatabases(result.Databases);
        if (attached_.size() != before)
            result = Translate(statement); // the new tables' column types may change the rewriting
    }
    return result;
}

// A handle taken out is removed from the list, so two open queries with the same text never share
// one; it comes back only through KeepStatement when the query closes.
void* TDatabase::TakeStatement(const std::string& key) {
    for (auto entry = kept_.begin(); entry != kept_.end(); ++entry)
        if (entry->first == key) {
            void* statement = entry->second;
            kept_.erase(entry);
            return statement;
        }
    return nullptr;
}

void TDatabase::KeepStatement(std::string key, void* statement) {
    // With no connection the handle has nothing to serve, so it is freed at once.
    if (!dbc_) {
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(statement));
        return;
    }
    // Newest at the front; past 32 handles the least recently returned ones at the back are freed.
    kept_.insert(kept_.begin(), {std::move(key), statement});
    while (kept_.size() > kMaxKeptStatements) {
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(kept_.back().second));
        kept_.pop_back();
    }
}

void TDatabase::DropStatements() noexcept {
    for (auto& [key, statement] : kept_)
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(statement));
    kept_.clear();
}

void TDatabase::SetExactDecimals(bool exact) {
    // Rewritings depend on this flag, so every cached one is dropped when it changes.
    if (exact != exactDecimals_)
        translations_.clear();
    exactDecimals_ = exact;
}

TSqlTranslation TDatabase::Translate(std::string_view statement) {
    CheckOpen();
    TSqlDialect dialect(kind_);
    dialect.CompanyDatabase = CompanyDatabase;
    // Exact decimals are applied only on SQLite, whatever the flag says.
    dialect.ExactDecimals = exactDecimals_ && kind_ == TDatabaseKind::SQLite;
    // Loaded first: a new schema drops the rewritings made with the old one.
    if (kind_ != TDatabaseKind::SqlServer)
        dialect.Schema = &Schema();
    // The lookup comes after Schema() because loading the schema clears translations_; looking up
    // first could hand back a rewriting made with the old schema.
    std::string key = TranslationKey(true, CompanyDatabase, statement);
    if (const TSqlTranslation* kept = Cached(key))
        return *kept;
    // Lets the dialect drop the qualifier for the main SQLite database and keep it for any other.
    dialect.DatabaseQualifier = [this](const std::string& database) { return QualifierFor(database); };
    TSqlTranslation result = dialect.Translate(statement);
    Keep(std::move(key), result);
    return result;
}

std::int64_t TDatabase::Execute(std::string_view statement) {
    TQuery query(*this);
    query.SetSQL(statement);
    return query.ExecSQL();
}

void TDatabase::ExecuteScript(std::string_view script) {
    // Each statement runs on its own; a failure throws and leaves the statements already run in
    // place, unless a transaction is open.
    for (const std::string& statement : SplitSqlStatements(script))
        Execute(statement);
}

void TDatabase::StartTransaction() {
    CheckOpen();
    if (inTransaction_)
        throw EDatabaseError("A transaction is already open");
    const auto dbc = static_cast<SQLHDBC>(dbc_);
    // Under ODBC, switching auto-commit off opens the transaction; the next commit or rollback
    // ends it.
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        throw EDatabaseError("Cannot start a transaction: " + Diagnostics(SQL_HANDLE_DBC, dbc));
    inTransaction_ = true;
}

void TDatabase::Commit() {
    CheckOpen();
    if (!inTransaction_)
        throw EDatabaseError("No transaction is open");
    const auto dbc = static_cast<SQLHDBC>(dbc_);
    // Auto-commit is switched back on and the flag cleared before a commit failure is reported, so
    // the connection always leaves the transaction state.
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    const std::string message = SQL_SUCCEEDED(rc) ? std::string() : Diagnostics(SQL_HANDLE_DBC, dbc);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    inTransaction_ = false;
    if (!message.empty())
        throw EDatabaseError("Cannot commit: " + message);
}

void TDatabase::Rollback() {
    CheckOpen();
    // Rolling back with no transaction open does nothing.
    if (!inTransaction_)
        return;
    const auto dbc = static_cast<SQLHDBC>(dbc_);
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    inTransaction_ = false;
}

std::string TDatabase::MainFile() {
    if (!mainFile_) {
        mainFile_ = std::string();
        const bool translate = TranslateSql;
        TranslateSql = false;
        try {
            TQuery query(*this);
            query.SetSQL("PRAGMA database_list");
            for (query.Open(); !query.Eof(); query.Next())
                if (SameText(query.FieldByName("name").AsString(), "main"))
                    mainFile_ = query.FieldByName("file").AsString();
        } catch (...) {
            TranslateSql = translate;
            throw;
        }
        TranslateSql = translate;
    }
    return *mainFile_;
}

std::string TDatabase::QualifierFor(const std::string& database) {
    if (kind_ == TDatabaseKind::SQLite) {
        const std::string main = MainFile();
        // The main database is named by "main" or by its file name without extension: with
        // "/data/books.db", "books" and "MAIN" get no qualifier, "ledger" keeps its own.
        if (SameText(std::filesystem::path(main).stem().string(), database) || SameText(database, "main"))
            return {};
    }
    return database;
}

void TDatabase::AttachDatabase(std::string_view name, std::string_view file) {
    CheckOpen();
    // Only SQLite attaches, and a name already attached (compared upper-cased) is skipped.
    if (kind_ != TDatabaseKind::SQLite || attached_.count(UpperCase(name)))
        return;
    const bool translate = TranslateSql;
    TranslateSql = false;
    std::string path(file);
    std::string quotedPath;
    // Single quotes are doubled for the SQL literal: "it's.db" becomes "it''s.db".
    for (char c : path)
        quotedPath += c == '\'' ? std::string("''") : std::string(1, c);
    try {
        Execute("ATTACH DATABASE '" + quotedPath + "' AS " + DoubleQuotedName(name));
    } catch (...) {
        TranslateSql = translate;
        throw;
    }
    TranslateSql = translate;
    attached_.insert(UpperCase(name));
    // The attached file's tables must join the schema, so it is reloaded on the next Schema()
    // call.
    schemaLoaded_ = false;
}

void TDatabase::EnsureDatabases(const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    for (const std::string& name : names) {
        // Names already attached or naming the main database are skipped; the others are looked
        // for as "<name>.db" beside the main file.
        if (attached_.count(UpperCase(name)) || QualifierFor(name).empty())
            continue;
        const fs::path folder = fs::path(MainFile()).parent_path();
        std::error_code error;
        // The file name is matched without regard to case, like the database name.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const fs::path& path = entry.path();
            if (SameText(path.extension().string(), ".db") && SameText(path.stem().string(), name)) {
                AttachDatabase(name, path.string());
                break;
            }
        }
    }
}

const TSqlSchema& TDatabase::Schema() {
    if (!schemaLoaded_)
        LoadSchema();
    return schema_;
}

void TDatabase::LoadSchema() {
    // Rewritings made with the old schema are dropped along with it.
    translations_.clear();
    schema_ = TSqlSchema();
    schemaLoaded_ = true;
    const bool translate = TranslateSql;
    // The catalogue queries below go to the driver as written.
    TranslateSql = false;
    try {
        if (kind_ == TDatabaseKind::SQLite) {
            // The database names are gathered first; reading to the end closes the list's cursor
            // (Fetch does so at end of data) before the table queries run.
            std::vector<std::string> databases;
            TQuery list(*this);
            list.SetSQL("PRAGMA database_list");
            for (list.Open(); !list.Eof(); list.Next())
                databases.push_back(list.FieldByName("name").AsString());
            for (const std::string& database : databases) {
                std::vector<std::string> tables;
                TQuery names(*this);
                // Views are included with tables, so columns of views are known to the rewriting
                // too.
                names.SetSQL("SELECT name FROM " + DoubleQuotedName(database) +
                             ".sqlite_master WHERE type IN ('table', 'view')");
                for (names.Open(); !names.Eof(); names.Next())
                    tables.push_back(names.Field(0).AsString());
                for (const std::string& table : tables) {
                    TQuery columns(*this);
                    columns.SetSQL("PRAGMA " + DoubleQuotedName(database) + ".table_info(" +
                                   DoubleQuotedName(table) + ")");
                    for (columns.Open(); !columns.Eof(); columns.Next())
                        schema_.AddColumn(table, columns.FieldByName("name").AsString(),
                                          std::string_view(columns.FieldByName("type").AsString()));
                }
            }
        } else if (kind_ == TDatabaseKind::PostgreSQL) {
            // Every column outside PostgreSQL's system schemas in one query; other kinds get an
            // empty schema.
            TQuery columns(*this);
            columns.SetSQL("SELECT table_name, column_name, data_type FROM information_schema.columns "
                           "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')");
            for (columns.Open(); !columns.Eof(); columns.Next())
                schema_.AddColumn(columns.Field(0).AsString(), columns.Field(1).AsString(),
                                  std::string_view(columns.Field(2).AsString()));
        }
    } catch (...) {
        TranslateSql = translate;
        throw;
    }
    TranslateSql = translate;
}

// ---------------------------------------------------------------------------------------------
// TQueryField

std::string TQueryField::AsString() const {
    return VarToStr(value_);
}

std::int64_t TQueryField::AsInteger() const {
    // Null reads as 0 here and in AsFloat.
    if (value_.IsNull())
        return 0;
    return value_.AsInt64();
}

double TQueryField::AsFloat() const {
    if (value_.IsNull())
        return 0;
    return value_.AsDouble();
}

TDateTime TQueryField::AsDateTime() const {
    // A date value is returned as it is; text is accepted only in the forms ParseTimestamp reads,
    // and anything else throws with the field's name and value.
    if (value_.Type() == VarType::Date)
        return value_.AsDate();
    if (value_.IsText())
        if (const auto value = ParseTimestamp(value_.AsString()))
            return *value;
    throw EDatabaseError("Field " + name_ + " does not hold a date and time: \"" + VarToStr(value_) + "\"");
}

// ---------------------------------------------------------------------------------------------
// TQuery

TQuery::TQuery(TDatabase& database) : database_(database) {}

TQuery::~TQuery() {
    Close();
}

void TQuery::SetSQL(std::string_view statement) {
    // A new statement closes the cursor and drops every parameter value set for the old one.
    Close();
    sql_ = std::string(statement);
    params_.clear();
}

void TQuery::SetParam(std::string_view name, const Variant& value) {
    std::string key(name);
    // A leading ':' is dropped and the name upper-cased, so ":Id" and "ID" set the same parameter.
    if (!key.empty() && key.front() == ':')
        key.erase(0, 1);
    params_[UpperCase(key)] = value;
}

void TQuery::Close() {
    // The handle is given back for reuse only when it came from a kept statement and closing its
    // cursor, parameters and bindings all succeed; otherwise it is freed.
    if (stmt_) {
        const auto stmt = static_cast<SQLHSTMT>(stmt_);
        stmt_ = nullptr;
        if (!keptKey_.empty() && SQL_SUCCEEDED(SQLFreeStmt(stmt, SQL_CLOSE)) &&
            SQL_SUCCEEDED(SQLFreeStmt(stmt, SQL_RESET_PARAMS)) &&
            SQL_SUCCEEDED(SQLFreeStmt(stmt, SQL_UNBIND)))
            database_.KeepStatement(std::move(keptKey_), stmt);
        else
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        keptKey_.clear();
    }
    // The bound values are released only here, after the handle no longer refers to them.
    boundTexts_.clear();
    boundIntegers_.clear();
    boundDoubles_.clear();
    boundLengths_.clear();
    eof_ = true;
}

void TQuery::Open() {
    Run(true);
}

std::int64_t TQuery::ExecSQL() {
    Run(false);
    // -1 is kept when the driver cannot report the number of affected rows.
    SQLLEN count = -1;
    SQLRowCount(static_cast<SQLHSTMT>(stmt_), &count);
    // Closing at once also returns a kept handle to the database.
    Close();
    return count;
}

void TQuery::Run(bool expectRows) {
    Close();
    fields_.clear();
    const TSqlTranslation statement = database_.Prepare(sql_);
    const std::string firstWord = FirstWord(sql_);
    // A statement that changes tables makes the schema, and with it the rewritings, go stale.
    if (firstWord == "CREATE" || firstWord == "ALTER" || firstWord == "DROP")
        database_.RefreshSchema();

    // A query or change on SQLite is prepared once per connection and run again as it is.
    const bool keep = database_.Kind() == TDatabaseKind::SQLite &&
                      (firstWord == "SELECT" || firstWord == "WITH" || firstWord == "INSERT" ||
                       firstWord == "UPDATE" || firstWord == "DELETE");
    std::string key;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (keep) {
        // The handle is looked up by the statement rules and the rewritten text, so the same text
        // under other rules is prepared apart.
        key = database_.StatementRules + '\0' + statement.Sql;
        stmt = static_cast<SQLHSTMT>(database_.TakeStatement(key));
    }
    const bool prepared = stmt != SQL_NULL_HSTMT;
    if (!prepared &&
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(database_.Handle()), &stmt)))
        throw EDatabaseError("Cannot allocate an ODBC statement: " +
                             Diagnostics(SQL_HANDLE_DBC, static_cast<SQLHDBC>(database_.Handle())));
    stmt_ = stmt;
    std::string text = statement.Sql;
    // A reused handle is already prepared; only a newly allocated kept one is prepared here.
    if (keep && !prepared) {
        const SQLRETURN rc = SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc)) {
            const std::string message = Diagnostics(SQL_HANDLE_STMT, stmt);
            Close();
            throw EDatabaseError(message + "\nStatement: " + Trim(sql_));
        }
    }

    // The bound values must stay where they are until the query is closed.
    static_assert(sizeof(SQLLEN) == sizeof(std::int64_t));
    const std::size_t count = statement.Parameters.size();
    std::vector<std::string>& texts = boundTexts_;
    std::vector<std::int64_t>& integers = boundIntegers_;
    std::vector<double>& doubles = boundDoubles_;
    // The vectors are sized once, before any address is taken, and never grow afterwards, so the
    // pointers given to the driver stay valid until Close.
    texts.assign(count, std::string());
    integers.assign(count, 0);
    doubles.assign(count, 0);
    boundLengths_.assign(count, 0);
    auto* lengths = reinterpret_cast<SQLLEN*>(boundLengths_.data());
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& name = statement.Parameters[k];
        const auto found = params_.find(UpperCase(name));
        if (found == params_.end()) {
            Close();
            throw EDatabaseError("No value was given for the parameter :" + name);
        }
        const Variant& value = found->second;
        const auto number = static_cast<SQLUSMALLINT>(k + 1);
        SQLRETURN rc = SQL_SUCCESS;
        switch (value.Type()) {
        case VarType::Empty:
        case VarType::Null:
            // Null is bound as a null VARCHAR whatever the column's real type.
            lengths[k] = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                  &lengths[k]);
            break;
        case VarType::Boolean:
        case VarType::Integer:
        case VarType::Int64:
            integers[k] = value.AsInt64();
            lengths[k] = 0;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  &integers[k], 0, &lengths[k]);
            break;
        case VarType::Double:
            doubles[k] = value.AsDouble();
            lengths[k] = 0;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &doubles[k],
                                  0, &lengths[k]);
            break;
        case VarType::Array:
        case VarType::Dispatch:
            Close();
            throw EDatabaseError("The parameter :" + name + " cannot take a " + VarTypeName(value.Type()));
        default: {
            // Dates are bound as text from DateTimeToStr, and every other type as its string form.
            texts[k] = value.Type() == VarType::Date ? DateTimeToStr(value.AsDate()) : value.AsString();
            lengths[k] = static_cast<SQLLEN>(texts[k].size());
            // The column size is at least 1 even for an empty string; past 4000 bytes the value
            // goes as LONGVARCHAR, so a 5000-byte text is bound as LONGVARCHAR of size 5000.
            const SQLULEN size = std::max<SQLULEN>(1, texts[k].size());
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR,
                                  size > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR, size, 0, texts[k].data(),
                                  static_cast<SQLLEN>(texts[k].size() + 1), &lengths[k]);
            break;
        }
        }
        if (!SQL_SUCCEEDED(rc)) {
            const std::string message = Diagnostics(SQL_HANDLE_STMT, stmt);
            Close();
            throw EDatabaseError("Cannot bind the parameter :" + name + ": " + message);
        }
    }

    const SQLRETURN rc =
        keep ? SQLExecute(stmt) : SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    // SQL_NO_DATA is accepted because an ODBC 3 driver returns it for a searched update or delete
    // that touches no rows.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        const std::string message = Diagnostics(SQL_HANDLE_STMT, stmt);
        Close();
        throw EDatabaseError(message + "\nStatement: " + Trim(sql_));
    }
    // Kept only once it has run: a statement that failed is prepared afresh next time.
    if (keep)
        keptKey_ = std::move(key);
    // ExecSQL wants only the row count, so no columns are described.
    if (!expectRows)
        return;

    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        SQLCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // Each field keeps the SQL type the driver reports, which later decides how its values are
        // read.
        SQLDescribeCol(stmt, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
        fields_.emplace_back(reinterpret_cast<char*>(name), type);
    }
    // The first row is fetched at once, so Eof is already true for an empty result.
    eof_ = false;
    Fetch();
}

void TQuery::Next() {
    if (eof_)
        return;
    Fetch();
}

void TQuery::Fetch() {
    const auto stmt = static_cast<SQLHSTMT>(stmt_);
    // A statement with no result columns has nothing to fetch and is closed.
    if (!stmt || fields_.empty()) {
        Close();
        return;
    }
    const SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA) {
        // Release the cursor at once: an open cursor keeps an SQLite database locked.
        Close();
        // At the end the fields hold null instead of the last row's values.
        for (TQueryField& field : fields_)
            field.value_ = Variant::Null();
        return;
    }
    if (!SQL_SUCCEEDED(rc))
        Fail();
    for (std::size_t c = 0; c < fields_.size(); ++c) {
        TQueryField& field = fields_[c];
        const auto column = static_cast<SQLUSMALLINT>(c + 1);
        const auto type = static_cast<SQLSMALLINT>(field.sqlType_);
        if (IsDateType(type)) {
            SQL_TIMESTAMP_STRUCT stamp = {};
            SQLLEN indicator = 0;
            const SQLRETURN got =
                SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicator);
            if (!SQL_SUCCEEDED(got))
                Fail();
            if (indicator == SQL_NULL_DATA) {
                field.value_ = Variant::Null();
                continue;
            }
            // A zero year, as a time with no date gives, is taken as falling on 1899-12-30,
            // leaving only the time of day.
            const auto date = TryEncodeDate(stamp.year ? stamp.year : 1899, stamp.year ? stamp.month : 12,
                                            stamp.year ? stamp.day : 30);
            // ODBC gives the fraction in nanoseconds: 123456789 becomes 123.456789 ms, rounds to
            // 123 and adds 0.123 s.
            const double seconds = stamp.hour * 3600.0 + stamp.minute * 60.0 + stamp.second +
                                   std::round(stamp.fraction / 1e6) / 1000;
            field.value_ = Variant::FromDate((date ? *date : 0) + seconds / 86400.0);
            continue;
        }
        std::string text;
        bool isNull = false;
        char buffer[8192];
        // Long values arrive in pieces. For a 20000-byte text the calls report 20000, 11809 and
        // 3618 bytes still to come and append 8191, 8191 and 3618, the last returning SQL_SUCCESS.
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN got = SQLGetData(stmt, column, IsBinaryType(type) ? SQL_C_BINARY : SQL_C_CHAR,
                                             buffer, sizeof buffer, &indicator);
            if (got == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(got))
                Fail();
            if (indicator == SQL_NULL_DATA) {
                isNull = true;
                break;
            }
            // Character data spends one byte of the buffer on its terminating null; binary data
            // fills it.
            const std::size_t room = IsBinaryType(type) ? sizeof buffer : sizeof buffer - 1;
            const bool partial = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(room);
            text.append(buffer, partial ? room : static_cast<std::size_t>(indicator));
            // A MaxFieldBytes of zero means no limit.
            if (MaxFieldBytes && text.size() > MaxFieldBytes)
                Fail("The value of " + field.name_ + " is longer than " + std::to_string(MaxFieldBytes) +
                     " bytes");
            if (got == SQL_SUCCESS)
                break;
        }
        if (isNull) {
            field.value_ = Variant::Null();
            continue;
        }
        switch (type) {
        case SQL_BIT:
            // Only "1", "true" and "t" (any case) read as true; anything else is false.
            field.value_ = Variant(text == "1" || SameText(text, "true") || SameText(text, "t"));
            break;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            if (const auto number = TryStrToInt64(text)) {
                // Values within 32 bits from columns narrower than BIGINT become int; BIGINT
                // columns and larger values become 64-bit.
                if (type != SQL_BIGINT && *number >= INT32_MIN && *number <= INT32_MAX)
                    field.value_ = Variant(static_cast<int>(*number));
                else
                    field.value_ = Variant(static_cast<long long>(*number));
            } else if (const auto real = TryStrToFloat(text)) {
                // SQLite's driver types a computed column by its first row: a later row may
                // hold a fraction ("1.0") where the first held a whole number.
                field.value_ = Variant(*real);
            } else {
                field.value_ = Variant(std::move(text));
            }
            break;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE:
            if (const auto number = TryStrToFloat(text))
                field.value_ = Variant(*number);
            else
                field.value_ = Variant(std::move(text));
            break;
        default:
            field.value_ = Variant(std::move(text));
            break;
        }
    }
}

// Clearing keptKey_ makes Close free the handle instead of keeping a failed statement; with no
// reason given, the driver's diagnostics become the message.
void TQuery::Fail(const std::string& reason) {
    const std::string message =
        reason.empty() ? Diagnostics(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(stmt_)) : reason;
    keptKey_.clear();
    Close();
    throw EDatabaseError(message + "\nStatement: " + Trim(sql_));
}

const TQueryField* TQuery::FindField(std::string_view name) const {
    // Names are matched without regard to case, and the first field with the name wins.
    for (const TQueryField& field : fields_)
        if (SameText(field.FieldName(), name))
            return &field;
    return nullptr;
}

const TQueryField& TQuery::FieldByName(std::string_view name) const {
    if (const TQueryField* field = FindField(name))
        return *field;
    throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

} // namespace vondrel
