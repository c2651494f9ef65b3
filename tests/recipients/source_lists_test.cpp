// Page 2's Outlook source lists on the two-store profile and variants of
// it: which folders and lists are listed, in what order, with which paths,
// keys, records and ticks; the progress bar; the select buttons; the
// warning of Next with nothing ticked; and ListsLoad loading exactly the
// ticked folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "common/app_globals.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "source_list_test_support.h"

namespace corvane::recipients::testing {
namespace {

using json = nlohmann::json;

constexpr const char* kMailbox = "Mailbox - Ann Lee";
constexpr const char* kPersonal = "Personal Folders";

// The description's store of that name.
json& StoreOf(json& profile, const std::string& name) {
  // The reference points into profile, so callers edit the description in place. Use it at once:
  // adding a store afterwards can move the array's elements and leave it dangling.
  for (json& store : profile["stores"])
    if (store["name"] == name)
      return store;
  // A mistyped store name ends the test here; otherwise the change would be lost and the case
  // would check an unchanged profile.
  throw std::runtime_error("no store " + name);
}

// Folders added to a store's description.
void AddFolder(json& profile, const std::string& store, json folder) {
  // The folder goes behind those already described. A store without a "folders" entry gets one,
  // because operator[] inserts a null and push_back turns that into an array.
  StoreOf(profile, store)["folders"].push_back(std::move(folder));
}

// A document-management store (service NRTMS) with a contact folder.
json DocumentStore() {
  // Its folder is of the contact type, so when it is missing from the list, the store's kind is
  // the reason and not a lack of contacts.
  return {{"name", "Document Store"},
          {"kind", "document"},
          {"folders", json::array({{{"name", "Contacts"}, {"type", "contact"}}})}};
}

class SourceListsTest : public SourceListTest {
 protected:
  // Looks the folder up by name in the running session, so it is of use only after Start, and its
  // IDs come from the same Outlook that the wizard listed.
  outlook::FolderPtr ContactsOf(const std::string& store) {
    return Session()->Folders()->Item(store)->Folders()->Item("Contacts");
  }
};

TEST_F(SourceListsTest, ContactsOfTwoStoresKeyedWithTheirRecordsAndOnlyTheDefaultTicked) {
  for (const char* version : {"16.0.0.4266", "12.0.0.6423"}) {
    SCOPED_TRACE(version);
    Start(WithVersion(Fixture("two_stores.json"), version));
    List(false);
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].key, "A1");
    EXPECT_EQ(listed[0].text, "Contacts (Default)");
    EXPECT_EQ(listed[0].path, "\\\\Mailbox - Ann Lee\\Contacts");
    EXPECT_TRUE(listed[0].checked);
    EXPECT_EQ(listed[1].key, "A2");
    EXPECT_EQ(listed[1].text, "Contacts");
    EXPECT_EQ(listed[1].path, "\\\\Personal Folders\\Contacts");
    EXPECT_FALSE(listed[1].checked);
    // Record k is the folder of item "A" + k; record 0 stays empty.
    ASSERT_EQ(wizard->SelectedLists.size(), 3u);
    EXPECT_TRUE(wizard->SelectedLists[0].FolderEntryID.empty());
    for (const auto& [k, store] : {std::pair{1, kMailbox}, std::pair{2, kPersonal}}) {
      const auto folder = ContactsOf(store);
      EXPECT_EQ(wizard->SelectedLists[k].FolderEntryID, folder->EntryID()) << store;
      EXPECT_EQ(wizard->SelectedLists[k].StoreID, folder->StoreID()) << store;
      // A folder's record carries the folder and store IDs alone. The list ID is filled in when
      // distribution lists are listed.
      EXPECT_TRUE(wizard->SelectedLists[k].ListEntryID.empty()) << store;
    }
    EXPECT_EQ(wizard->lblStypeInst.Caption(), "Choose Contact folder(s) you want to use");
    ASSERT_EQ(wizard->lstViewSource.ColumnHeaders().Count(), 2);
    EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(1)->Text, "Folder");
    EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(2)->Text, "Path");
    EXPECT_TRUE(NewMessages().empty());
  }
}

