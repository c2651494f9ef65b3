// Class ids, ProgIDs and factories of the library's public classes.
#include "platform/safeitems/registration.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/com/class_factory.h"
#include "platform/com/com_error.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/fields.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_inspector.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::safeitems {

namespace {

// Makes the library's public classes creatable by ProgID and class id for as long as a
// Registration lives. One table pairs each name with its class id and a maker, and the name list,
// the id look-up and the registration are all drawn from it, so a new class needs only a new row.
// The constructor registers each row's factory and then its ProgID; the destructor removes the
// ProgIDs that Unregister has not already taken out.
struct ClassInfo {
  const char* name;
  // Must be a well-formed GUID text: ClassId and the constructor use the parsed result without
  // testing it.
  const char* clsid;
  std::function<com::ObjectPtr()> make;
};

// Built on first use and kept until the program ends, so references to its rows stay valid.
const std::vector<ClassInfo>& Classes() {
  static const std::vector<ClassInfo> classes = {
      {"crvRDOSession", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000001}",
       [] { return std::make_shared<RDOSession>(); }},
      {"crvSafeMailItem", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000002}",
       [] { return std::make_shared<SafeMailItem>(); }},
      {"crvSafePostItem", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000003}",
       [] { return std::make_shared<SafePostItem>(); }},
      {"crvSafeReportItem", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000004}",
       [] { return std::make_shared<SafeReportItem>(); }},
      {"crvSafeContactItem", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000005}",
       [] { return std::make_shared<SafeContactItem>(); }},
      {"crvSafeDistList", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000006}",
       [] { return std::make_shared<SafeDistList>(); }},
      {"crvMAPIUtils", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000007}",
       [] { return std::make_shared<MAPIUtils>(); }},
      {"crvAddressLists", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000008}",
       [] { return std::make_shared<AddressLists>(); }},
      {"crvSafeInspector", "{6F2C4A10-58B1-4E0D-9A7E-3C1D00000009}",
       [] { return std::make_shared<SafeInspector>(); }},
  };
  return classes;
}

// The match is exact, including case, and the name comes without the ProgID prefix.
const ClassInfo& Find(std::string_view name) {
  for (const auto& c : Classes())
    if (name == c.name)
      return c;
  Raise(kInvalidParameter, "\"" + std::string(name) + "\" is not a class of the library.");
}

}  // namespace

const std::vector<std::string>& ClassNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& c : Classes())
      out.emplace_back(c.name);
    return out;
  }();
  return names;
}

com::CLSID ClassId(std::string_view className) {
  return *com::GUID::Parse(Find(className).clsid);
}

Registration::Registration() {
  for (const auto& c : Classes()) {
    com::CLSID id = *com::GUID::Parse(c.clsid);
    factories_.push_back(com::RegisterClassFactory(id, com::MakeClassFactory(c.make)));
    std::string progId = std::string(kProgIdPrefix) + c.name;
    if (com::Failed(com::RegisterProgID(progId, id)))
      throw com::ComError(com::err::kCantCreateObject, "Cannot register " + progId + ".",
                          kErrorSource);
    // Noted only after the ProgID is registered, so the destructor removes just what this object
    // added.
    registered_.push_back(c.name);
  }
}

Registration::~Registration() {
  for (const auto& name : registered_)
    com::UnregisterProgID(std::string(kProgIdPrefix) + name);
}

void Registration::Unregister(std::string_view className) {
  // Called only for its error: an unknown name raises before anything is changed.
  Find(className);
  com::UnregisterProgID(std::string(kProgIdPrefix) + std::string(className));
  // Dropping the name keeps the destructor from removing the ProgID again. The factory stays in
  // factories_, so only creation by name is withdrawn here.
  registered_.erase(std::remove(registered_.begin(), registered_.end(), std::string(className)),
                    registered_.end());
}

}  // namespace corvane::safeitems
