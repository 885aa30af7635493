/*
 * Tests how a local file is updated from a server folder, and the download library behind it.
 * UpdateFileFromServer reads a description in tag or quote notation that gives a modification
 * stamp and a server path, and it checks a registry switch. It then asks the library whether the
 * local file is older, downloads the zipped copy into the temporary folder and unpacks it over the
 * file. On failure it either asks Abort or Retry through the UI driver or returns the reason, and
 * it also writes that reason to the update log. UpdateTest prepares folders, registry and driver;
 * the library tests use libzip archives and a one-shot loop-back HTTP server.
 */
#include "lib/KMDownLoadNewFile.h"
#include "lib/KMDownLoad.h"

#include "fixtures/FixedPlatform.h"
#include "fixtures/TempFolder.h"
#include "ui/Application.h"
#include "ui/ScriptedUiDriver.h"
#include "ui/Types.h"

#include <vondrel/Exception.h>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <zip.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vondrel {
namespace {

namespace fs = std::filesystem;
using test::FixedPlatformValues;
using test::ScopedEnv;
using test::ScopedPlatform;
using test::TempFolder;

// Reads the whole file as binary; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ZipEntry {
    std::string Name;
    std::string Bytes;
    bool Symlink = false;
};

/// Writes a zip archive with the entries (a symbolic link's bytes are its target).
void MakeZip(const std::string& file, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("cannot create " + file);
    for (const ZipEntry& entry : entries) {
        // The last argument 0 tells libzip not to free the buffer; the entries outlive zip_close,
        // which is when the bytes are read.
        zip_source_t* source = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A source the archive did not take must be freed here, and the archive is discarded
        // without being written.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + entry.Name);
        }
        // The upper 16 bits of the external attributes carry the Unix mode, here a symbolic link
        // with all permissions, so the entry's bytes become the link's target.
        if (entry.Symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // Nothing reaches the disk until zip_close succeeds.
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + file);
}

/// A scripted driver that runs a step before it answers each message dialog.
class StepDriver : public TScriptedUiDriver {
public:
    std::function<void()> BeforeAnswer;
    // Runs BeforeAnswer just before the scripted answer, letting a test change the server between
    // a failure and the retry.
    TModalResult ShowMessageDialog(TMessageForm& dialog) override {
        if (BeforeAnswer)
            BeforeAnswer();
        return TScriptedUiDriver::ShowMessageDialog(dialog);
    }
};

/// A local folder with the program's library X.dll, a server folder, a temporary folder and
/// a registry that switches updating on.
class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_.File("local"));
        fs::create_directories(root_.File("server"));
        fs::create_directories(root_.File("temp"));
        // The value has spaces around the 1, and the tests expect that to count as switched on.
        SetGoAhead("\"GoAhead\"=\" 1 \"\n");
        localFile_ = root_.Write("local/X.dll", "old");
        driver_ = std::make_shared<StepDriver>();
        // The previous driver is kept so that TearDown can put it back.
        previous_ = SetUiDriver(driver_);
    }
    void TearDown() override {
        Application().ProcessMessages();
        SetUiDriver(previous_);
    }

    /// The values of the switch's key; nullptr leaves the key out.
    void SetGoAhead(const char* values) {
        // nullptr writes only the header with no key section at all; other values go under the
        // Halvek key.
        std::string text = "REGEDIT4\n\n";
        if (values)
            text += std::string("[HKEY_LOCAL_MACHINE\\Software\\Vexa\\Halvek]\n") + values;
        root_.Write("registry.reg", text);
    }
    std::string ServerFolder() const { return root_.File("server") + "/"; }
    /// The server's archive of X.dll, holding the new copy.
    void PublishNewCopy(const std::string& bytes = "new") {
        // The tests find the archive under this lower-case name with .zip added, even though the
        // description's path ends in X.DLL.
        MakeZip(ServerFolder() + "x.dll.zip", {{"X.dll", bytes}});
    }
    // The default stamp lies far ahead, so the local file counts as older.
    std::string Description(const char* stamp = "2999/01/01 10:00") const {
        return std::string("<Modify>") + stamp + "</Modify><Path>" + ServerFolder() + "X.DLL</Path>";
    }

    // Declared first, so registry_ and platform_, initialised after it, can use its paths; the
    // temporary path ends in a slash.
    TempFolder root_;
    ScopedEnv registry_{"VONDREL_REGISTRY", root_.File("registry.reg")};
    ScopedPlatform platform_{FixedPlatformValues{.TempPath = root_.File("temp") + "/"}};
    std::string localFile_;
    std::shared_ptr<StepDriver> driver_;
    std::shared_ptr<UiDriver> previous_;
};

