#pragma once

#include "ui/Messages.h"

#include <vondrel/Variant.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vondrel {

/// The version stamp of the job forms, read by the controller.
inline constexpr const char* kVersionStamp = "870401-0.00.00";

/// The program code a job library's file name stands for: the name without its extension
/// and without its last character (the client marker "C" of "Zorb71C.dll"), at least six
/// characters long, upper-cased.
std::string ProgramCodeOf(std::string_view modulePath);

/// Upper case for the code pages the suite runs in: the ASCII letters and the letters
/// those code pages hold beyond them (Latin-1, Greek, Cyrillic, full-width Latin); every
/// other character, Chinese ones among them, is left as it is.
std::string CodePageUpperCase(std::string_view text);

/// The user's rights for the program (the server's GetPower record), as far as lookups and
/// code checks use them.
struct TUserRights {
    /// The data restriction handed to the validator (BaseLimited) and to lookups.
    std::u16string DataRestriction;
    /// Characters 7 and 8 of the fourth field of the rights list are not "N" (a missing
    /// character counts as "N"): the two rights flags lookups are asked with.
    bool Field4Flag7 = false;
    bool Field4Flag8 = false;

    /// Takes the rights of a GetPower record: [.., rights list, .., .., restriction name,
    /// restriction values].
    void Take(const Variant& record);
};

/// The session a job form runs in: the shell's session object and the services it hands
/// out, the session parameters, the library and program the form stands for, and the
/// user's rights. Values only; the form decides when they are taken.
class TJobSession {
public:
    /// The shell's session object, copied in by the controller.
    Variant Object;
    /// The shell's counter, validator and lookup services; unassigned when not available.
    Variant CounterService;
    Variant ValidatorService;
    Variant LookupService;
    /// The session object's ProductID, passed on to the validator, lookups and server jobs.
    std::int32_t ProductCode = 3;

    /// The full file name of the library the form was created from.
    std::string ModulePath;
    std::string UserId;
    std::string CompanyCode;
    std::string DatabaseName;
    HWND ShellWindow = 0;
    /// Element 4 of the session parameter array, carried and not used.
    Variant Extra;

    std::string VersionStamp;
    std::string ProgramCode;
    std::string ServerClassName;
    /// The program name from the program master (the form's caption).
    std::string ProgramName;
    /// System parameter KMB002, shown in brackets in the caption.
    std::string CaptionTag;
    /// The program master asks for a log of the job.
    bool WantLog = false;
    TUserRights Rights;

    TJobSession();

    // The session parameter array: [user, company, database, shell window, extra].
    /// Takes the shell window (0 without one) and the extra element; false when the array
    /// is shorter than five elements.
    bool TakeWindowAndExtra(const Variant& param);
    /// Takes user, company and database as texts; a missing element leaves the texts from
    /// it on empty.
    void TakeUserAndCompany(const Variant& param);
    /// The program code and the server class name, from the module path.
    void DeriveProgram();
    /// A service object of the session object by the name of its property
    /// ("Com_Counter"); unassigned when the session object cannot hand it out.
    Variant ObtainService(const char* name) const;
    /// The session object's ProductID, 3 when it cannot tell.
    std::int32_t ReadProductCode() const;
    /// Lets go of the three services.
    void ReleaseServices();

    /// A variant that holds a usable object.
    static bool Available(const Variant& service) { return service.IsDispatch(); }
};

} // namespace vondrel
