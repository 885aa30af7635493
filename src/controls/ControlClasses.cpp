/*
 * Registers each of the suite's fourteen control classes under its own class name, so that a form
 * description can create them by name. The registrations run inside the initialiser of a
 * function-local static, so only the first call does the work and later calls return at once. The
 * language makes concurrent first calls wait for that one initialisation.
 */
#include "controls/ControlClasses.h"

#include "controls/BitCheckBox.h"
#include "controls/DBLabel.h"
#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "controls/GSpeedButton.h"
#include "controls/KmADOConnection.h"
#include "controls/KmADOQuery.h"
#include "controls/KmEdit.h"
#include "controls/KmRadioButton.h"
#include "controls/KmRadioGroup.h"
#include "controls/KmSpinEdit.h"
#include "controls/SelectPanel.h"
#include "ui/ClassRegistry.h"

namespace vondrel {

void RegisterControlClasses() {
    // The flag is never read: it exists only so that the lambda runs once.
    static const bool registered = [] {
        RegisterComponentClass<TBitCheckBox>("TBitCheckBox");
        RegisterComponentClass<TDBLabel>("TDBLabel");
        RegisterComponentClass<TExtPageControl>("TExtPageControl");
        RegisterComponentClass<TF2Button>("TF2Button");
        RegisterComponentClass<TGSpeedButton>("TGSpeedButton");
        RegisterComponentClass<TKmADOConnection>("TKmADOConnection");
        RegisterComponentClass<TKmADOQuery>("TKmADOQuery");
        RegisterComponentClass<TKmBtnDBEdit>("TKmBtnDBEdit");
        RegisterComponentClass<TKmDBEdit>("TKmDBEdit");
        RegisterComponentClass<TKmEdit>("TKmEdit");
        RegisterComponentClass<TKmRadioButton>("TKmRadioButton");
        RegisterComponentClass<TKmRadioGroup>("TKmRadioGroup");
        RegisterComponentClass<TKmSpinEdit>("TKmSpinEdit");
        RegisterComponentClass<TSelectPanel>("TSelectPanel");
        return true;
    }();
    (void)registered;
}

} // namespace vondrel
