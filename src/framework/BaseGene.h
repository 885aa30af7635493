#pragma once

#include "framework/CodeChecks.h"
#include "framework/DateFields.h"
#include "framework/JobSession.h"
#include "framework/KMForm.h"
#include "framework/MessageService.h"
#include "framework/OptionArrayBuilder.h"
#include "framework/RequiredFields.h"
#include "framework/RunCommand.h"
#include "framework/SavedOptions.h"
#include "framework/ServerLink.h"
#include "framework/SocketConnection.h"

#include "ui/Colors.h"
#include "ui/Types.h"

#include <vondrel/Variant.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TButton;
class TClientDataSet;
class TExtPageControl;
class TF2Button;
class TImageList;
class TLabel;
class TListView;
class TMaskEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSelectPanel;
class TSplitter;
class TTabSheet;
class TToolBar;
class TToolButton;

/// The generic job form every batch or report job inherits: it takes the session from
/// the controller, derives the program code from the library's file name, obtains the
/// shell's services, reads the system parameters and the program master, connects to
/// the application server, calls server functions by name, reports catalogue messages,
/// checks and looks up codes, and handles the keyboard.
///
/// Its components come from its description (BaseGene.dfm); its session values, its link
/// to the server, its messages and its code checks are collaborators of their own
/// (TJobSession, TServerLink, TMessageService, TCodeChecks) that the form's operations
/// hand on to.
class TfrmBaseGene : public TKMForm {
    // First, so that the references published below can be bound to them.
    TJobSession session_;
    TServerLink server_;
    TMessageService messages_;
    TCodeChecks checks_;
    TDateFields dateFields_;
    TRequiredFields requiredFields_;
    TOptionArrayBuilder optionArray_;
    TRunCommand runCommand_;
    TSavedOptions savedOptions_;

public:
    explicit TfrmBaseGene(TComponent* owner);
    ~TfrmBaseGene() override;
    /// The form's description, compiled from BaseGene.dfm.
    static const TFormResource& Description();

    void AfterConstruction() override;
    void WndProc(TMessage& message) override;

    /// The full file name of the library the form was created from.
    void SetModulePath(const std::string& path);
    const std::string& ModulePath() const noexcept { return session_.ModulePath; }

    // ---- The form's own virtual operations, in their slot order: descendants override
    // ---- them in this order, calling the inherited operation first.

    /// Places the controls of the system options page (the first time it is shown).
    virtual void LayoutSystemPage();
    /// Builds OptionArray before a submission; false when it cannot be built.
    virtual bool BuildOptionArray();
    /// Declares the job's option layout and reads the program master.
    virtual void InitOptions();
    /// Puts a phrase the user picks into the control's text.
    virtual void PickPhrase(TControl* control);
    /// Declares the required option fields ("name;flag;part,...").
    virtual void SetRequiredFields(const std::string& fields);
    /// Runs the job's server half in this process; false when it could not run.
    virtual bool RunServerJobLocally(const std::string& jobNumber, const std::string& programCode,
                                     const std::string& reserved, const std::string& companyCode,
                                     const std::string& userId, const std::string& serverClassName,
                                     const std::string& jobKind, const std::string& databaseName,
                                     const Variant& optionValues, int count, const std::string& runLogNumber);
    /// Shows the texts of the form's client datasets through the converter.
    virtual void ConvertDataSetText();
    /// Obtains the shell's service objects, the system parameters and the option layout.
    virtual void StartServices();
    /// Start-up with the session parameter array [user, company, database, shell window,
    /// extra]; false when the session was refused (the form then closes itself).
    virtual bool AcceptSession(const Variant& param);
    virtual void ReservedHook1();
    /// Puts the values of the options 1..count (and the framework's own after them).
    virtual bool GetOptionValues(Variant& values, int count);
    /// Restores the options of a run command that asks not to check them; false here.
    virtual bool RestoreOptionsHook(const Variant& data);
    virtual void ReservedHook2();
    /// Puts the environment entries 1..count.
    virtual bool GetEnvironment(Variant& environment, int count);
    /// Puts the [caption, component name] pairs of the options 1..count (and the
    /// framework's own after them).
    virtual bool GetOptionNames(Variant& names, int count);
    /// The user's rights have been read (ApplyUserRights).
    virtual void RightsApplied();
    /// The lookup window of the shell for (table, lookup number): the row or rows the user
    /// chose (several when flag is set), unassigned without the lookup service.
    virtual void LookupCode(const std::string& table, const std::string& lookupNo, const Variant& filter,
                            const Variant& extra, bool flag, Variant& result);
    /// Names the server the connection is to reach; nothing here.
    virtual void PrepareConnection(TSocketConnection* connection);
    virtual bool SaveScheme(const std::string& fieldList, const std::string& name, bool replace);
    virtual bool LoadSchemeValues(const std::string& fieldList, const std::string& text);
    /// Reloads the list of the user's condition schemes; false without a server.
    virtual bool LoadSchemeList();
    /// A scheme has been opened; true here.
    virtual bool SchemeOpened();
    virtual void RunMode(int mode);
    virtual void BeforeRestoreValue(TComponent* component, const std::string& value);
    virtual void AfterRestoreValue(TComponent* component, const std::string& value);

