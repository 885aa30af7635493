#pragma once

#include "platform/DatabaseError.h"
#include "platform/DateTime.h"
#include "platform/SqlDialect.h"

#include <vondrel/Exception.h>
#include <vondrel/Variant.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vondrel {

/// The file of the SQLite ODBC driver on this machine (empty when it is not installed),
/// and a connection string that opens a database file through it without any ODBC
/// configuration file.
std::string SqliteDriverPath();
std::string SqliteConnectString(std::string_view databaseFile);

/// The value of a key of a connection string ("Uid" of "Driver=...;Uid=x;Pwd=y" is "x"),
/// the key compared without regard to case; empty when it is not there.
std::string ConnectStringValue(std::string_view connectString, std::string_view key);

/// A connection to a database through ODBC, opened with a connection string that names
/// the driver by its file ("Driver=/usr/lib/.../libsqlite3odbc.so;Database=/data/x.db").
/// Statements are written in the suite's T-SQL and rewritten for the database the
/// connection reaches (TSqlDialect); set TranslateSql to false to send them as they are.
/// Parameters are written ":NAME". The connection never prompts for a login.
///
/// On SQLite, a statement that names "NAME..table" reaches the database file NAME.db in
/// the folder of the connection's own file, attached under that name when first used;
/// "NAME" equal to the connection's own file name (without ".db") is the connection's own
/// database. On PostgreSQL, "NAME..table" is the table in the schema NAME.
class TDatabase {
public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    /// Connects; raises EDatabaseError with the driver's diagnostics.
    void Open(std::string_view connectString);
    void Close();
    bool Connected() const noexcept;
    const std::string& ConnectString() const noexcept { return connectString_; }

    /// The database's own name for itself (SQL_DBMS_NAME) and the kind it stands for.
    const std::string& DbmsName() const noexcept { return dbmsName_; }
    TDatabaseKind Kind() const noexcept { return kind_; }

    /// Rewrite statements from T-SQL for the target (on by default).
    bool TranslateSql = true;
    /// The database "$$" stands for; empty means the connection's own.
    std::string CompanyDatabase;
    /// On SQLite: the connection has the exact decimal functions of the server's extension,
    /// and sums and differences of decimals are rewritten to use them (TSqlDialect).
    void SetExactDecimals(bool exact);
    bool ExactDecimals() const noexcept { return exactDecimals_; }

    /// The statement as it will be sent: rewritten, with "?" markers for its parameters;
    /// attaches the SQLite database files it names.
    TSqlTranslation Prepare(std::string_view statement);
    /// The statement rewritten as Prepare rewrites it, but without attaching anything: for
    /// a caller that checks which databases a statement reaches before it reaches them.
    /// Rewritings are kept by statement until the schema or the attached databases change.
    TSqlTranslation Translate(std::string_view statement);
    /// How a database name is written in front of a table on this connection: empty for
    /// the connection's own database (on SQLite, the file's own name or "main").
    std::string QualifierFor(const std::string& database);

    /// Runs a statement that returns no rows; the number of rows it changed (-1 when the
    /// driver does not say).
    std::int64_t Execute(std::string_view statement);

    /// Runs several statements separated by ";" one after another.
    void ExecuteScript(std::string_view script);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const noexcept { return inTransaction_; }

    /// Attaches an SQLite database file under a name (does nothing on other databases).
    void AttachDatabase(std::string_view name, std::string_view file);
    /// The column types the rewriter uses; read from the database on first use and again
    /// after a statement that creates, alters or drops something.
    const TSqlSchema& Schema();
    void RefreshSchema() noexcept { schemaLoaded_ = false; }

    /// For TQuery: the ODBC connection handle.
    void* Handle() const noexcept { return dbc_; }

    /// What the database checks a statement against when it prepares it (on SQLite, the
    /// rules of an authorizer). Statements are kept prepared per connection and used again
    /// only under the rules they were prepared under.
    std::string StatementRules;
    /// The prepared statements kept for use again (SQLite only; psqlODBC prepares on the
    /// server, where a session reset drops them).
    std::size_t KeptStatementCount() const noexcept { return kept_.size(); }

private:
    friend class TQuery;
    void EnsureDatabases(const std::vector<std::string>& names);
    void LoadSchema();
    std::string MainFile();
    void CheckOpen() const;
    const TSqlTranslation* Cached(const std::string& key) const;
    void Keep(std::string key, const TSqlTranslation& translation);
    // A kept prepared statement for the key, taken out of the cache so that no other query
    // runs it at the same time; null when there is none.
    void* TakeStatement(const std::string& key);
    void KeepStatement(std::string key, void* statement);
    void DropStatements() noexcept;

