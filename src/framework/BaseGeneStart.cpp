// Start-up of the job form: the session, the services, the program master and the
// connection to the application server.
#include "framework/BaseGene.h"

#include "framework/BaseGeneMessages.h"

#include "controls/SelectPanel.h"
#include "platform/SysUtils.h"
#include "support/VondrelIni.h"
#include "ui/ClientDataSet.h"
#include "ui/MaskEdit.h"
#include "ui/SpinEdit.h"

namespace vondrel {

// A session is taken only once: a non-empty CompanyCode makes the call return false at once.
// Before reading param, it clears the server parameters, date rules, logs, print date (without
// notification), run command and services. It returns true only when the server connection is up.
// Any std::exception is logged through RecordError and returns false.
bool TfrmBaseGene::AcceptSession(const Variant& param) {
    if (!session_.CompanyCode.empty())
        return false;
    try {
        server_.ClearSystemParams();
        DateRuleList.clear();
        SystemOptionCount = 1;
        messages_.ClearLogs();
        edPrintDate->SetText("", TNotify::No);
        runCommand_.Reset();
        session_.ReleaseServices();

        if (!session_.TakeWindowAndExtra(param)) {
            PostMessageId(kMsgShortSession);
            RequestClose();
        }
        Hide();
        session_.TakeUserAndCompany(param);

        StartServices();

        // Characters 4–6 of the form name must match the first three characters of ProgramCode,
        // ignoring case. For example, a name "frmABC1" against the code "abc01" passes. A name of
        // three characters or fewer compares an empty part.
        const std::string formPart = Name().size() > 3 ? Name().substr(3, 3) : std::string();
        if (!SameText(formPart, session_.ProgramCode.substr(0, 3))) {
            PostMessageId(kMsgWrongProgram);
            RequestClose();
            return false;
        }
        MainMidas->SetConnected(false);
        if (ConfigureConnection()) {
            PrepareConnection(MainMidas);
            if (!MainMidas->ServerName().empty())
                ConnectServer();
        }
        // The connection state is checked whichever branch ran, so a failed configuration or an
        // empty server name ends with kMsgNoServer and a close request.
        if (!MainMidas->Connected()) {
            PostMessageId(kMsgNoServer);
            RequestClose();
            return false;
        }
    } catch (const std::exception& error) {
        RecordError(error.what());
        return false;
    }
    return true;
}

void TfrmBaseGene::StartServices() {
    // Colours are recorded before the services start.
    RememberInitialColours();
    try {
        // The counter service, the discarded GetSystemParam("") call and CaptionTag share one try
        // block. A throw at any step resets only CounterService.
        session_.CounterService = Session.Call("Com_Counter");
        std::string ignored;
        server_.GetSystemParam("", ignored);
        session_.CaptionTag = SystemParam("KMB002");
    } catch (const std::exception&) {
        session_.CounterService = Variant();
    }
    session_.ValidatorService = session_.ObtainService("Com_Validator");
    session_.ProductCode = session_.ReadProductCode();
    InitOptions();
    // The F2 lookup service is obtained only when bit value 4 of LookupFlags is set at this point,
    // which is after InitOptions has run.
    if (LookupFlags & 4)
        session_.LookupService = session_.ObtainService("Com_F2Window");
}

void TfrmBaseGene::InitOptions() {
    // Resets the form defaults before DeriveProgram and ReadProgramMaster. ReadProgramMaster looks
    // up the master row by session_.ProgramCode, and SetOptionCount then runs with a count of 0.
    DateFields = "edPrintDate";
    JobKind = "R";
    EnvCount = 9;
    LookupFlags = 0;
    session_.DeriveProgram();
    ReadProgramMaster();
    SetOptionCount(0);
}

void TfrmBaseGene::ReadProgramMaster() {
    Variant row;
    // When the master row is not found, the program name is cleared and WantLog keeps its previous
    // value.
    if (!CheckCodeValue("ADMMB", "01", false, row, VarArrayOf({session_.ProgramCode}))) {
        session_.ProgramName.clear();
        return;
    }
    try {
        // The name at index 7 is used only when the row has more than 7 elements and the UI code
        // page is "437"; otherwise index 0 is used. WantLog is true only when index 4 is exactly
        // "Y". An exception while reading falls back to the code as the name with logging off.
        const bool english = row.HighBound() - row.LowBound() + 1 > 7 && KmConverter().UICodePage() == "437";
        session_.ProgramName = VarToStr(row[english ? 7 : 0]);
        session_.WantLog = VarToStr(row[4]) == "Y";
    } catch (const std::exception&) {
        session_.ProgramName = session_.ProgramCode;
        session_.WantLog = false;
    }
}

void TfrmBaseGene::SetOptionCount(int count) {
    if (SystemOptionCount < OptionCount)
        OptionCount = count;
    else
        OptionCount = count + SystemOptionCount;
}

void TfrmBaseGene::RememberInitialColours() {
    InitialColours.clear();
    // Keys are control names. Each selection panel part is stored as panel name, ".", part name.
    // Controls with no name or no Color property are skipped.
    for (TComponent* component : OwnedComponents()) {
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            // A selection panel is coloured by its parts.
            for (TWinControl* part :
                 {static_cast<TWinControl*>(panel->FromEdit()), static_cast<TWinControl*>(panel->ToEdit()),
                  static_cast<TWinControl*>(panel->List())})
                InitialColours[panel->Name() + "." + part->Name()] = part->Color();
            continue;
        }
        auto* control = dynamic_cast<TWinControl*>(component);
        if (!control || control->Name().empty() || !control->HasProperty("Color"))
            continue;
        // The edit inside a spin edit belongs to the spin edit.
        if (dynamic_cast<TSpinEdit*>(control->Parent()))
            continue;
        InitialColours[control->Name()] = control->Color();
    }
}

