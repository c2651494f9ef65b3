// The contact loaders on a profile with an Exchange mailbox and a
// personal-folders store holding the same contacts: the item loop of
// ContactsLoad and ContactsLoadOld, the folder table of
// LoadContactsTableMethod, the choice between them, cancel and errors, and
// ListsLoad over folders of both stores.
#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "contact_loading_test_support.h"
#include "platform/runtime/pump.h"

namespace corvane::recipients {
namespace {

using testing::ContactLoadingTest;

const std::string kLongName = "Lea Long";
const std::string kFailureText =
    "Could not load the following Contacts.\r\n\r\n"
    "Ensure there is no diacritic characters in the e-mail addresses\r\n\r\n";

constexpr int32_t kRefused = static_cast<int32_t>(0x80040E21);

enum class Loader { Items, ItemsOld };

class ContactFolderLoadingTest : public ContactLoadingTest {
 protected:
  int32_t Load(Loader loader, outlook::FolderPtr folder) {
    bool subFolders = false;
    return loader == Loader::Items ? wizard->ContactsLoad(folder, subFolders)
                                   : wizard->ContactsLoadOld(folder, subFolders);
  }
  const std::vector<std::string> kColumns = {
      "EMail1Address", "Email1AddressType", "Email2Address",     "Email2AddressType",
      "Birthday",      "Anniversary",       "Orvath_CRV_Ticked", "Orvath_CRV_DoNotSendTo"};
};

// The item loop on the Exchange mailbox, both loaders, Outlook 2003 and
// 2016, in two locales.
TEST_F(ContactFolderLoadingTest, TheItemLoopBuildsOneRowPerContactWithAnAddress) {
  struct Case {
    const char* label;
    Loader loader;
    const char* version;
    const char* locale;
    const char* shortDate;
  };
  const Case cases[] = {
      {"ContactsLoad, 16, en-US", Loader::Items, "16.0.0.4266", "en-US", "3/3/2025"},
      {"ContactsLoad, 11, de-DE", Loader::Items, "11.0.0.8169", "de-DE", "03.03.2025"},
      {"ContactsLoadOld, 16, de-DE", Loader::ItemsOld, "16.0.0.4266", "de-DE", "03.03.2025"},
      {"ContactsLoadOld, 11, en-US", Loader::ItemsOld, "11.0.0.8169", "en-US", "3/3/2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start(c.version, c.locale);
    const bool old = c.loader == Loader::ItemsOld;
    EXPECT_EQ(Load(c.loader, Contacts(kExchangeStore)), 11);
    auto rows = Rows(kColumns);

    std::vector<std::string> names;
    for (const auto& [name, values] : rows)
      names.push_back(name);
    std::vector<std::string> expected = {"Ann Lee(Acme)",
                                         "Bea Day",
                                         "Cus Tom",
                                         "Dee Exchange",
                                         "Eli Slot",
                                         "Lower Type",
                                         "info@nameless.example(Nameless Ltd)"};
    if (!old)
      expected.push_back("Sole Second");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    // Only a second address: a row with an empty first address.
    if (!old) {
      EXPECT_EQ(rows["Sole Second"]["EMail1Address"], "");
      EXPECT_EQ(rows["Sole Second"]["Email2Address"], "sole@second.example");
    }
    // "EX" in slot 2 only: only that address resolved, its type kept.
    EXPECT_EQ(rows["Eli Slot"]["EMail1Address"], "eli@home.example");
    EXPECT_EQ(rows["Eli Slot"]["Email2Address"], "dana@example.com");
    EXPECT_EQ(rows["Eli Slot"]["Email2AddressType"], "EX");
    EXPECT_EQ(rows["Dee Exchange"]["EMail1Address"], "dana@example.com");
    EXPECT_EQ(rows["Dee Exchange"]["Email1AddressType"], "EX");
    // "ex" is no "EX" to ContactsLoad; GetEmailOld resolves every address.
    EXPECT_EQ(rows["Lower Type"]["EMail1Address"],
              old ? "dana@example.com" : "/o=Example/ou=First Site/cn=Recipients/cn=dfox");
    // Dates: the short date; Outlook's "no date" empty.
    EXPECT_EQ(rows["Bea Day"]["Birthday"], c.shortDate);
    EXPECT_EQ(rows["Bea Day"]["Anniversary"], "");
    EXPECT_EQ(rows["Ann Lee(Acme)"]["Birthday"], "");
    for (const auto& [name, values] : rows) {
      SCOPED_TRACE(name);
      EXPECT_EQ(values.at("Orvath_CRV_Ticked"), "False");
      EXPECT_EQ(values.at("Orvath_CRV_DoNotSendTo"), "False");
    }
    // The refused row is named in the one closing message.
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kFailureText + kLongName);
    EXPECT_EQ(messages[0].title, common::AppTitle());
    EXPECT_EQ(messages[0].style, forms::vbExclamation);
  }
}

// Each row is added whole, its flags in the same AddNew: a field write that
// would fail never leaves a row with empty flags, and a refused row is
// absent and named, so the closing message and the list agree.
TEST_F(ContactFolderLoadingTest, ARowIsAddedWholeOrNotAtAll) {
  struct Case {
    const char* label;
    Loader loader;
    bool table;
    const char* second;  // the second contact that makes a row
  };
  const Case cases[] = {
      {"ContactsLoad", Loader::Items, false, "Sole Second"},
      {"ContactsLoadOld", Loader::ItemsOld, false, "Eli Slot"},
      {"the folder table", Loader::Items, true, "Sole Second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    outlook::FolderPtr folder;
    auto load = [&] {
      folder = Contacts(c.table ? kPersonalStore : kExchangeStore);
      if (c.table)
        wizard->LoadContactsTableMethod(folder);
      else
        Load(c.loader, folder);
    };
    // Field writes failing from the first on: no row needs one.
    Start();
    wizard->m_Rs->Failures().FailOn(ado::Operation::FieldWrite, 1, kRefused, true);
    load();
    auto rows = Rows({"Orvath_CRV_Ticked", "Orvath_CRV_DoNotSendTo"});
    EXPECT_EQ(rows.count(c.second), 1u);
    for (const auto& [name, values] : rows) {
      EXPECT_EQ(values.at("Orvath_CRV_Ticked"), "False") << name;
      EXPECT_EQ(values.at("Orvath_CRV_DoNotSendTo"), "False") << name;
    }
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(NewMessages()[0].text, kFailureText + kLongName);

    // The second row refused: absent, and named before the long one.
    Start();
    wizard->m_Rs->Failures().FailOn(ado::Operation::AddNew, 2, kRefused);
    load();
    rows = Rows({});
    EXPECT_EQ(rows.count(c.second), 0u);
    EXPECT_EQ(rows.count("Ann Lee(Acme)"), 1u);
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(NewMessages()[0].text, kFailureText + c.second + "\r\n" + kLongName);
  }
}

TEST_F(ContactFolderLoadingTest, CancelAtThePumpEmptiesTheListWithoutAMessage) {
  for (Loader loader : {Loader::Items, Loader::ItemsOld}) {
    for (int k : {1, 5}) {
      SCOPED_TRACE(std::to_string(k));
      Start();
      AddRow({{"strName", "from an earlier folder"}});
      int passes = 0;
      runtime::ScopedPumpHook hook([&] {
        if (++passes == k + (loader == Loader::Items ? 1 : 0))
          wizard->blnCancel = true;
      });
      EXPECT_EQ(Load(loader, Contacts(kExchangeStore)), 0);
      EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
      EXPECT_EQ(wizard->m_Rs->Fields().Count(), 64);
      EXPECT_TRUE(NewMessages().empty());
      wizard->blnCancel = false;
    }
  }
}

// A failing read inside the loop: ContactsLoad reports it and goes on,
// ContactsLoadOld reports it and ends with the rows so far.
TEST_F(ContactFolderLoadingTest, AnErrorInTheLoopEndsOnlyTheOldLoader) {
  Start();
  Faults().FailNth("Item.Read:JobTitle", 3);  // two checks per property read
  Load(Loader::Items, Contacts(kExchangeStore));
  auto rows = Rows({});
  EXPECT_EQ(rows.count("Sole Second"), 0u);
  EXPECT_EQ(rows.size(), 7u);
  auto messages = NewMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].title, "ContactsLoad - " + common::AppTitle());
  EXPECT_TRUE(messages[0].text.starts_with("Line: 7\r\nContact : Sole Second\r\nError "))
      << messages[0].text;
  EXPECT_EQ(messages[0].style, forms::vbInformation);
  EXPECT_EQ(messages[1].text, kFailureText + kLongName);

