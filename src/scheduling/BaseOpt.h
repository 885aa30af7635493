#pragma once

#include "framework/BaseGene.h"
#include "platform/DateTime.h"

#include <vondrel/Variant.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vondrel {

class TBitBtn;
class TBitCheckBox;
class TComboBox;
class TGroupBox;
class TKmEdit;
class TKmRadioButton;
class TSpeedButton;
class TSpinEdit;

/// The job form that decides when and how often a job runs and hands it to the server's
/// queue: the run mode and the completion notice on the system options page, a recurring
/// schedule with the dynamic date fields of the job's options on the period page
/// tsPeriodOption (shown while btnPeriod is down), and OK, which submits through the
/// server's Request.
///
/// Its components come from its description (BaseOpt.dfm); the form's code is split by
/// what it does: start-up and the OK choice (BaseOpt.cpp), submission and the environment
/// (BaseOptSubmit.cpp), the run mode and the period page (BaseOptPeriod.cpp), and the
/// editor of the dynamic date rules (BaseOptRules.cpp).
class TfrmBaseOpt : public TfrmBaseGene {
public:
    explicit TfrmBaseOpt(TComponent* owner);
    ~TfrmBaseOpt() override;
    /// The form's description, compiled from BaseOpt.dfm.
    static const TFormResource& Description();

    // ---- The base form's virtual operations, in their slot order.

    void LayoutSystemPage() override;
    /// A recurring job adds its schedule record and dynamic rules (elements 3 and 4) and
    /// sends the option values of its first run in element 2.
    bool BuildOptionArray() override;
    void InitOptions() override;
    /// Keeps the job's fields and the fields of the run mode and the period page apart:
    /// the form's own handlers replace only the latter, every other caller only the former.
    void SetRequiredFields(const std::string& fields) override;
    bool AcceptSession(const Variant& param) override;
    /// Entries 9 to 12: the job kind in lower case for a recurring job, the run mode, the
    /// start time and the recipients of the completion notice.
    bool GetEnvironment(Variant& environment, int count) override;
    void RightsApplied() override;
    void PrepareConnection(TSocketConnection* connection) override;

    // ---- The form's own virtual operations, in their slot order.

    /// Asks the server for the user's rights and applies them.
    virtual void LoadUserRights();
    /// Makes the period page ready when the recurring mode comes on (the first time also
    /// the cycle controls and the dynamic date rules).
    virtual void PreparePeriodPage();
    /// CyclePattern from the cycle controls.
    virtual void BuildCyclePattern();
    /// The rule being edited, from the rule controls into DynamicRules.
    virtual void StoreDateRule();
    /// Appends the option controls of the job's pages to SchemeFields.
    virtual void BuildConditionFields();

    /// F2 on edDate, meStartDate or meEndDate picks a date.
    void HandleF2Key(Word key, TWinControl* control) override;

    // ---- The schedule.

    /// Whether the recurring mode is on (btnPeriod down).
    bool Recurring() const;
    /// 0 queue, 1 real time, 2 at a time, by the checked run-mode button.
    int RunModeValue() const;
    /// [start date, 0], [start date, 1, runs] or [start date, 2, end date], dates "yyyymmdd".
    Variant CycleRange();
    /// ["Y", "hh:nn", CyclePattern, CycleRange()].
    Variant ScheduleRecord();

    /// [0, n], [1, [n, weekday]], [2, [0, n, day]], [2, [1, n, k, weekday]] or [3, hours].
    Variant CyclePattern;
    /// The first run of the recurring schedule, "yyyymmdd" (empty for every h hours).
    std::string FirstRunDate;
    /// The users told when the job is done, as XML.
    std::string Recipients;
    /// Close the form after a job was submitted.
    bool ExitAfterOk = true;
    /// Offer the choice between closing and staying (btnSpd).
    bool ShowOkChoice = true;
    /// The server's SQLType answer (kept, not used).
    std::int32_t SqlType = 0;
    /// The comma-separated option controls whose values are months ("yyyymm"), in front
    /// of the framework's; their rules move by months.
    std::string MonthFields;
    /// The dynamic date rules, one line per item of cbocondition.
    std::vector<std::string> DynamicRules;
    /// The user entered a rule control since a rule was loaded.
    bool RuleEditing = false;
    /// The two halves of the required-field list.
    const std::string& JobRequiredFields() const noexcept { return jobRequired_; }
    const std::string& PeriodRequiredFields() const noexcept { return periodRequired_; }

