#pragma once

// The options test job: a job form on the real base form with an option of every kind the
// framework captures and restores, so that option arrays, run commands and saved option
// texts can be driven from the shell (layout in OptionsJob.dfm).
//
//   tsOption1 "基本选项", the job's option positions 1 to 16:
//      1 ed01  TEdit          "凭证单别"   required     9 sp09  TSelectPanel "日期区间"  sp_Range, date
//      2 me02  TMaskEdit      "凭证日期"   required,   10 ed10  TEdit   "截止日期"  plain edit, date
//                                         date         11 chk11 TBitCheckBox "凭证自动过账"
//      3 ed03  TEdit          "摘要"                   12 se12  TKmSpinEdit  "保留天数"
//      4 sp04  TSelectPanel   "选择币种"   required     13 rb13  TRadioButton "按币别汇总"
//      5 ed05  TEdit          "部门编号"   "ed05;N"     14 cb14  TComboBox "科目级别" (editable)
//      6 cb06  TComboBox      "汇率类型"   list only    15 ed15  TEdit   "项目编号"
//      7 rg07  TKmRadioGroup  "转账类型"                16 mm16  TMemo   "备注"
//      8 chk08 TCheckBox      "按科目余额方向反向结转"
//   tsOption2 "系统选项": the print date, and chkLog "生成Log文档", an option of the batch shape only.
//   tsTest "测试", what a tester uses beyond the options:
//      edFault   leaves a fault in a hook: "names:N", "values:N", "environment:N" leave position N
//                null; "PART:resize" makes the part one shorter; "PART:refuse" refuses with "E;000003".
//      edFields  the field list of the saved option text (SchemeFields at start);
//      edSaved   the saved option text, with CR, LF, #1, #3, #4 and the backslash written as
//                \r, \n, \1, \3, \4 and two backslashes (other control characters \xHH);
//                btnSaveText fills it, btnLoadText restores the controls from it and shows the
//                result ("True"/"False") in lblLoaded;
//      mmRestoreLog one line "before NAME" / "after NAME" per restore hook called.
//   Panel1: btnOk "后台处理" submits through Request, btnQuery "直接处理" through Request1 (the
//   job number is shown unless the run command asked for silence, then the form closes);
//   btnCancel leaves ResultCode 2. A run command above mode 2 runs RunMode: mode 5 clicks
//   btnQuery, and the form closes.
//
// Built twice: tests/optionsmodule/Zorb71C.so is a report-shaped job (17 positions, the print
// date last); tests/optionsbatch/Zorb71C.so is batch-shaped (job kind "B", 18 positions: chkLog
// at 17, the print date at 18).

#include "framework/BaseGene.h"

#include <string>

namespace vondrel {

class TBitBtn;
class TBitCheckBox;
class TCheckBox;
class TComboBox;
class TEdit;
class TKmRadioGroup;
class TKmSpinEdit;
class TMemo;
class TRadioButton;
class TSelectPanel;

class TfrmOptionsJob : public TfrmBaseGene {
public:
    explicit TfrmOptionsJob(TComponent* owner);
    /// The form's description, compiled from OptionsJob.dfm.
    static const TFormResource& Description();

    /// Chosen once by the module's start-up: the batch shape (see above).
    static void SetBatchShaped(bool value) noexcept;
    static bool BatchShaped() noexcept;

    void InitOptions() override;
    bool GetOptionNames(Variant& names, int count) override;
    bool GetOptionValues(Variant& values, int count) override;
    bool GetEnvironment(Variant& environment, int count) override;
    void RunMode(int mode) override;
    void BeforeRestoreValue(TComponent* component, const std::string& value) override;
    void AfterRestoreValue(TComponent* component, const std::string& value) override;

    /// The saved option text as edSaved shows it, and back.
    static std::string EscapeText(const std::string& text);
    static std::string UnescapeText(const std::string& text);

    TLabel* lbl01 = nullptr;
    TEdit* ed01 = nullptr;
    TLabel* lbl02 = nullptr;
    TMaskEdit* me02 = nullptr;
    TLabel* lbl03 = nullptr;
    TEdit* ed03 = nullptr;
    TSelectPanel* sp04 = nullptr;
    TLabel* lbl05 = nullptr;
    TEdit* ed05 = nullptr;
    TLabel* lbl06 = nullptr;
    TComboBox* cb06 = nullptr;
    TKmRadioGroup* rg07 = nullptr;
    TCheckBox* chk08 = nullptr;
    TSelectPanel* sp09 = nullptr;
    TLabel* lbl10 = nullptr;
    TEdit* ed10 = nullptr;
    TBitCheckBox* chk11 = nullptr;
    TLabel* lbl12 = nullptr;
    TKmSpinEdit* se12 = nullptr;
    TRadioButton* rb13 = nullptr;
    TLabel* lbl14 = nullptr;
    TComboBox* cb14 = nullptr;
    TLabel* lbl15 = nullptr;
    TEdit* ed15 = nullptr;
    TLabel* lbl16 = nullptr;
    TMemo* mm16 = nullptr;
    TBitCheckBox* chkLog = nullptr;
    TTabSheet* tsTest = nullptr;
    TEdit* edFault = nullptr;
    TEdit* edFields = nullptr;
    TEdit* edSaved = nullptr;
    TButton* btnSaveText = nullptr;
    TButton* btnLoadText = nullptr;
    TLabel* lblLoaded = nullptr;
    TMemo* mmRestoreLog = nullptr;
    TBitBtn* btnQuery = nullptr;

protected:
    void PrepareConnection(TSocketConnection* connection) override;
    void btnOkClick(TObject* sender) override;
    void btnCancelClick(TObject* sender) override;
    void btnQueryClick(TObject* sender);
    void btnSaveTextClick(TObject* sender);
    void btnLoadTextClick(TObject* sender);

private:
    /// Builds the option array and hands it to the server's method; closes on success.
    void Submit(const char* method);
    /// Applies edFault to a part; false when the fault refuses the part.
    bool ApplyFault(const char* part, Variant& array, int count);
};

} // namespace vondrel
