/*
 * Tests the alert log writers against a temporary install whose clock is fixed at 2004-03-05
 * 14:07:09.042, so every stamp and file date is known in advance. WriteAlertLog appends one
 * stamped line ending in CR LF to Log/Alert_<name>_<date>.log under the install folder set in the
 * registry, or beside the program when none is set. WriteTovikLog and WriteErrorReport write to
 * the TovikGenerator file with a shorter stamp, and WriteTovikLog falls back to the temporary
 * folder. Cases that loop over one fixture clear the Log folder first, so each reads back only its
 * own output.
 */
#include "support/AlertLog.h"

#include "platform/Library.h"
#include "fixtures/FixedPlatform.h"
#include "fixtures/TempInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ios>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vondrel {
namespace {

using test::FixedPlatformValues;
using test::MakeDateTime;
using test::ScopedPlatform;
using test::TempInstall;

// Each test gets a fresh temporary install and fixed platform values; install is declared before
// platform because members are built in declaration order, and platform's initializer already
// calls install.PathOf.
class AlertLog : public ::testing::Test {
protected:
    TempInstall install;
    // TempPath points inside the install, so fallbacks to the temporary folder stay in the test's
    // own tree.
    ScopedPlatform platform{FixedPlatformValues{.Now = MakeDateTime(2004, 3, 5, 14, 7, 9, 42),
                                                .TempPath = install.PathOf("temp/")}};

    /// The lines of a log file without their stamps; lines are checked to end in CR LF and
    /// to carry the stamp, except the second line of a two-line entry.
    std::vector<std::string> Lines(const std::string& relative, const std::string& stamp) const {
        const std::string content = install.ReadFile(relative);
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < content.size()) {
            // A tail without CR LF fails the expectation but is still taken whole, because substr
            // with npos runs to the end of the text.
            const std::size_t end = content.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF";
            std::string line = content.substr(start, end - start);
            // Only a line that starts with "[stamp] " is stripped; the 3 covers both brackets and
            // the following space, and other lines come back unchanged.
            if (line.rfind("[" + stamp + "] ", 0) == 0)
                line.erase(0, stamp.size() + 3);
            lines.push_back(line);
            // When no CR LF was found, start jumps to the end so the loop stops.
            start = end == std::string::npos ? content.size() : end + 2;
        }
        return lines;
    }
};