  Start();
  Faults().FailNth("Item.Read:JobTitle", 3);  // two checks per property read
  EXPECT_EQ(Load(Loader::ItemsOld, Contacts(kExchangeStore)), 0);
  EXPECT_EQ(Column("strName"), std::vector<std::string>{"Ann Lee(Acme)"});
  messages = NewMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "ContactsLoad");
  EXPECT_TRUE(messages[0].text.starts_with("Line: 7\r\nError ")) << messages[0].text;
}

// A first address that cannot be read: GetEmailOld's two messages, no row
// for that contact, the others load.
TEST_F(ContactFolderLoadingTest, AnUnreadableFirstAddressSkipsTheContactInTheOldLoader) {
  Start();
  Faults().FailNth("Item.Read:Email1Address", 1);
  Load(Loader::ItemsOld, Contacts(kExchangeStore));
  auto rows = Rows({});
  EXPECT_EQ(rows.count("Ann Lee(Acme)"), 0u);
  EXPECT_EQ(rows.size(), 6u);
  const auto messages = NewMessages();
  ASSERT_EQ(messages.size(), 3u);
  const std::string title = "frmWizard.GetEmailOld - " + common::AppTitle();
  EXPECT_EQ(messages[0].title, title);
  EXPECT_EQ(messages[0].style, forms::vbExclamation);
  EXPECT_TRUE(messages[0].text.starts_with(
      "There appears to be an invalid contact in your list. The problem contact will be "
      "ignored. \r\nThe error reported by Outlook for the contact was\r\nError "));
  EXPECT_EQ(messages[1].title, title);
  EXPECT_EQ(messages[1].style, forms::vbCritical);
  EXPECT_EQ(messages[1].text, "Problem Contact: Ann Lee");
}

