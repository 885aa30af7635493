// The portal's web service: the request, the repair and reading of its answers, and the call
// through the web-service library against a portal on a loop-back port.
#include "PortalStub.h"

#include "scheduling/PortalService.h"
#include "support/XmlDocument.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace vondrel::test {
namespace {

namespace fs = std::filesystem;

// The expected text fixes the exact request, including the blanks between elements, an empty
// password and source, and the application ZEMRA; only the user, the organization and the locale
// come from the arguments.
TEST(PortalService, TheRequestNamesTheUserTheCompanyAndTheLanguage) {
    EXPECT_EQ(
        PortalRequestText("KM01", "DEMO", "zh_CN"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication user=\"KM01\" "
        "password=\"\"/>     <Connection application=\"ZEMRA\" source=\"\"/>     <Organization "
        "name=\"DEMO\"/>     <Locale language=\"zh_CN\"/>   </Access>   <RequestContent/> </Request>");
    // A value cannot end its attribute.
    EXPECT_NE(PortalRequestText("a\"b", "<&>", "zh_CN").find("user=\"a&quot;b\""), std::string::npos);
    // The organization name goes through the same escaping: each of <, & and > becomes its entity,
    // so a value cannot open markup.
    EXPECT_NE(PortalRequestText("a\"b", "<&>", "zh_CN").find("name=\"&lt;&amp;&gt;\""), std::string::npos);

    // PortalLocale maps a code page string to a portal locale. The two listed code pages give
    // their own locales; any other value, including the empty string, gives ch_US.
    EXPECT_EQ(PortalLocale("936"), "zh_CN");
    EXPECT_EQ(PortalLocale("950"), "zh_TW");
    EXPECT_EQ(PortalLocale("437"), "ch_US");
    EXPECT_EQ(PortalLocale(""), "ch_US");
}

TEST(PortalService, AnswersGetADeclarationAnEncodingAndTheEntityTheyUse) {
    // The document type the repair inserts. It declares the stdd entity, so an answer that uses
    // &stdd; still parses.
    const std::string docType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";
    struct Case {
        const char* Name;
        std::string Answer;
        std::string Repaired;
    };
    // The cases fix these rules. A missing declaration is added with GB2312. A declaration without
    // an encoding gets " encoding=\"GB2312\"" just before "?>", even after a line break. An
    // existing encoding stays as it is. Leading blanks are kept, and a declaration in upper case
    // is still recognized. docType follows the declaration unless a <!DOCTYPE already appears
    // within the first 100 characters.
    const Case cases[] = {
        {"no declaration", "<Response/>",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + docType + "<Response/>"},
        {"no declaration, a document type of its own", "<!DOCTYPE R><R/>",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?><!DOCTYPE R><R/>"},
        {"declaration without encoding", "<?xml version=\"1.0\"?><R/>",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + docType + "<R/>"},
        {"declaration with encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + docType + "<R/>"},
        {"upper case, document type present", "<?XML VERSION=\"1.0\" ENCODING=\"UTF-8\"?><!DOCTYPE R><R/>",
         "<?XML VERSION=\"1.0\" ENCODING=\"UTF-8\"?><!DOCTYPE R><R/>"},
        {"line break inside the declaration", "<?xml version=\"1.0\"\r\n?><R/>",
         "<?xml version=\"1.0\"\r\n encoding=\"GB2312\"?>" + docType + "<R/>"},
        {"blanks before the declaration", "  <?xml version=\"1.0\"?><R/>",
         "  <?xml version=\"1.0\" encoding=\"GB2312\"?>" + docType + "<R/>"},
        {"a document type beyond the first 100 characters does not count",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(100, ' ') + "<!DOCTYPE R><R/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + docType + std::string(100, ' ') + "<!DOCTYPE R><R/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RepairXmlHeader(c.Answer), c.Repaired);
    }
}

TEST(PortalService, AnAnswerSaysWhetherItIsGoodAndWhoTheUsersAre) {
    TXmlDocument good;
    // PortalUsersAnswer has no document type, so the repair adds docType. &stdd; then expands to
    // "&amp;stdd;", which reads back as the literal text &stdd;, as the expected user shows.
    ASSERT_TRUE(LoadPortalAnswer(good, PortalUsersAnswer({{"P01", "门户甲"}, {"P02", "Portal &stdd; B"}})));
    // A Status with code 0 yields the empty string. Any other code, and an answer with no Status
    // at all, yields the fixed prefix followed by the Description.
    EXPECT_EQ(PortalStatusError(good), "");
    EXPECT_EQ(PortalUsers(good), (std::vector<TPortalUser>{{"P01", "门户甲"}, {"P02", "Portal &stdd; B"}}));

    TXmlDocument refused;
    ASSERT_TRUE(LoadPortalAnswer(
        refused, "<Response><Status code=\"17\" Description=\"用户无权限\"/><Record><Field name=\"Id\" "
                 "value=\"X\"/></Record></Response>"));
    // The message is the prefix, an LF CR pair, then the Description. A Record in a refused answer
    // does not make the answer good.
    EXPECT_EQ(PortalStatusError(refused), "Call portal webservice error! \n\r用户无权限");

    TXmlDocument unclear;
    ASSERT_TRUE(LoadPortalAnswer(unclear, "<Response/>"));
    EXPECT_EQ(PortalStatusError(unclear), "Call portal webservice error! \n\r");

    TXmlDocument broken;
    // The unclosed Status makes the text malformed, so loading fails. Both readers then see an
    // empty document: the error is the bare prefix and there are no users.
    EXPECT_FALSE(LoadPortalAnswer(broken, "<Response><Status code=\"0\"></Response>"));
    EXPECT_EQ(PortalStatusError(broken), "Call portal webservice error! \n\r");
    EXPECT_TRUE(PortalUsers(broken).empty());

    // An answer in the suite's code page, declared or not, reads as the program's text.
    const std::string gbk =
        "<R><Record><Field name=\"Id\" value=\"1\"/><Field name=\"Name\" value=\"\xD5\xC5\"/>"
        "</Record><Status code=\"0\"/></R>";
    // This answer has no declaration, so the repair declares GB2312 and the name's bytes are read
    // in that code page. Status comes after the Record here, which shows that PortalUsers does not
    // depend on the order of the elements.
    TXmlDocument local;
    ASSERT_TRUE(LoadPortalAnswer(local, gbk));
    EXPECT_EQ(PortalUsers(local), (std::vector<TPortalUser>{{"1", "张"}}));
    // PortalAnswerText converts one string the same way, without an XML document.
    EXPECT_EQ(PortalAnswerText("\xD5\xC5"), "张");
}

/// Calls through the web-service library of the build against the portal stub, with the
/// temporary folder of the test and a timeout of one second.
class PortalCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock and the temporary path are fixed so that the result file a call writes has a
        // name known in advance, as the link test relies on.
        platform_.emplace(FixedPlatformValues{.Now = MakeDateTime(2026, 12, 15, 9, 30, 5, 7),
                                              .TempPath = temp_.Path() + "/"});
        // The optionals let these scopes be built from temp_.Path() in SetUp. By member order they
        // are undone after portal_ stops and before temp_ is removed.
        timeout_.emplace("VONDREL_WEBSERVICE_TIMEOUT", "1");
    }
    std::string Call(const std::string& address) {
        // Every call uses the same request, so the body the stub records can be compared with
        // PortalRequestText.
        return CallPortalService(address, kPortalUsersMethod, PortalRequestText("KM01", "DEMO", "zh_CN"));
    }
    /// The files the calls left in the temporary folder.
    std::vector<std::string> LeftOver() const {
        // Lists names only, without recursing; an empty list means each call removed its result
        // file.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp_.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder temp_;
    std::optional<ScopedPlatform> platform_;
    std::optional<ScopedEnv> timeout_;
    TPortalStub portal_;
};

TEST_F(PortalCallTest, TheRequestGoesToThePortalAndItsAnswerComesBack) {
    const std::string answer = PortalUsersAnswer({{"P01", "门户甲"}});
    portal_.Answer(200, answer);
    // The answer comes back byte for byte as the stub sent it; CallPortalService applies no
    // repair.
    EXPECT_EQ(Call(portal_.Address()), answer);
    const std::vector<TPortalStub::Request> requests = portal_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestLine, "POST /portal/ws HTTP/1.1");
    // The SOAPAction value is quoted and is built from kPortalUsersMethod.
    EXPECT_EQ(requests[0].Header("SOAPAction"), "\"PORTAL.getAllUser\"");
    EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml; charset=UTF-8");
    EXPECT_EQ(requests[0].Body, PortalRequestText("KM01", "DEMO", "zh_CN"));
    EXPECT_TRUE(LeftOver().empty()) << "the result file is deleted";
}

TEST_F(PortalCallTest, FailuresRaiseWithWhatThePortalAnswered) {
    portal_.Answer(500, "<html>broken</html>");
    try {
        Call(portal_.Address());
        ADD_FAILURE() << "an error status raises";
    } catch (const EWebServiceError& error) {
        // An error status raises EWebServiceError. Its message names the status and Answer() keeps
        // the body the portal sent.
        EXPECT_STREQ(error.what(), "HTTP status 500");
        EXPECT_EQ(error.Answer(), "<html>broken</html>");
    }

    // Nobody listens on the port of a portal that has stopped.
    std::string address;
    {
        // The stub is destroyed at the end of this block and closes its listener, so connections
        // to its port are refused.
        TPortalStub gone;
        address = gone.Address();
    }
    EXPECT_THROW(Call(address), EWebServiceError);
    EXPECT_THROW(Call("ftp://127.0.0.1/portal"), EWebServiceError) << "only HTTP is spoken";
    EXPECT_TRUE(LeftOver().empty());
}

TEST_F(PortalCallTest, APortalThatDoesNotAnswerIsGivenUpAfterTheTimeout) {
    portal_.Stall();
    const auto start = std::chrono::steady_clock::now();
    // After Stall the stub reads the request and never replies, so only the one-second timeout
    // ends the call. The bounds leave room for the stub's polling and for scheduling delays.
    EXPECT_THROW(Call(portal_.Address()), EWebServiceError);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    // The request was received, so the timeout struck while the call waited for the answer, not
    // while it connected.
    EXPECT_EQ(portal_.Requests().size(), 1u);
    EXPECT_TRUE(LeftOver().empty());
}

TEST_F(PortalCallTest, AMissingLibraryOrExportGivesAnEmptyAnswer) {
    portal_.Answer(200, PortalUsersAnswer({{"P01", "A"}}));
    const std::string request = PortalRequestText("KM01", "DEMO", "zh_CN");
    // A library path that does not exist yields an empty string instead of raising.
    EXPECT_EQ(CallPortalService(portal_.Address(), kPortalUsersMethod, request, temp_.Path() + "/NoSuch.dll"),
              "");
    EXPECT_EQ(CallPortalService(portal_.Address(), kPortalUsersMethod, request, "Kmlanguage.dll"), "")
        << "a library without the export";
    // Neither call reached the portal: both failures are found before any connection is made.
    EXPECT_TRUE(portal_.Requests().empty());
}

TEST_F(PortalCallTest, AResultFileThatAlreadyExistsIsNotWrittenThrough) {
    // Another program put a link where the result would go: the call refuses it.
    const std::string target = temp_.Path() + "/elsewhere";
    // The link has exactly the name derived from the fixed Now, down to the millisecond, and
    // points at a file that does not exist.
    fs::create_symlink(target, temp_.Path() + "/~Zemra_20261215093005007.tmp");
    portal_.Answer(200, PortalUsersAnswer({{"P01", "A"}}));
    // The call still succeeds through another name, and the target is never created, so nothing
    // was written through the link.
    EXPECT_EQ(Call(portal_.Address()), PortalUsersAnswer({{"P01", "A"}})) << "another name is taken";
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
} // namespace vondrel::test
