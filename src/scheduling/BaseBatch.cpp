// The batch form: made from its description; start-up, the log switch among the options,
// the availability of running at once, and run commands that run the job at once.
#include "scheduling/BaseBatch.h"

#include "scheduling/BaseBatchTexts.h"

#include "controls/BitCheckBox.h"
#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"
#include "ui/Application.h"
#include "ui/BitBtn.h"
#include "ui/SpeedButton.h"

namespace vondrel {

namespace {

/// The program rule of running at once: element 3 "Y" when the job may not be run at once.
constexpr const char* kProgramTable = "ADMMB";
constexpr const char* kRunNowRule = "11";
constexpr int kRunNowRuleElement = 3;
const std::string kBatchJobKind = "B";

} // namespace

TfrmBaseBatch::TfrmBaseBatch(TComponent* owner) : TfrmBaseOpt(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmBaseBatch>("TfrmBaseBatch", [](TClassBuilder<TfrmBaseBatch>& c) {
            c.Method("btnQueryClick", &TfrmBaseBatch::btnQueryClick);
            c.Method("btnPeriodClick", &TfrmBaseBatch::btnPeriodClick);

            c.Field("chkLog", &TfrmBaseBatch::chkLog);
            c.Field("btnQuery", &TfrmBaseBatch::btnQuery);
            c.Field("ADO1", &TfrmBaseBatch::ADO1);
            c.Field("Query2", &TfrmBaseBatch::Query2);
            c.Field("Query3", &TfrmBaseBatch::Query3);
        });
    SetClass(info);
    ReadDescription(Description());
}

TfrmBaseBatch::~TfrmBaseBatch() = default;

std::string TfrmBaseBatch::BatchText(std::string_view key) {
    std::string text;
    GetFormText(kBaseBatchClass, key, text, true, BaseBatchTextDefault(key));
    return text;
}

// ---- Start-up and options ---------------------------------------------------------------

void TfrmBaseBatch::InitOptions() {
    TfrmBaseOpt::InitOptions();
    JobKind = kBatchJobKind;
    SystemOptionCount = 2;
    // Counted again with the second system option, so that a form without options of its
    // own still has room for both; a job's own count then adds the two.
    SetOptionCount(0);
    ShowCompletionMessage = true;
}

bool TfrmBaseBatch::AcceptSession(const Variant& param) {
    const bool accepted = TfrmBaseOpt::AcceptSession(param);
    if (accepted) {
        btnQuery->SetEnabled(IsLocalServer());
        ApplyProgramRule();
    }
    return accepted;
}

bool TfrmBaseBatch::GetOptionValues(Variant& values, int count) {
    if (!TfrmBaseOpt::GetOptionValues(values, count))
        return false;
    values[count + 1] = chkLog->Checked() ? "Y" : "N";
    return true;
}

bool TfrmBaseBatch::GetOptionNames(Variant& names, int count) {
    if (!TfrmBaseOpt::GetOptionNames(names, count))
        return false;
    names[count + 1] = VarArrayOf({chkLog->Caption(), "chkLog"});
    return true;
}

void TfrmBaseBatch::RunMode(int mode) {
    TfrmBaseOpt::RunMode(mode);
    if (mode == 5) {
        try {
            btnQuery->Click();
        } catch (const std::exception& error) {
            // As a click by the user would: the error is shown, and the form still closes.
            Application().HandleException(error);
        }
    }
    Close();
}

// ---- Availability of running at once -----------------------------------------------------

void TfrmBaseBatch::btnPeriodClick(TObject* sender) {
    TfrmBaseOpt::btnPeriodClick(sender);
    btnQuery->SetEnabled(!btnPeriod->Down() && IsLocalServer());
    ApplyProgramRule();
}

void TfrmBaseBatch::ApplyProgramRule() {
    Variant rule;
    if (!CheckCodeValue(kProgramTable, kRunNowRule, false, rule, VarArrayOf({ProgramCode()})))
        return;
    if (rule.IsEmpty() || rule.IsNull() || !rule.IsArray() || rule.DimCount() != 1)
        return;
    const int at = rule.LowBound() + kRunNowRuleElement;
    if (at <= rule.HighBound() && VarToStr(rule[at]) == "Y")
        btnQuery->SetEnabled(false);
}

// ---- Names and numbers -----------------------------------------------------------------------

std::string TfrmBaseBatch::RequestComputerName() {
    const std::string name = Platform().ComputerName();
    if (name.empty())
        return kUnknownComputer;
    return name.substr(0, kComputerNameLength);
}

std::string TfrmBaseBatch::RunLogNumber(const std::string& jobNumber) {
    return jobNumber.substr(0, 8) + "0001";
}

} // namespace vondrel
