/*
 * Calls CheckSignIn on the server of the shared ServerTest fixture. An accepted sign-in answers
 * three texts, the last one being the company's database. Each refusal raises EOleException with
 * an exact message, and ErrorText then answers the same message.
 */
#include "ServerFixture.h"

#include <fstream>

namespace vondrel {
namespace {

using SignInTest = ServerTest;

TEST_F(SignInTest, ACompanyItsDatabaseAndAnActiveUserAreAccepted) {
    // A second company, so that a database of another company can be named.
    std::ofstream(demo.Install().IniFile, std::ios::app) << "ARCH=ARCHIVE\n";
    EXPECT_EQ(Texts(server.Call("CheckSignIn", "DEMO", "KM01", "DEMO")),
              (std::vector<std::string>{"张会计", "ACC", "DEMO"}));
    // The company is matched after trimming and without regard to case. An empty database answers
    // DEMO.
    EXPECT_EQ(Texts(server.Call("CheckSignIn", " demo ", "KM02", "")),
              (std::vector<std::string>{"李出纳", "CASH", "DEMO"}))
        << "no database: the company's own";

    struct Case {
        const char* company;
        const char* user;
        const char* database;
        const char* error;
    };
    const Case refused[] = {
        {"NOPE", "KM01", "DEMO", "Unknown company: \"NOPE\""},
        {"DEMO", "NOBODY", "DEMO", "Unknown user: \"NOBODY\""},
        {"DEMO", "KM03", "DEMO", "The user KM03 is not active"},
        {"DEMO", "KM01", "NODB", "Unknown company database: \"NODB\""},
        {"DEMO", "KM01", "ARCHIVE", "The database ARCHIVE is not the database of company DEMO"},
        {"", "KM01", "DEMO", "CheckSignIn needs a company and a user"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.error);
        try {
            server.Call("CheckSignIn", c.company, c.user, c.database);
            ADD_FAILURE() << "accepted";
        } catch (const EOleException& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
        EXPECT_EQ(ErrorText(), c.error);
    }
}

} // namespace
} // namespace vondrel
