#pragma once

#include "framework/KMForm.h"
#include "scheduling/PortalService.h"
#include "scheduling/RecipientsXml.h"

#include <string>
#include <vector>

namespace vondrel {

class TBitBtn;
class TColumnGrid;
class TMemo;
class TfrmBaseGene;

/// The settings of the suite's integration table that decide where recipients come from.
struct TPortalSettings {
    /// "Y" when the installation uses a portal.
    std::string On;
    /// The address of the portal's web service.
    std::string Address;
};

/// The portal settings of the company's installation, read through the job form's server
/// functions; empty when they cannot be read, so that the portal counts as not in use.
TPortalSettings ReadPortalSettings(TfrmBaseGene& form);

/// The dialog in which the recipients of a job's completion notice are edited, one a row
/// of grReceive: id, name, mobile number, mail address, type and the three channels. A
/// recipient is picked, in the first column, from the suite's users through the job form's
/// lookup window or, when the installation uses a portal, from the portal's users.
class TfrmNotify : public TKMForm {
public:
    /// The owner is the job form the lookups and the portal request are made for.
    explicit TfrmNotify(TComponent* owner);
    /// The form's description, compiled from Notify.dfm.
    static const TFormResource& Description();

    /// The portal settings; the type list keeps the portal users' type when the portal is
    /// in use ("Y" and an address), else the suite users' type.
    void SetPortal(const std::string& portalOn, const std::string& portalAddress);
    bool PortalInUse() const noexcept { return portalOn_ == "Y" && !portalAddress_.empty(); }
    /// Shows the recipients of a recipients text (see ReadRecipients).
    void LoadRecipients(const std::string& text);
    /// The recipients text OK saved.
    const std::string& Recipients() const noexcept { return recipients_; }
    /// The recipients the grid holds now.
    std::vector<TRecipient> GridRecipients() const;

    TColumnGrid* grReceive = nullptr;
    TMemo* me01 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

protected:
    void FormCreate(TObject* sender) override;
    virtual void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    virtual void BitBtn1Click(TObject* sender);
    virtual void grReceiveEditButtonClick(TObject* sender);
    virtual void grReceiveKeyDown(TObject* sender, Word& key, TShiftState shift);
    virtual void grReceiveShowHintCell(TObject* sender, int col, int row, std::string& hint);

    /// Puts a recipient the person picks into the current row (only from its first cell).
    void PickRecipient();
    /// The portal's users; false, after telling the person why, when they cannot be had.
    bool FetchPortalUsers(std::vector<TPortalUser>& users);

private:
    TfrmBaseGene* JobForm() const;
    /// The type line of the type ("1" the line "1.系统用户"), empty when the list has none.
    std::string TypeLine(const std::string& type) const;
    std::string FirstTypeLine() const;

    std::vector<std::string> typeLines_;
    std::string portalOn_;
    std::string portalAddress_;
    std::string recipients_;
};

/// Edits the recipients text in the recipients dialog, owned by the job form: the text the
/// person saved with OK, else the current text unchanged.
std::string EditRecipients(TfrmBaseGene* owner, const std::string& current, const std::string& portalOn,
                           const std::string& portalAddress);

} // namespace vondrel
