// The administrator's pre-set: values that an administrator puts under
// HKEY_LOCAL_MACHINE "SOFTWARE\Orvath\Corvane" (with an identifier
// PreSetupID) are copied into every user's settings store once per new
// identifier.
#pragma once

namespace corvane::common {

inline constexpr const char* kPreSetupKey = "SOFTWARE\\Orvath\\Corvane";
inline constexpr const char* kPreSetupIdName = "PreSetupID";

// Run once by the start-up. Copies every value of the machine-wide key with
// a name that is not blank (PreSetupID among them) into the user's store
// when the user's PreSetupID, trimmed, differs from the machine's, trimmed.
// A missing key or identifier does nothing. An error is reported under
// "basPreInitializeSetup.InitializeSetup"; what was written before it stays.
//
// Unlike a plain comparison of the registry value, a PreSetupID held as a
// 32-bit number is compared in the "&H0000000A" form the copy writes for it,
// so it is copied once, not at every start (which would overwrite the
// user's own changes each time).
void InitializeSetup();

}  // namespace corvane::common
