#pragma once

// The schedule test job: a batch-shaped job form on the real run-mode form, with date
// options of each kind the dynamic date rules move and options they leave alone, so that
// run modes, recurring schedules and their first-run values can be driven from the shell
// (layout in ScheduleJob.dfm).
//
//   tsOption1 "基本选项", the job's option positions 1 to 6:
//      1 ed01  TEdit         "凭证单别"  required, not a date
//      2 me02  TMaskEdit     "凭证日期"  required, a single date
//      3 sp03  TSelectPanel  "日期区间"  a date range (sp_Range)
//      4 ed04  TEdit         "截止日期"  a single date in a plain edit
//      5 cb05  TComboBox     "汇率类型"  a list, not a date
//      6 chk06 TBitCheckBox  "凭证自动过账"
//   tsOption2 "系统选项": the run mode, the notice and the print date of the run-mode form,
//   and chkLog "生成Log文档" at position 7 (the print date at 8).
//   tsPeriodOption "周期性设置": the run-mode form's period page (btnPeriod "周期性").
//
// Built as tests/schedulemodule/Zorb71C.so; job kind "B".

#include "scheduling/BaseOpt.h"

namespace vondrel {

class TBitCheckBox;
class TComboBox;
class TEdit;
class TSelectPanel;

class TfrmScheduleJob : public TfrmBaseOpt {
public:
    explicit TfrmScheduleJob(TComponent* owner);
    /// The form's description, compiled from ScheduleJob.dfm.
    static const TFormResource& Description();

    void InitOptions() override;
    bool GetOptionNames(Variant& names, int count) override;
    bool GetOptionValues(Variant& values, int count) override;

    TLabel* lbl01 = nullptr;
    TEdit* ed01 = nullptr;
    TLabel* lbl02 = nullptr;
    TMaskEdit* me02 = nullptr;
    TSelectPanel* sp03 = nullptr;
    TLabel* lbl04 = nullptr;
    TEdit* ed04 = nullptr;
    TLabel* lbl05 = nullptr;
    TComboBox* cb05 = nullptr;
    TBitCheckBox* chk06 = nullptr;
    TBitCheckBox* chkLog = nullptr;
};

} // namespace vondrel
