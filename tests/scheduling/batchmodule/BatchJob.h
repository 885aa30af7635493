#pragma once

// The batch test job: a job form on the real batch form with three options of its own, so
// that running at once, the completion notices and the availability of "直接处理" can be
// driven from the shell (layout in BatchJob.dfm).
//
//   tsOption1 "基本选项", the job's option positions 1 to 3:
//      1 ed01  TEdit         "凭证单别"  required
//      2 me02  TMaskEdit     "凭证日期"  a date
//      3 chk03 TBitCheckBox  "凭证自动过账"
//   tsOption2 "系统选项": the run mode, the notice and the print date of the run-mode form,
//   and the batch form's chkLog "生成Log文档" at position 4 (the print date at 5).
//   Panel1: btnPeriod "周期性", btnQuery "直接处理" (runs the job at once through Request1
//   and writes the program's completion notices), btnOk "后台处理" (queues it through
//   Request), btnCancel.
//
// Built as tests/batchmodule/Zorb71C.so (program ZORB71, job kind "B").

#include "scheduling/BaseBatch.h"

namespace vondrel {

class TBitCheckBox;
class TEdit;

class TfrmBatchJob : public TfrmBaseBatch {
public:
    explicit TfrmBatchJob(TComponent* owner);
    /// The form's description, compiled from BatchJob.dfm.
    static const TFormResource& Description();

    void InitOptions() override;
    bool GetOptionNames(Variant& names, int count) override;
    bool GetOptionValues(Variant& values, int count) override;

    TLabel* lbl01 = nullptr;
    TEdit* ed01 = nullptr;
    TLabel* lbl02 = nullptr;
    TMaskEdit* me02 = nullptr;
    TBitCheckBox* chk03 = nullptr;
};

} // namespace vondrel
