/*
 * Implements the picker in which the person chooses one portal user. ChoosePortalUser creates the
 * dialog, fills the grid with SetUsers (user i in row i + 1) and shows it modally. FormCloseQuery
 * records the selected row's ID and name on every close, cancel included, but ChoosePortalUser
 * reads that user only after OK.
 */
#include "scheduling/PortalUser.h"

#include "ui/BitBtn.h"
#include "ui/ColumnGrid.h"

#include <algorithm>

namespace vondrel {

TfrmPortalUser::TfrmPortalUser(TComponent* owner) : TfrmKMDialog(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmPortalUser>("TfrmPortalUser", [](TClassBuilder<TfrmPortalUser>& c) {
            c.Method("FormCloseQuery", &TfrmPortalUser::FormCloseQuery);
            c.Field("grUser", &TfrmPortalUser::grUser);
            c.Field("BitBtn1", &TfrmPortalUser::BitBtn1);
            c.Field("BitBtn2", &TfrmPortalUser::BitBtn2);
        });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmPortalUser::SetUsers(const std::vector<TPortalUser>& users) {
    // At least one data row exists; with no users, row 1 is blanked and choosing it gives an empty
    // user.
    grUser->SetRowCount(std::max<int>(static_cast<int>(users.size()), 1) + 1);
    for (int col = 0; col < grUser->ColCount(); ++col)
        grUser->SetCells(col, 1, {});
    for (std::size_t i = 0; i < users.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grUser->SetCells(0, row, users[i].Id);
        grUser->SetCells(1, row, users[i].Name);
    }
}

void TfrmPortalUser::FormCloseQuery(TObject*, bool&) {
    // Leaves canClose as it is, so closing is never blocked.
    chosen_ = {grUser->Cells(0, grUser->Row()), grUser->Cells(1, grUser->Row())};
}

bool ChoosePortalUser(TComponent* owner, const std::vector<TPortalUser>& users, TPortalUser& chosen) {
    chosen = {};
    TOwnedPtr<TfrmPortalUser> form(Create<TfrmPortalUser>(owner));
    form->SetUsers(users);
    if (form->ShowModal() != mrOk)
        return false;
    chosen = form->Chosen();
    return true;
}

} // namespace vondrel