    // ---- The designed components (BaseOpt.dfm).

    TSpeedButton* btnPeriod = nullptr;
    TSpeedButton* btnSpd = nullptr;
    TBitBtn* btnOK02 = nullptr;
    TPopupMenu* pmOKExit = nullptr;
    TMenuItem* miOKExit = nullptr;
    TMenuItem* miOKNoExit = nullptr;

    TGroupBox* grpGenTime = nullptr;
    TKmRadioButton* rdoQueue = nullptr;
    TKmRadioButton* rdoRealTime = nullptr;
    TKmRadioButton* rdoExceptTime = nullptr;
    TPanel* pnlTime = nullptr;
    TMaskEdit* edDate = nullptr;
    TF2Button* btnDate = nullptr;
    TSpinEdit* edHour = nullptr;
    TSpinEdit* edMin = nullptr;
    TSpinEdit* edSec = nullptr;
    TBitCheckBox* chkNotify = nullptr;
    TF2Button* btnNotify = nullptr;

    TTabSheet* tsPeriodOption = nullptr;
    TLabel* lblPeriod1 = nullptr;
    TSpinEdit* sePeriodHour = nullptr;
    TSpinEdit* sePeriodMin = nullptr;
    TGroupBox* gbCycleStyle = nullptr;
    TKmRadioButton* rdoEveryday = nullptr;
    TKmRadioButton* rdoEveryWeek = nullptr;
    TKmRadioButton* rdoEveryMonth = nullptr;
    TKmRadioButton* rbEveryHour = nullptr;
    TPanel* pnDay = nullptr;
    TSpinEdit* meDay = nullptr;
    TPanel* pnWeek = nullptr;
    TSpinEdit* meWeek = nullptr;
    TComboBox* cboDayofWeek = nullptr;
    TPanel* pnMonth = nullptr;
    TKmRadioButton* rdomonth_1 = nullptr;
    TSpinEdit* meMonth_M1 = nullptr;
    TSpinEdit* meMonth_D = nullptr;
    TKmRadioButton* rdomonth_2 = nullptr;
    TSpinEdit* meMonth_M2 = nullptr;
    TComboBox* cbo1Month_M2 = nullptr;
    TComboBox* cbo2Month_M2 = nullptr;
    TPanel* pnEveryHour = nullptr;
    TKmEdit* edEveryHour = nullptr;
    TGroupBox* gbCycleRang = nullptr;
    TLabel* lblPeriod11 = nullptr;
    TMaskEdit* meStartDate = nullptr;
    TF2Button* btnStartDate = nullptr;
    TKmRadioButton* rbCycleRang_1 = nullptr;
    TKmRadioButton* rbCycleRang_2 = nullptr;
    TSpinEdit* meCycleRang_2 = nullptr;
    TKmRadioButton* rbCycleRang_3 = nullptr;
    TMaskEdit* meEndDate = nullptr;
    TF2Button* btnEndDate = nullptr;

