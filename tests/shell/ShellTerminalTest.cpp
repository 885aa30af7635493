// The program at a real terminal: a pseudo-terminal stands in for the person's, so that
// the line editor, the history and the text output run as they do for a person.
#include "fixtures/ShellDemo.h"
#include "fixtures/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

// environ is read so that the program can inherit the test run's VONDREL_ variables.
extern char** environ;

namespace vondrel::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// The program on a pseudo-terminal, with its own home folder (where its history lives).
class TTerminalSession {
public:
    // This opens a 50-row by 160-column pseudo-terminal and makes its follower side the program's
    // stdin, stdout and stderr. The program gets a small environment: HOME for the history file,
    // TERM for the line editor, a UTF-8 locale, plus any VONDREL_ variables.
    TTerminalSession(const std::vector<std::string>& args, const std::string& home) {
        int follower = -1;
        winsize size{};
        size.ws_row = 50;
        size.ws_col = 160;
        if (openpty(&leader_, &follower, nullptr, nullptr, &size) != 0)
            throw std::runtime_error("no pseudo-terminal");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (int fd = 0; fd <= 2; ++fd)
            posix_spawn_file_actions_adddup2(&actions, follower, fd);
        // The child drops the leader, and the parent drops the follower below. Reading the leader
        // therefore stops delivering data once the program has exited.
        posix_spawn_file_actions_addclose(&actions, leader_);
        std::vector<std::string> argv{VONDREL_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        // The pointers point into argv and env, which must outlive posix_spawn.
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        std::vector<std::string> env{"HOME=" + home, "TERM=xterm", "LANG=C.UTF-8"};
        for (char** variable = environ; *variable; ++variable)
            if (std::string_view(*variable).rfind("VONDREL_", 0) == 0)
                env.push_back(*variable);
        std::vector<char*> envPointers;
        for (std::string& variable : env)
            envPointers.push_back(variable.data());
        envPointers.push_back(nullptr);
        const int spawned =
            posix_spawn(&child_, VONDREL_PROGRAM, &actions, nullptr, pointers.data(), envPointers.data());
        posix_spawn_file_actions_destroy(&actions);
        close(follower);
        if (spawned != 0)
            throw std::runtime_error("cannot start the program");
    }
    ~TTerminalSession() {
        // status_ stays at -1 until Wait has reaped the program. Only a program never waited for
        // is killed, so a failed assertion does not leave it running.
        if (child_ > 0 && status_ < 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(leader_);
    }

    /// Waits until the screen shows the text count times (or the time is up).
    bool WaitFor(const std::string& text, int count = 1) {
        // The screen holds everything printed since start, so count must include earlier matches.
        // The wait is 30 seconds in all, polled every 200 ms, and ends early if the program goes
        // away.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Occurrences(text) < count) {
            if (std::chrono::steady_clock::now() > until || !ReadSome(200))
                return Occurrences(text) >= count;
        }
        return true;
    }
    void Type(const std::string& keys) {
        if (write(leader_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            ADD_FAILURE() << "cannot type " << keys;
    }
    /// Reads until the program ends; its exit status.
    int Wait() {
        // Output is drained first so the program never blocks writing to the terminal, and only
        // then reaped. A signal death is reported as 128 plus the signal number, as a shell does.
        while (ReadSome(200)) {
        }
        int status = 0;
        waitpid(child_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }
    const std::string& Screen() const noexcept { return screen_; }

private:
    int Occurrences(const std::string& text) const {
        int count = 0;
        // The search restarts one byte after each match, so overlapping matches are counted too.
        for (std::size_t at = screen_.find(text); at != std::string::npos; at = screen_.find(text, at + 1))
            ++count;
        return count;
    }
    /// False when the program closed the terminal.
    bool ReadSome(int milliseconds) {
        pollfd watched{leader_, POLLIN, 0};
        // A quiet poll counts as still running while the program is alive, so pauses in output do
        // not end a wait.
        if (poll(&watched, 1, milliseconds) <= 0)
            return waitpid(child_, nullptr, WNOHANG) == 0;
        char buffer[4096];
        const ssize_t got = read(leader_, buffer, sizeof buffer);
        // Once no process holds the follower, reading the leader fails or returns 0, which means
        // the program has closed the terminal.
        if (got <= 0)
            return false;
        screen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int leader_ = -1;
    pid_t child_ = -1;
    int status_ = -1;
    std::string screen_;
};

class ShellTerminalTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::vector<std::string> more = {}) {
        // Every run uses the demo folder, the test job module, user KM01 and company DEMO. Tests
        // append further options.
        std::vector<std::string> args{"--install", demo_.Folder(), "--module",  TEST_JOB_MODULE,
                                      "--user",    "KM01",         "--company", "DEMO"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    TShellDemo demo_;
    TempFolder home_;
};

TEST_F(ShellTerminalTest, APersonEditsLinesAndFindsThemAgainNextTime) {
    {
        TTerminalSession session(Args(), home_.Path());
        ASSERT_TRUE(session.WaitFor("vondrel> ")) << session.Screen();
        // A typing mistake mended with the cursor keys before Enter.
        session.Type("dump vesion");
        // Each ESC [ D is a left-arrow key. Four of them put the cursor before "sion", and typing
        // r gives "dump version" before Enter.
        session.Type("\x1b[D\x1b[D\x1b[D\x1b[Dr\r");
        ASSERT_TRUE(session.WaitFor("GetVersionStamp: 870401-0.00.00")) << session.Screen();
        session.Type("show\r");
        ASSERT_TRUE(session.WaitFor("* the job form is shown (272)")) << session.Screen();
        session.Type("quit\r");
        EXPECT_EQ(session.Wait(), 0);
        EXPECT_THAT(session.Screen(), HasSubstr("Outcome: ResultCode 0 (nothing done)"));
        EXPECT_THAT(session.Screen(), Not(HasSubstr("{\"event\""))) << "text for a person, no JSON";
    }
    // The first session has ended at its closing brace, so the history file is written and can be
    // checked.
    const std::string history = home_.File(".vondrel_history");
    struct stat info {};
    ASSERT_EQ(stat(history.c_str(), &info), 0) << "the commands were kept";
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the owner reads what was typed";

    // The next run finds the commands again: up three times reaches the corrected one.
    TTerminalSession again(Args(), home_.Path());
    ASSERT_TRUE(again.WaitFor("vondrel> ")) << again.Screen();
    // The history, newest first, is quit, show, dump version, so three up-arrows bring back the
    // corrected command.
    again.Type("\x1b[A\x1b[A\x1b[A\r");
    ASSERT_TRUE(again.WaitFor("GetVersionStamp: 870401-0.00.00")) << again.Screen();
    again.Type("quit\r");
    EXPECT_EQ(again.Wait(), 0);
}

TEST_F(ShellTerminalTest, AScriptPrintsJsonAndKeepsNoHistoryEvenAtATerminal) {
    // A script run prints one JSON object per event and writes no history file, even though its
    // output goes to a terminal.
    const std::string script = home_.Write("run.txt", "show\ndump version\n");
    TTerminalSession session(Args({"--script", script}), home_.Path());
    EXPECT_EQ(session.Wait(), 0);
    EXPECT_THAT(session.Screen(),
                HasSubstr("{\"event\":\"dump\",\"what\":\"version\",\"version\":\"870401-0.00.00\"}"));
    EXPECT_FALSE(std::filesystem::exists(home_.File(".vondrel_history")));

    // --json keeps the interactive prompt but prints JSON.
    TTerminalSession json(Args({"--json"}), home_.Path());
    ASSERT_TRUE(json.WaitFor("vondrel> ")) << json.Screen();
    json.Type("dump version\r");
    ASSERT_TRUE(json.WaitFor("\"version\":\"870401-0.00.00\"}")) << json.Screen();
    json.Type("quit\r");
    EXPECT_EQ(json.Wait(), 0);
}

} // namespace
} // namespace vondrel::test
