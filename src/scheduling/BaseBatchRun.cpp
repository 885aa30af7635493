// Running the job at once (btnQuery): registering it with the server, its server half, the
// completion notices, the dialog that the run is over and the run's messages for the server.
#include "scheduling/BaseBatch.h"

#include "scheduling/BaseBatchTexts.h"
#include "scheduling/CompletionNotices.h"

#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"
#include "framework/BaseGeneMessages.h"
#include "framework/SocketConnection.h"
#include "lib/CodeConverter.h"
#include "platform/Database.h"
#include "platform/PlatformServices.h"
#include "platform/SysUtils.h"
#include "support/CodePageRoutines.h"
#include "support/TextRoutines.h"
#include "ui/BitBtn.h"

namespace vondrel {

namespace {

/// Enables the button again when the run ends, however it ends.
class TEnableAgain {
public:
    explicit TEnableAgain(TControl* control) : control_(control) {}
    ~TEnableAgain() {
        if (control_)
            control_->SetEnabled(true);
    }
    TEnableAgain(const TEnableAgain&) = delete;
    TEnableAgain& operator=(const TEnableAgain&) = delete;

private:
    TComponentRef<TControl> control_;
};

} // namespace

void TfrmBaseBatch::btnQueryClick(TObject*) {
    btnQuery->SetEnabled(false);
    const TEnableAgain enableAgain(btnQuery);

    if (!BuildOptionArray())
        return;
    OptionArray = VarCodePageToWide(OptionArray, kNarrowTextCodePage);

    std::string jobNumber;
    std::string failure;
    try {
        jobNumber = VarToStr(AppServer.Call("Request1", OptionArray, RequestComputerName()));
    } catch (const std::exception& error) {
        // The server never answered: its own last error would tell of another call.
        jobNumber = "ERROR";
        failure = error.what();
    }

    if (SameText(Trim(jobNumber), "ERROR")) {
        jobNumber = "ERROR";
        if (failure.empty()) {
            try {
                failure = VarToStr(AppServer.Call("ErrorDescript"));
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
        PostMessageId(VarToStr(KmConverter().ConvertDBValue(Variant(kMsgRunNowFailed + failure))));
    } else {
        ResultCode = 1;
        ResultValue = jobNumber;
        const Variant optionValues = VarWideToCodePage(OptionArray, kNarrowTextCodePage)[2];
        try {
            RunServerHalf(jobNumber, optionValues);
        } catch (const std::exception& error) {
            // The reason goes into the log the dialog shows, or the user would read none.
            RecordError(error.what());
            ShowDialog(BatchText(kTextReason) + "\r" + ShownLog(), mtError, {mbOK});
            return;
        }
        ConnectNoticeDatabase();
        WriteCompletionNotices();
        if (ShowCompletionMessage)
            ShowDialog(BatchText(kTextOver) + ShownLog(), mtInformation, {mbOK});
    }

    try {
        Variant number(jobNumber);
        AppServer.Call("UpdateStatus1", number, MessageTextLog(), Variant::FromDate(Now()));
    } catch (const std::exception&) {
        // The run itself is over; the server's record of it is not the user's concern.
    }
}

void TfrmBaseBatch::RunServerHalf(std::string& jobNumber, const Variant& optionValues) {
    const std::string runLog = RunLogNumber(jobNumber);
    if (IsLocalAddress(MainMidas->Address())) {
        // A run that fails in this process records its reasons itself.
        RunServerJobLocally(jobNumber, ProgramCode(), "", CompanyCode(), UserId(), ServerClassName(), JobKind,
                            DatabaseName(), optionValues, 1, runLog);
        return;
    }
    Variant number(jobNumber);
    Variant values(optionValues);
    AppServer.Call("ExecSvrDLL", number, ProgramCode(), "", CompanyCode(), UserId(), ServerClassName(),
                   JobKind, DatabaseName(), values, 1, runLog, ProductCode);
    jobNumber = VarToStr(number);
}

void TfrmBaseBatch::ConnectNoticeDatabase() {
    if (ADO1->Connected())
        return;
    ADO1->SetLoginPrompt(false);
    Variant connectString;
    CallServer("ResultConnectString", VarArrayOf({""}), connectString);
    if (Trim(VarToStr(connectString)).empty())
        throw EDatabaseError(BatchText(kTextNoNoticeDatabase));
    ADO1->SetConnectionString(VarToStr(connectString));
    ADO1->Open();
}

void TfrmBaseBatch::WriteCompletionNotices() {
    TCompletionNotices notices(*Query2, *Query3);
    notices.OnProblem = [this](TNoticeProblem problem, const std::string& name, const std::string& reason) {
        std::string text;
        switch (problem) {
        case TNoticeProblem::Unreadable:
            text = MessageText(BatchText(kTextNoticeUnreadable), std::vector<Variant>{name});
            break;
        case TNoticeProblem::Refused:
            text = MessageText(BatchText(kTextNoticeRefused), std::vector<Variant>{name, reason});
            break;
        case TNoticeProblem::NoNumber:
            text = MessageText(BatchText(kTextNoticeNoNumber),
                               std::vector<Variant>{name, std::to_string(TCompletionNotices::kNumberTries)});
            break;
        }
        RecordError(text);
    };
    notices.Write({DatabaseName(), ProgramCode(), UserId(), CompanyCode()});
}

std::string TfrmBaseBatch::ShownLog() {
    return VarToStr(KmConverter().ConvertUIValue(Variant(MessageTextLog())));
}

} // namespace vondrel
