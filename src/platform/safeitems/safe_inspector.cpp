// SafeInspector over Outlook's Inspector.
#include "platform/safeitems/safe_inspector.h"

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/safeitems/fields.h"

namespace corvane::safeitems {

void SafeInspector::SetItem(const com::ObjectPtr& inspector) {
  if (!inspector) {
    inspector_.reset();
    return;
  }
  // A window handed over from another apartment is used where it lives.
  auto window = com::ObjectBehindAs<outlook::Inspector>(inspector);
  if (!window)
    throw com::ComError(com::err::kTypeMismatch, "Type mismatch", kErrorSource);
  inspector_ = std::move(window);
}

outlook::Inspector& SafeInspector::Window() {
  RequireItem(inspector_);
  return *inspector_;
}

outlook::OutlookItemPtr SafeInspector::CurrentItem() {
  return Window().CurrentItem();
}

com::ObjectPtr SafeInspector::WordEditor() {
  return Window().WordEditor();
}

}  // namespace corvane::safeitems
