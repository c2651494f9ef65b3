// Test support for the address collector and the collecting wizard: a
// mailbox whose Inbox holds the items a test describes (JSON), a directory
// for Exchange senders, Outlook's main window on the Inbox, and the
// selection made there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_add_unsubcribe_words.h"
#include "donotsend/frm_do_not_send_list.h"
#include "donotsend/frm_do_not_send_wizard.h"
#include "platform/forms/form.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "savedata/data_email_test_support.h"
#include "sim/windows_impl.h"

namespace corvane::donotsend::testing {

// A directory of Exchange users the tests' senders name by legacy DN
// ("/o=Example/ou=First Site/cn=Recipients/cn=<alias>").
inline constexpr const char* kDirectory = R"({
  "name": "Global Address List", "organization": "Example", "site": "First Site",
  "users": [
    {"name": "Ex Proxies", "alias": "exproxies",
     "proxies": ["smtp:old.name@example.com", "SMTP:ex.first@example.com",
                 "X400:c=US;a= ;p=Example;o=First;s=Proxies;", "SMTP:ex.last@example.com"]},
    {"name": "Ex Unreadable", "alias": "exunreadable", "smtp": "ex.unreadable@example.com",
     "unreadable": ["0x800F101E"]},
    {"name": "Ex Deleted", "alias": "exdeleted", "smtp": "ex.deleted@example.com",
     "deleted": true}
  ]
})";

inline std::string LegacyDn(const std::string& alias) {
  return "/o=Example/ou=First Site/cn=Recipients/cn=" + alias;
}

// A profile whose Inbox holds `inboxItems` (a JSON list) and whose root has
// a calendar folder "Meetings", on that Outlook version.
inline std::string CollectorProfile(const std::string& inboxItems,
                                    const std::string& version = "16.0.0.4266") {
  return R"({"outlook_version": ")" + version +
         R"(", "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "clock": "2026-12-21 09:00:00",
    "address_book": )" +
         std::string(kDirectory) + R"(,
    "stores": [{"name": "Personal Folders", "kind": "pst", "folders": [
      {"name": "Inbox", "items": )" +
         inboxItems + R"(},
      {"name": "Meetings", "type": "calendar"}]}]})";
}

class CollectorTest : public savedata::testing::DataEmailTest {
 protected:
  void SetUp() override { Start("[]"); }
  void TearDown() override {
    UnloadDefault<frmDoNotSendWizard>();
    UnloadDefault<frmDoNotSendList>();
    UnloadDefault<frmAddUnsubcribeWords>();
    forms::ReleaseAllDefaults();
    DataEmailTest::TearDown();
  }
  template <class T>
  static void UnloadDefault() {
    if (forms::HasDefault<T>() && forms::Default<T>().IsLoaded())
      forms::Default<T>().Unload();
  }

  // Restarts on a profile with these Inbox items; the main window shows the Inbox.
  void Start(const std::string& inboxItems, const std::string& version = "16.0.0.4266") {
    StartText(CollectorProfile(inboxItems, version));
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    explorer_ = std::dynamic_pointer_cast<sim::SimExplorer>(app_->OpenExplorer(Inbox()));
    ASSERT_NE(explorer_, nullptr);
    explorer_->Display();
  }

  outlook::FolderPtr Inbox() {
    return Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  }
  // Selects Inbox items by position (from 1), in the order given.
  void Select(const std::vector<int32_t>& positions) {
    std::vector<com::ObjectPtr> items;
    for (int32_t p : positions)
      items.push_back(Inbox()->Items()->Item(p));
    explorer_->Select(std::move(items));
  }
  void SelectAll() {
    std::vector<int32_t> all;
    for (int32_t i = 1; i <= Inbox()->Items()->Count(); ++i)
      all.push_back(i);
    Select(all);
  }

  // The addresses of a table, in its order.
  static std::vector<std::string> Addresses(clsDoNotSendList& table) {
    std::vector<std::string> out;
    const int16_t count = table.RecordCount();
    for (int16_t i = 1; i <= count; ++i) {
      int16_t at = i;
      table.AbsolutePosition(at);
      out.push_back(table.strDNSLEMail());
    }
    return out;
  }
  // The stored table's addresses.
  std::vector<std::string> StoredAddresses() {
    clsDoNotSendList table;
    EXPECT_TRUE(table.LoadDoNotSendList());
    return Addresses(table);
  }
  // The texts of the message boxes shown after the first `from`.
  std::vector<std::string> TextsFrom(size_t from) const {
    std::vector<std::string> texts;
    for (const auto& m : MessagesFrom(from))
      texts.push_back(m.text);
    return texts;
  }

  std::shared_ptr<sim::SimExplorer> explorer_;
};

// The entries of a list box with their trailing blanks cut.
template <class List>
std::vector<std::string> Entries(const List& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    std::string e = list.List(i);
    e.erase(e.find_last_not_of(' ') + 1);
    out.push_back(e);
  }
  return out;
}

}  // namespace corvane::donotsend::testing
