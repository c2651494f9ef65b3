// Test support for the wizard form: the stand-in Outlook on a mailbox with
// the safe-item library and a settings folder, the start-up tip closed by
// the person whenever it comes (the common fixture's rule), the wizard as the apartment's default
// instance, and a way into the state the form keeps to itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "platform/forms/form.h"
#include "savedata/data_email_test_support.h"
#include "settings/tips.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

// The form's private run state, for the tests.
struct WizardTestAccess {
  static bool& HelpShown(frmWizard& w) { return w.blnHelpShown; }
  static bool& WizardFinished(frmWizard& w) { return w.blnWizardFinished; }
  static bool& ShowMissingMemberMsg(frmWizard& w) { return w.blnShowMissingMemberMsg; }
};

namespace testing {

// A profile of that Outlook version with two mail accounts, a personal
// folders store and, when asked, an Exchange mailbox.
inline std::string WizardProfile(const std::string& version, bool exchange) {
  std::string stores = R"([{"name": "Personal Folders", "kind": "pst", "default": true})";
  if (exchange)
    stores += R"(, {"name": "Mailbox - Ann Lee", "kind": "exchange"})";
  return R"({"outlook_version": ")" + version + R"(",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "clock": "2026-12-21 09:00:00",
    "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"},
                 {"name": "Sales", "address": "sales@example.com", "user": "Ann Lee"}],
    "stores": )" +
         stores + "]}";
}

class WizardTest : public savedata::testing::DataEmailTest {
 protected:
  void SetUp() override { DataEmailTest::SetUp(); }
  void TearDown() override {
    if (forms::HasDefault<frmWizard>() && Wizard().IsLoaded())
      Wizard().Unload();
    forms::ReleaseAllDefaults();
    DataEmailTest::TearDown();
  }
  // Outlook restarted on another profile (the settings folder stays named).
  void Restart(const std::string& json) {
    forms::ReleaseAllDefaults();
    StartText(json);
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
  }

  frmWizard& Wizard() { return forms::Default<frmWizard>(); }
  // Loads the wizard as a merge start does: from a main window, or on an
  // e-mail open in a compose window.
  frmWizard& Open(bool fromMainWindow = false, bool onOpenEmail = true) {
    common::Globals().gblnWizardInitiatedAtExplorer = fromMainWindow;
    Wizard().blnMailInspOpen = onOpenEmail;
    Wizard().Load();
    return Wizard();
  }
  // The tips shown so far.
  size_t TipsShown() {
    size_t n = 0;
    for (const auto& f : Ui().Forms())
      n += f.form == "frmTips" ? 1 : 0;
    return n;
  }
};

}  // namespace testing
}  // namespace corvane::wizard
