// Test support for page 2's Outlook sources: the stand-in Outlook started
// on a profile fixture of tests/fixtures/profiles (as it is, or changed by
// the test as JSON), a wizard with the Outlook field lists, and the
// listed items of lstViewSource read back.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "recipient_list_test_support.h"

namespace corvane::recipients::testing {

// A profile without a directory (no Global Address List).
inline constexpr const char* kNoDirectory = R"({
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "clock": "2026-12-21 09:00:00",
  "stores": [{"name": "Personal Folders", "kind": "pst"}]
})";

struct ListedSource {
  std::string key;
  std::string text;
  std::string path;
  bool checked = false;
};

class SourceListTest : public RecipientListTest {
 protected:
  static nlohmann::json Fixture(const std::string& name) {
    return nlohmann::json::parse(savedata::testing::FixtureText("profiles", name));
  }
  // The description with another Outlook version.
  static nlohmann::json WithVersion(nlohmann::json profile, const std::string& version) {
    profile["outlook_version"] = version;
    return profile;
  }

  void Start(const nlohmann::json& profile) {
    wizard.reset();
    forms::ReleaseAllDefaults();
    StartText(profile.dump());
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
    wizard->Initialize_OL_Contact_Fields();
    seen_ = Messages().size();
  }

  // The message boxes shown since the last Start.
  std::vector<forms::UiRecord> NewMessages() const { return MessagesFrom(seen_); }

  // Lists the sources of a folder kind as entering page 2 does.
  void List(bool distLists) {
    if (distLists)
      wizard->optDistList.SetValue(true);
    else
      wizard->optOutlookContacts.SetValue(true);
    common::Globals().glngProgressCount = 0;
    wizard->LoadAllContactsFoldrs(distLists);
  }

  std::vector<ListedSource> Listed() {
    std::vector<ListedSource> out;
    forms::ListItems& items = wizard->lstViewSource.ListItems();
    const bool hasPath = wizard->lstViewSource.ColumnHeaders().Count() > 1;
    for (int32_t i = 1; i <= items.Count(); ++i) {
      const auto& item = items.Item(i);
      out.push_back(
          {item->Key(), item->Text(), hasPath ? item->SubItems(1) : std::string(), item->Checked});
    }
    return out;
  }
  std::vector<std::string> ListedTexts() {
    std::vector<std::string> out;
    for (const auto& s : Listed())
      out.push_back(s.text);
    return out;
  }

 private:
  size_t seen_ = 0;
};

}  // namespace corvane::recipients::testing
