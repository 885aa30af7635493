// Runs a fuzz target's entry point on files the way the fuzzer would, without the fuzzer, so
// that the everyday build checks every seed and regression input:
//
//   fuzz_NAME [--known-failing LIST] PATH...   every file of each folder (and each file),
//                                              each in a child process
//   fuzz_NAME FILE                             one input in this process, for a debugger
//
// An input fails when its child dies or exits with a non-zero status. Inputs named in the
// known-failing list reproduce faults that await a fix elsewhere: they are reported and
// tolerated. Each line of the list reads "FILE | what the fuzzer reports | why".

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VONDREL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VONDREL_SANITIZED 1
#endif
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// Far beyond what any input of a reader needs, and low enough that an input asking for
// gigabytes fails here rather than taking the machine's memory.
constexpr rlim_t kMemoryLimit = rlim_t{1} << 30;
constexpr unsigned kSecondsPerInput = 60;

std::string Trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

/// File name → why it fails.
std::map<std::string, std::string> ReadKnownFailing(const std::string& path) {
    std::map<std::string, std::string> known;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t bar = line.find(" | ");
        const std::size_t why = line.rfind(" | ");
        known[Trimmed(line.substr(0, bar))] = bar == why ? std::string() : Trimmed(line.substr(why + 3));
    }
    return known;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunOne(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

/// Runs the input in a child; empty when it went through, else how it failed.
std::string RunInChild(const std::string& path) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return "cannot start a child process";
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
#ifndef VONDREL_SANITIZED
        // The sanitizers reserve their shadow memory as address space.
        const rlimit memory{kMemoryLimit, kMemoryLimit};
        setrlimit(RLIMIT_AS, &memory);
#endif
        alarm(kSecondsPerInput);
        RunOne(path);
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return "lost its child process";
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? std::string()
                                        : "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGALRM)
            return "took more than " + std::to_string(kSecondsPerInput) + " seconds";
        return std::string("killed by signal ") + strsignal(signal);
    }
    return "stopped for an unknown reason";
}

} // namespace

int main(int argc, char** argv) {
    // Each line at once, so that it stands next to what a failing child wrote.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    const std::string program = fs::path(argv[0]).filename().string();

    std::map<std::string, std::string> known;
    std::vector<std::string> inputs;
    bool singleFile = argc == 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--known-failing" && i + 1 < argc) {
            known = ReadKnownFailing(argv[++i]);
            continue;
        }
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            singleFile = false;
            std::vector<std::string> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(arg, ec))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    files.push_back(entry.path().string());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        } else {
            std::fprintf(stderr, "%s: no such file or folder: %s\n", program.c_str(), arg.c_str());
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s [--known-failing LIST] FOLDER|FILE...\n", program.c_str());
        return 2;
    }
    if (singleFile) {
        RunOne(inputs[0]);
        std::printf("%s: %s went through\n", program.c_str(), inputs[0].c_str());
        return 0;
    }

    int failed = 0;
    int awaiting = 0;
    for (const std::string& input : inputs) {
        const std::string name = fs::path(input).filename().string();
        const auto entry = known.find(name);
        if (entry != known.end()) {
            ++awaiting;
#ifdef VONDREL_SANITIZED
            std::printf("%s: KNOWN FAILING, not run under sanitizers: %s (%s)\n", program.c_str(),
                        input.c_str(), entry->second.c_str());
            continue;
#endif
        }
        const std::string failure = RunInChild(input);
        if (entry != known.end()) {
            if (failure.empty())
                std::printf("%s: %s goes through now: its line in the known-failing list can go\n",
                            program.c_str(), input.c_str());
            else
                std::printf("%s: KNOWN FAILING (%s), awaiting a fix: %s (%s)\n", program.c_str(),
                            failure.c_str(), input.c_str(), entry->second.c_str());
        } else if (!failure.empty()) {
            ++failed;
            std::printf("%s: FAILED (%s): %s\n", program.c_str(), failure.c_str(), input.c_str());
        }
    }
    for (const auto& [name, why] : known)
        if (std::none_of(inputs.begin(), inputs.end(),
                         [&](const std::string& input) { return fs::path(input).filename() == name; }))
            std::printf("%s: the known-failing list names %s, which is not among the inputs\n",
                        program.c_str(), name.c_str());
    std::printf("%s: %zu inputs, %d failed, %d known to fail awaiting a fix\n", program.c_str(),
                inputs.size(), failed, awaiting);
    return failed == 0 ? 0 : 1;
}
