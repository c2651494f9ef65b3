// The library's public classes: the ones it registers under ProgIDs and
// whose instances its class factories make.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/object.h"

namespace corvane::addin {

// The prefix of every ProgID the add-in registers.
inline constexpr const char* kProgIdPrefix = "Corvane.";

struct PublicClass {
  const char* name;  // the class name: "crvConnect"
  com::CLSID clsid;  // this library's class id for it
  std::function<com::ObjectPtr()> make;

  std::string ProgId() const { return std::string(kProgIdPrefix) + name; }
};

// Every public class of this library, in registration order.
std::span<const PublicClass> PublicClasses();
// The class with this class id, or nullptr.
const PublicClass* FindPublicClass(const com::CLSID& clsid);

}  // namespace corvane::addin