    // ---- Virtual operations outside the numbered slots.

    /// Runs the job with saved options: [ignored, [mode, [restore flag, saved data]]].
    virtual void ApplyRunCommand(const Variant& command);
    /// F2 on a control (the focused one, or the one an F2 button names).
    virtual void HandleF2Key(Word key, TWinControl* control);

    // ---- Options: the option array, run commands, saved option texts.

    /// Writes the selection value of the panel into array[index]; a negative index
    /// replaces the array as a whole.
    void SelectPanelValue(TSelectPanel* panel, Variant& array, int index);
    /// True when every option a run command names ([names, values]) is a control of this
    /// form that can take a value; else "W;000014" is posted.
    bool CheckSavedOptions(const Variant& data);
    /// The saved option text of the controls of the field list ("name.property;..."): one
    /// line per entry, each ended by CR LF.
    std::string SavedOptionText(const std::string& fieldList);
    /// The date a date field saves under its date rule, "" when it has no rule.
    std::string ApplySchemeDateRule(TComponent* component);
    /// The last run command (null before any), whether it asked to restore the options,
    /// and whether it submits the job by itself.
    const Variant& LastRunCommand() const noexcept { return runCommand_.LastCommand(); }
    bool RestoreFlag() const noexcept { return runCommand_.RestoreFlag(); }
    bool AutoRun() const noexcept { return runCommand_.AutoRun(); }

    // ---- Start-up and the application server (TServerLink).

    /// Grows the option count: a job declares its own count first, which adds the system
    /// options; later calls with OptionCount + 1 grow the total by one.
    void SetOptionCount(int count);
    /// Calls a function of the server by name (see TServerLink::CallServer).
    void CallServer(std::string_view name, const Variant& args, Variant& result);
    /// A system parameter of the company (see TServerLink::GetSystemParam).
    void GetSystemParam(std::string_view key, std::string& value);
    std::string SystemParam(std::string_view key);
    /// The date layout (1..5) and separator of the company.
    int DateType();
    std::string DateSeparator();

    // ---- Required and date fields.

    /// Declares the date option fields ("name,name,..."), in front of those declared before.
    void SetDateFields(const std::string& list);
    /// True when a tested field of the list ("name;flag;part,...") is empty; that field is
    /// then focused and "E;000037" posted.
    bool CheckRequiredFields(const std::string& spec);
    /// True when the date of a date field is acceptable (entering: prepares the field).
    bool DateFieldCheck(TControl* control, bool entering);
    /// A displayed date in the company's layout as "YYYYMMDD" (empty for a blank field; the
    /// text unchanged when it cannot be read).
    std::string ParseDisplayDate(const std::string& text);
    /// The edit mask and the blank text of a date field in the company's layout.
    std::string DateEditMask();
    std::string BlankDateText();

    // ---- Messages (TMessageService).

    void PostMessageId(const std::string& idText);
    void RecordError(const std::string& text);
    void GetMessageText(const std::string& kind, const std::string& number, std::string& text);
    TModalResult ShowDialog(const std::string& text, TMsgDlgType dialogType, TMsgDlgButtons buttons);
    TModalResult ShowCatalogMessage(const std::string& kind, const std::string& number,
                                    TMsgDlgButtons buttons, const std::vector<Variant>& args);
    /// A text of the form's language file with its built-in default (converted for display).
    std::string FormText(std::string_view key);
    const std::string& MessageIdLog() const noexcept { return messages_.IdLog(); }
    const std::string& MessageTextLog() const noexcept { return messages_.TextLog(); }