// Both notations yield the stamp and the path. Folder is the path up to and including its last
// backslash, and empty when there is none.
TEST(ServerFileDescription, BothNotations) {
    struct Case {
        const char* text;
        const char* modify;
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"Modify = '2004/03/05 10:00' Path = '\\\\srv\\pkg\\x.dll'", "2004/03/05 10:00",
         "\\\\srv\\pkg\\x.dll", "\\\\srv\\pkg\\"},
        {"<File><Modify>2004/03/05 10:00:07</Modify><Path>d:\\pkg\\x.dll</Path></File>",
         "2004/03/05 10:00:07", "d:\\pkg\\x.dll", "d:\\pkg\\"},
        // The tag, once it occurs, wins over the quote notation, even unclosed.
        {"<Modify>2004/03/05 10:00 Modify = '2001/01/01 00:00'", "", "", ""},
        {"Path = 'x.dll'", "", "x.dll", ""},
        {"nothing here", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TServerFileDescription read = ReadServerFileDescription(c.text);
        EXPECT_EQ(read.Modify, c.modify);
        EXPECT_EQ(read.Path, c.path);
        EXPECT_EQ(read.Folder(), c.folder);
    }
}

TEST_F(UpdateTest, SwitchedOffOrNoKeyUsesTheFileWithoutLoadingTheLibrary) {
    const char* switches[] = {"\"GoAhead\"=\"0\"\n", "\"Other\"=\"1\"\n", nullptr};
    for (const char* values : switches) {
        SCOPED_TRACE(values ? values : "no key");
        SetGoAhead(values);
        std::string error;
        // A library that does not exist would fail the first step that needs it.
        EXPECT_TRUE(UpdateFileFromServer(Description(), localFile_, error, true, "NoSuchDownLoad"));
        EXPECT_EQ(error, "");
        EXPECT_EQ(ReadAll(localFile_), "old");
    }
    // The log records that the registry key could not be read.
    EXPECT_NE(ReadAll(UpdateLogFile()).find("Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH"),
              std::string::npos);
    EXPECT_TRUE(driver_->Dialogs().empty());
}

TEST_F(UpdateTest, OlderFileIsReplacedFromTheServerFolderInEitherNotation) {
    const std::string descriptions[] = {
        Description(),
        "Modify = '2999/01/01 10:00' Path = '" + ServerFolder() + "X.DLL'",
    };
    for (const std::string& description : descriptions) {
        SCOPED_TRACE(description);
        // Restores the old content, since the previous case replaced it.
        root_.Write("local/X.dll", "old");
        PublishNewCopy();
        std::string error;
        EXPECT_TRUE(UpdateFileFromServer(description, localFile_, error, true));
        EXPECT_EQ(error, "");
        EXPECT_EQ(ReadAll(localFile_), "new");
        // The archive stays in the temporary folder; no temporary file is left beside the file.
        EXPECT_TRUE(fs::exists(root_.File("temp/X.dll.zip")));
        // Only X.dll remains in the local folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(root_.File("local")), fs::directory_iterator()), 1);
    }
    EXPECT_TRUE(driver_->Dialogs().empty());
}

