#include "ServerConnections.h"

#include "QueryCheck.h"

#include "platform/SysUtils.h"

#include <cmath>

namespace vondrel {

namespace {

// The tables of the system database a client's statement may read: the integration
// settings, where the job finds whether there is a portal and its address.
constexpr const char* kSharedTables[] = {"KMBINTMA"};

// The longest value of an answer (the SQLite guard holds texts to the same), the most an
// answer may hold in all, and the most memory SQLite may take for a client's statement
// (the driver keeps the rows there until they are fetched; the page cache and sorting
// take their share).
constexpr std::size_t kMaxValueBytes = 1024 * 1024;
constexpr std::size_t kMaxAnswerBytes = 64 * 1024 * 1024;
constexpr std::int64_t kMaxSqliteMemory = 256 * 1024 * 1024;
// Address space, not memory: the pages stay the operating system's file cache.
constexpr std::int64_t kQueryMmapBytes = std::int64_t(1) << 30;

std::string Seconds(double seconds) {
    return seconds == std::floor(seconds) ? std::to_string(static_cast<long long>(seconds))
                                          : FloatToStr(std::round(seconds * 10) / 10);
}

/// Sends the statements of a scope as they are written, without rewriting.
class TUntranslated {
public:
    explicit TUntranslated(TDatabase& db) : db_(db), translate_(db.TranslateSql) { db.TranslateSql = false; }
    ~TUntranslated() { db_.TranslateSql = translate_; }
    TUntranslated(const TUntranslated&) = delete;
    TUntranslated& operator=(const TUntranslated&) = delete;

private:
    TDatabase& db_;
    bool translate_;
};

void ExecuteRaw(TDatabase& db, const std::string& statement) {
    TUntranslated raw(db);
    db.Execute(statement);
}

// The connection string with the guard added to the extensions the driver loads: last,
// since it switches loading off.
std::string WithGuard(const std::string& connectString) {
    const std::string guard = TSqliteGuard::LibraryFile();
    if (guard.empty() || guard.find_first_of(";,{}") != std::string::npos)
        throw Exception("The server's SQLite guard cannot be named in a connection string: \"" + guard +
                        "\"");
    std::string result;
    bool added = false;
    std::size_t start = 0;
    int braces = 0;
    for (std::size_t i = 0; i <= connectString.size(); ++i) {
        const char c = i < connectString.size() ? connectString[i] : ';';
        if (c == '{')
            ++braces;
        else if (c == '}' && braces > 0)
            --braces;
        if (c != ';' || braces > 0)
            continue;
        std::string pair = connectString.substr(start, i - start);
        start = i + 1;
        if (Trim(pair).empty())
            continue;
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && SameText(Trim(pair.substr(0, equals)), "LoadExt")) {
            const std::string extensions = Trim(pair.substr(equals + 1));
            pair = "LoadExt=" + (extensions.empty() ? guard : extensions + "," + guard);
            added = true;
        }
        result += (result.empty() ? "" : ";") + pair;
    }
    return added ? result : result + ";LoadExt=" + guard;
}

// psqlODBC reads a whole answer into memory before the first row is fetched: asked to, it
// reads through a cursor instead, a block of rows at a time, so that the row limit stops
// an answer before it fills the memory.
std::string WithCursorFetch(const std::string& connectString) {
    if (UpperCase(ConnectStringValue(connectString, "Driver")).find("PSQLODBC") == std::string::npos ||
        !ConnectStringValue(connectString, "UseDeclareFetch").empty())
        return connectString;
    return connectString + (connectString.empty() || connectString.back() == ';' ? "" : ";") +
           "UseDeclareFetch=1;Fetch=100";
}

// Numbers of one column in one kind. SQLite answers each value in the kind it has (5, then
// 1.0 in the next row of the same sum) and its driver types a computed column by the
// first row; the other databases answer a column in one type. A column that holds a
// fraction anywhere is floating point in every row, and whole numbers that need 64 bits
// anywhere are 64-bit in every row.
void OneKindPerColumn(std::vector<std::vector<Variant>>& rows) {
    if (rows.empty())
        return;
    for (std::size_t c = 0; c < rows.front().size(); ++c) {
        bool numbers = true, fraction = false, wide = false;
        for (const auto& row : rows) {
            switch (row[c].Type()) {
            case VarType::Empty:
            case VarType::Null:
                break;
            case VarType::Integer:
                break;
            case VarType::Int64:
                wide = true;
                break;
            case VarType::Double:
                fraction = true;
                break;
            default:
                numbers = false;
                break;
            }
        }
        if (!numbers || (!fraction && !wide))
            continue;
        for (auto& row : rows) {
            Variant& value = row[c];
            if (fraction && (value.Type() == VarType::Integer || value.Type() == VarType::Int64))
                value = Variant(value.AsDouble());
            else if (!fraction && value.Type() == VarType::Integer)
                value = Variant(static_cast<long long>(value.AsInt64()));
        }
    }
}

} // namespace