TEST_F(ContactFolderLoadingTest, TheFolderTableLoadsPlainContactsOnly) {
  Start();
  outlook::FolderPtr folder = Contacts(kPersonalStore);
  wizard->LoadContactsTableMethod(folder);
  auto rows = Rows(kColumns);
  std::vector<std::string> names;
  for (const auto& [name, values] : rows)
    names.push_back(name);
  // No custom-form contact, no list; contacts without an address load.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Ann Lee(Acme)", "Bea Day", "Blank First", "Dee Exchange", "Eli Slot",
                       "Lower Type", "Sole Second", "info@nameless.example(Nameless Ltd)"}));
  EXPECT_EQ(rows["Eli Slot"]["EMail1Address"], "eli@home.example");
  EXPECT_EQ(rows["Eli Slot"]["Email2Address"], "dana@example.com");
  EXPECT_EQ(rows["Dee Exchange"]["EMail1Address"], "dana@example.com");
  // "ex" counts as "EX" here, and its type stays as written.
  EXPECT_EQ(rows["Lower Type"]["EMail1Address"], "dana@example.com");
  EXPECT_EQ(rows["Lower Type"]["Email1AddressType"], "ex");
  // Dates as the table gives them.
  EXPECT_EQ(rows["Bea Day"]["Birthday"], "3/3/2025");
  EXPECT_EQ(rows["Bea Day"]["Anniversary"], "1/1/4501");
  for (const auto& [name, values] : rows)
    EXPECT_EQ(values.at("Orvath_CRV_Ticked"), "False") << name;
  const auto messages = NewMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kFailureText + kLongName);
}

TEST_F(ContactFolderLoadingTest, TableFaultsEndTheLoadOrSpareTheOtherRows) {
  const std::string title = "ContactsLoadTableMethod - " + common::AppTitle();
  // A bad table: one message, nothing added.
  Start();
  Faults().FailNth("Folder.GetTable", 1);
  outlook::FolderPtr folder = Contacts(kPersonalStore);
  wizard->LoadContactsTableMethod(folder);
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
  auto messages = NewMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, title);
  EXPECT_EQ(messages[0].style, forms::vbInformation);
  EXPECT_TRUE(messages[0].text.starts_with("Error ")) << messages[0].text;

  // A bad row (its first read, the message class): reported, the rest load.
  Start();
  Faults().FailNth("Row.Value", 1);
  folder = Contacts(kPersonalStore);
  wizard->LoadContactsTableMethod(folder);
  auto rows = Rows({});
  EXPECT_EQ(rows.count("Ann Lee(Acme)"), 0u);
  EXPECT_EQ(rows.size(), 7u);
  messages = NewMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].title, title);
  EXPECT_EQ(messages[1].text, kFailureText + kLongName);

  // Before Outlook 2007: nothing, silently.
  Start("11.0.0.8169");
  folder = Contacts(kPersonalStore);
  wizard->LoadContactsTableMethod(folder);
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
  EXPECT_TRUE(NewMessages().empty());
}

