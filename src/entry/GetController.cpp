#include "entry/DLLBTCtrller.h"

#include "support/AlertLog.h"

// Nothing may leave through the C boundary: the shell learns of a failure from the missing
// controller, and the reason goes to the error report as every failure of the framework's
// start-up does.
extern "C" vondrel::TDLLBaseController* GetController() {
    using namespace vondrel;
    try {
        if (!DLLControllerClass)
            throw Exception("KMB DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
        return DLLControllerClass();
    } catch (const std::exception& e) {
        WriteErrorReport(&e, "GetController", "");
    } catch (...) {
        WriteErrorReport(nullptr, "GetController", "an exception that is not a std::exception");
    }
    return nullptr;
}