// An older server stamp keeps the file, and nothing is downloaded into the temporary folder.
TEST_F(UpdateTest, CurrentFileIsKept) {
    PublishNewCopy();
    std::string error;
    EXPECT_TRUE(UpdateFileFromServer(Description("2001/01/01 10:00"), localFile_, error, true));
    EXPECT_EQ(ReadAll(localFile_), "old");
    EXPECT_FALSE(fs::exists(root_.File("temp/X.dll.zip")));
}

TEST_F(UpdateTest, FailedDownloadAsksAndRetries) {
    // The first attempt finds no archive; the person publishes it, then presses Retry.
    driver_->AnswerDialog(mrRetry, "DownLoad new file[");
    // Publishing from BeforeAnswer puts the archive in place after the first attempt has failed
    // and before Retry is returned.
    driver_->BeforeAnswer = [this] { PublishNewCopy(); };
    std::string error;
    EXPECT_TRUE(UpdateFileFromServer(Description(), localFile_, error, true));
    EXPECT_EQ(ReadAll(localFile_), "new");
    const std::vector<TUiRecord> dialogs = driver_->Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    const TUiRecord& dialog = dialogs[0];
    EXPECT_EQ(dialog.DialogType, mtError);
    // An error dialog with Abort and Retry that names the local file and the library's reason.
    EXPECT_EQ(dialog.Buttons, (std::vector<std::string>{"Abort", "Retry"}));
    EXPECT_EQ(dialog.Text.rfind("DownLoad new file[" + localFile_ + "] failed. cannot open ", 0), 0u)
        << dialog.Text;
}

