// Test support for the contact loaders: the profile of
// tests/fixtures/profiles/contact_folders.json (an Exchange mailbox and a
// personal-folders store, each with the same contacts, and a directory that
// resolves their Exchange addresses) started on a chosen Outlook version and
// locale, a wizard with the Outlook field lists and an empty Outlook-layout
// list, and the loaded rows keyed by strName.
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "common/registry_access.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "recipient_list_test_support.h"

namespace corvane::recipients::testing {

class ContactLoadingTest : public RecipientListTest {
 protected:
  static constexpr const char* kExchangeStore = "Mailbox - Ann Lee";
  static constexpr const char* kPersonalStore = "Personal Folders";

  // version: "16.0.0.4266" or "11.0.0.8169"; locale "en-US" or "de-DE".
  void Start(const std::string& version = "16.0.0.4266", const std::string& locale = "en-US") {
    std::ifstream in(std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles" /
                     "contact_folders.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replace(json, "\"16.0.0.4266\"", "\"" + version + "\"");
    Replace(json, "\"en-US\"", "\"" + locale + "\"");
    StartWizardOn(json);
    OutlookList();
    seen_ = Messages().size();
  }

  // The stand-in Outlook on the profile of that description, and a new
  // wizard with the Outlook field lists.
  void StartWizardOn(const std::string& json) {
    wizard.reset();
    forms::ReleaseAllDefaults();
    StartText(json);
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
    wizard->Initialize_OL_Contact_Fields();
  }

  // The message boxes shown since the last Start.
  std::vector<forms::UiRecord> NewMessages() const { return MessagesFrom(seen_); }

  outlook::FolderPtr Contacts(const std::string& store) {
    return Session()->Folders()->Item(store)->Folders()->Item("Contacts");
  }

  // Every row of m_Rs by strName (or by the column `key`): its values of
  // `columns`.
  std::map<std::string, std::map<std::string, std::string>> Rows(
      const std::vector<std::string>& columns, const std::string& key = "strName") {
    std::map<std::string, std::map<std::string, std::string>> out;
    wizard->m_Rs->SetFilter("");
    const auto names = Column(key);
    for (const std::string& c : columns) {
      const auto values = Column(c);
      for (size_t i = 0; i < names.size(); ++i)
        out[names[i]][c] = values[i];
    }
    for (const auto& n : names)
      out[n];
    return out;
  }

 private:
  size_t seen_ = 0;
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
};

}  // namespace corvane::recipients::testing
