// Clients that write completion notices at the same moment: several notice_writer processes
// on one notice database, SQLite and PostgreSQL, each writing its runs' notices. Every
// notice is written exactly once, and the numbers of the day run without a gap.
#include "BatchFormFixture.h"

#include "fixtures/DemoInstall.h"
#include "fixtures/PostgresDemo.h"

#include "DemoCompany.h"

#include "platform/Database.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

// Passed to posix_spawn, so each writer runs with the test's environment.
extern char** environ;

namespace vondrel::test {
namespace {

// Six writers times 15 runs times 2 templates gives 180 notices.
constexpr int kWriters = 6;
constexpr int kRuns = 15;
/// A second template of the program, so that every run writes two rows.
constexpr const char* kSecondTemplate = "INSERT INTO DEMO..TMCMD (MD001, MD002, MD003, MD004, MD005, MD006, "
                                        "MD007) VALUES ('N1', 'ZORB71A', 3, '6',"
                                        " '第二通知', 'MSG', '<MD007><Receiver><R1 "
                                        "ID=\"KM02\"/></Receiver><Title Value=\"第二\"/></MD007>||第二条||')";

// Output is the file that receives the writer's standard output. Its standard error goes to the
// same path with ".err" added.
struct TWriter {
    pid_t Pid = 0;
    std::string Output;
    std::string User;
};

/// What the writers reported, all together.
struct TWritten {
    std::vector<std::string> Numbers;
    int Taken = 0;
    std::vector<std::string> Failures;
};

/// Starts the writers at once, each as another user, and waits for all of them.
TWritten RunWriters(const std::string& connectString, const std::string& folder) {
    // All writers are spawned before any is waited for, so they write at the same time, each under
    // its own user W1 to W6.
    std::vector<TWriter> writers(kWriters);
    for (int i = 0; i < kWriters; ++i) {
        TWriter& writer = writers[static_cast<std::size_t>(i)];
        writer.User = "W" + std::to_string(i + 1);
        writer.Output = folder + "/" + writer.User + ".out";
        std::vector<std::string> args{NOTICE_WRITER, connectString,        "DEMO", "ZORB71", writer.User,
                                      "DEMO",        std::to_string(kRuns)};
        // The char pointers point into args, which must stay alive until posix_spawn returns. The
        // list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File descriptors 1 and 2 go to files, which are truncated on each start, so old output
        // is not read.
        posix_spawn_file_actions_addopen(&actions, 1, writer.Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, (writer.Output + ".err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int started = posix_spawn(&writer.Pid, NOTICE_WRITER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            throw std::runtime_error("cannot start " + std::string(NOTICE_WRITER));
    }
    TWritten written;
    // Writers are reaped in start order. The outputs are read only after each process has ended,
    // so every file is complete.
    for (TWriter& writer : writers) {
        int status = 0;
        waitpid(writer.Pid, &status, 0);
        std::ifstream out(writer.Output);
        std::string word;
        std::string line;
        // A "written" line adds a number and a "taken" line adds to the total. Any other line,
        // such as a "problem" line, counts as a failure.
        while (std::getline(out, line)) {
            std::istringstream fields(line);
            fields >> word;
            if (word == "written") {
                fields >> word;
                written.Numbers.push_back(word);
            } else if (word == "taken") {
                int taken = 0;
                fields >> taken;
                written.Taken += taken;
            } else {
                written.Failures.push_back(writer.User + ": " + line);
            }
        }
        // status is the raw wait status. Its stderr text is added when the writer did not exit
        // normally with 0.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ifstream err(writer.Output + ".err");
            std::stringstream text;
            text << err.rdbuf();
            written.Failures.push_back(writer.User + " ended with " + std::to_string(status) + ": " +
                                       text.str());
        }
    }
    return written;
}

/// Every notice was written once, the numbers of the day follow each other from 1, and the
/// table holds each writer's rows.
void CheckEveryNoticeOnce(const TWritten& written, TDatabase& notices) {
    EXPECT_TRUE(written.Failures.empty()) << ::testing::PrintToString(written.Failures);
    const std::size_t expected = static_cast<std::size_t>(kWriters) * kRuns * 2;
    EXPECT_EQ(written.Numbers.size(), expected);
    // A number reported by two writers would shrink the set below the reported count.
    const std::set<std::string> distinct(written.Numbers.begin(), written.Numbers.end());
    EXPECT_EQ(distinct.size(), written.Numbers.size()) << "a number reported twice";

    TQuery query(notices);
    query.SetSQL("SELECT TC001, TC002 FROM ADMTC ORDER BY TC001");
    std::vector<std::string> numbers;
    std::map<std::string, int> perUser;
    for (query.Open(); !query.Eof(); query.Next()) {
        numbers.push_back(query.Field(0).AsString());
        ++perUser[query.Field(1).AsString()];
    }
    // TC001 sorts in text order, so the rows come out in number order.
    ASSERT_EQ(numbers.size(), expected) << "no notice lost, none twice";
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()), distinct);
    const std::string day = numbers.front().substr(0, 8);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string serial = std::to_string(i + 1);
        // Serials are padded to six digits, so the first row must be day + "000001" and the i-th
        // must be day + the zero-padded i + 1.
        serial.insert(0, 6 - serial.size(), '0');
        ASSERT_EQ(numbers[i], day + serial) << "the numbers run without a gap";
    }
    // Each user W1 to W6 must own kRuns * 2 = 30 rows.
    for (int i = 1; i <= kWriters; ++i)
        EXPECT_EQ(perUser["W" + std::to_string(i)], kRuns * 2) << "W" << i;
    // Taken numbers are printed for information only. How often writers collided is not checked.
    std::cout << "[          ] " << kWriters << " writers, " << expected
              << " notices; numbers taken by another "
              << "writer and tried again: " << written.Taken << "\n";
}

TEST(NoticeWriters, OnSQLiteEveryNoticeIsWrittenOnceWithItsOwnNumber) {
    TTempDemo demo;
    {
        TDatabase templates;
        templates.Open(SqliteConnectString(demo.Install().NoticeFile));
        templates.Execute(kSecondTemplate);
    }
    const TWritten written = RunWriters(SqliteConnectString(demo.Install().NoticeFile), demo.Folder());
    TDatabase notices;
    notices.Open(SqliteConnectString(demo.Install().NoticeFile));
    CheckEveryNoticeOnce(written, notices);
}

TEST(NoticeWriters, OnPostgreSQLEveryNoticeIsWrittenOnceWithItsOwnNumber) {
    std::string reason;
    const auto demo = TPostgresDemo::Start(reason);
    // The test is skipped with the reason when no PostgreSQL demo can be started.
    if (!demo)
        GTEST_SKIP() << reason;
    TDatabase owner;
    owner.Open(demo->Cluster().ConnectString());
    // The template is added and the rows are checked through the cluster's connection, while the
    // writers connect with the notice role.
    owner.Execute(kSecondTemplate);
    const TTempFolder folder("vondrel-writers");
    const TWritten written = RunWriters(demo->ConnectString(demo->Roles().Notice), folder.Path());
    CheckEveryNoticeOnce(written, owner);
}

} // namespace
} // namespace vondrel::test