bool TfrmBaseGene::ConfigureConnection() {
    try {
        MainMidas->SetConnected(false);
        const TVondrelIniC settings;
        // A message already in the start-up log is posted again and no connection is configured.
        // Otherwise the result is true only if taking the server address logged no new message.
        if (!MessageIdLog().empty()) {
            // A message of this start-up is shown again: the connection is not made.
            PostMessageId(MessageIdLog());
            return false;
        }
        server_.TakeServerAddress(*MainMidas, settings);
        return MessageIdLog().empty();
    } catch (const std::exception& error) {
        RecordError(error.what());
        return false;
    }
}

bool TfrmBaseGene::ConnectServer() {
    try {
        server_.Connect(*MainMidas);
        return true;
    } catch (const std::exception& error) {
        RecordError(error.what());
        return false;
    }
}

void TfrmBaseGene::RequestClose() {
    // WM_CLOSE is posted rather than closing at once, so the form closes only after the current
    // start-up code has returned.
    PostMessage(Handle(), WM_CLOSE);
}

void TfrmBaseGene::ConvertDataSetText() {
    for (TComponent* component : OwnedComponents()) {
        auto* dataSet = dynamic_cast<TClientDataSet*>(component);
        if (!dataSet)
            continue;
        // For every client data set, each field's display label is converted to the UI form. Text
        // fields also get get-text and set-text handlers that convert between UI and source
        // values. These handlers are added only where none is set, so existing handlers stay in
        // place.
        dataSet->DisableControls();
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            TField* field = dataSet->Fields(i);
            field->SetDisplayLabel(VarToStr(KmConverter().ConvertUIValue(Variant(field->DisplayLabel()))));
            if (!field->IsTextField())
                continue;
            if (!field->OnGetText)
                field->OnGetText = TFieldGetTextEvent([this](TField* sender, std::string& text, bool) {
                    text = VarToStr(KmConverter().ConvertUIValue(Variant(sender->AsString())));
                });
            if (!field->OnSetText)
                field->OnSetText = TFieldSetTextEvent([this](TField* sender, const std::string& text) {
                    sender->SetAsString(VarToStr(KmConverter().UIToSourceValue(Variant(text))));
                });
        }
        dataSet->EnableControls();
    }
}

} // namespace vondrel
