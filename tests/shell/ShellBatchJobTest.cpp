// The batch test job run from a script by the program vondrel: "直接处理" runs the job at
// once on the demo installation, and its completion notice lands in the demo's notice
// database.
#include "fixtures/ShellDemo.h"
#include "fixtures/ShellHarness.h"
#include "fixtures/TempFolder.h"

#include "platform/Database.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

// POSIX declares environ in no standard header; this declaration lets posix_spawn hand the child
// the test process's own environment.
extern char** environ;

namespace vondrel::test {
namespace {

// The program runs as a real child process, so its exit status and its standard output and error
// are read back from files rather than from streams in this process.
TEST(ShellBatchJob, RunNowFromAScriptWritesTheNoticeIntoTheDemoNoticeDatabase) {
    TShellDemo demo;
    demo.WriteFile("run.txt", "show\nset ed01 记\nclick btnQuery\ndump messages\n");
    TempFolder folder;
    const std::string out = folder.File("out.txt");
    const std::string err = folder.File("err.txt");
    std::vector<std::string> args{
        VONDREL_PROGRAM, "--install", demo.Folder(), "--module", BATCH_MODULE,          "--user",
        "KM01",          "--company", "DEMO",        "--script", demo.PathOf("run.txt")};
    // The pointers point into args, which must stay alive and unchanged until posix_spawn has used
    // them; the closing nullptr ends the list, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so the child reads end of file at once instead of
    // waiting on the test's own input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, VONDREL_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Blocks until the child ends; status is decoded below with WIFEXITED and WEXITSTATUS.
    waitpid(child, &status, 0);
    // The error text is read before the exit check so that a failing run prints what the program
    // wrote to standard error.
    std::ifstream errors(err);
    std::stringstream errorText;
    errorText << errors.rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errorText.str();

    std::vector<TJson> events;
    // Every output line is parsed as JSON, with no filter for lines starting with "{", so any line
    // that is not JSON makes TJson::parse throw.
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);)
        events.push_back(TJson::parse(line));
    const std::vector<TJson> dialogs = EventsOf(events, "dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    // rfind with a start position of 0 can only match at the beginning, so a result of 0 means the
    // text starts with the prefix.
    EXPECT_EQ(dialogs[0]["text"].get<std::string>().rfind("处理完毕! ", 0), 0u) << dialogs[0];
    ASSERT_FALSE(events.empty());
    const TJson& outcome = events.back();
    EXPECT_EQ(outcome["ResultCode"], 1);
    // The outcome's ResultValue is used below as the JQ001 key of the server's job row.
    const std::string number = outcome["ResultValue"].get<std::string>();

    TDatabase notices;
    notices.Open(SqliteConnectString(demo.Install().NoticeFile));
    TQuery query(notices);
    query.SetSQL("SELECT TC001, TC002, TC006, TC008, COMPANY FROM ADMTC");
    query.Open();
    ASSERT_FALSE(query.Eof()) << "no notice written";
    // Only the length of TC001 is checked, not its content.
    EXPECT_EQ(query.FieldByName("TC001").AsString().size(), 14u);
    EXPECT_EQ(query.FieldByName("TC002").AsString(), "KM01");
    EXPECT_EQ(query.FieldByName("TC006").AsString(), "损益结转已完成");
    EXPECT_EQ(query.FieldByName("TC008").AsString(), "损益结转已处理完毕，请检查生成的凭证。");
    EXPECT_EQ(query.FieldByName("COMPANY").AsString(), "DEMO");
    query.Next();
    // After one Next the query must be at its end, so exactly one notice row exists.
    EXPECT_TRUE(query.Eof()) << "one notice: the program's other template is blank";

    // The server registered the run and kept its messages.
    TDatabase system;
    system.Open(SqliteConnectString(demo.Install().SystemFile));
    TQuery job(system);
    // The job number is bound as the :JOB parameter instead of being pasted into the SQL text.
    job.SetSQL("SELECT JQ012, JQ019 FROM ADMJQ WHERE JQ001 = :JOB");
    job.SetParam("JOB", number);
    job.Open();
    ASSERT_FALSE(job.Eof()) << number;
    EXPECT_EQ(job.FieldByName("JQ012").AsString(), "D");
    EXPECT_EQ(job.FieldByName("JQ019").AsString(), "Request1");
}

} // namespace
} // namespace vondrel::test
