// The application globals, kept in a slot of the current apartment.
#include "common/app_globals.h"

#include "common/cls_resource.h"
#include "platform/com/apartment.h"

namespace corvane::common {

AppGlobals& Globals() {
  return com::Apartment::Current().Slot<AppGlobals>();
}

AppGlobals& Globals(com::Apartment& apartment) {
  return apartment.Slot<AppGlobals>();
}

bool IsWizardEmail(const std::string& entryId) {
  return !entryId.empty() && entryId == Globals().gWizardLoadedOnInsptEID;
}

const std::string& AppTitle() {
  return Globals().AppTitle;
}

}  // namespace corvane::common
