/*
 * Builds the SQL rewriter settings that the fuzz targets share. Every dialect gets DEMO as its
 * company database. Kinds other than SQL Server also get a fixed table of column types for a few
 * demo tables. On SQLite, a qualifier function leaves the company's own tables unqualified.
 */
#include "FuzzDialects.h"

namespace vondrel::fuzz {

namespace {

// Built once on the first call as a function-local static, so the pointer that ServerDialect
// stores in Schema stays valid for the rest of the program.
const TSqlSchema& DemoSchema() {
    static const TSqlSchema schema = [] {
        TSqlSchema s;
        const auto text = TSqlType::Text;
        const auto number = TSqlType::Number;
        for (const char* column : {"MA001", "MA003", "MA006", "MA020", "MA027", "MA028"})
            s.AddColumn("ACTMA", column, text);
        s.AddColumn("ACTMA", "MA008", number);
        for (const char* column : {"LE001", "LE002", "LE003", "LE004", "LE006", "LE007", "LE010", "LE034"})
            s.AddColumn("ACTLE", column, text);
        for (const char* column : {"LE012", "LE013", "LE014", "LE016", "LE017"})
            s.AddColumn("ACTLE", column, number);
        for (const char* column : {"MH001", "MH002", "MH003", "MH004"})
            s.AddColumn("ACTMH", column, text);
        for (const char* column : {"TA001", "TA002", "TA003", "TA010", "TA011"})
            s.AddColumn("ACTTA", column, text);
        s.AddColumn("CMSMG", "MG001", text);
        s.AddColumn("CMSMG", "MG002", text);
        s.AddColumn("CMSMG", "MG007", number);
        // A column whose type depends on its table.
        s.AddColumn("CMSNO", "NO001", text);
        // NO001 is text in CMSNO but a number in ADMTC, so a type lookup has to go by table as
        // well as by column.
        s.AddColumn("ADMTC", "NO001", number);
        return s;
    }();
    return schema;
}

} // namespace

TSqlDialect ServerDialect(TDatabaseKind kind) {
    TSqlDialect dialect(kind);
    dialect.CompanyDatabase = "DEMO";
    // SQL Server gets neither a schema nor a qualifier function.
    if (kind == TDatabaseKind::SqlServer)
        return dialect;
    dialect.Schema = &DemoSchema();
    if (kind == TDatabaseKind::SQLite)
        dialect.DatabaseQualifier = [](const std::string& database) {
            // "DEMO" and "main" both map to an empty qualifier; any other name, such as "X", comes
            // back unchanged.
            return database == "DEMO" || database == "main" ? std::string() : database;
        };
    return dialect;
}

} // namespace vondrel::fuzz
