/*
 * Defines the described test forms and the described panel. Each constructor describes its class
 * once, registering handler methods and component fields under names, sets the object's class, and
 * then calls ReadDescription on its own description. Every handler appends a line to Calls. The
 * child's overrides add their own line and then call the base, so tests can see which methods ran
 * and in what order.
 */
#include "DescribedForms.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace vondrel::test {

TfrmDescribedBase::TfrmDescribedBase(TComponent* owner) : TForm(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmDescribedBase>("TfrmDescribedBase", [](TClassBuilder<TfrmDescribedBase>& c) {
            // The registered names match the members' own names.
            c.Method("btnOkClick", &TfrmDescribedBase::btnOkClick);
            c.Method("edNameChange", &TfrmDescribedBase::edNameChange);
            c.Method("miClearClick", &TfrmDescribedBase::miClearClick);
            c.Field("pnlButtons", &TfrmDescribedBase::pnlButtons);
            c.Field("btnOk", &TfrmDescribedBase::btnOk);
            c.Field("lblName", &TfrmDescribedBase::lblName);
            c.Field("edName", &TfrmDescribedBase::edName);
            c.Field("lvRows", &TfrmDescribedBase::lvRows);
            c.Field("pmRows", &TfrmDescribedBase::pmRows);
            c.Field("miClear", &TfrmDescribedBase::miClear);
        });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmDescribedBase::btnOkClick(TObject*) {
    Calls.push_back("base btnOkClick");
}

void TfrmDescribedBase::edNameChange(TObject*) {
    Calls.push_back("base edNameChange");
}

void TfrmDescribedBase::miClearClick(TObject*) {
    Calls.push_back("base miClearClick");
}

// The base constructor runs first and reads the base description. The child then sets its own
// class and reads its own description after it.
TfrmDescribedChild::TfrmDescribedChild(TComponent* owner) : TfrmDescribedBase(owner) {
    static const TClassInfo& info =
        DescribeClass<TfrmDescribedChild>("TfrmDescribedChild", [](TClassBuilder<TfrmDescribedChild>& c) {
            // edNameChange is registered again because the child's method only hides the base one.
            // btnOkClick needs no new entry: it is virtual, so calling the base's member pointer
            // on a child runs the override.
            c.Method("edNameChange", &TfrmDescribedChild::edNameChange);
            c.Method("chkAllClick", &TfrmDescribedChild::chkAllClick);
            c.Field("chkAll", &TfrmDescribedChild::chkAll);
        });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmDescribedChild::btnOkClick(TObject* sender) {
    Calls.push_back("child btnOkClick");
    // A call therefore records "child btnOkClick" followed by "base btnOkClick".
    TfrmDescribedBase::btnOkClick(sender);
}

void TfrmDescribedChild::edNameChange(TObject* sender) {
    Calls.push_back("child edNameChange");
    // Same order as btnOkClick: the child's line comes before the base's.
    TfrmDescribedBase::edNameChange(sender);
}

void TfrmDescribedChild::chkAllClick(TObject*) {
    Calls.push_back("child chkAllClick");
}

// Same pattern as the forms, for a panel that has two registered fields and no handlers.
TDescribedBox::TDescribedBox(TComponent* owner) : TPanel(owner) {
    static const TClassInfo& info =
        DescribeClass<TDescribedBox>("TDescribedBox", [](TClassBuilder<TDescribedBox>& c) {
            c.Field("lblTitle", &TDescribedBox::lblTitle);
            c.Field("edValue", &TDescribedBox::edValue);
        });
    SetClass(info);
    ReadDescription(Description());
}

} // namespace vondrel::test