    TGroupBox* gbDynamicFields = nullptr;
    TComboBox* cbocondition = nullptr;
    TPanel* pnEdit = nullptr;
    TBitCheckBox* edChangeDate = nullptr;
    TSpinEdit* seDay1 = nullptr;
    TComboBox* cboDay1 = nullptr;
    TComboBox* cboDay2 = nullptr;
    TSpinEdit* seDay2 = nullptr;
    TPanel* pnSp = nullptr;
    TBitCheckBox* spChangeDate_B = nullptr;
    TSpinEdit* seDay_B1 = nullptr;
    TComboBox* cboDay_B1 = nullptr;
    TComboBox* cboDay_B2 = nullptr;
    TSpinEdit* seDay_B2 = nullptr;
    TBitCheckBox* spChangeDate_E = nullptr;
    TSpinEdit* seDay_E1 = nullptr;
    TComboBox* cboDay_E1 = nullptr;
    TComboBox* cboDay_E2 = nullptr;
    TSpinEdit* seDay_E2 = nullptr;

protected:
    // The published handlers the description binds by name.
    void FormCreate(TObject* sender) override;
    void FormShow(TObject* sender) override;
    void FormDestroy(TObject* sender) override;
    void btnOkClick(TObject* sender) override;
    void btnCancelClick(TObject* sender) override;
    void btnInsertClick(TObject* sender) override;
    void rdoQueueClick(TObject* sender);
    void rdoExceptTimeClick(TObject* sender);
    void edDateEnter(TObject* sender);
    void edDateExit(TObject* sender);
    void btnPeriodClick(TObject* sender);
    void pgOptionChange(TObject* sender);
    void tsPeriodOptionShow(TObject* sender);
    void rdoEverydayClick(TObject* sender);
    void rdoEveryWeekClick(TObject* sender);
    void rdoEveryMonthClick(TObject* sender);
    void rdomonth_1Click(TObject* sender);
    void rdomonth_2Click(TObject* sender);
    void rbEveryHourClick(TObject* sender);
    void rbCycleRang_1Click(TObject* sender);
    void rbCycleRang_2Click(TObject* sender);
    void rbCycleRang_3Click(TObject* sender);
    void meCycleRang_2Change(TObject* sender);
    void meEndDateChange(TObject* sender);
    void meEndDateExit(TObject* sender);
    void meDayExit(TObject* sender);
    void meMonth_DExit(TObject* sender);
    void sePeriodHourExit(TObject* sender);
    void edEveryHourExit(TObject* sender);
    void edEveryHourKeyPress(TObject* sender, char32_t& key);
    void btnSpdClick(TObject* sender);
    void miOKExitClick(TObject* sender);
    void miOKNoExitClick(TObject* sender);
    void chkNotifyClick(TObject* sender);
    void btnNotifyClick(TObject* sender);

    // The editor of the dynamic date rules.
    void cboconditionChange(TObject* sender);
    void edChangeDateClick(TObject* sender);
    void spChangeDate_BClick(TObject* sender);
    void spChangeDate_EClick(TObject* sender);
    void cboDay2Change(TObject* sender);
    void cboDay_B2Change(TObject* sender);
    void cboDay_E2Change(TObject* sender);
    void seDay1Change(TObject* sender);
    void seDay_B1Change(TObject* sender);
    void seDay1Enter(TObject* sender);
    void seDay_B1Enter(TObject* sender);
    void seDay_B1Exit(TObject* sender);

    /// A text of the form's language file (TfrmBaseOpt) with its built-in default.
    std::string OptText(std::string_view key);

private:
    /// Puts the fields of the run mode and the period page into the required-field list.
    void PutPeriodFields(const std::string& fields);
    /// The run mode's field and the period page's pattern and range fields, joined.
    std::string PeriodFields(bool withBase, bool withRunMode) const;
    /// A cycle or range button was clicked: its fields go into the list.
    void CycleFieldsChanged();
    /// Shows one cycle panel at its place and hides the others.
    void ShowCyclePanel(TPanel* panel);
    /// Today in the company's date layout.
    std::string TodayText();
    /// A "yyyymmdd" date in the company's date layout.
    std::string DisplayDate(const std::string& date8);
    /// The run date and time of run mode 2 (raises when they name no moment); entry 11 of
    /// the environment.
    TDateTime RunMoment(bool recurring);
    /// The first-run option values and the rule list of a recurring job into OptionArray.
    void PackSchedule();

    /// The rules of the job's date options, built the first time the recurring mode is on.
    void BuildDateRules();
    /// The rule line of the rule controls' current state: single or range, with the kind.
    std::string SingleRuleLine(const std::string& name, const std::string& kind) const;
    std::string RangeRuleLine(const std::string& name, const std::string& kind) const;
    /// The enabling of one rule's controls by its check box and its mode list.
    void EnableRuleControls(TBitCheckBox* box, TSpinEdit* n, TComboBox* unit, TComboBox* mode,
                            TSpinEdit* days, bool month, bool end);
    void EnableDays(TComboBox* mode, TSpinEdit* days, TBitCheckBox* box);
    /// The kind ("D" or "M") of the rule at the index.
    std::string RuleKind(int index) const;

    std::string jobRequired_;
    std::string periodRequired_;
    bool settingPeriodFields_ = false;
    /// The period half at the moment the recurring mode first came on.
    std::string baseRequired_;
    std::string patternFields_;
    std::string rangeFields_;
    std::string runModeField_;
    bool periodFirstTime_ = true;
    bool periodPlaced_ = false;
};

} // namespace vondrel