TDatabase& TServerConnections::Main() {
    if (!main_.Database || !main_.Database->Connected())
        Open(main_, settings_.ConnectString);
    return *main_.Database;
}

void TServerConnections::Open(TConnection& connection, const std::string& connectString) {
    connection = TConnection();
    auto db = std::make_unique<TDatabase>();
    TSqliteGuard::TakeOpened(); // forget a connection this thread opened elsewhere
    const bool sqlite =
        UpperCase(ConnectStringValue(connectString, "Driver")).find("SQLITE") != std::string::npos;
    db->Open(sqlite ? WithGuard(connectString) : connectString);
    std::shared_ptr<TSqliteGuard> guard = TSqliteGuard::TakeOpened();
    if (db->Kind() == TDatabaseKind::SQLite && !guard)
        throw Exception("The SQLite connection did not load the server's guard " +
                        TSqliteGuard::LibraryFile() +
                        "; name the SQLite ODBC driver by its file in the connection string");
    // The guard's library brings the exact decimal functions.
    if (guard)
        db->SetExactDecimals(true);
    connection.Database = std::move(db);
    connection.Guard = std::move(guard);
}

TServerConnections::TConnection& TServerConnections::QueryConnection() {
    if (settings_.QueryConnectString.empty()) {
        Main();
        if (main_.Database->Kind() != TDatabaseKind::SQLite)
            throw Exception(std::string("SimpleSql on ") + DatabaseKindName(main_.Database->Kind()) +
                            " runs on a connection of a login that may only read: the server settings " +
                            settings_.IniFile + " name none ([SimpleSql] ConnectString)");
        // A connection of its own that stays read-only, beside the one the server writes on.
        if (!query_.Database || !query_.Database->Connected()) {
            Open(query_, settings_.ConnectString);
            ExecuteRaw(*query_.Database, "PRAGMA query_only = 1");
            // The previews read the ledger's pages in the thousands: mapped into memory they
            // are read without a system call each (for the databases attached later too).
            ExecuteRaw(*query_.Database, "PRAGMA mmap_size = " + std::to_string(kQueryMmapBytes));
        }
        return query_;
    }
    if (!query_.Database || !query_.Database->Connected())
        Open(query_, WithCursorFetch(settings_.QueryConnectString));
    return query_;
}

std::vector<std::vector<Variant>> TServerConnections::SimpleSql(std::string_view statement,
                                                                const std::vector<std::string>& fields,
                                                                const TCompany* company) {
    TConnection& connection = QueryConnection();
    TDatabase& db = *connection.Database;
    db.CompanyDatabase = company ? company->Database : std::string();
    CheckSimpleSqlStatement(statement, db.Kind());
    // Before anything is attached: a name of another database must not make the server
    // open it.
    for (const std::string& database : db.Translate(statement).Databases)
        if (!company || !SameText(database, company->Database))
            throw Exception("SimpleSql reads the tables of the company's own database only, not those of \"" +
                            database + "\"");
    const TSqlTranslation prepared = db.Prepare(statement);
    if (!prepared.Parameters.empty())
        throw Exception("SimpleSql takes no parameters: \":" + prepared.Parameters.front() + "\"");
    if (db.Kind() == TDatabaseKind::SQLite) {
        // The row limit in the statement itself: the driver reads the whole answer before
        // the first row is fetched.
        std::string sql = TrimRight(prepared.Sql);
        while (!sql.empty() && sql.back() == ';')
            sql = TrimRight(sql.substr(0, sql.size() - 1));
        sql = "SELECT * FROM (" + sql + ") LIMIT " + std::to_string(settings_.QueryMaxRows + 1LL);
        return OnSqlite(connection, sql, fields, company);
    }
    try {
        return InReadOnlyTransaction(connection, prepared.Sql, fields);
    } catch (const EDatabaseError&) {
        if (connection.Database)
            throw; // the statement failed, not the connection
    }
    // The connection was lost (the server restarted, the session was ended): the statement
    // only reads, so it runs once more on a new one.
    return InReadOnlyTransaction(QueryConnection(), prepared.Sql, fields);
}

