// Test support for the merge to names picked in the address book: the
// stand-in Outlook on the Exchange directory profile with the directory
// entries of exchange_directory_picks.json added, the wizard's Outlook
// field list, the Select Names picks answered by the scripted host, the
// run as Finish calls it, and a directory user by display name.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/merge_fields.h"
#include "mails_make_test_support.h"
#include "merge/gal_addr_bk.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/text.h"

namespace corvane::merge::testing {

class GalAddrBkTest : public MailsMakeTest {
 protected:
  void SetUp() override {
    MailsMakeTest::SetUp();
    const std::filesystem::path folder = std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles";
    nlohmann::json profile =
        nlohmann::json::parse(common::testing::ReadFile(folder / "exchange_directory.json"));
    const nlohmann::json picks =
        nlohmann::json::parse(common::testing::ReadFile(folder / "exchange_directory_picks.json"));
    for (const char* part : {"users", "lists"})
      for (const auto& entry : picks[part])
        profile["address_book"][part].push_back(entry);
    forms::ReleaseAllDefaults();
    Start("16.0.0.4266", profile.dump());
    W().optGALAddrBk.SetValue(true);
    W().Initialize_OL_Contact_Fields();
  }

  // The picks of Select Names, as a person types them.
  void Pick(const std::vector<std::string>& to, const std::vector<std::string>& cc = {},
            const std::vector<std::string>& bcc = {}) {
    forms::NamesByType picked;
    picked.to = to;
    picked.cc = cc;
    picked.bcc = bcc;
    Ui().OnSelectNames(forms::TextMatch::Any(), std::optional<forms::NamesByType>(picked));
    W().ListGALAddrBk();
  }

  void Run() {
    common::Globals().InvalidAddressList = "left over";
    common::Globals().glngProgressCount = 0;
    W().lngXEmailsMerged = 0;
    bool merge = true;
    bool second = true;
    int16_t step = wizard::kPageCreateAndSend;
    GALAddrBkMailsMake(W(), merge, second, step);
  }

  // The directory user of that display name.
  outlook::ExchangeUserPtr User(const std::string& name) {
    auto entries = ns_->GetGlobalAddressList()->AddressEntries();
    for (int32_t i = 1; i <= entries->Count(); ++i) {
      auto entry = entries->Item(i);
      try {
        if (entry->Name() == name)
          return entry->GetExchangeUser();
      } catch (const com::ComError&) {
        // A deleted entry answers nothing.
      }
    }
    ADD_FAILURE() << "no user " << name;
    return nullptr;
  }

  // The merged mails of a folder: those whose subject starts with "Hi ".
  std::vector<outlook::MailItemPtr> Merged(outlook::OlDefaultFolders f) {
    std::vector<outlook::MailItemPtr> out;
    for (auto& m : MailsIn(f))
      if (m->Subject().rfind("Hi ", 0) == 0 && m->Subject() != "Hi [FullName]")
        out.push_back(m);
    return out;
  }

  // The field index list of a text, as the run makes it.
  std::vector<std::string> Indexes(std::string text) {
    const std::string list = common::GetFieldNamesToMerge(text, W().varFieldList, false);
    return list.empty() ? std::vector<std::string>{} : runtime::Split(list, ",");
  }

  void AddCase(const std::string& marker, const std::string& criterion, const std::string& value,
               const std::string& replacement) {
    auto item = W().lstVReplaceFields.ListItems().Add(0, "", "IF " + marker + " " + criterion);
    item->SetSubItems(1, marker);
    item->SetSubItems(2, criterion);
    item->SetSubItems(3, value);
    item->SetSubItems(4, "THEN");
    item->SetSubItems(5, replacement);
    item->Checked = true;
  }
};

}  // namespace corvane::merge::testing
