#pragma once

#include "ui/Form.h"
#include "ui/Panel.h"

#include <string>
#include <vector>

namespace vondrel {

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TListView;
class TMenuItem;
class TPanel;
class TPopupMenu;

namespace test {

/// A form made from DescribedBase.dfm: a button bar, a labelled edit, a list with columns
/// and a popup menu, each handler noting its call.
class TfrmDescribedBase : public TForm {
public:
    explicit TfrmDescribedBase(TComponent* owner);
    static const TFormResource& Description();

    TPanel* pnlButtons = nullptr;
    TButton* btnOk = nullptr;
    TLabel* lblName = nullptr;
    TEdit* edName = nullptr;
    TListView* lvRows = nullptr;
    TPopupMenu* pmRows = nullptr;
    TMenuItem* miClear = nullptr;

    std::vector<std::string> Calls;

protected:
    virtual void btnOkClick(TObject* sender);
    void edNameChange(TObject* sender);
    void miClearClick(TObject* sender);
};

/// Its descendant from DescribedChild.dfm: a check box added, the list moved onto the button
/// bar's left, and edNameChange replaced by a method of the same name.
class TfrmDescribedChild : public TfrmDescribedBase {
public:
    explicit TfrmDescribedChild(TComponent* owner);
    static const TFormResource& Description();

    TCheckBox* chkAll = nullptr;

protected:
    void btnOkClick(TObject* sender) override;
    void edNameChange(TObject* sender);
    void chkAllClick(TObject* sender);
};

/// A panel with parts of its own from DescribedBox.dfm, for forms that place it inline.
class TDescribedBox : public TPanel {
public:
    explicit TDescribedBox(TComponent* owner);
    static const TFormResource& Description();

    TLabel* lblTitle = nullptr;
    TEdit* edValue = nullptr;
};

} // namespace test
} // namespace vondrel
