/*
 * Creates the three login roles and grants each one only what its use needs, on the database the
 * superuser is connected to. All statements are first collected into a list, after reading the
 * database's name and the pg_catalog functions to take from PUBLIC. They then run in one
 * transaction, so either every role and grant is in place or none is. TranslateSql stays off
 * throughout and is restored on every exit.
 */
#include "PostgresRoles.h"

#include "platform/Database.h"
#include "platform/SysUtils.h"

namespace vondrel {

namespace {

// Names written without quotes fold to lower case; the tables and schemas were made so.
std::string Name(std::string_view name) {
    // Schema names are lowered before quoting: "DEMO" becomes "demo", the schema's unquoted name.
    // Role names, by contrast, are quoted as given.
    return DoubleQuotedName(LowerCase(name));
}

std::string Text(std::string_view text) {
    // Each single quote is doubled, so O'Neil becomes 'O''Neil' and a password cannot end the
    // literal early.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The functions of pg_catalog that PUBLIC may call and a client's query must not:
// large objects (files and rows outside any table), advisory locks (held past the
// statement), and signals to other sessions of the same login.
constexpr const char* kReachingFunctions =
    "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
    " WHERE n.nspname = 'pg_catalog' AND (p.proname LIKE 'lo\\_%' OR p.proname IN ('loread', 'lowrite')"
    " OR p.proname LIKE 'pg\\_advisory%' OR p.proname LIKE 'pg\\_try\\_advisory%'"
    " OR p.proname IN ('pg_terminate_backend', 'pg_cancel_backend'))";

} // namespace

void SetUpPostgresRoles(TDatabase& superuser, const TPostgresRoles& roles,
                        const std::vector<std::string>& companySchemas) {
    const bool translate = superuser.TranslateSql;
    superuser.TranslateSql = false;
    try {
        std::vector<std::string> statements;
        auto add = [&](std::string statement) { statements.push_back(std::move(statement)); };
        const std::string server = DoubleQuotedName(roles.Server.Name);
        const std::string query = DoubleQuotedName(roles.Query.Name);
        const std::string notice = DoubleQuotedName(roles.Notice.Name);
        // CREATE ROLE fails when a role of that name already exists, which rolls back the whole
        // setup.
        for (const TPostgresLogin* login : {&roles.Server, &roles.Query, &roles.Notice})
            add("CREATE ROLE " + DoubleQuotedName(login->Name) + " LOGIN PASSWORD " + Text(login->Password) +
                " NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOINHERIT");

        TQuery database(superuser);
        database.SetSQL("SELECT current_database()");
        database.Open();
        // The name is taken from the server, not from the caller, so the database-level grants
        // always apply to the connected database.
        const std::string name = DoubleQuotedName(database.Field(0).AsString());
        database.Close();
        add("REVOKE ALL ON DATABASE " + name + " FROM PUBLIC");
        add("GRANT CONNECT ON DATABASE " + name + " TO " + server + ", " + query + ", " + notice);
        add("REVOKE ALL ON SCHEMA public FROM PUBLIC");
        add("GRANT USAGE ON SCHEMA public TO " + server + ", " + query + ", " + notice);

        // SELECT on all tables reaches only tables that exist at this moment; tables created later
        // are not granted.
        add("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + server);
        add("GRANT INSERT, UPDATE ON public.admjq TO " + server);
        add("GRANT INSERT ON public.admjl TO " + server);
        add("GRANT INSERT, UPDATE, DELETE ON public.genes TO " + server);

        add("GRANT SELECT ON public.kmbintma TO " + query);
        // These role settings take effect in each new session of the query login.
        add("ALTER ROLE " + query + " SET default_transaction_read_only = on");
        add("ALTER ROLE " + query + " SET statement_timeout = '60s'");
        add("ALTER ROLE " + query + " SET temp_file_limit = '256MB'");

        add("GRANT INSERT ON public.admtc TO " + notice);
        // Column grants: the notice login can read only these two columns of each table.
        add("GRANT SELECT (tc001, tc004) ON public.admtc TO " + notice);
        add("GRANT SELECT (td001, td004) ON public.admtd TO " + notice);

        // Each company schema is closed to PUBLIC. Notice reads only the two template tables,
        // while server and query read every table in the schema.
        for (const std::string& company : companySchemas) {
            const std::string schema = Name(company);
            add("REVOKE ALL ON SCHEMA " + schema + " FROM PUBLIC");
            add("GRANT USAGE ON SCHEMA " + schema + " TO " + server + ", " + query + ", " + notice);
            add("GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + " TO " + server + ", " + query);
            add("GRANT SELECT ON " + schema + ".tmcmc, " + schema + ".tmcmd TO " + notice);
        }

        TQuery functions(superuser);
        functions.SetSQL(kReachingFunctions);
        // Each row is a full signature such as lo_open(oid,integer), so overloads are revoked one
        // by one.
        for (functions.Open(); !functions.Eof(); functions.Next())
            add("REVOKE EXECUTE ON FUNCTION " + functions.Field(0).AsString() + " FROM PUBLIC");
        functions.Close();

        superuser.StartTransaction();
        for (const std::string& statement : statements)
            superuser.Execute(statement);
        superuser.Commit();
    } catch (...) {
        // Roll back before restoring the flag, then rethrow the original failure.
        if (superuser.InTransaction())
            superuser.Rollback();
        superuser.TranslateSql = translate;
        throw;
    }
    superuser.TranslateSql = translate;
}

} // namespace vondrel