struct ListingCase {
  const char* label;
  const char* version;
  bool publicTicked;
  // Edits the description before Outlook is started on it. Some of these functions capture
  // publicStore by reference, which holds as long as the cases stay in the same scope.
  std::function<void(json&)> change;
  std::vector<std::string> expected;  // texts in list order
};

TEST_F(SourceListsTest, WhichStoresAndFoldersAreListedAndInWhatOrder) {
  // When this store is listed it adds two entries, "Contacts" and "Shared Contacts", although the
  // description names just the second.
  const json publicStore = {
      {"name", "Public Folders"},
      {"kind", "exchange"},
      {"exchange_store_type", "public"},
      {"folders", json::array({{{"name", "Shared Contacts"}, {"type", "contact"}}})}};
  const ListingCase cases[] = {
      {"a contact folder in a mail folder and one in a contact folder",
       "16.0.0.4266",
       false,
       [](json& p) {
         AddFolder(
             p, kMailbox,
             {{"name", "Projects"},
              {"type", "mail"},
              {"folders", json::array({{{"name", "Project Contacts"}, {"type", "contact"}}})}});
         // Suppliers is placed inside the mailbox's first described folder and is expected before
         // Project Contacts: the walk finishes a folder's subfolders before it goes on to the next
         // folder. Project Contacts shows that it also looks inside folders that hold no contacts.
         StoreOf(p, kMailbox)["folders"][0]["folders"] =
             json::array({{{"name", "Suppliers"}, {"type", "contact"}}});
       },
       {"Contacts (Default)", "Suppliers", "Project Contacts", "Contacts"}},
      {"a document store and a store that cannot be opened",
       "16.0.0.4266",
       false,
       [](json& p) {
         p["stores"].push_back(DocumentStore());
         // A store that fails to open is passed over and the listing goes on; the check for
         // messages at the end of the loop requires that this happens silently.
         p["stores"].push_back({{"name", "Old Archive"}, {"kind", "pst"}, {"unavailable", true}});
       },
       {"Contacts (Default)", "Contacts"}},
      {"public folders unticked, version 16",
       "16.0.0.4266",
       false,
       [&](json& p) { p["stores"].push_back(publicStore); },
       {"Contacts (Default)", "Contacts"}},
      {"public folders ticked, version 16",
       "16.0.0.4266",
       true,
       [&](json& p) { p["stores"].push_back(publicStore); },
       {"Contacts (Default)", "Contacts", "Contacts", "Shared Contacts"}},
      {"public folders unticked, version 11",
       "11.0.0.8169",
       false,
       [&](json& p) { p["stores"].push_back(publicStore); },
       {"Contacts (Default)", "Contacts"}},
      {"public folders ticked, version 11",
       "11.0.0.8169",
       true,
       [&](json& p) { p["stores"].push_back(publicStore); },
       {"Contacts (Default)", "Contacts", "Contacts", "Shared Contacts"}},
      // Before version 12 only the name tells a public-folder store.
      {"a public store of another name, version 11",
       "11.0.0.8169",
       false,
       [&](json& p) {
         json other = publicStore;
         // The copy keeps its public store type and changes only its name. Version 11 therefore
         // lists it with the box unticked, while version 16, in the next case, goes by the type
         // and leaves it out.
         other["name"] = "Company Folders";
         p["stores"].push_back(other);
       },
       {"Contacts (Default)", "Contacts", "Contacts", "Shared Contacts"}},
      {"a public store of another name, version 16",
       "16.0.0.4266",
       false,
       [&](json& p) {
         json other = publicStore;
         other["name"] = "Company Folders";
         p["stores"].push_back(other);
       },
       {"Contacts (Default)", "Contacts"}},
      // The first text holding "(Default)" is the one ticked.
      {"\"Old (Default)\" before the default folder",
       "16.0.0.4266",
       false,
       [](json& p) {
         // The walk reaches Inbox before Contacts, so "Old (Default)" comes first and takes the
         // tick, and the real default folder below it stays unticked.
         AddFolder(p, kMailbox,
                   {{"name", "Inbox"},
                    {"folders", json::array({{{"name", "Old (Default)"}, {"type", "contact"}}})}});
       },
       {"Old (Default)", "Contacts (Default)", "Contacts"}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.label);
    json profile = WithVersion(Fixture("two_stores.json"), c.version);
    c.change(profile);
    Start(profile);
    // Set after Start, which replaces the wizard and its controls, and before List, whose result
    // depends on it.
    wizard->chkPublicFolders.SetValue(c.publicTicked ? forms::vbChecked : forms::vbUnchecked);
    List(false);
    EXPECT_EQ(ListedTexts(), c.expected);
    const auto listed = Listed();
    for (size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].key, "A" + std::to_string(i + 1));
      // In these cases the first item's text holds "(Default)", so position 0 stands for the
      // expected tick. A case that lists another folder first would need its own expectation.
      EXPECT_EQ(listed[i].checked, i == 0) << listed[i].text;
    }
    EXPECT_EQ(wizard->SelectedLists.size(), listed.size() + 1);
    EXPECT_TRUE(NewMessages().empty());
  }
}

