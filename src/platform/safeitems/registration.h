// The library's registration: each public class under the ProgID
// "crvRedemption." + its class name, with its class id, and a factory in the
// process. CreateObject of a class that was unregistered raises 429, as
// when the library is not installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/guid.h"

namespace corvane::safeitems {

inline constexpr std::string_view kProgIdPrefix = "crvRedemption.";

// The public classes by their registered names: "crvRDOSession",
// "crvSafeMailItem", ... (the C++ classes drop the "crv").
const std::vector<std::string>& ClassNames();
com::CLSID ClassId(std::string_view className);  // raises for an unknown class

// Registers every class while it lives (ProgIDs in the current registry's
// HKEY_CLASSES_ROOT and a factory per class); unregisters them when it ends.
class Registration {
 public:
  Registration();
  ~Registration();
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  // Removes one class's ProgID (its factory stays, unreachable by name).
  void Unregister(std::string_view className);

 private:
  std::vector<com::ClassRegistration> factories_;
  std::vector<std::string> registered_;
};

}  // namespace corvane::safeitems
