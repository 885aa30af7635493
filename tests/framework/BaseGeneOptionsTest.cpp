// The option array of the base job form where the shell's test job cannot take it: a form
// that declares no options or no environment, and the framework's own hook given an array
// too short for the print date.
#include "JobFormFixture.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

constexpr const char* kNoOptionsText = "此作业没有定义选项或环境设置。";

class BaseGeneOptionsTest : public JobFormTest {
protected:
    void SetUp() override {
        JobFormTest::SetUp();
        // The texts of the demo catalogue.
        State().Catalogue[{"I", "000003"}] = std::string(kNoOptionsText) + "%s";
        State().Catalogue[{"E", "000030"}] = "无法取得作业选项。%s";
        State().Catalogue[{"I", "000011"}] = "制表日期选项有误。";
    }
};

TEST_F(BaseGeneOptionsTest, AFormWithoutOptionsOrEnvironmentBuildsNothing) {
    struct Case {
        const char* name;
        int envCount;
        int optionCount;
    };
    const Case cases[] = {
        {"no environment", 0, 5},
        {"a negative environment", -1, 5},
        {"no options", 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmTestJob* form = StartedForm();
        Driver().ClearRecord();
        form->EnvCount = c.envCount;
        form->OptionCount = c.optionCount;
        form->OptionArray = Variant("before");
        EXPECT_FALSE(form->BuildOptionArray());
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{kNoOptionsText});
        EXPECT_EQ(VarToStr(form->OptionArray), "before") << "the array of an earlier build stays";
    }
}

TEST_F(BaseGeneOptionsTest, ANamesArrayTooShortForThePrintDateIsReported) {
    TfrmTestJob* form = StartedForm();
    Driver().ClearRecord();
    Variant names = VarArrayCreate({{1, 3}});
    EXPECT_FALSE(form->GetOptionNames(names, 3));
    EXPECT_EQ(form->MessageIdLog(), "E;000030;制表日期选项有误。; ");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"无法取得作业选项。制表日期选项有误。"});

    // A later build that succeeds clears the logs again.
    Variant values = VarArrayCreate({{1, 2}});
    EXPECT_TRUE(form->GetOptionValues(values, 1));
    EXPECT_EQ(form->MessageIdLog(), "");
    EXPECT_EQ(VarToStr(values[2]), "");
}

} // namespace
} // namespace vondrel::test
