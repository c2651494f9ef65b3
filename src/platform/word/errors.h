// Word's error numbers, and the failure plan that makes a Word operation
// fail on demand ("AddIns.Add", "AddIn.Installed", "Template.Saved",
// "Application.Run", ...), for the add-in's error paths.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/win/failure_knob.h"

namespace corvane::word {

namespace err {
inline constexpr int32_t kCommandFailed = 4198;       // "Command failed"
inline constexpr int32_t kNoDocumentOpen = 4248;      // no document: no selection
inline constexpr int32_t kBadParameter = 4120;        // "Bad parameter"
inline constexpr int32_t kFileNotFound = 5174;        // "This file could not be found."
inline constexpr int32_t kMemberDoesNotExist = 5941;  // a collection has no such member
inline constexpr int32_t kObjectDeleted = 5825;       // "Object has been deleted."
inline constexpr int32_t kInvalidArgument = 5;        // command bars: no such bar or control
inline constexpr int32_t kUnableToRunMacro = static_cast<int32_t>(0x80020003);
}  // namespace err

// Throws com::ComError with Word's description of the number.
[[noreturn]] void Raise(int32_t number, std::string_view detail = {});

class FaultPlan {
 public:
  win::FailureKnob& Knob(std::string_view operation) { return knobs_[std::string(operation)]; }
  // Raises 4198 "Command failed" when the operation's knob says this call fails.
  void Check(std::string_view operation);

 private:
  std::map<std::string, win::FailureKnob, std::less<>> knobs_;
};

}  // namespace corvane::word