// A missing archive fails the download, and a file that is no zip fails the unpacking. When asking
// is on, Abort is chosen; when it is off, no dialog appears. Either way the update fails, the file
// stays old, and the reason is logged.
TEST_F(UpdateTest, AbortOrNoQuestionFailsWithTheReason) {
    struct Case {
        const char* name;
        bool archiveIsBroken;
        bool ask;
        const char* pattern;
    };
    const Case cases[] = {
        {"download, abort", false, true, "DownLoad new file[%s] failed. cannot open "},
        {"download, not asked", false, false, "DownLoad new file[%s] failed. cannot open "},
        {"unzip, abort", true, true, "Unzip new file[%s] failed. cannot open "},
        {"unzip, not asked", true, false, "Unzip new file[%s] failed. cannot open "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the archive a previous case wrote, so the download cases find none.
        fs::remove(ServerFolder() + "x.dll.zip");
        if (c.archiveIsBroken)
            root_.Write("server/x.dll.zip", "not an archive");
        driver_->ClearRecord();
        if (c.ask)
            driver_->AnswerDialog(mrAbort);
        std::string error;
        EXPECT_FALSE(UpdateFileFromServer(Description(), localFile_, error, c.ask));
        std::string expected = c.pattern;
        // Puts the local path where %s stands, giving for example "DownLoad new
        // file[<root>/local/X.dll] failed. cannot open ".
        expected.replace(expected.find("%s"), 2, localFile_);
        // rfind at position 0 tests for a prefix, because the library's reason that follows
        // varies.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        EXPECT_EQ(driver_->Dialogs().size(), c.ask ? 1u : 0u);
        EXPECT_EQ(ReadAll(localFile_), "old");
        EXPECT_NE(ReadAll(UpdateLogFile()).find(error), std::string::npos);
    }
}

// A path starting with two backslashes is refused as a network file before any download or dialog.
TEST_F(UpdateTest, NetworkFileIsNotUpdated) {
    const std::string share = "\\\\srv\\c\\x.dll";
    std::string error;
    EXPECT_FALSE(UpdateFileFromServer(Description(), share, error, true));
    EXPECT_EQ(error, "Net File can't update![\\\\srv\\c\\x.dll]");
    EXPECT_TRUE(driver_->Dialogs().empty());
}

// Each archive holds the harmless X.dll plus one entry that would land outside the target: a
// parent-folder path, one hidden behind a subfolder, an absolute path, or a link pointing outside.
// The whole archive is refused, so even X.dll is not replaced.
TEST_F(UpdateTest, MaliciousArchiveIsRefusedWholeAndWritesNothing) {
    const ZipEntry harmless{"X.dll", "new"};
    const std::vector<ZipEntry> bad[] = {
        {harmless, {"../escaped", "evil"}},
        {harmless, {"sub/../../escaped", "evil"}},
        {harmless, {"/tmp/escaped-" + fs::path(root_.Path()).filename().string(), "evil"}},
        {harmless, {"link", root_.File("escaped"), true}},
    };
    for (const std::vector<ZipEntry>& entries : bad) {
        SCOPED_TRACE(entries.back().Name);
        MakeZip(ServerFolder() + "x.dll.zip", entries);
        std::string error;
        // With asking off, the refusal returns at once without a dialog.
        EXPECT_FALSE(UpdateFileFromServer(Description(), localFile_, error, false));
        EXPECT_EQ(error.rfind("Unzip new file[" + localFile_ + "] failed. archive refused, ", 0), 0u)
            << error;
        EXPECT_EQ(ReadAll(localFile_), "old");
        EXPECT_FALSE(fs::exists(root_.File("escaped")));
        // symlink_status looks at the link itself, because exists on a dangling link's target
        // would be false.
        EXPECT_FALSE(fs::exists(fs::symlink_status(root_.File("local/link"))));
        EXPECT_FALSE(fs::exists("/tmp/escaped-" + fs::path(root_.Path()).filename().string()));
        EXPECT_EQ(std::distance(fs::directory_iterator(root_.File("local")), fs::directory_iterator()), 1);
    }
}

TEST_F(UpdateTest, MissingLibraryOrExportsGiveTheirTexts) {
    // No such library: the comparison is the first step that needs it.
    std::string error;
    // No library is loaded under this name, so the first call into it, the comparison, names its
    // missing function.
    EXPECT_FALSE(UpdateFileFromServer(Description(), localFile_, error, true, "NoSuchDownLoad"));
    EXPECT_EQ(error, "function KmDownLoad.CompareFileToDown not found!");
    EXPECT_NE(ReadAll(UpdateLogFile()).find(error), std::string::npos);

    // A library without the exports (the web-service library).
    const TKMDownLoad other("CallWebService");
    ASSERT_TRUE(other.Loaded());
    EXPECT_THROW(
        try { other.CompareFileToDown("2004/03/05 10:00", localFile_); } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "function KmDownLoad.CompareFileToDown not found!");
            throw;
        },
        Exception);
    EXPECT_FALSE(other.KMDownLoadFile("a", "b", error));
    EXPECT_EQ(error, "function KmDownLoad.KMDownLoadFile not found!");
    EXPECT_FALSE(other.UnZipFilesOrDir("a", "b", error));
    EXPECT_EQ(error, "function KmDownLoad.UnZipFilesOrDir not found!");
}

/// Sets the file's modification time to local yyyy/mm/dd hh:nn:ss.
void Touch(const std::string& file, int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // -1 lets mktime decide on daylight saving, so the stamp is read as local time; both the
    // access and the modification times are set.
    parts.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&parts), 0}, {std::mktime(&parts), 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);
}

