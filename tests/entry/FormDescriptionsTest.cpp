// The job forms of the modules are made from the descriptions compiled into each module:
// started by the shell's code path, every level of their class chains writes back as its
// descriptions.
#include "fixtures/DescriptionRoundTrip.h"
#include "fixtures/ShellHarness.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

TEST(ModuleFormDescriptions, EveryLevelOfEachModulesJobFormWritesBackAsItsDescriptions) {
    struct Case {
        const char* Module;
        std::vector<std::string> Classes;
    };
    const Case cases[] = {
        // The carry-forward form on the batch form, with its currency panel.
        {ZORB71C_MODULE,
         {"TKMForm", "TfrmBaseGene", "TfrmBaseOpt", "TfrmBaseBatch", "TSelectPanel", "TfrmZorb71"}},
        {TEST_JOB_MODULE, {"TKMForm", "TfrmBaseGene", "TfrmTestJob"}},
        // Its selection panels read their own descriptions while the form reads its own.
        {OPTIONS_MODULE, {"TKMForm", "TfrmBaseGene", "TSelectPanel", "TSelectPanel", "TfrmOptionsJob"}},
    };
    TShellDemo demo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Module);
        TDescriptionRoundTrip roundTrip;
        TShellHarness shell(DemoRunOptions(demo, c.Module));
        shell.Run().Start();
        ASSERT_NE(shell.Run().JobForm(), nullptr);
        EXPECT_EQ(roundTrip.CheckedClasses(), c.Classes);
        for (const auto& check : roundTrip.Checks())
            EXPECT_TRUE(check.Differences.empty())
                << check.ClassName << ": " << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
                << check.Described << "live:\n"
                << check.Live;
        shell.Run().Finish();
        Application().ProcessMessages();
    }
    EXPECT_TRUE(Screen().Forms().empty());
}

} // namespace
} // namespace vondrel::test
