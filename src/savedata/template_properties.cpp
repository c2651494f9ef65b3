// The AddEditTemplate user property: writing, reading and removal.
#include "savedata/template_properties.h"

#include "common/trace.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/item.h"
#include "platform/outlook/user_property.h"
#include "platform/runtime/conversions.h"

namespace corvane::savedata {

namespace {

// The item's marker property, or nullptr when it has none. Raises for an
// object that is no Outlook item.
outlook::UserPropertyPtr MarkerProperty(const com::ObjectPtr& item) {
  auto outlookItem = outlook::As<outlook::OutlookItem>(item);
  if (!outlookItem)
    return nullptr;
  return outlookItem->UserProperties()->Find(kTemplateMarkerProperty);
}

}  // namespace

void AddTemplateUserProperties(const com::ObjectPtr& item, const std::string& value) {
  common::WriteLog("AddTemplateUserProperties");
  try {
    auto outlookItem = outlook::As<outlook::OutlookItem>(item);
    if (!outlookItem)
      return;
    // Adding the property and setting its value change only the open item; the Save below makes
    // the marker last.
    outlookItem->UserProperties()
        ->Add(kTemplateMarkerProperty, outlook::OlUserPropertyType::olText)
        ->SetValue(com::Variant(value));
    outlookItem->Save();
  } catch (...) {
  }
}

// An empty result can mean no marker, a failed read or a marker holding empty text, and callers
// cannot tell these apart.
std::string GetTemplateItemProperty(const com::ObjectPtr& item) {
  common::WriteLog("GetTemplateItemProperty");
  try {
    outlook::UserPropertyPtr marker = MarkerProperty(item);
    if (!marker)
      return {};
    return runtime::CStr(marker->Value());
  } catch (...) {
    return {};
  }
}

bool DeleteTemplateUserProperties(const com::ObjectPtr& item) {
  common::WriteLog("DeleteTemplateUserProperties");
  try {
    // The lookup, deletion and save share one try block, so a deletion that raises skips the save.
    outlook::UserPropertyPtr marker = MarkerProperty(item);
    if (!marker)
      return false;
    marker->Delete();
    // The cast needs no null check: a marker was found, so the same cast already succeeded in
    // MarkerProperty.
    outlook::As<outlook::OutlookItem>(item)->Save();
  } catch (...) {
  }
  return false;
}

}  // namespace corvane::savedata