    // ---- Code checks, lookups, help (TCodeChecks), rights.

    bool CheckCodeValue(const std::string& table, const std::string& checkNo, bool queryMode, Variant& result,
                        const Variant& value);
    bool ValidateCode(const std::string& table, const std::string& checkNo, const std::string& kind,
                      int column, Variant& result, const Variant& value);
    void LookupIntoPanel(TWinControl* control, const std::string& table, const std::string& lookupNo,
                         bool allColumns, const Variant& extra, const Variant& filter);
    void PickDate(const std::string& text, std::string& result);
    void ShowHelp();
    /// Takes the user's rights (the server's GetPower record), then RightsApplied.
    void ApplyUserRights(const Variant& rights);

    // ---- The session and what start-up derived from it (TJobSession).

    /// The shell's session object, copied in by the controller.
    Variant& Session = session_.Object;
    /// The outcome the controller reads when the form is destroyed: 0 nothing done,
    /// 1 job submitted or run (ResultValue holds the job number), 2 cancelled.
    std::int32_t ResultCode = 0;
    Variant ResultValue;

    const std::string& VersionStamp() const noexcept { return session_.VersionStamp; }
    const std::string& UserId() const noexcept { return session_.UserId; }
    const std::string& CompanyCode() const noexcept { return session_.CompanyCode; }
    const std::string& DatabaseName() const noexcept { return session_.DatabaseName; }
    const std::string& ProgramCode() const noexcept { return session_.ProgramCode; }
    const std::string& ProgramName() const noexcept { return session_.ProgramName; }
    const std::string& ServerClassName() const noexcept { return session_.ServerClassName; }
    const std::string& CaptionTag() const noexcept { return session_.CaptionTag; }
    HWND ShellWindow() const noexcept { return session_.ShellWindow; }
    /// Element 4 of the session parameter array, carried and not used.
    const Variant& SessionExtra() const noexcept { return session_.Extra; }
    bool IsLocalServer() const noexcept { return server_.IsLocalServer(); }
    bool WantLog() const noexcept { return session_.WantLog; }
    void SetWantLog(bool value) noexcept { session_.WantLog = value; }
    /// The control that last received the focus (the form itself at start).
    TWinControl* LastFocused() const noexcept { return lastFocused_.Get(); }
    bool SystemPageLaidOut() const noexcept { return systemPageLaidOut_; }
    /// The two rights flags of the user that go with lookups (see TUserRights).
    bool RightsFlagA() const noexcept { return session_.Rights.Field4Flag7; }
    bool RightsFlagB() const noexcept { return session_.Rights.Field4Flag8; }

    /// The server object, and the shell's counter, validator and lookup services;
    /// unassigned when not available.
    Variant& AppServer = server_.AppServer;
    Variant& CounterService = session_.CounterService;
    Variant& ValidatorService = session_.ValidatorService;
    Variant& LookupService = session_.LookupService;
    /// The session object's ProductID, passed on to the validator, lookups and server jobs.
    std::int32_t& ProductCode = session_.ProductCode;
    /// The user's data restriction, handed to the validator and to lookups.
    std::u16string& RightsText = session_.Rights.DataRestriction;

    /// "R" for a report; batch forms set "B".
    std::string JobKind = "R";
    /// Sizes of the option array.
    int EnvCount = 9;
    int OptionCount = 1;
    int SystemOptionCount = 1;
    /// Bit value 4: the form needs the lookup service.
    int LookupFlags = 0;
    Variant OptionArray;
    /// The option names have been asked for (a local server run is told).
    bool OptionNamesRequested = false;
    /// The controls a condition scheme records: "name.property;" entries.
    std::string SchemeFields;
    /// A field check failed: page changes and scheme saving are refused.
    bool ValidationFailed = false;
    /// True while a page change checks the field being left (only error dialogs show).
    bool PageChanging = false;
    bool ShowJobNumber = true;
    /// The comma-separated date and required option fields.
    std::string DateFields;
    std::string RequiredFields;
    /// One date rule line per date option of a condition scheme.
    std::vector<std::string> DateRuleList;
    /// The colour each control had at start, by component name.
    std::map<std::string, TColor> InitialColours;