TEST_F(SourceListsTest, NestedFolderPathsNameTheirParents) {
  json profile = Fixture("two_stores.json");
  AddFolder(profile, kMailbox,
            {{"name", "Projects"},
             {"type", "mail"},
             {"folders", json::array({{{"name", "Project Contacts"}, {"type", "contact"}}})}});
  Start(profile);
  List(false);
  const auto listed = Listed();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1].path, "\\\\Mailbox - Ann Lee\\Projects\\Project Contacts");
  const auto folder = Session()
                          ->Folders()
                          ->Item(kMailbox)
                          ->Folders()
                          ->Item("Projects")
                          ->Folders()
                          ->Item("Project Contacts");
  // listed[1] counts from 0 while its key is "A2", so its record is SelectedLists[2].
  EXPECT_EQ(wizard->SelectedLists[2].FolderEntryID, folder->EntryID());
}

TEST_F(SourceListsTest, LeftOutStoresStillCountSoTheBarStopsShortOfItsEnd) {
  json profile = Fixture("two_stores.json");
  profile["stores"].push_back(DocumentStore());
  Start(profile);
  // The bar keeps a margin of 80, so this track leaves a round 5,000 to fill.
  wizard->lbl1bar.SetWidth(5080);
  wizard->lbl1progressbar.SetWidth(0);
  List(false);
  // Outlook's eleven default folders of each listed store, the settings
  // folder the wizard's load makes in the default store, and the document
  // store's one folder.
  EXPECT_EQ(wizard->lngProgressTotal, 24);
  // The total is 2 x 11 + 1 + 1 = 24. The document store's folder is in that total but is never
  // stepped over, so the count ends at 23.
  EXPECT_EQ(common::Globals().glngProgressCount, 23);
  // 5,000 x 23 / 24 is 4,791.67, rounded to 4,792.
  EXPECT_EQ(wizard->lbl1progressbar.Width(), 4792);
}

TEST_F(SourceListsTest, AProgressTotalOfNoneListsEveryFolderAndLeavesTheBar) {
  Start(Fixture("two_stores.json"));
  wizard->lbl1bar.SetWidth(5080);
  // An arbitrary width that stays in place if the bar is never drawn. With a total of 0 there is
  // no share to work out, so the drawing has to be skipped while the listing goes on.
  wizard->lbl1progressbar.SetWidth(123);
  // The stores' own counts fail from the second count on: the total stays 0.
  Faults().FailNth("Folders.Count", 2, true);
  List(false);
  EXPECT_EQ(wizard->lngProgressTotal, 0);
  EXPECT_EQ(ListedTexts(), (std::vector<std::string>{"Contacts (Default)", "Contacts"}));
  EXPECT_EQ(wizard->lbl1progressbar.Width(), 123);
  EXPECT_TRUE(NewMessages().empty());
}

