// notice_writer CONNECT-STRING DATABASE PROGRAM USER COMPANY RUNS
//
// Writes a program's completion notices RUNS times into the notice database, one run after
// another, as one client running the job at once does. Prints "written NUMBER" for every row,
// "problem KIND TEMPLATE REASON" for every notice left out and, at the end, "taken N": how
// many numbers other clients took in between. Exit status 0 when every notice was written,
// 1 when one was left out, 2 when the writing failed or the arguments are wrong.
#include "scheduling/CompletionNotices.h"

#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace vondrel;

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s CONNECT-STRING DATABASE PROGRAM USER COMPANY RUNS\n", argv[0]);
        return 2;
    }
    try {
        TOwnedPtr<TKmADOConnection> connection(new TKmADOConnection(nullptr));
        TOwnedPtr<TKmADOQuery> templates(new TKmADOQuery(nullptr));
        TOwnedPtr<TKmADOQuery> statements(new TKmADOQuery(nullptr));
        templates->SetConnection(connection.get());
        statements->SetConnection(connection.get());
        connection->SetLoginPrompt(false);
        connection->SetConnectionString(argv[1]);
        connection->Open();

        TCompletionNotices notices(*templates, *statements);
        bool complete = true;
        notices.OnProblem = [&](TNoticeProblem problem, const std::string& name, const std::string& reason) {
            complete = false;
            std::printf("problem %d %s %s\n", static_cast<int>(problem), name.c_str(), reason.c_str());
        };
        const int runs = std::stoi(argv[6]);
        for (int run = 0; run < runs; ++run)
            for (const std::string& number : notices.Write({argv[2], argv[3], argv[4], argv[5]}))
                std::printf("written %s\n", number.c_str());
        std::printf("taken %d\n", notices.TakenNumbers());
        return complete ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
