// The check a sign-in makes before a client works on a company: the company and its
// database among the server's companies, the user in the system database.
#include "dmReportCounter.h"

#include "platform/SysUtils.h"

namespace vondrel {

Variant TdmReportCounter::CheckSignIn(const Variant& company, const Variant& user, const Variant& database) {
    const std::string code = Trim(VarToStr(company));
    const std::string userId = Trim(VarToStr(user));
    const std::string databaseName = Trim(VarToStr(database));
    if (code.empty() || userId.empty())
        throw Exception("CheckSignIn needs a company and a user");
    const TCompany* known = Settings().CompanyByCode(code);
    if (!known)
        throw Exception("Unknown company: \"" + code + "\"");
    if (!databaseName.empty() && !SameText(databaseName, known->Database)) {
        if (!Settings().CompanyByDatabase(databaseName))
            throw Exception("Unknown company database: \"" + databaseName + "\"");
        throw Exception("The database " + databaseName + " is not the database of company " + code);
    }

    TQuery query(Db());
    query.SetSQL("SELECT MA002, MA003, MA004 FROM KMBMA WHERE MA001 = :USERID");
    query.SetParam("USERID", userId);
    query.Open();
    if (query.Eof())
        throw Exception("Unknown user: \"" + userId + "\"");
    if (query.FieldByName("MA004").AsString() != "Y")
        throw Exception("The user " + userId + " is not active");
    return VarArrayOf(
        {query.FieldByName("MA002").AsString(), query.FieldByName("MA003").AsString(), known->Database});
}

} // namespace vondrel
