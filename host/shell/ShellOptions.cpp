/*
 * Turns the shell's argument list into a TShellOptions and supplies the usage text shown with it.
 * ParseCommandLine reads the arguments once, in any order. It accepts two bare switches, --help,
 * and named options that take their value either after "=" or as the next argument, each named
 * option at most once. After that pass it checks the three required options and defaults the
 * database, unless --help was seen, which skips those checks.
 */
#include "ShellOptions.h"

#include "platform/SysUtils.h"

namespace vondrel {

namespace {

// Upper bound of --session-size, also quoted in its error message.
constexpr int kMaxSessionSize = 10;

} // namespace

const char* ShellUsage() noexcept {
    return "usage: vondrel [--install DIR] --module FILE --user USER --company COMPANY\n"
           "               [--database DATABASE] [--session-size N] [--script FILE|-] [--json]\n"
           "               [--modal]\n"
           "\n"
           "Loads a job module, starts its job form for the user and company and lets a script\n"
           "(or, without --script, the person at the terminal) work it. At a terminal it prints\n"
           "for people (type help at the prompt); with --script or --json, or when its output is\n"
           "not a terminal, it prints JSON lines.\n"
           "\n"
           "  --install DIR       install folder; its registry.reg is the registry\n"
           "  --module FILE       the job module (Zorb71C.so)\n"
           "  --user USER         user id\n"
           "  --company COMPANY   company code\n"
           "  --database DB       company database (default: the company code)\n"
           "  --session-size N    elements of the session parameter array (default 5)\n"
           "  --script FILE|-     commands to run unattended, \"-\" for standard input\n"
           "  --json              JSON lines at the terminal too\n"
           "  --modal             shows the job form modally (ShowJobModal) instead of \"show\"\n"
           "  --help              this text\n";
}

TShellOptions ParseCommandLine(const std::vector<std::string>& args) {
    TShellOptions options;
    std::vector<std::string> seen;
    // "--help" or "-h" may appear anywhere and more than once without error; it only sets the
    // flag.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            continue;
        }
        // --json and --modal take no value; the flag already being set is how a second occurrence
        // is detected and refused.
        if (bool* flag = arg == "--json" ? &options.Json : arg == "--modal" ? &options.Modal : nullptr) {
            if (*flag)
                throw EShellUsage(arg + " is given twice");
            *flag = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        // Only an argument starting with "--" is split, at its first "=": "--user=a=b" gives name
        // "--user" and value "a=b". Anything else keeps the whole argument as its name.
        if (const std::size_t equals = arg.find('=');
            arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        std::string* target = name == "--install"    ? &options.InstallFolder
                              : name == "--module"   ? &options.ModuleFile
                              : name == "--user"     ? &options.User
                              : name == "--company"  ? &options.Company
                              : name == "--database" ? &options.Database
                              : name == "--script"   ? &options.ScriptFile
                                                     : nullptr;
        // --session-size has no string target and is handled below; every other unlisted name,
        // including a valued switch such as "--json=x", is an unknown argument.
        if (!target && name != "--session-size")
            throw EShellUsage("unknown argument \"" + arg + "\"");
        // Duplicates are matched by name, so "--user=a" followed by "--user b" is refused just
        // like two spaced forms.
        for (const std::string& earlier : seen)
            if (earlier == name)
                throw EShellUsage(name + " is given twice");
        seen.push_back(name);
        // The next argument is taken as the value whatever it looks like: "--user --json" sets
        // User to "--json" and leaves Json false.
        if (!hasValue) {
            if (i + 1 >= args.size())
                throw EShellUsage(name + " needs a value");
            value = args[++i];
        }
        if (name == "--session-size") {
            const auto size = TryStrToInt(value);
            // Accepts 0 to 10, bounds included; "11", "-1" or non-numeric text end the parse here.
            if (!size || *size < 0 || *size > kMaxSessionSize)
                throw EShellUsage("--session-size takes a number from 0 to " +
                                  std::to_string(kMaxSessionSize) + ", not \"" + value + "\"");
            options.SessionSize = *size;
            continue;
        }
        // An empty value, as in "--user=" or an empty next argument, is refused for every string
        // option.
        if (value.empty())
            throw EShellUsage(name + " needs a value");
        *target = value;
    }
    // With --help the required options are not checked, so "--help" alone succeeds.
    if (options.Help)
        return options;
    if (options.ModuleFile.empty())
        throw EShellUsage("--module is missing");
    if (options.User.empty())
        throw EShellUsage("--user is missing");
    if (options.Company.empty())
        throw EShellUsage("--company is missing");
    if (options.Database.empty())
        options.Database = options.Company;
    return options;
}

} // namespace vondrel
