/*
 * Tests the two-way conversion between a password and its stored text form through EncodeSQLSa and
 * DecodeSQLSa. It checks fixed pairs, a round trip over every length of a mixed text, malformed
 * stored texts, and an external command-line tool. Each test runs in a fresh TempInstall with the
 * platform clock fixed, so a failed decode lands in a dated generator log whose name the fixture
 * knows. Cases that succeed must leave no Log folder behind.
 */
#include "support/PasswordEncoding.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/TempInstall.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vondrel {
namespace {

using test::FixedPlatformValues;
using test::MakeDateTime;
using test::ScopedPlatform;
using test::TempInstall;

class StoredPassword : public ::testing::Test {
protected:
    TempInstall install;
    // The fixed clock decides both the log file name (20040305) and the timestamp "[2004-03-05
    // 14:07:09]" on the report lines checked below.
    ScopedPlatform platform{FixedPlatformValues{.Now = MakeDateTime(2004, 3, 5, 14, 7, 9)}};

    std::string GeneratorLog() const { return install.ReadFile("Log/Alert_TovikGenerator_20040305.log"); }
};

TEST_F(StoredPassword, KnownFormsDecode) {
    const struct {
        const char* password;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"s", "cw=="},
        {"sa", "c2E="},
        {"sec", "c2Vj"},
        {"secret", "c2VjcmV0"},
        {"密码", "5a+G56CB"},
        {"a=b+c/d ", "YT1iK2MvZCA="},
    };
    // Each pair is checked in both directions; the cases cover stored texts ending in two, one and
    // no padding characters ("s" gives "cw==", "sa" gives "c2E=", "sec" gives "c2Vj").
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(EncodeSQLSa(c.password), c.stored);
        EXPECT_EQ(DecodeSQLSa(c.stored), c.password);
    }
    // Decoding valid input must write no report, so not even the Log folder may exist.
    EXPECT_FALSE(install.Exists("Log"));
}

TEST_F(StoredPassword, EveryCharacterOfATextRoundTrips) {
    std::vector<std::string> characters;
    // Single-byte characters 1 to 127 only; a decoded NUL is one of the forms rejected in the next
    // test.
    for (int c = 1; c < 128; ++c)
        characters.emplace_back(1, static_cast<char>(c));
    for (const char* c : {"期", "间", "é", "€", "\U0001F600"})
        characters.emplace_back(c);
    // Every length, so that each of the three padding cases meets every kind of character.
    std::string password;
    for (const std::string& c : characters) {
        password += c;
        // Streaming the size makes a failure name the length at which the round trip broke.
        EXPECT_EQ(DecodeSQLSa(EncodeSQLSa(password)), password) << password.size();
    }
    EXPECT_FALSE(install.Exists("Log"));
}

TEST_F(StoredPassword, TextsNotInTheStoredFormAreReportedWithoutShowingThem) {
    const struct {
        const char* name;
        const char* stored;
    } cases[] = {
        {"a plain password", "secret7"},
        {"a length that is no multiple of four", "c2E"},
        {"a character outside the alphabet", "c2E*"},
        {"blanks inside", "c2 E"},
        {"padding alone", "===="},
        {"too much padding", "c==="},
        {"padding in the middle", "c2E=c2E="},
        {"bytes that are no UTF-8", "/w=="},
        {"a NUL character", "AA=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing Log before each case means the log read afterwards holds only this case's
        // report, so its rule line must be found at offset 0.
        std::filesystem::remove_all(install.PathOf("Log"));
        EXPECT_EQ(DecodeSQLSa(c.stored), "KM_Say_Password_Error");
        const std::string log = GeneratorLog();
        // The header line is 34 dashes, " on ", the name of the failing function in its stored
        // form, and 34 more dashes.
        const std::string rule =
            std::string(34, '-') + " on " + EncodeSQLSa("DecodeSQLSa") + " " + std::string(34, '-');
        EXPECT_EQ(log.find("[2004-03-05 14:07:09] " + rule + "\r\n"), 0u) << log;
        EXPECT_NE(log.find("] 讯息信息:\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("] Exception is EPasswordFormatError\r\nMessage 01: "), std::string::npos) << log;
        EXPECT_NE(log.find("] ErrorMessage Count: 1\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("] Programer Message: 解析 Sa 时发生错误!\r\n"), std::string::npos) << log;
        // Only stored texts longer than four characters are searched for, since a short one could
        // match other text of the report by chance.
        if (std::string(c.stored).size() > 4) {
            EXPECT_EQ(log.find(c.stored), std::string::npos) << "the report shows the stored text";
        }
    }
}

/// The output of a command, or nothing when it cannot be run.
std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 256> buffer{};
    // fgets stops after a newline or 255 characters and ends the buffer with a NUL, so appending
    // buffer.data() joins long lines back together.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    pclose(pipe);
    return output;
}

TEST_F(StoredPassword, TheAdministratorsToolWritesTheStoredForm) {
    const std::string tool = std::string(VONDREL_SOURCE_DIR) + "/host/tools/vondrel-encode-password";
    for (const std::string password : {"sa", "pä ss wörd", "密码=1", ""}) {
        SCOPED_TRACE(password);
        install.WriteFile("pw.txt", password + "\n");
        // Both paths are wrapped in single quotes so blanks in them survive the shell; the
        // password reaches the tool on standard input.
        std::string stored = CommandOutput("'" + tool + "' < '" + install.PathOf("pw.txt") + "'");
        ASSERT_FALSE(stored.empty());
        // The tool ends its output with a newline, which is dropped before comparing; for the
        // empty password this leaves an empty stored text.
        ASSERT_EQ(stored.back(), '\n');
        stored.pop_back();
        EXPECT_EQ(stored, EncodeSQLSa(password));
        EXPECT_EQ(DecodeSQLSa(stored), password);
    }
}

} // namespace
} // namespace vondrel
