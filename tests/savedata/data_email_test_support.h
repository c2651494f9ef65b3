// Test support for the tables kept in data e-mails: the stand-in Outlook on
// a personal-folders mailbox with the safe-item library installed, helpers
// to put a data e-mail into the settings folder and to read it back, and
// the message boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mailbox/mailbox_test_support.h"
#include "common/mailbox_folders.h"
#include "common/registry_access.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"

namespace corvane::savedata::testing {

// The path start-up stores as FolderPath; the messages name it.
inline constexpr const char* kFolderPath = "\\\\Personal Folders\\Pellmoor Settings\\Corvane";
inline constexpr const char* kNoBreakSpace = "\xC2\xA0";

// A file of tests/fixtures/<folder>, whole.
inline std::string FixtureText(const std::string& folder, const std::string& name) {
  return common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) / folder / name);
}

class DataEmailTest : public common::testing::MailboxTest {
 protected:
  void SetUp() override {
    StartText(common::testing::PersonalProfile());
    common::SaveSettingValue("FolderPath", kFolderPath);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  }

  // The settings folder (made when missing).
  outlook::FolderPtr Settings() { return common::GetSettingsFolder(); }
  outlook::FolderPtr Drafts() {
    return Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts);
  }

  // The mail items of the folder with exactly that subject, in item order.
  std::vector<outlook::MailItemPtr> WithSubject(const outlook::FolderPtr& folder,
                                                const std::string& subject) {
    std::vector<outlook::MailItemPtr> found;
    for (int32_t i = 1; i <= folder->Items()->Count(); ++i) {
      auto item = folder->Items()->Item(i);
      if (item->Subject() == subject)
        found.push_back(outlook::As<outlook::MailItem>(item));
    }
    return found;
  }
  // The body of the only data e-mail with that subject ("" when there is
  // none; a failure when there are several).
  std::string StoredBody(const std::string& subject) {
    auto found = WithSubject(Settings(), subject);
    EXPECT_LE(found.size(), 1u) << subject;
    return found.empty() ? std::string() : found.front()->Body();
  }
  // A saved e-mail in the settings folder with that subject and body.
  outlook::MailItemPtr PutDataMail(const std::string& subject, const std::string& body) {
    auto mail = SavedMail(subject);
    mail->SetBody(body);
    mail->Save();
    return outlook::As<outlook::MailItem>(mail->Move(Settings()));
  }

  // The only data e-mail with that subject: every earlier one deleted first.
  outlook::MailItemPtr ReplaceDataMail(const std::string& subject, const std::string& body) {
    for (auto& mail : WithSubject(Settings(), subject))
      mail->Delete();
    return PutDataMail(subject, body);
  }

  // The message boxes shown after the first `from` ones.
  std::vector<forms::UiRecord> MessagesFrom(size_t from) const {
    const auto all = Messages();
    return from >= all.size() ? std::vector<forms::UiRecord>()
                              : std::vector<forms::UiRecord>(all.begin() + from, all.end());
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : Messages())
      texts.push_back(m.text);
    return texts;
  }
};

}  // namespace corvane::savedata::testing
