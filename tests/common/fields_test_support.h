// Test support for the merge-field, address and form helpers: the common
// test machine, plus a clean forms state (no default instances, nothing
// loaded but the wizard, which is loaded ahead with its start-up tip
// switched off) before and after each test, since these helpers reach the
// wizard and the list forms through their default instances.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_test_support.h"
#include "platform/com/variant.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/forms/ui_host.h"
#include "wizard/frm_wizard.h"

namespace corvane::common::testing {

inline void ClearForms() {
  for (const auto& form : forms::LoadedForms())
    form->Unload();
  forms::ReleaseAllDefaults();
}

class FieldsTest : public CommonTest {
 protected:
  FieldsTest() {
    ClearForms();
    // The wizard loaded ahead, before any test step, by a person of its own
    // who closes its start-up tip and acknowledges what its load says
    // without Outlook, so each test sees only what it does itself.
    // Tip 2 is switched off: the tips window reads Outlook's version, and
    // these machines run no Outlook.
    SaveSettingValue("Disabled Tips", "2;");
    auto ahead = std::make_shared<forms::ScriptedUiHost>();
    ahead->OnForm("frmTips", forms::ScriptedUiHost::CloseBox()).Always();
    ahead->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    forms::ScopedUiHost scope(ahead);
    forms::Default<wizard::frmWizard>().Load();
  }
  ~FieldsTest() override { ClearForms(); }
};

// An array of texts, indexed from 0, as the add-in's field lists are.
inline com::Variant TextArray(const std::vector<std::string>& texts) {
  std::vector<com::Variant> values(texts.begin(), texts.end());
  return com::Variant(com::SafeArray::Of(std::move(values)));
}

}  // namespace corvane::common::testing
