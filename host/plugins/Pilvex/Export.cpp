#include "PilvexClass1.h"

#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"

// The class factory creates the chooser through this export. Nothing may leave through
// the C boundary: a failure means no object, which the factory reports.
extern "C" vondrel::Dispatch* VondrelCreateObject(const char* className) {
    try {
        if (!className || !vondrel::SameText(vondrel::Trim(className), vondrel::kPilvexClassName))
            return nullptr;
        return new vondrel::TPilvexClass1();
    } catch (...) {
        return nullptr;
    }
}