    void* dbc_ = nullptr;
    std::string connectString_;
    std::string dbmsName_;
    TDatabaseKind kind_ = TDatabaseKind::Other;
    bool inTransaction_ = false;
    TSqlSchema schema_;
    bool schemaLoaded_ = false;
    bool exactDecimals_ = false;
    std::optional<std::string> mainFile_;
    std::set<std::string> attached_; // upper-cased names
    // Rewritten statements by what the rewriting depends on besides the connection:
    // whether it is rewritten, the company database and the statement.
    std::unordered_map<std::string, TSqlTranslation> translations_;
    // Prepared statements by rules and statement as sent, the most recently used first.
    std::vector<std::pair<std::string, void*>> kept_;
};

/// One column of the current row of a query. (Not named TField: the control model's
/// dataset field is, and both libraries are loaded together.)
class TQueryField {
public:
    TQueryField(std::string name, int sqlType) : name_(std::move(name)), sqlType_(sqlType) {}

    const std::string& FieldName() const noexcept { return name_; }
    /// The value in the kind the column has: text, integer, floating point (NUMERIC and
    /// DECIMAL included), boolean, date; Null for SQL NULL.
    const Variant& Value() const noexcept { return value_; }
    bool IsNull() const noexcept { return value_.IsNull(); }
    /// The value as text (empty for NULL).
    std::string AsString() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    /// A date column, or a text in the form "yyyy-mm-dd hh:nn:ss.zzz" (any number of
    /// fraction digits). Raises EDatabaseError for anything else.
    TDateTime AsDateTime() const;

private:
    friend class TQuery;
    std::string name_;
    int sqlType_;
    Variant value_;
};

/// A statement on a connection, in the manner of the platform's dataset: set the SQL and
/// the parameters, then Open and walk the rows with Eof/Next, or ExecSQL.
class TQuery {
public:
    explicit TQuery(TDatabase& database);
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    /// Replaces the statement (closing the query) and forgets the parameters.
    void SetSQL(std::string_view statement);
    const std::string& SQL() const noexcept { return sql_; }

    /// Parameter values, by name without the colon, compared without regard to case.
    /// Texts are bound as texts, integers as integers, floating point as such; Null and
    /// Empty bind SQL NULL. A parameter of the statement that has no value raises at Open.
    void SetParam(std::string_view name, const Variant& value);
    void SetParam(std::string_view name, std::string_view text) { SetParam(name, Variant(text)); }
    void SetParam(std::string_view name, const std::string& text) { SetParam(name, Variant(text)); }
    void SetParam(std::string_view name, const char* text) { SetParam(name, Variant(text)); }
    void SetParam(std::string_view name, std::int64_t number) {
        SetParam(name, Variant(static_cast<long long>(number)));
    }
    void SetParam(std::string_view name, int number) { SetParam(name, Variant(number)); }
    void ClearParams() { params_.clear(); }

    /// The most bytes one value may have (0: no limit); a longer value raises
    /// EDatabaseError as it is read, before it is read whole.
    std::size_t MaxFieldBytes = 0;

    /// Runs a statement that returns rows and reads the first one.
    void Open();
    /// Runs a statement that returns no rows; the number of rows changed (-1 unknown).
    std::int64_t ExecSQL();
    void Close();
    bool Active() const noexcept { return stmt_ != nullptr; }

    bool Eof() const noexcept { return eof_; }
    void Next();

    int FieldCount() const noexcept { return static_cast<int>(fields_.size()); }
    const TQueryField& Field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    /// The field of that name, compared without regard to case; raises EDatabaseError
    /// when the statement has no such column.
    const TQueryField& FieldByName(std::string_view name) const;
    const TQueryField* FindField(std::string_view name) const;

private:
    void Run(bool expectRows);
    void Fetch();
    [[noreturn]] void Fail(const std::string& reason = {});

    TDatabase& database_;
    std::string sql_;
    std::map<std::string, Variant> params_; // upper-cased names
    void* stmt_ = nullptr;
    std::string keptKey_; // the statement goes back to the connection's cache under it
    // The values bound to the parameters: a prepared statement's driver may read them as late
    // as the rows are fetched, so they stay until the query is closed.
    std::vector<std::string> boundTexts_;
    std::vector<std::int64_t> boundIntegers_;
    std::vector<double> boundDoubles_;
    std::vector<std::int64_t> boundLengths_;
    std::vector<TQueryField> fields_;
    bool eof_ = true;
};

} // namespace vondrel
