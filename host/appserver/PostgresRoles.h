#pragma once

#include <string>
#include <vector>

namespace vondrel {

class TDatabase;

/// A login role of PostgreSQL.
struct TPostgresLogin {
    std::string Name;
    std::string Password;
};

/// The logins of an installation on PostgreSQL. None of them owns a table or may create one.
struct TPostgresRoles {
    /// The application server's own work: reads the system and company tables, writes the
    /// job queue (ADMJQ), its log (ADMJL) and the condition schemes (GENES).
    TPostgresLogin Server{"quorvex", ""};
    /// Clients' statements (SimpleSql): reads the companies' tables and KMBINTMA, nothing
    /// else; its sessions are read-only with a statement timeout.
    TPostgresLogin Query{"quorvex_query", ""};
    /// The notice connection the clients are given: adds rows to ADMTC, reads the numbers
    /// and days of ADMTC and ADMTD (the day's sequence) and the companies' notice templates.
    TPostgresLogin Notice{"quorvex_notice", ""};
};

/// Creates the logins and grants them what they need, on the database the superuser is
/// connected to: the system and notice tables in the schema public, each company's tables
/// in the schema of its database name. Takes from PUBLIC the connection and temporary
/// tables of the database and the functions that reach beyond a query: large objects,
/// advisory locks, cancelling and ending other sessions. Raises EDatabaseError.
void SetUpPostgresRoles(TDatabase& superuser, const TPostgresRoles& roles,
                        const std::vector<std::string>& companySchemas);

} // namespace vondrel