// The file is stamped 10:00:30. Without seconds the stamp is compared by minute, so 10:00 is not
// newer but 10:01 is; with seconds, 10:00:31 is newer and 10:00:30 is not. Dashes work as
// separators; empty, impossible or trailing text never asks for a replacement.
TEST(KMDownLoadLibrary, ComparesTheStampWithTheFileTime) {
    TempFolder folder;
    const std::string file = folder.Write("x.dll", "x");
    Touch(file, 2004, 3, 5, 10, 0, 30);
    const TKMDownLoad library;
    ASSERT_TRUE(library.Loaded());
    struct Case {
        const char* stamp;
        bool replace;
    };
    const Case cases[] = {
        {"2004/03/05 10:01", true},
        {"2004/03/05 10:00", false}, // without seconds: the minute
        {"2004/03/05 10:00:31", true},
        {"2004/03/05 10:00:30", false},
        {"2004-03-05 10:00:31", true},
        {"2004/03/04 23:59:59", false},
        {"", false},
        {"2004/13/05 10:00", false},
        {"yesterday", false},
        {"2004/03/05 10:00 extra", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(library.CompareFileToDown(c.stamp, file), c.replace) << c.stamp;
    // A missing file always needs the server's copy.
    EXPECT_TRUE(library.CompareFileToDown("", folder.File("missing.dll")));
}

TEST(KMDownLoadLibrary, ReasonsFitTheErrorBuffer) {
    const TKMDownLoad library;
    ASSERT_TRUE(library.Loaded());
    TempFolder folder;
    // Two 200-character folder names make a reason longer than the error buffer, so it is cut to
    // one character less than kErrorSize.
    const std::string longName = folder.Path() + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
    std::string error;
    EXPECT_FALSE(library.KMDownLoadFile(longName, folder.File("out"), error));
    EXPECT_EQ(error.size(), TKMDownLoad::kErrorSize - 1);
    EXPECT_EQ(error.rfind("cannot open " + folder.Path(), 0), 0u);
    EXPECT_FALSE(library.KMDownLoadFile("ftp://host/x.zip", folder.File("out"), error));
    EXPECT_EQ(error, "unsupported address ftp://host/x.zip");
    // Nothing answers on this port: the transfer fails quickly with the transfer's reason.
    EXPECT_FALSE(library.KMDownLoadFile("http://127.0.0.1:9/x.zip", folder.File("out"), error));
    EXPECT_FALSE(error.empty());
    // A failed transfer leaves no output file.
    EXPECT_FALSE(fs::exists(folder.File("out")));
}

/// Answers one HTTP request on a port of the loop-back address with a fixed answer.
class OneAnswerServer {
public:
    // Binding port 0 lets the system pick a free port, which getsockname then reads back.
    explicit OneAnswerServer(std::string answer) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(address.sin_port);
        // The thread accepts one connection and reads until the blank line that ends the headers,
        // or until the peer closes. It then stores the request and sends the answer; MSG_NOSIGNAL
        // keeps a closed peer from raising SIGPIPE.
        thread_ = std::thread([this, answer = std::move(answer)] {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            request_ = request;
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        });
    }
    ~OneAnswerServer() {
        // Shutting the listener down releases an accept still waiting for a client that never
        // came, so the join does not hang.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        if (thread_.joinable())
            thread_.join();
    }
    /// The request received, once the answer has gone.
    std::string Request() {
        // Joining first ensures the thread has finished writing request_ before it is read.
        if (thread_.joinable())
            thread_.join();
        return request_;
    }
    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::string request_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string HttpAnswer(const std::string& status, const std::string& body) {
    // Content-Length and Connection: close tell the client where the body ends.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A body with a zero byte inside checks that the download writes the bytes unchanged; a 404 gives
// its status as the reason and keeps no file.
TEST(KMDownLoadLibrary, FetchesOverHttpAndKeepsNothingOfAFailure) {
    const TKMDownLoad library;
    ASSERT_TRUE(library.Loaded());
    TempFolder folder;
    const std::string body("PK\3\4 and \0 bytes", 18);
    {
        OneAnswerServer server(HttpAnswer("200 OK", body));
        std::string error;
        EXPECT_TRUE(library.KMDownLoadFile(server.Address("/pkg/x.dll.zip"), folder.File("x.dll.zip"), error))
            << error;
        EXPECT_EQ(ReadAll(folder.File("x.dll.zip")), body);
    }
    {
        OneAnswerServer server(HttpAnswer("404 Not Found", "gone"));
        std::string error;
        EXPECT_FALSE(
            library.KMDownLoadFile(server.Address("/pkg/y.dll.zip"), folder.File("y.dll.zip"), error));
        EXPECT_EQ(error, "HTTP status 404");
        // Request() waits for the server thread, so the whole request is there to check.
        const std::string request = server.Request();
        EXPECT_EQ(request.rfind("GET /pkg/y.dll.zip ", 0), 0u) << request;
    }
    // Only the one file fetched: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace vondrel