TEST_F(SourceListsTest, TheBarIsDrawnWithinItsTrack) {
  Start(Fixture("two_stores.json"));
  struct Case {
    const char* label;
    // The full width is the track less 80: 1080 gives 1000, and 2 of 4 gives 500. A count of 6 of
    // 4 would give 1500 and is held at 1000, and a track of 50 would go below zero and is held at
    // 0. The value 77 is the starting width, expected back when the total is not positive.
    int32_t track, total, count, expected;
  } cases[] = {
      {"half way", 1080, 4, 2, 500},      {"at the end", 1080, 4, 4, 1000},
      {"past the end", 1080, 4, 6, 1000}, {"a track narrower than the margin", 50, 4, 2, 0},
      {"no total", 1080, 0, 2, 77},       {"a negative total", 1080, -3, 2, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wizard->lbl1bar.SetWidth(c.track);
    wizard->lbl1progressbar.SetWidth(77);
    wizard->lngProgressTotal = c.total;
    // UpdateProgBar adds one to the count before it draws, so the count starts one lower. The step
    // is counted even when the total leaves nothing to draw.
    common::Globals().glngProgressCount = c.count - 1;
    wizard->UpdateProgBar();
    EXPECT_EQ(common::Globals().glngProgressCount, c.count);
    EXPECT_EQ(wizard->lbl1progressbar.Width(), c.expected);
  }
}

TEST_F(SourceListsTest, ListModeListsTheListsWithTheirIdsNoneTicked) {
  Start(Fixture("two_stores.json"));
  List(true);
  const auto listed = Listed();
  ASSERT_EQ(listed.size(), 2u);
  const auto contacts = ContactsOf(kMailbox);
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(listed[i].text);
    EXPECT_EQ(listed[i].key, "A" + std::to_string(i + 1));
    EXPECT_FALSE(listed[i].checked);
    EXPECT_EQ(listed[i].path, "\\\\Mailbox - Ann Lee\\Contacts");
    const auto& record = wizard->SelectedLists[i + 1];
    // Both lists live in the same folder, so their folder and store IDs are equal and ListEntryID
    // alone tells the records apart.
    EXPECT_EQ(record.FolderEntryID, contacts->EntryID());
    EXPECT_EQ(record.StoreID, contacts->StoreID());
    // Opening the item by the stored ID shows that the ID leads to the very list whose name is
    // displayed, which also catches records that were swapped.
    const auto item = Session()->GetItemFromID(record.ListEntryID);
    EXPECT_EQ(item->Class(), outlook::OlObjectClass::olDistributionList);
    EXPECT_EQ(outlook::As<outlook::DistListItem>(item)->DLName(), listed[i].text);
  }
  EXPECT_EQ(ListedTexts(), (std::vector<std::string>{"Partners", "Friends"}));
  EXPECT_EQ(wizard->lblStypeInst.Caption(), "Choose Distribution List(s) you want to use");
  EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(1)->Text, "Distribution List");
  EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(2)->Text, "Folder Path");
  EXPECT_TRUE(NewMessages().empty());
}

TEST_F(SourceListsTest, NothingToListShowsTheMessageOfTheKind) {
  struct Case {
    const char* label;
    bool distLists;
    std::string profile;
    std::string text, title;
  } cases[] = {
      {"no list anywhere", true, common::testing::PersonalProfile(),
       "There is no Distribution List available.\r\nPlease select the correct source",
       "No Distribution List - "},
      {"no contact folder", false,
       R"({"user": {"name": "Ann Lee", "address": "ann@example.com"},
           "clock": "2026-12-21 09:00:00",
           "stores": [{"name": "Personal Folders", "kind": "other"}]})",
       "There is no Outlook Contact Folders.\r\nPlease select the correct source",
       "No Contacts Folders - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start(json::parse(c.profile));
    // Shown first, so that the hidden frame expected below is the work of the listing that found
    // nothing.
    wizard->fra1progress.SetVisible(true);
    List(c.distLists);
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(wizard->fra1progress.Visible());
    const auto shown = NewMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].title, c.title + common::AppTitle());
    // The whole style is compared here, so a message with buttons other than the plain OK would
    // fail too.
    EXPECT_EQ(shown[0].style, forms::vbInformation);
  }
}

// An item that cannot get its path (no path column with another kind
// chosen) is not left without its record, nor a record without its item.
TEST_F(SourceListsTest, AnItemAndItsRecordAreAddedTogetherOrNotAtAll) {
  Start(Fixture("two_stores.json"));
  wizard->optGAL.SetValue(true);
  bool distLists = false;
  // Called directly because List would select the contacts option and so undo the choice of
  // optGAL.
  wizard->LoadAllContactsFoldrs(distLists);
  EXPECT_EQ(wizard->lstViewSource.ListItems().Count(), 0);
  // The one record left is the blank record 0.
  EXPECT_EQ(wizard->SelectedLists.size(), 1u);
  // The caption follows the chosen option, not the argument, which asked for contact folders.
  EXPECT_EQ(wizard->lblStypeInst.Caption(), "Choose Global Address List(s) you want to use");
}

