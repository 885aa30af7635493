// How long forms take to be made from their descriptions: reading the text of the base
// job form's description, and making and freeing the carry-forward form, which reads the
// descriptions of its whole class chain (the first time they are parsed, then kept).
//
//     build/bin/bench_form_descriptions [repetitions]
#include "framework/BaseGene.h"
#include "job/Zorb71.h"
#include "ui/FormDescription.h"
#include "ui/FormResource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double MicrosecondsEach(int repetitions, F&& work) {
    const auto start = Clock::now();
    for (int i = 0; i < repetitions; ++i)
        work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / repetitions;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vondrel;
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const TFormResource& description = TfrmBaseGene::Description();

    const auto first = Clock::now();
    Create<TfrmZorb71>(nullptr)->Free();
    const double firstForm = std::chrono::duration<double, std::micro>(Clock::now() - first).count();

    const double parse = MicrosecondsEach(repetitions, [&] {
        const TDescriptionNode tree =
            ParseFormDescription(description.Text, std::string(description.FileName));
        if (tree.Children.empty())
            std::abort();
    });
    const double form = MicrosecondsEach(repetitions, [] { Create<TfrmZorb71>(nullptr)->Free(); });

    std::printf("%s: %zu bytes, %d repetitions\n", std::string(description.FileName).c_str(),
                description.Text.size(), repetitions);
    std::printf("reading the text of the description      %10.1f us\n", parse);
    std::printf("the first carry-forward form (parsing)    %10.1f us\n", firstForm);
    std::printf("making and freeing a carry-forward form  %10.1f us\n", form);
    return 0;
}
