// vondrel: the reference client shell. Loads a job module, starts its job form on an
// installation and lets a script or the person at the terminal work it.
#include "EditLineTerminal.h"
#include "ShellRun.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

/// The line editor reads the person's typing by the locale's character set; the
/// program's texts are UTF-8 whatever the locale says.
void UseUtf8Typing() {
    if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

int main(int argc, char** argv) {
    vondrel::TTerminalFactory personTerminal;
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        UseUtf8Typing();
        personTerminal = [] {
            return std::make_unique<vondrel::TEditLineTerminal>(
                vondrel::TEditLineTerminal::DefaultHistoryFile());
        };
    }
    return vondrel::RunShell(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr,
                             personTerminal);
}
