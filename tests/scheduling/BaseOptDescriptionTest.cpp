// The run-mode form is made from its description: written back, every level of the schedule
// job's class chain is what its descriptions say, and the controls of the run mode and the
// period page start with the captions, hints, limits and states the form is designed with.
#include "ScheduleFormFixture.h"

#include "fixtures/DescriptionRoundTrip.h"

#include "controls/BitCheckBox.h"
#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/KmEdit.h"
#include "controls/KmRadioButton.h"
#include "framework/SocketConnection.h"
#include "ui/BitBtn.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/RadioButton.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

using BaseOptDescriptionTest = ScheduleFormTest;

// This is the same round trip as the batch form, but the chain's fourth level is TSelectPanel
// where the batch form has TfrmBaseBatch.
TEST_F(BaseOptDescriptionTest, EveryLevelOfTheScheduleJobWritesBackAsItsDescriptions) {
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmScheduleJob> form(Create<TfrmScheduleJob>(nullptr));
    EXPECT_EQ(roundTrip.CheckedClasses(), (std::vector<std::string>{"TKMForm", "TfrmBaseGene", "TfrmBaseOpt",
                                                                    "TSelectPanel", "TfrmScheduleJob"}));
    // A failing level prints its class, its differences and both texts.
    for (const auto& check : roundTrip.Checks())
        EXPECT_TRUE(check.Differences.empty())
            << check.ClassName << ": " << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
            << check.Described << "live:\n"
            << check.Live;
}

