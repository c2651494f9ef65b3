// Test support for the settings dialog, the tips, the about box and the
// start-up wizard: the stand-in Outlook on a one-store profile of a chosen
// version, a scripted person, the settings store of the test's own registry,
// and the test resource library when a case wants the library's texts and
// pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/mailbox/mailbox_test_support.h"
#include "common/registry_access.h"
#include "platform/forms/form.h"
#include "platform/forms/picture.h"
#include "platform/outlook/mail_item.h"
#include "platform/win/settings_store.h"

namespace corvane::settings::testing {

inline constexpr const char* kOutlook2016 = "16.0.0.4266";
inline constexpr const char* kOutlook2003 = "11.0.0.8169";
inline constexpr const char* kAbsent = "(absent)";

class SettingsFormsTest : public common::testing::MailboxTest {
 protected:
  ~SettingsFormsTest() override { forms::ReleaseAllDefaults(); }

  void StartOutlook(const std::string& version = kOutlook2016) {
    StartText(common::testing::PersonalProfile("[]", version));
  }
  // An Outlook message file written by the stand-in Outlook's own .msg writer.
  void WriteMsg(const std::filesystem::path& path, const std::string& subject,
                const std::string& body) {
    std::filesystem::create_directories(path.parent_path());
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetBody(body);
    mail->SaveAs(path, outlook::OlSaveAsType::olMSG);
    mail->Close(outlook::OlInspectorClose::olDiscard);
  }
  std::string Setting(const char* name) { return common::GetSettingValue(name, kAbsent); }
  // Stores the value, or deletes it for kAbsent.
  void Store(const char* name, const std::string& value) {
    if (value == kAbsent) {
      try {
        win::DeleteSetting(common::kSettingsApp, common::kSettingsSection, name);
      } catch (...) {
        // Not there: absent already.
      }
    } else {
      common::SaveSettingValue(name, value);
    }
  }
};

// Two pictures with the same pixels.
inline bool SamePicture(const forms::PicturePtr& a, const forms::PicturePtr& b) {
  return a && b && a->PixelWidth() == b->PixelWidth() && a->PixelHeight() == b->PixelHeight() &&
         a->Pixels() == b->Pixels();
}

}  // namespace corvane::settings::testing
