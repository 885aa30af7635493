#pragma once

#include "scheduling/BaseOpt.h"

#include <string>

namespace vondrel {

class TBitBtn;
class TBitCheckBox;
class TKmADOConnection;
class TKmADOQuery;

/// The batch job form: the run-mode form with a button that runs the job at once
/// (btnQuery "直接处理") beside the one that queues it (btnOk "后台处理"), and the log switch
/// chkLog, whose "Y" or "N" travels to the job's server half in front of the print date.
///
/// Running at once registers the job with the server's Request1, runs its server half (in
/// this process when the server's address is the loop-back address, otherwise through the
/// server's ExecSvrDLL), writes the program's completion notices into the notice database
/// that the server names, tells the user that the run is over and gives the server the
/// run's messages (UpdateStatus1). btnQuery can be used while the server runs on this
/// machine and the recurring mode is off, unless the program may not be run at once.
///
/// Its components come from its description (BaseBatch.dfm); the form's code is split into
/// start-up and options (BaseBatch.cpp) and running at once (BaseBatchRun.cpp).
class TfrmBaseBatch : public TfrmBaseOpt {
public:
    explicit TfrmBaseBatch(TComponent* owner);
    ~TfrmBaseBatch() override;
    /// The form's description, compiled from BaseBatch.dfm.
    static const TFormResource& Description();

    // ---- The base form's virtual operations, in their slot order.

    /// Job kind "B", two system options (the print date and chkLog), the completion dialog.
    void InitOptions() override;
    bool AcceptSession(const Variant& param) override;
    /// chkLog's "Y" or "N" at count + 1.
    bool GetOptionValues(Variant& values, int count) override;
    /// chkLog's caption and name at count + 1.
    bool GetOptionNames(Variant& names, int count) override;
    /// Mode 5 runs the job at once; every mode closes the form afterwards.
    void RunMode(int mode) override;

    /// After running at once, the dialog that the run is over (with the run's messages).
    bool ShowCompletionMessage = true;

    /// The machine's name as the server is told it: at most 15 characters, "Unknown" when
    /// the machine has none.
    static std::string RequestComputerName();
    /// The number of a job's run log: the job number's first eight characters and "0001".
    static std::string RunLogNumber(const std::string& jobNumber);

    // ---- The designed components (BaseBatch.dfm).

    TBitCheckBox* chkLog = nullptr;
    TBitBtn* btnQuery = nullptr;
    TKmADOConnection* ADO1 = nullptr;
    TKmADOQuery* Query2 = nullptr;
    TKmADOQuery* Query3 = nullptr;

protected:
    // The published handlers the description binds by name.
    void btnQueryClick(TObject* sender);
    /// The run-mode form's switch of the recurring mode, then btnQuery's availability.
    void btnPeriodClick(TObject* sender);

    /// A text of the form's language file (TfrmBaseBatch) with its built-in default.
    std::string BatchText(std::string_view key);

private:
    /// Disables btnQuery when the program may not be run at once.
    void ApplyProgramRule();
    /// Runs the job's server half; raises what the run raises. The job number may come
    /// back changed.
    void RunServerHalf(std::string& jobNumber, const Variant& optionValues);
    /// Opens the notice database the server names, unless it is open.
    void ConnectNoticeDatabase();
    /// Writes the program's completion notices; what they could not write is logged.
    void WriteCompletionNotices();
    /// A text of the run's messages as the user reads it.
    std::string ShownLog();
};

} // namespace vondrel
