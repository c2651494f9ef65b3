// Test support for the template manager: the dialog loaded as
// TemplateListShow loads it, and its list's entries without their padding.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "savedata/frm_template_list.h"

namespace corvane::savedata::testing {

inline frmTemplateList& LoadedManager() {
  auto& manager = forms::Default<frmTemplateList>();
  manager.Load();
  return manager;
}

inline std::vector<std::string> ManagerEntries(const frmTemplateList& manager) {
  std::vector<std::string> entries;
  for (int32_t i = 0; i < manager.lstTemplates.ListCount(); ++i)
    entries.push_back(runtime::RTrim(manager.lstTemplates.List(i)));
  return entries;
}

}  // namespace corvane::savedata::testing
