// SafeInspector: the library's view of an Outlook compose window (set Item
// to an Inspector): the item it edits and the Word document that edits it
// (Nothing when Word is not the editor).
#pragma once

#include <memory>
#include <string>

#include "platform/com/object.h"
#include "platform/outlook/item.h"
#include "platform/outlook/windows.h"

namespace corvane::safeitems {

class SafeInspector : public com::Object {
 public:
  std::string TypeName() const override { return "SafeInspector"; }
  // Raises 13 when the object is no Inspector; Nothing clears it.
  void SetItem(const com::ObjectPtr& inspector);
  com::ObjectPtr Item() const { return inspector_; }
  outlook::OutlookItemPtr CurrentItem();
  com::ObjectPtr WordEditor();

 private:
  outlook::Inspector& Window();
  std::shared_ptr<outlook::Inspector> inspector_;
};

}  // namespace corvane::safeitems