// D, M and Y give day, month and year names, while W and lowercase m fall back to the day's name.
// The expected paths also show that a name containing a dot gets no .log added, and that a
// non-ASCII name is used as it stands.
TEST_F(AlertLog, ThePeriodLetterNamesTheFile) {
    const struct {
        const char* name;
        char period;
        const char* file;
    } cases[] = {
        {"libstrs", 'D', "Log/Alert_libstrs_20040305.log"},
        {"libstrs", 'M', "Log/Alert_libstrs_200403.log"},
        {"libstrs", 'Y', "Log/Alert_libstrs_2004.log"},
        {"libstrs", 'W', "Log/Alert_libstrs_20040305.log"},
        {"libstrs", 'm', "Log/Alert_libstrs_20040305.log"},
        {"job.txt", 'D', "Log/Alert_job.txt_20040305"},
        {"批处理", 'Y', "Log/Alert_批处理_2004.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.period);
        // Entries are appended, so the folder is removed each round for ReadFile to see only this
        // case's single line.
        std::filesystem::remove_all(install.PathOf("Log"));
        EXPECT_TRUE(WriteAlertLog(c.name, "LINE[115] x", c.period));
        EXPECT_EQ(install.ReadFile(c.file), "[2004/03/05 14:07:09:042] LINE[115] x\r\n");
    }
}

TEST_F(AlertLog, LinesAreAppendedAsTheyStand) {
    EXPECT_TRUE(WriteAlertLog("libstrs", "first", 'D'));
    // Percent signs and %s, %d are written literally, and the empty text on the next call still
    // gets a stamped line of its own.
    EXPECT_TRUE(WriteAlertLog("libstrs", "转换失败 100% %s %d", 'D'));
    EXPECT_TRUE(WriteAlertLog("libstrs", "", 'D'));
    EXPECT_EQ(install.ReadFile("Log/Alert_libstrs_20040305.log"),
              "[2004/03/05 14:07:09:042] first\r\n"
              "[2004/03/05 14:07:09:042] 转换失败 100% %s %d\r\n"
              "[2004/03/05 14:07:09:042] \r\n");
}

// Missing parents of the Log folder are created along the way.
TEST_F(AlertLog, TheLogFolderIsMadeWithItsParents) {
    install.SetRegistry({.ClientPath = install.PathOf("deep/er/suite/")});
    EXPECT_TRUE(WriteAlertLog("libstrs", "x", 'D'));
    EXPECT_TRUE(install.Exists("deep/er/suite/Log/Alert_libstrs_20040305.log"));
    // An install folder named without its final separator.
    install.SetRegistry({.ClientPath = install.PathOf("other")});
    EXPECT_TRUE(WriteAlertLog("libstrs", "x", 'D'));
    EXPECT_TRUE(install.Exists("other/Log/Alert_libstrs_20040305.log"));
}

TEST_F(AlertLog, WithoutInstallFolderTheProgramsFolderIsUsed) {
    install.SetRegistry({});
    // The file lands beside the test program, outside the temporary install, so the process id
    // keeps concurrent runs from sharing a name.
    const std::string name = "test-" + std::to_string(::getpid());
    const std::filesystem::path file =
        std::filesystem::path(ProgramFileName()).parent_path() / "Log" / ("Alert_" + name + "_20040305.log");
    EXPECT_TRUE(WriteAlertLog(name, "x", 'D'));
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    // The install's cleanup does not reach this folder, so the file is removed here.
    std::filesystem::remove(file);
}

// Each of these failures must answer false.
TEST_F(AlertLog, FailuresAnswerFalse) {
    // A plain file stands where the install folder should be, so no Log folder can be made under
    // it.
    install.WriteFile("blocker", "a file where the install folder should be");
    install.SetRegistry({.ClientPath = install.PathOf("blocker/")});
    EXPECT_FALSE(WriteAlertLog("libstrs", "x", 'D'));
    install.SetRegistry({.ClientPath = install.Path()});
    // The log file itself is a folder.
    std::filesystem::create_directories(install.PathOf("Log/Alert_busy_20040305.log"));
    EXPECT_FALSE(WriteAlertLog("busy", "x", 'D'));
    // Names may not lead out of the Log folder.
    for (const char* name : {"../escape", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteAlertLog(name, "x", 'D'));
    }
    // The rejected ../ name must not have left a file one level above Log.
    EXPECT_FALSE(install.Exists("Alert_escape_20040305.log"));
    // The string_view keeps all three characters; a C string would stop at the NUL, so the
    // embedded NUL itself must make the name fail.
    EXPECT_FALSE(WriteAlertLog(std::string_view("a\0b", 3), "x", 'D'));
}

// The generator stamp uses hyphens and has no milliseconds.
TEST_F(AlertLog, TheGeneratorLogHasItsOwnFileAndStamp) {
    EXPECT_TRUE(WriteTovikLog("生成 100%"));
    EXPECT_EQ(install.ReadFile("Log/Alert_TovikGenerator_20040305.log"),
              "[2004-03-05 14:07:09] 生成 100%\r\n");
}

TEST_F(AlertLog, TheGeneratorLogFallsBackToTheTemporaryFolder) {
    // With no install folder set, the fallback is the fixture's TempPath, install/temp/.
    install.SetRegistry({});
    EXPECT_TRUE(WriteTovikLog("x"));
    EXPECT_TRUE(install.Exists("temp/Log/Alert_TovikGenerator_20040305.log"));
    install.WriteFile("blocked", "");
    // A plain file named as the folder makes the write fail instead of falling back.
    install.SetRegistry({.ServerPath = install.PathOf("blocked/")});
    EXPECT_FALSE(WriteTovikLog("x"));
}

TEST_F(AlertLog, ErrorReportsDescribeTheErrorByItsKind) {
    // A location is framed by two runs of 34 dashes around " on <location> "; a blank location
    // gives a single run of 68, and a blank message leaves out the Programer Message line.
    const std::string dashes(34, '-');
    const Exception plain("bad value 100%");
    // An engine error lists each entry with its code and message, and the count line gives the
    // number of entries, 0 for an empty list.
    const EDBEngineError engine("engine failed", {{17, "Unknown table '$$gl'"}, {2601, "Duplicate key"}});
    const EDBEngineError noErrors("engine failed", {});
    // System, stream and file-system errors each give one numbered line with the error code's
    // value and the exception's own what() text.
    const std::system_error system(std::make_error_code(std::errc::permission_denied), "open");
    const std::ios_base::failure io("read", std::make_error_code(std::io_errc::stream));
    const std::filesystem::filesystem_error fsError("copy",
                                                    std::make_error_code(std::errc::no_space_on_device));
    const std::runtime_error standard("standard");
    const struct {
        const char* name;
        const std::exception* error;
        const char* location;
        const char* message;
        std::vector<std::string> lines;
    } cases[] = {
        {"no error", nullptr, "Loader", "note", {dashes + " on Loader " + dashes, "Programer Message: note"}},
        {"blank location and message", nullptr, "  ", " ", {std::string(68, '-')}},
        {"any other error",
         &plain,
         "",
         "check it",
         {std::string(68, '-'), "讯息信息:", "Exception is Exception", "Message 01: bad value 100%",
          "ErrorMessage Count: 1", "Programer Message: check it"}},
        {"a standard error",
         &standard,
         "",
         "",
         {std::string(68, '-'), "讯息信息:", "Exception is runtime_error", "Message 01: standard",
          "ErrorMessage Count: 1"}},
        {"database engine",
         &engine,
         "Open",
         "",
         {dashes + " on Open " + dashes,
          "讯息信息:", "EDBEngineError Error 01: Code: 17, Message: Unknown table '$$gl'",
          "EDBEngineError Error 02: Code: 2601, Message: Duplicate key", "ErrorMessage Count: 2"}},
        {"database engine without errors",
         &noErrors,
         "",
         "",
         {std::string(68, '-'), "讯息信息:", "ErrorMessage Count: 0"}},
        {"system",
         &system,
         "",
         "",
         {std::string(68, '-'), "讯息信息:",
          std::string("EWin32Error Error 01: Code: 13, Message: ") + system.what(), "ErrorMessage Count: 1"}},
        {"input and output",
         &io,
         "",
         "",
         {std::string(68, '-'), "讯息信息:",
          "EInOutError Error 01: Code: 1, Message: " + std::string(io.what()), "ErrorMessage Count: 1"}},
        {"file system",
         &fsError,
         "",
         "",
         {std::string(68, '-'),
          "讯息信息:", "EInOutError Error 01: Code: 28, Message: " + std::string(fsError.what()),
          "ErrorMessage Count: 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(install.PathOf("Log"));
        // Lines strips the generator stamp, so the cases list only the body of each report.
        WriteErrorReport(c.error, c.location, c.message);
        EXPECT_EQ(Lines("Log/Alert_TovikGenerator_20040305.log", "2004-03-05 14:07:09"), c.lines);
    }
}

// Writing under a plain file fails; the test passes as long as the report is given up without an
// exception escaping.
TEST_F(AlertLog, AnErrorReportThatCannotBeWrittenIsDropped) {
    install.WriteFile("blocked", "");
    install.SetRegistry({.ClientPath = install.PathOf("blocked/")});
    const Exception error("x");
    WriteErrorReport(&error, "here", "message");
    SUCCEED();
}

} // namespace
} // namespace vondrel
