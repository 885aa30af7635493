#pragma once

#include "scheduling/KMDialog.h"
#include "scheduling/PortalService.h"

#include <vector>

namespace vondrel {

class TBitBtn;
class TColumnGrid;

/// The list of the portal's users to pick one from (grUser, one user a row below the
/// header); closing it keeps the user of the selected row.
class TfrmPortalUser : public TfrmKMDialog {
public:
    explicit TfrmPortalUser(TComponent* owner);
    /// The form's description, compiled from PortalUser.dfm.
    static const TFormResource& Description();

    /// Fills the list: user i in row i + 1.
    void SetUsers(const std::vector<TPortalUser>& users);
    /// The user of the row selected when the form closed.
    const TPortalUser& Chosen() const noexcept { return chosen_; }

    TColumnGrid* grUser = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

protected:
    virtual void FormCloseQuery(TObject* sender, bool& canClose);

private:
    TPortalUser chosen_;
};

/// Lets the person pick one of the users in the portal user list, owned by the given form:
/// true with the user on OK; false, and an empty user, otherwise.
bool ChoosePortalUser(TComponent* owner, const std::vector<TPortalUser>& users, TPortalUser& chosen);

} // namespace vondrel