TEST_F(SourceListsTest, SelectAllAndUnSelectAll) {
  Start(Fixture("two_stores.json"));
  List(true);
  // Distribution lists start out unticked, so the ticks seen next come from the button.
  wizard->cmdSelectAll_Click();
  for (const auto& s : Listed())
    EXPECT_TRUE(s.checked) << s.text;
  wizard->cmdUnSelectAll_Click();
  for (const auto& s : Listed())
    EXPECT_FALSE(s.checked) << s.text;
  // With no items left, the button must simply do nothing.
  wizard->lstViewSource.ListItems().Clear();
  wizard->cmdSelectAll_Click();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(SourceListsTest, TheNoSourceWarningByKind) {
  Start(Fixture("two_stores.json"));
  struct Case {
    // Points at a control of the current wizard, so the wizard must not be replaced while the
    // cases run; Start is called once, before the table is built.
    forms::OptionButton* option;
    const char* text;  // "" for no warning
  } cases[] = {
      {&wizard->optOutlookContacts,
       "There is no Contacts Folder(s) selected\r\n\r\nPlease select at least one Folder"},
      {&wizard->optDistList,
       "There is no Distribution List(s) selected\r\n\r\nPlease select at least one Distribution "
       "List"},
      {&wizard->optGAL,
       "There is no Global Address List selected\r\n\r\nPlease select the Global Address List"},
      {&wizard->optExcelFile,
       "There is no Sheet(s) selected\r\n\r\nPlease select at least one Sheet"},
      {&wizard->optAccessFile,
       "There is no Table(s) selected\r\n\r\nPlease select at least one Table"},
      {&wizard->optCSV, ""},
      {&wizard->optGALAddrBk, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option->Name());
    c.option->SetValue(true);
    // Messages from earlier cases are still in the record, so each case looks only at what was
    // added after this point.
    const size_t before = Messages().size();
    wizard->MsgNoSourceSelected();
    const auto shown = MessagesFrom(before);
    if (std::string(c.text).empty()) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].title, "No Source selected - " + common::AppTitle());
    EXPECT_EQ(shown[0].style, forms::vbExclamation);
  }
}

TEST_F(SourceListsTest, ListsLoadLoadsExactlyTheTickedFolders) {
  struct Case {
    const char* label;
    std::vector<bool> ticks;
    std::vector<std::string> names;
  } cases[] = {
      {"the default as listed", {true, false}, {"Carl Diaz", "Dana Fox"}},
      {"the other store's only", {false, true}, {"Erin Gray"}},
      {"both", {true, true}, {"Carl Diaz", "Dana Fox", "Erin Gray"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start(Fixture("two_stores.json"));
    List(false);
    forms::ListItems& items = wizard->lstViewSource.ListItems();
    ASSERT_EQ(items.Count(), static_cast<int32_t>(c.ticks.size()));
    // Items are numbered from 1 and the ticks from 0. Each item is set, on or off, so the tick
    // that the default folder got from the listing does not leak into the second case.
    for (size_t i = 0; i < c.ticks.size(); ++i)
      items.Item(static_cast<int32_t>(i + 1))->Checked = c.ticks[i];
    // The preparation sorts by this column and ends with an error for a name the list lacks, so it
    // has to be chosen before loading.
    wizard->cboEmail.SetText("Email1Address");
    wizard->ListsLoad();
    ASSERT_TRUE(wizard->m_Rs);
    // The load leaves the grid's filter in force, and a row hidden by it would look like one that
    // was not loaded.
    wizard->m_Rs->SetFilter("");
    std::vector<std::string> loaded = Column("strName");
    // The preparation works in e-mail order, so the names are sorted to make the comparison
    // independent of it. The expected names have to be in alphabetical order as well.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, c.names);
  }
}

}  // namespace
}  // namespace corvane::recipients::testing