// Text is the caption for labels, buttons, panels, group boxes and sheets, and the starting value
// for spin and plain edits ("0" for the time spins, "1" for edEveryHour). An empty string means
// none is set. rdomonth_1 and rdomonth_2 both read "每", so only their names tell them apart.
TEST_F(BaseOptDescriptionTest, CaptionsAndHintsAreTheDesignedOnes) {
    TOwnedPtr<TfrmScheduleJob> form(Create<TfrmScheduleJob>(nullptr));
    struct Case {
        const char* name;
        const char* className;
        const char* caption;
        const char* hint;
    };
    const Case cases[] = {
        {"grpGenTime", "TGroupBox", "生成时间", ""},
        {"rdoRealTime", "TKmRadioButton", "实时生成信息", "信息需要立即生成"},
        {"rdoQueue", "TKmRadioButton", "放入工作队列", "排入工作队列等候运行"},
        {"rdoExceptTime", "TKmRadioButton", "在下列时间生成信息", "按设置时间生成报表"},
        {"pnlTime", "TPanel", "", ""},
        {"edDate", "TMaskEdit", "", "[F2]日期快手"},
        {"btnDate", "TF2Button", "", "日期快手"},
        {"edHour", "TSpinEdit", "0", "时间: 时"},
        {"edMin", "TSpinEdit", "0", "时间: 分"},
        {"edSec", "TSpinEdit", "0", "时间: 秒"},
        {"chkNotify", "TBitCheckBox", "完成后通知", ""},
        {"btnNotify", "TF2Button", "", "选择需要通知的用户"},
        {"btnPeriod", "TSpeedButton", "周期性", "周期性工作设置"},
        {"tsPeriodOption", "TTabSheet", "周期性设置", ""},
        {"lblPeriod1", "TLabel", "运行时间", ""},
        {"gbCycleStyle", "TGroupBox", "循环模式", ""},
        {"rdoEveryday", "TKmRadioButton", "每天", ""},
        {"rdoEveryWeek", "TKmRadioButton", "每周", ""},
        {"rdoEveryMonth", "TKmRadioButton", "每月", ""},
        {"rdomonth_1", "TKmRadioButton", "每", ""},
        {"rdomonth_2", "TKmRadioButton", "每", ""},
        {"rbEveryHour", "TKmRadioButton", "每小时", ""},
        {"edEveryHour", "TKmEdit", "1", ""},
        {"gbCycleRang", "TGroupBox", "循环范围", ""},
        {"lblPeriod11", "TLabel", "开始日期", ""},
        {"meStartDate", "TMaskEdit", "", ""},
        {"btnStartDate", "TF2Button", "", "日期快手"},
        {"rbCycleRang_1", "TKmRadioButton", "没有退出日期", ""},
        {"rbCycleRang_2", "TKmRadioButton", "在反复", ""},
        {"lblPeriod12", "TLabel", "次后退出", ""},
        {"rbCycleRang_3", "TKmRadioButton", "退出日期", ""},
        {"meEndDate", "TMaskEdit", "", ""},
        {"btnEndDate", "TF2Button", "", "日期快手"},
        {"gbDynamicFields", "TGroupBox", "变动字段", ""},
        {"lblDynamic1", "TLabel", "   条件:", ""},
        {"cbocondition", "TComboBox", "", ""},
        {"edChangeDate", "TBitCheckBox", "变动日期", ""},
        {"lblDynamic2", "TLabel", "=预定运行日", ""},
        {"lblDynamic3", "TLabel", "天", ""},
        {"spChangeDate_B", "TBitCheckBox", "变动起始日期", ""},
        {"spChangeDate_E", "TBitCheckBox", "变动截止日期", ""},
        {"btnSpd", "TSpeedButton", "▾", ""},
        {"btnOK02", "TBitBtn", "确定", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = dynamic_cast<TControl*>(form->FindComponent(c.name));
        // A missing name ends the whole test here, not just the case.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), c.className);
        EXPECT_EQ(control->Text(), c.caption);
        EXPECT_EQ(control->Hint(), c.hint);
    }
    // The texts of the labels beside the cycle fields, in their panels.
    const std::pair<const char*, std::vector<std::string>> panels[] = {
        {"pnDay", {"每", "天"}},
        {"pnWeek", {" 重复于每", "周的"}},
        {"pnMonth", {"个月的", "日", "个月的"}},
        {"pnEveryHour", {"每隔", "小时处理一次数据"}},
    };
    // Only TLabel children are collected, in ChildControls order, so the expected lists fix the
    // order too. pnMonth carries "个月的" twice, once for each monthly pattern.
    for (const auto& [panel, captions] : panels) {
        SCOPED_TRACE(panel);
        std::vector<std::string> shown;
        for (const TControl* child : static_cast<TPanel*>(form->FindComponent(panel))->ChildControls())
            if (dynamic_cast<const TLabel*>(child))
                shown.push_back(child->Text());
        EXPECT_EQ(shown, captions);
    }
    // pmOKExit holds exactly two items, the two menu items whose captions are checked just above.
    EXPECT_EQ(form->miOKExit->Caption(), "处理后直接退出作业(&C)");
    EXPECT_EQ(form->miOKNoExit->Caption(), "处理后并不退出作业(&B)");
    EXPECT_EQ(form->pmOKExit->Items()->Count(), 2);
    // btnPeriod has a non-zero group index and AllowAllUp, so on its own it latches down and
    // releases again like a toggle.
    EXPECT_EQ(form->btnPeriod->GroupIndex(), 2);
    EXPECT_TRUE(form->btnPeriod->AllowAllUp());
    // btnOK02 exists but starts hidden, and edEveryHour accepts at most 6 characters.
    EXPECT_FALSE(form->btnOK02->Visible());
    EXPECT_EQ(form->edEveryHour->MaxLength(), 6);
    // Each F2 button is bound to the date field it fills.
    EXPECT_EQ(form->btnDate->F2Control(), form->edDate);
    EXPECT_EQ(form->btnStartDate->F2Control(), form->meStartDate);
    EXPECT_EQ(form->btnEndDate->F2Control(), form->meEndDate);
    // PageCount() - 1 is the last page index, so the period sheet must come after every other
    // page.
    EXPECT_EQ(form->pgOption->Pages(form->pgOption->PageCount() - 1), form->tsPeriodOption)
        << "the period page is the last page";
}

// Hours run 0..23 and minutes and seconds 0..59. The counts (meDay, meWeek, the month counts,
// meCycleRang_2) start at 1. Each offset row has a small spin of -99..99 and a large one of
// -999..999, both starting at 0.
TEST_F(BaseOptDescriptionTest, SpinEditsAndListsHaveTheirLimitsAndItems) {
    TOwnedPtr<TfrmScheduleJob> form(Create<TfrmScheduleJob>(nullptr));
    struct Spin {
        const char* name;
        int min;
        int max;
        const char* text;
    };
    const Spin spins[] = {
        {"edHour", 0, 23, "0"},       {"edMin", 0, 59, "0"},          {"edSec", 0, 59, "0"},
        {"sePeriodHour", 0, 23, "0"}, {"sePeriodMin", 0, 59, "0"},    {"meDay", 1, 999, "1"},
        {"meWeek", 1, 99, "1"},       {"meMonth_M1", 1, 99, "1"},     {"meMonth_D", 1, 31, "1"},
        {"meMonth_M2", 1, 99, "1"},   {"meCycleRang_2", 1, 999, "1"}, {"seDay1", -99, 99, "0"},
        {"seDay2", -999, 999, "0"},   {"seDay_B1", -99, 99, "0"},     {"seDay_B2", -999, 999, "0"},
        {"seDay_E1", -99, 99, "0"},   {"seDay_E2", -999, 999, "0"},
    };
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.name);
        // dynamic_cast gives null both for a missing name and for a control that is not a
        // TSpinEdit. The assert stops the test in either case.
        auto* spin = dynamic_cast<TSpinEdit*>(form->FindComponent(s.name));
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->MinValue(), s.min);
        EXPECT_EQ(spin->MaxValue(), s.max);
        EXPECT_EQ(spin->Text(), s.text);
    }
    const std::vector<std::string> weekdays{"星期日", "星期一", "星期二", "星期三",
                                            "星期四", "星期五", "星期六"};
    const std::vector<std::string> units{"周", "月"};
    const std::vector<std::string> modes{"加/减", "第一天", "最后一天"};
    // Weekdays are listed from 星期日 at index 0, so 星期三 is index 3 and 星期五 index 5; the period tests
    // rely on these numbers. The three offset rows (plain, _B, _E) share the same units and modes
    // lists.
    const std::pair<const char*, std::vector<std::string>> lists[] = {
        {"cboDayofWeek", weekdays}, {"cbo1Month_M2", {"第 1 个", "第 2 个", "第 3 个", "第 4 个", "最后"}},
        {"cbo2Month_M2", weekdays}, {"cboDay1", units},
        {"cboDay2", modes},         {"cboDay_B1", units},
        {"cboDay_B2", modes},       {"cboDay_E1", units},
        {"cboDay_E2", modes},
    };
    for (const auto& [name, items] : lists) {
        SCOPED_TRACE(name);
        auto* list = dynamic_cast<TComboBox*>(form->FindComponent(name));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> shown;
        // Items are copied by index from 0 to Count-1, so both content and order are compared.
        // Every list must be csDropDownList, which allows picking but not typing.
        for (int i = 0; i < list->Items()->Count(); ++i)
            shown.push_back(list->Items()->Get(i));
        EXPECT_EQ(shown, items);
        EXPECT_EQ(list->Style(), csDropDownList);
    }
}