// The fast path is taken for a personal-folders store on 2007 and later
// with the setting "True" exactly; the custom-form contact (only the item
// loop loads it) tells which path ran.
TEST_F(ContactFolderLoadingTest, TheFolderTableIsUsedOnlyWhereItIsAllowed) {
  struct Case {
    const char* label;
    const char* version;
    const char* setting;  // nullptr: not set
    const char* store;
    bool table;
  };
  const Case cases[] = {
      {"default setting, personal folders", "16.0.0.4266", nullptr, kPersonalStore, true},
      {"\"True\"", "16.0.0.4266", "True", kPersonalStore, true},
      {"\"False\"", "16.0.0.4266", "False", kPersonalStore, false},
      {"\"true\" is not \"True\"", "16.0.0.4266", "true", kPersonalStore, false},
      {"an Exchange mailbox", "16.0.0.4266", "True", kExchangeStore, false},
      {"Outlook 2003", "11.0.0.8169", "True", kPersonalStore, false},
  };
  for (const Case& c : cases) {
    for (Loader loader : {Loader::Items, Loader::ItemsOld}) {
      SCOPED_TRACE(c.label);
      Start(c.version);
      if (c.setting)
        common::SaveSettingValue("UseFastLoadingMethod", c.setting);
      const int32_t result = Load(loader, Contacts(c.store));
      auto rows = Rows({});
      EXPECT_EQ(rows.count("Cus Tom"), c.table ? 0u : 1u);
      EXPECT_EQ(rows.count("Blank First"), c.table ? 1u : 0u);
      EXPECT_EQ(result, c.table ? 0 : 11);
    }
  }
}

TEST_F(ContactFolderLoadingTest, AFolderOfAnotherItemTypeLoadsNothing) {
  Start();
  outlook::FolderPtr inbox = Session()->Folders()->Item(kExchangeStore)->Folders()->Item("Inbox");
  EXPECT_EQ(Load(Loader::Items, inbox), 0);
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
  EXPECT_TRUE(NewMessages().empty());
}

// ListsLoad over one ticked folder of each store: one list, duplicates
// flagged, the tick column first; each folder's loader reads the method
// setting afresh.
TEST_F(ContactFolderLoadingTest, ListsLoadJoinsTickedFoldersOfTwoStores) {
  for (const char* method : {"2", ""}) {
    SCOPED_TRACE(method);
    Start();
    common::SaveSettingValue("ContactsLoad Method", method);
    wizard->SelectedLists.resize(4);
    int k = 1;
    for (const char* store : {kExchangeStore, kPersonalStore}) {
      outlook::FolderPtr folder = Contacts(store);
      wizard->SelectedLists[static_cast<size_t>(k)] = {folder->StoreID(), folder->EntryID(), ""};
      wizard->lstViewSource.ListItems().Add(0, "A" + std::to_string(k), store)->Checked = true;
      ++k;
    }
    // An unticked item loads nothing.
    wizard->SelectedLists[3] = wizard->SelectedLists[1];
    wizard->lstViewSource.ListItems().Add(0, "A3", "unticked");
    wizard->ListsLoad();

    EXPECT_EQ(wizard->m_Rs->Fields(0).Name(), "Orvath_CRV_Ticked");
    const bool old = std::string(method).empty();
    // The item loop's rows of the mailbox and the table's of the file.
    const size_t fromMailbox = old ? 7 : 8;
    const auto flags = Pairs("strName", "Orvath_CRV_Duplicates");
    EXPECT_EQ(flags.size(), fromMailbox + 8);
    std::map<std::string, int> duplicates;
    for (const auto& [name, flag] : flags)
      duplicates[name] += flag == "True";
    EXPECT_EQ(duplicates["Ann Lee(Acme)"], 1);
    EXPECT_EQ(duplicates["Cus Tom"], 0);
    EXPECT_EQ(wizard->m_Rs_Clone != nullptr, true);
    // Each folder's closing message.
    EXPECT_EQ(NewMessages().size(), 2u);
  }
}

}  // namespace
}  // namespace corvane::recipients