std::vector<std::vector<Variant>> TServerConnections::OnSqlite(TConnection& connection,
                                                               const std::string& sql,
                                                               const std::vector<std::string>& fields,
                                                               const TCompany* company) {
    TDatabase& db = *connection.Database;
    TSqliteGuard& guard = *connection.Guard;
    TSqliteQueryPolicy policy;
    policy.Seconds = settings_.QuerySeconds;
    policy.MemoryBytes = kMaxSqliteMemory;
    for (const char* table : kSharedTables)
        policy.Readable.emplace_back("main", table);
    if (company) {
        const std::string schema = db.QualifierFor(company->Database);
        if (schema.empty())
            throw Exception("The database of company " + company->Code +
                            " is the system database: SimpleSql cannot keep to the company's tables there");
        policy.Readable.emplace_back(schema, "*");
    }

    // The guard's authorizer judges a statement as it is prepared: a statement kept prepared
    // is used again only under the same tables to read.
    std::string rules = "query";
    for (const auto& [database, table] : policy.Readable)
        rules += "\n" + UpperCase(database) + "." + UpperCase(table);
    struct TQueryScope {
        TSqliteGuard& Guard;
        TDatabase& Db;
        ~TQueryScope() {
            Guard.EndQuery();
            Db.StatementRules.clear();
        }
    } scope{guard, db};
    db.StatementRules = std::move(rules);
    guard.BeginQuery(std::move(policy));
    try {
        return Run(db, sql, fields);
    } catch (const EDatabaseError&) {
        // The database's own words for a refusal are "not authorized" and "interrupted".
        if (!guard.Refusal().empty())
            throw Exception(guard.Refusal());
        throw;
    }
}

std::vector<std::vector<Variant>>
TServerConnections::InReadOnlyTransaction(TConnection& connection, const std::string& sql,
                                          const std::vector<std::string>& fields) {
    TDatabase& db = *connection.Database;
    const bool postgres = db.Kind() == TDatabaseKind::PostgreSQL;
    // Whatever the statement did ends with its transaction; what outlives a transaction
    // (session locks, settings) goes with the reset. A connection that cannot be reset is
    // dropped and opened again on the next call.
    auto reset = [&] {
        try {
            db.Rollback();
            if (postgres)
                ExecuteRaw(db, "DISCARD ALL");
        } catch (...) {
            connection = TConnection();
        }
    };
    std::vector<std::vector<Variant>> rows;
    try {
        db.StartTransaction();
        if (postgres) {
            ExecuteRaw(db, "SET TRANSACTION READ ONLY");
            ExecuteRaw(db, "SET LOCAL statement_timeout = " + std::to_string(static_cast<long long>(
                                                                  std::ceil(settings_.QuerySeconds * 1000))));
        }
        rows = Run(db, sql, fields);
    } catch (const EDatabaseError& e) {
        reset();
        if (postgres && std::string_view(e.what()).find("[57014]") != std::string_view::npos)
            throw Exception("SimpleSql stopped the statement after " + Seconds(settings_.QuerySeconds) +
                            " seconds");
        throw;
    } catch (...) {
        reset();
        throw;
    }
    reset();
    return rows;
}

std::vector<std::vector<Variant>> TServerConnections::Run(TDatabase& db, const std::string& sql,
                                                          const std::vector<std::string>& fields) {
    TUntranslated raw(db); // rewritten already
    TQuery query(db);
    query.MaxFieldBytes = kMaxValueBytes;
    query.SetSQL(sql);
    query.Open();
    std::vector<int> columns;
    for (const std::string& field : fields) {
        int found = -1;
        for (int c = 0; c < query.FieldCount() && found < 0; ++c)
            if (SameText(query.Field(c).FieldName(), field))
                found = c;
        if (found < 0)
            throw EDatabaseError("Field '" + field + "' not found");
        columns.push_back(found);
    }
    std::vector<std::vector<Variant>> rows;
    std::size_t bytes = 0;
    for (; !query.Eof(); query.Next()) {
        if (rows.size() >= static_cast<std::size_t>(settings_.QueryMaxRows))
            throw Exception("SimpleSql answers at most " + std::to_string(settings_.QueryMaxRows) +
                            " rows; the statement gives more");
        std::vector<Variant> row;
        row.reserve(columns.size());
        for (const int c : columns) {
            const Variant& value = query.Field(c).Value();
            bytes += value.IsText() ? value.AsString().size() : sizeof(Variant);
            row.push_back(value);
        }
        if (bytes > kMaxAnswerBytes)
            throw Exception("SimpleSql answers at most " + std::to_string(kMaxAnswerBytes / (1024 * 1024)) +
                            " MB; the statement gives more");
        rows.push_back(std::move(row));
    }
    OneKindPerColumn(rows);
    return rows;
}

} // namespace vondrel