TEST_F(BaseOptDescriptionTest, TheFormStartsQueuedOneOffWithTheRuleEditorDisabled) {
    // ShownForm comes from the fixture. The form starts queued, daily, on the first monthly
    // pattern, with no end date, and with recurring mode off.
    TfrmScheduleJob* form = ShownForm();
    // Checked at start.
    for (TRadioButton* button :
         {static_cast<TRadioButton*>(form->rdoQueue), static_cast<TRadioButton*>(form->rdoEveryday),
          static_cast<TRadioButton*>(form->rdomonth_1), static_cast<TRadioButton*>(form->rbCycleRang_1)})
        EXPECT_TRUE(button->Checked()) << button->Name();
    for (TRadioButton* button :
         {static_cast<TRadioButton*>(form->rdoRealTime), static_cast<TRadioButton*>(form->rdoExceptTime),
          static_cast<TRadioButton*>(form->rdoEveryWeek), static_cast<TRadioButton*>(form->rbEveryHour)})
        EXPECT_FALSE(button->Checked()) << button->Name();
    EXPECT_FALSE(form->pnlTime->Enabled());
    EXPECT_FALSE(form->btnNotify->Enabled());
    EXPECT_FALSE(form->btnPeriod->Down());
    EXPECT_FALSE(form->tsPeriodOption->TabVisible());
    EXPECT_TRUE(form->ExitAfterOk);
    EXPECT_TRUE(form->ShowOkChoice);
    EXPECT_TRUE(form->btnSpd->Visible());
    // btnSpd sits flush to the right of btnOk: its Left is btnOk's Left plus its Width, with the
    // same Top and Height.
    EXPECT_EQ(form->btnSpd->Left(), form->btnOk->Left() + form->btnOk->Width()) << "right of btnOk";
    EXPECT_EQ(form->btnSpd->Top(), form->btnOk->Top());
    EXPECT_EQ(form->btnSpd->Height(), form->btnOk->Height());
    // All twelve spins and combos of the three dynamic-field rows start disabled.
    for (const char* name : {"seDay1", "cboDay1", "cboDay2", "seDay2", "seDay_B1", "cboDay_B1", "cboDay_B2",
                             "seDay_B2", "seDay_E1", "cboDay_E1", "cboDay_E2", "seDay_E2"})
        EXPECT_FALSE(static_cast<TControl*>(form->FindComponent(name))->Enabled()) << name;
    // Only pnDay shows, matching rdoEveryday being checked.
    EXPECT_TRUE(form->pnDay->Visible());
    EXPECT_FALSE(form->pnWeek->Visible());
    EXPECT_FALSE(form->pnMonth->Visible());
    EXPECT_FALSE(form->pnEveryHour->Visible());
    // DateFields is comma-separated. It lists me02, sp03 and ed04 first, then the form's own
    // edDate, meStartDate, meEndDate and edPrintDate.
    EXPECT_EQ(form->DateFields, "me02,sp03,ed04,edDate,meStartDate,meEndDate,edPrintDate");
    EXPECT_EQ(form->MainMidas->ServerName(), "Quorvex.dmReportCounter");
}

