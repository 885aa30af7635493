// quorvex: builds the demo company and runs single calls of the reference application
// server from the command line.
//
//   quorvex make-demo FOLDER          fresh demo databases and Quorvex.ini in FOLDER
//   quorvex sql COMPANY STATEMENT FIELDS
//                                     the server's SimpleSql on a company
//   quorvex jobs                      the job queue, one job per line
//
// The server settings are those the server itself finds (QUORVEX_INI, the registry
// named by VONDREL_REGISTRY, the server's folder); --ini FILE names them.

#include "DemoCompany.h"
#include "VariantJson.h"
#include "dmReportCounter.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

using namespace vondrel;

namespace {

int Usage() {
    std::cerr
        << "usage: quorvex [--ini FILE] make-demo FOLDER | sql COMPANY STATEMENT FIELDS | jobs\n"
           "sql and jobs read the server settings Quorvex.ini: the file --ini names, else the one\n"
           "QUORVEX_INI names, else the one in the ServerPath of the registry VONDREL_REGISTRY names.\n";
    return 2;
}

/// What sql and jobs need when no settings file is found.
int NoSettings(const std::string& command) {
    std::cerr << "quorvex: " << command
              << " needs the server settings Quorvex.ini, and none was found: give --ini FILE (after\n"
                 "scripts/demo: --ini build/demo/install/Quorvex.ini), or set VONDREL_REGISTRY to the\n"
                 "registry file of an install folder (build/demo/install/registry.reg)\n";
    return 1;
}

std::string Show(const Variant& value) {
    if (!value.IsArray())
        return VarToStr(value);
    std::string text = "[";
    for (int i = value.LowBound(); i <= value.HighBound(); ++i)
        text += (i > value.LowBound() ? ", " : "") + Show(value[i]);
    return text + "]";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string ini;
    if (args.size() >= 2 && args[0] == "--ini") {
        ini = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return Usage();
    try {
        if (args[0] == "make-demo" && args.size() == 2) {
            const TDemoInstall install = BuildDemoInstall(args[1]);
            std::cout << "settings " << install.IniFile << "\nsystem   " << install.SystemFile
                      << "\ncompany  " << install.CompanyFile << "\n";
            return 0;
        }
        const bool sql = args[0] == "sql" && args.size() == 4;
        const bool jobs = args[0] == "jobs" && args.size() == 1;
        if (!sql && !jobs)
            return Usage();
        if (ini.empty() && TServerSettings::FindIniFile().empty())
            return NoSettings(args[0]);
        auto server = ini.empty() ? std::make_shared<TdmReportCounter>()
                                  : std::make_shared<TdmReportCounter>(TServerSettings::Load(ini));
        const Variant object(std::static_pointer_cast<Dispatch>(server));
        if (sql) {
            Variant sqlArgs = VarArrayOf({args[2], args[3], "", "N"});
            const Variant rows = object.Call("GetCounter", "SIMPLESQL", sqlArgs, VarArrayOf({args[1], ""}));
            if (rows.IsArray())
                for (int i = rows.LowBound(); i <= rows.HighBound(); ++i)
                    std::cout << Show(rows[i]) << "\n";
            return 0;
        }
        const Variant list = object.Call("GetJobs");
        for (int i = list.LowBound(); i <= list.HighBound(); ++i)
            std::cout << VariantToJson(list[i]) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quorvex: " << e.what() << "\n";
        return 1;
    }
}
