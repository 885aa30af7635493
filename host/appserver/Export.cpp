#include "dmReportCounter.h"

#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"
#include "support/AlertLog.h"

// The class factory creates the server object through this export when a client asks
// for the class by name. Nothing may leave through the C boundary: a failure is written
// to the error report and the caller sees no object.
extern "C" vondrel::Dispatch* VondrelCreateObject(const char* className) {
    try {
        if (!className || !vondrel::SameText(vondrel::Trim(className), vondrel::kServerClassName))
            return nullptr;
        return new vondrel::TdmReportCounter();
    } catch (const std::exception& e) {
        vondrel::WriteErrorReport(&e, "VondrelCreateObject", vondrel::kServerClassName);
    } catch (...) {
        vondrel::WriteErrorReport(nullptr, "VondrelCreateObject", vondrel::kServerClassName);
    }
    return nullptr;
}
