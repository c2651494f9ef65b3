// Test support for the merge-field, address and form helpers: the common
// test machine, plus a clean forms state (no default instances, nothing
// loaded) before and after each test, since these helpers reach the wizard
// and the list forms through their default instances.
#pragma once

#include <string>
#include <vector>

#include "common_test_support.h"
#include "platform/com/variant.h"
#include "platform/forms/form.h"

namespace corvane::common::testing {

inline void ClearForms() {
  for (const auto& form : forms::LoadedForms())
    form->Unload();
  forms::ReleaseAllDefaults();
}

class FieldsTest : public CommonTest {
 protected:
  FieldsTest() { ClearForms(); }
  ~FieldsTest() override { ClearForms(); }
};

// An array of texts, indexed from 0, as the add-in's field lists are.
inline com::Variant TextArray(const std::vector<std::string>& texts) {
  std::vector<com::Variant> values(texts.begin(), texts.end());
  return com::Variant(com::SafeArray::Of(std::move(values)));
}

}  // namespace corvane::common::testing