TEST_F(BaseOptDescriptionTest, TheSchemeFieldsAreTheJobsOptionControlsInTabOrder) {
    TfrmScheduleJob* form = ShownForm();
    // Each entry is control.property, ending with ';' including the last. The property follows the
    // control type: text for edits, style for sp03, itemindex for cb05 and checked for chk06.
    EXPECT_EQ(form->SchemeFields, "ed01.text;me02.text;sp03.style;ed04.text;cb05.itemindex;chk06.checked;");
    EXPECT_TRUE(form->pnlCondition->Visible());
}

TEST_F(BaseOptDescriptionTest, TheSystemPageIsLaidOutForTheInterfaceLanguage) {
    // The loop runs once per code page written to the client ini, 936 and then 437, each time with
    // a freshly shown form.
    for (const auto& [codePage, notifyLeft] : {std::pair{"936", 108}, std::pair{"437", 160}}) {
        SCOPED_TRACE(codePage);
        Install().WriteClientIni("127.0.0.1", codePage);
        TfrmScheduleJob* form = ShownForm();
        // The form is shrunk to 300 by 200 and then switched to page index 1. In both code pages
        // it ends up 340 by 275, and grpGenTime sits at left 8, top 36, width 320, height 105.
        // Only btnNotify's left differs: 108 for 936 and 160 for 437.
        form->SetBounds(form->Left(), form->Top(), 300, 200);
        ASSERT_TRUE(User::Choose(*form->pgOption, 1));
        EXPECT_EQ(form->Width(), 340);
        EXPECT_EQ(form->Height(), 275);
        EXPECT_EQ(form->btnNotify->Left(), notifyLeft);
        EXPECT_EQ(form->grpGenTime->BoundsRect(), Bounds(8, 36, 320, 105));
        // Each form is closed before the next code page is written.
        form->Close();
    }
}

} // namespace
} // namespace vondrel::test
