// The classes of the control model that form descriptions create by name.
#include "ui/ClassRegistry.h"

#include "ui/BitBtn.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ClientDataSet.h"
#include "ui/ColumnGrid.h"
#include "ui/ComboBox.h"
#include "ui/DBEdit.h"
#include "ui/DataSource.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/Memo.h"
#include "ui/Menus.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/RadioButton.h"
#include "ui/RemoteServer.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"
#include "ui/StatusBar.h"
#include "ui/StringGrid.h"
#include "ui/Timer.h"
#include "ui/ToolBar.h"
#include "ui/TreeView.h"

namespace vondrel {

void RegisterStandardClasses() {
    // Classes are listed in byte order of their names, so TDBEdit comes before TDataSource.
    RegisterComponentClass<TBitBtn>("TBitBtn");
    // Each class is registered under the same string it passes to DescribeClass in its
    // constructor, as TPageControl, TTabSheet, TSpeedButton, TStatusBar and TStringGrid show.
    RegisterComponentClass<TButton>("TButton");
    RegisterComponentClass<TCheckBox>("TCheckBox");
    RegisterComponentClass<TClientDataSet>("TClientDataSet");
    RegisterComponentClass<TColumnGrid>("TColumnGrid");
    RegisterComponentClass<TComboBox>("TComboBox");
    RegisterComponentClass<TDBEdit>("TDBEdit");
    RegisterComponentClass<TDataSource>("TDataSource");
    RegisterComponentClass<TEdit>("TEdit");
    RegisterComponentClass<TForm>("TForm");
    RegisterComponentClass<TGroupBox>("TGroupBox");
    RegisterComponentClass<TImageList>("TImageList");
    RegisterComponentClass<TLabel>("TLabel");
    RegisterComponentClass<TListView>("TListView");
    RegisterComponentClass<TLocalConnection>("TLocalConnection");
    RegisterComponentClass<TMaskEdit>("TMaskEdit");
    RegisterComponentClass<TMemo>("TMemo");
    RegisterComponentClass<TMenuItem>("TMenuItem");
    // TPageControl and TTabSheet are registered separately, so a description can create the nested
    // sheets; each sheet then joins its control's pages through SetParent.
    RegisterComponentClass<TPageControl>("TPageControl");
    RegisterComponentClass<TPanel>("TPanel");
    RegisterComponentClass<TPopupMenu>("TPopupMenu");
    RegisterComponentClass<TRadioButton>("TRadioButton");
    RegisterComponentClass<TSpeedButton>("TSpeedButton");
    RegisterComponentClass<TSpinEdit>("TSpinEdit");
    RegisterComponentClass<TSplitter>("TSplitter");
    // TStatusPanel and TStatusPanels are not registered here. The bar creates its collection
    // itself, and the collection's factory creates each panel.
    RegisterComponentClass<TStatusBar>("TStatusBar");
    RegisterComponentClass<TStringGrid>("TStringGrid");
    RegisterComponentClass<TTabSheet>("TTabSheet");
    RegisterComponentClass<TTimer>("TTimer");
    RegisterComponentClass<TToolBar>("TToolBar");
    RegisterComponentClass<TToolButton>("TToolButton");
    RegisterComponentClass<TTreeView>("TTreeView");
}

} // namespace vondrel