    /// The published event properties the date and required field checks install.
    TNotifyEvent OnDateFieldEnter;
    TNotifyEvent OnDateFieldExit;
    TNotifyEvent OnRequiredExit;

    // ---- The designed components (BaseGene.dfm).

    TExtPageControl* pgOption = nullptr;
    TTabSheet* tsOption1 = nullptr;
    TTabSheet* tsOption2 = nullptr;
    TLabel* lblToday = nullptr;
    TMaskEdit* edPrintDate = nullptr;
    TF2Button* btnPrintDate = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;
    TPanel* pnlCondition = nullptr;
    TSplitter* Splitter1 = nullptr;
    TLabel* lblCondition = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TToolButton* btnInsert = nullptr;
    TToolButton* btnOpen = nullptr;
    TToolButton* btnDelete = nullptr;
    TToolButton* ToolButton1 = nullptr;
    TListView* lstCondition = nullptr;
    TPopupMenu* muOperation = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    TPopupMenu* mnList = nullptr;
    TMenuItem* N7 = nullptr;
    TMenuItem* N8 = nullptr;
    TMenuItem* N9 = nullptr;
    TMenuItem* N10 = nullptr;
    TSocketConnection* MainMidas = nullptr;
    TSimpleObjectBroker* ObjBroker = nullptr;
    TClientDataSet* ClientDataSet1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TImageList* ImageList2 = nullptr;

protected:
    // The published handlers the description binds by name.
    void FormCreate(TObject* sender) override;
    void FormShow(TObject* sender) override;
    virtual void FormClose(TObject* sender, TCloseAction& action);
    virtual void FormDestroy(TObject* sender);
    virtual void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    virtual void FormKeyPress(TObject* sender, char32_t& key);
    virtual void FormResize(TObject* sender);
    virtual void btnOkClick(TObject* sender);
    virtual void btnCancelClick(TObject* sender);
    void pgOptionChange(TObject* sender);
    void pgOptionChanging(TObject* sender, bool& allowChange);
    void tsOption2Show(TObject* sender);

    // Handlers of the condition-scheme panel; its behaviour comes with condition schemes.
    virtual void btnInsertClick(TObject* sender);
    virtual void btnOpenClick(TObject* sender);
    virtual void btnDeleteClick(TObject* sender);
    virtual void ViewIconExecute(TObject* sender);
    virtual void ViewSmallIconExecute(TObject* sender);
    virtual void ViewListExecute(TObject* sender);
    virtual void ViewReportExecute(TObject* sender);
    virtual void ToolButton1Click(TObject* sender);

    // Handlers behind OnDateFieldEnter, OnDateFieldExit and OnRequiredExit; the date and
    // required field checks put them to work.
    virtual void DateFieldEnter(TObject* sender);
    virtual void DateFieldExit(TObject* sender);
    virtual void RequiredExit(TObject* sender);

    /// Published for hosts: builds the option array a submission would send (built tells
    /// whether it could be built).
    void OptionArrayRequest(bool& built, Variant& optionArray);

    /// Reads the client settings into MainMidas; false when a message was posted.
    bool ConfigureConnection();
    /// Creates the server object (in process for the loop-back address) or connects to
    /// it; false when that raised.
    bool ConnectServer();
    /// Reads the program master: ProgramName and WantLog.
    void ReadProgramMaster();
    /// Remembers the colour of every windowed control (InitialColours).
    void RememberInitialColours();
    /// Focuses the first enabled control of the active page.
    void FocusFirstControl();
    /// Posts a close request to the form's own window.
    void RequestClose();

    bool SetFocusedControl(TWinControl* control) override;
    void Moved() override;

    // The collaborators, for descendants.
    TJobSession& JobSession() noexcept { return session_; }
    TServerLink& ServerLink() noexcept { return server_; }
    TMessageService& Messages() noexcept { return messages_; }
    TCodeChecks& CodeChecks() noexcept { return checks_; }

private:
    TComponentRef<TWinControl> lastFocused_;
    bool systemPageLaidOut_ = false;
};

} // namespace vondrel
