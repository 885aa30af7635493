#pragma once

#include "CodeTreeLayout.h"

#include "ui/Form.h"

#include <string>
#include <vector>

namespace vondrel {

class TButton;
class TEdit;
class TLabel;
class TListItem;
class TListView;

/// The code-tree window: the codes in lvCodes, each indented under the code that begins
/// it, with its name. Choosing a row that may be taken puts its code into edCode, where
/// it may also be typed; btnOk takes the code in edCode, whether the list has it or not
/// (the caller checks it), btnCancel takes none.
class TfrmCodeTree : public TForm {
public:
    TfrmCodeTree(TComponent* owner, const std::string& title, std::vector<TCodeTreeEntry> codes,
                 const std::string& current);
    /// The window's layout, compiled from CodeTree.dfm.
    static const TFormResource& Description();

    /// The code taken with btnOk (trimmed), empty when none was.
    const std::string& Chosen() const noexcept { return chosen_; }
    /// The codes in the order of lvCodes's rows.
    const std::vector<TCodeTreeEntry>& Codes() const noexcept { return codes_; }

    TListView* lvCodes = nullptr;
    TLabel* lblCode = nullptr;
    TEdit* edCode = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;

private:
    void lvCodesSelectItem(TObject* sender, TListItem* item, bool selected);
    void btnOkClick(TObject* sender);

    std::vector<TCodeTreeEntry> codes_;
    std::string chosen_;
};

} // namespace vondrel
