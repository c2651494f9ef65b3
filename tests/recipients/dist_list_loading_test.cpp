// Distribution lists into the recipient list on the profile of
// tests/fixtures/profiles/dist_lists.json (one-off, contact, directory and
// nested members, members of type "UNKNOWN" and without an SMTP address,
// members whose contacts are gone and members that cannot be read) and on
// the sample profile: the rows LoadDistListValues builds, the question about
// gone contacts, the members named at the end of ListsLoad, and cancel.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "common/app_globals.h"
#include "contact_loading_test_support.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/items.h"
#include "platform/runtime/pump.h"

namespace corvane::recipients {
namespace {

using testing::ContactLoadingTest;

constexpr const char* kGoneQuestionTitle = "Problem loading members - ";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string GoneQuestion(const std::string& name) {
  return "Could not find Contact \"" + name +
         "\". It may have been deleted or moved from its original location.\r\n\r\n"
         "Would you like to supress this message if this error occurs for other members of the "
         "Distribution Lists?";
}

class DistListLoadingTest : public ContactLoadingTest {
 protected:
  // The lists' profile (or the sample profile) on that Outlook version; the
  // wizard with an empty Outlook-layout list and distribution lists chosen.
  void StartLists(const std::string& version = "16.0.0.4266", bool sample = false) {
    std::string json = sample ? ReadText(std::filesystem::path(CORVANE_SOURCE_DIR) /
                                         "apps/outlook-sim/sample/sample-profile.json")
                              : ReadText(std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles" /
                                         "dist_lists.json");
    const size_t at = json.find("\"16.0.0.4266\"");
    ASSERT_NE(at, std::string::npos);
    json.replace(at, 13, "\"" + version + "\"");
    StartWizardOn(json);
    wizard->optDistList.SetValue(true);
    wizard->cboEmail.SetText("EMail1Address");
    wizard->RecordsetCreate();
  }

  outlook::FolderPtr ListsFolder(bool sample = false) {
    return Contacts(sample ? "Personal Folders" : kPersonalStore);
  }
  // The entry id of the list of that name.
  std::string ListId(const std::string& name, bool sample = false) {
    auto items = ListsFolder(sample)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i) {
      auto list = std::dynamic_pointer_cast<outlook::DistListItem>(items->Item(i));
      if (list && list->DLName() == name)
        return list->EntryID();
    }
    ADD_FAILURE() << "no list " << name;
    return {};
  }
  void LoadList(const std::string& name) {
    auto folder = ListsFolder();
    std::string id = ListId(name);
    EXPECT_TRUE(wizard->LoadDistListValues(folder, id).IsEmpty());
  }
  // Ticks the lists of these names on the source page, one record each.
  void TickLists(const std::vector<std::string>& names, bool sample = false) {
    auto folder = ListsFolder(sample);
    wizard->SelectedLists.assign(1, {});
    auto& items = wizard->lstViewSource.ListItems();
    for (const std::string& name : names) {
      const std::string key = "A" + std::to_string(wizard->SelectedLists.size());
      items.Add(0, key, name)->Checked = true;
      wizard->SelectedLists.push_back({folder->StoreID(), folder->EntryID(), ListId(name, sample)});
    }
  }

  // The message boxes, answered by `answer` (by its text).
  std::shared_ptr<forms::ScriptedUiHost> host = std::make_shared<forms::ScriptedUiHost>();
};

// Each member of the list against the row it gives, on Outlook 2016 (the
// utilities bound to Outlook's session) and Outlook 2000 (left unbound).
TEST_F(DistListLoadingTest, EveryKindOfMemberGivesItsRowOrNone) {
  struct Expected {
    const char* label;
    const char* entryId;
    std::map<std::string, std::string> values;
  };
  const Expected expected[] = {
      {"one-off without name properties: the names from its display name",
       "1",
       {{"strName", "Ann Lee"},
        {"FirstName", "Ann"},
        {"LastName", "Lee"},
        {"FullName", "Ann Lee"},
        {"EMail1Address", "ann.lee@oneoff.example"},
        {"CompanyName", ""},
        {"BusinessAddress", ""}}},
      {"contact with only a company",
       "5",
       {{"strName", "(North)"},
        {"FirstName", ""},
        {"LastName", ""},
        {"EMail1Address", "office@north.example"}}},
      {"directory entry: the office and street stand for the addresses",
       "6",
       {{"strName", "Kim Park(Example Ltd)"},
        {"FirstName", "Kim"},
        {"LastName", "Park"},
        {"FullName", "Kim Park"},
        {"EMail1Address", "kim.park@example.com"},
        {"BusinessAddress", "B-204"},
        {"MailingAddress", "1 High Street"},
        {"HomeAddress", "1 High Street"},
        {"OfficeLocation", "B-204"},
        {"JobTitle", "Engineer"}}},
      {"SMTP contact: the address fields from their own tags",
       "7",
       {{"strName", "Sam Smith"},
        {"FullName", "Sam Smith"},
        {"EMail1Address", "sam.smith@example.org"},
        {"BusinessAddress", "1 Business Road, Leeds"},
        {"MailingAddress", "2 Mail Street, York"},
        {"HomeAddress", "3 Home Lane, Hull"},
        {"OfficeLocation", "Room 5"},
        {"MailingAddressStreet", "2 Mail Street"},
        {"JobTitle", "Buyer"},
        {"Birthday", "5/17/1980"}}},
      {"contact with prefix, middle name and suffix",
       "8",
       {{"strName", "Rex Stone"}, {"FullName", "Dr. Rex T. Stone Jr."}}},
      {"directory entry with only a company: the full name is its name",
       "10",
       {{"strName", "(North)"},
        {"FullName", "North Desk"},
        {"EMail1Address", "desk@north.example"}}},
  };
  std::vector<std::string> columns = {"Orvath_CRV_Ticked", "Orvath_CRV_DoNotSendTo",
                                      "Orvath_CRV_Duplicates"};
  for (const auto& e : expected)
    for (const auto& [column, value] : e.values)
      columns.push_back(column);

  for (const char* version : {"16.0.0.4266", "9.0.0.2711"}) {
    SCOPED_TRACE(version);
    StartLists(version);
    forms::ScopedUiHost scope(host);
    wizard->lblStatusStep2.SetCaption("");
    LoadList("Everything");
    EXPECT_TRUE(host->Messages().empty()) << host->Report();
    // Members passed over (no SMTP address, nested, "UNKNOWN") leave gaps
    // in the positions and are named nowhere.
    auto rows = Rows(columns, "EntryID");
    std::vector<std::string> ids;
    for (const auto& [id, values] : rows)
      ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "10", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(wizard->UnreadMemberNames, "");
    for (const auto& e : expected) {
      SCOPED_TRACE(e.label);
      for (const auto& [column, value] : e.values)
        EXPECT_EQ(rows[e.entryId][column], value) << column;
    }
    for (const auto& [id, values] : rows) {
      SCOPED_TRACE(id);
      EXPECT_EQ(values.at("Orvath_CRV_Ticked"), "False");
      EXPECT_EQ(values.at("Orvath_CRV_DoNotSendTo"), "False");
      EXPECT_EQ(values.at("Orvath_CRV_Duplicates"), "");
    }
    // The label of the page not on show, set for the last member too.
    EXPECT_EQ(wizard->lblStatusStep2.Caption(), "Loading Contacts 7 ...");
  }
}

// The status label follows every member, those without a row too.
TEST_F(DistListLoadingTest, TheStatusLabelIsSetForEveryMember) {
  StartLists();
  forms::ScopedUiHost scope(host);
  std::vector<std::string> captions;
  int passes = 0;
  runtime::ScopedPumpHook hook([&] {
    if (++passes > 2)  // before the members, and at each member
      captions.push_back(wizard->lblStatusStep2.Caption());
    wizard->lblStatusStep2.SetCaption("(member)");
  });
  LoadList("Everything");
  captions.push_back(wizard->lblStatusStep2.Caption());
  // Members 3 and 4 are passed over before their row is built: no label.
  EXPECT_EQ(captions,
            (std::vector<std::string>{
                "Loading Contacts 1 ...", "Loading Contacts 1 ...", "(member)", "(member)",
                "Loading Contacts 2 ...", "Loading Contacts 3 ...", "Loading Contacts 4 ...",
                "Loading Contacts 5 ...", "Loading Contacts 6 ...", "Loading Contacts 7 ..."}));
}

// With the recipient filter's data e-mail unreadable no row is tested, so
// every member with an address gives its row.
TEST_F(DistListLoadingTest, AnUnreadableFilterKeepsEveryMemberWithAnAddress) {
  StartLists();
  forms::ScopedUiHost scope(host);
  wizard->gAdvFilterEmailCorrupt = true;
  LoadList("Everything");
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 7);
}

TEST_F(DistListLoadingTest, TheQuestionAboutGoneContactsIsAskedUntilSilenced) {
  struct Case {
    const char* label;
    int32_t answer;
    size_t questions;
    bool stillWanted;
  };
  const Case cases[] = {
      {"Yes silences the second", forms::vbYes, 1, false},
      {"No asks again", forms::vbNo, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartLists();
    host = std::make_shared<forms::ScriptedUiHost>();
    host->OnMessage(forms::TextMatch::Contains("Could not find Contact"), c.answer).Always();
    forms::ScopedUiHost scope(host);
    LoadList("Gone Contacts");
    const auto messages = host->Messages();
    ASSERT_EQ(messages.size(), c.questions) << host->Report();
    EXPECT_EQ(messages[0].text, GoneQuestion("Cleo Gone"));
    EXPECT_EQ(messages[0].title, kGoneQuestionTitle + common::AppTitle());
    EXPECT_EQ(messages[0].style, forms::vbInformation | forms::vbYesNo);
    if (c.questions == 2) {
      EXPECT_EQ(messages[1].text, GoneQuestion("Dirk Gone"));
    }
    EXPECT_EQ(wizard->blnShowMissingMemberMsg, c.stillWanted);
    // The gone contacts give no row and are not counted as unread.
    EXPECT_EQ(Column("strName"), std::vector<std::string>{"Eve Here"});
    EXPECT_EQ(Column("EntryID"), std::vector<std::string>{"2"});
    EXPECT_EQ(wizard->UnreadMemberNames, "");

    // Silenced, it stays silent for the next list of the same wizard.
    LoadList("Gone Contacts");
    EXPECT_EQ(host->Messages().size(), c.questions * (c.stillWanted ? 2 : 1));
    // A new opening of the wizard asks again.
    const size_t before = host->Messages().size();
    ASSERT_TRUE(wizard->Unload());
    // The start-up tip stays away: this person answers only the question.
    common::testing::WizardStartSettled();
    wizard->Load();
    wizard->Initialize_OL_Contact_Fields();
    wizard->optDistList.SetValue(true);
    wizard->RecordsetCreate();
    LoadList("Gone Contacts");
    EXPECT_EQ(host->Messages().size(), before + c.questions);
  }
}

// Any other error while a row is built is shown with its number and the
// member gives no row; the members after it load.
TEST_F(DistListLoadingTest, AnotherErrorInARowIsShownAndTheRestLoad) {
  StartLists();
  host->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  forms::ScopedUiHost scope(host);
  // Sam's job title is too long for its column: the AddNew refuses the row.
  auto items = ListsFolder()->Items();
  for (int32_t i = 1; i <= items->Count(); ++i) {
    auto contact = std::dynamic_pointer_cast<outlook::ContactItem>(items->Item(i));
    if (contact && contact->FirstName() == "Sam") {
      contact->SetJobTitle(std::string(1001, 'x'));
      contact->Save();
    }
  }
  LoadList("Everything");
  const auto messages = host->Messages();
  ASSERT_EQ(messages.size(), 1u) << host->Report();
  EXPECT_EQ(messages[0].title, "GetDLValFromAddressEntry - " + common::AppTitle());
  EXPECT_TRUE(messages[0].text.starts_with("Error -2147217887: ")) << messages[0].text;
  EXPECT_EQ(messages[0].style, forms::vbInformation);
  auto rows = Rows({"strName"}, "EntryID");
  EXPECT_EQ(rows.count("7"), 0u);
  EXPECT_EQ(rows.count("8"), 1u);
  EXPECT_EQ(wizard->UnreadMemberNames, "");
}

// Through ListsLoad: members that cannot be read are named in one message
// at the end, the rest of the list loads, and the names are emptied.
TEST_F(DistListLoadingTest, UnreadableMembersAreNamedAtTheEndOfTheLoad) {
  StartLists();
  host->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  forms::ScopedUiHost scope(host);
  TickLists({"Broken", "Gone Contacts"});
  wizard->blnShowMissingMemberMsg = false;
  wizard->ListsLoad();
  const auto messages = host->Messages();
  ASSERT_EQ(messages.size(), 1u) << host->Report();
  EXPECT_EQ(messages[0].text,
            "Could not load the following Contacts:\r\n\r\nFirst Broken\r\nCleo Gone\r\n");
  EXPECT_EQ(messages[0].title, "Problems with Contacts - " + common::AppTitle());
  EXPECT_EQ(messages[0].style, forms::vbOKOnly);
  EXPECT_EQ(wizard->UnreadMemberNames, "");
  // Both lists' rows, flagged by the load (Eve twice, the second a
  // duplicate) in the grid's order, duplicates last.
  EXPECT_EQ(Pairs("strName", "Orvath_CRV_Duplicates"),
            (std::vector<std::pair<std::string, std::string>>{
                {"Eve Here", "False"}, {"Sam Smith", "False"}, {"Eve Here", "True"}}));
}

// The sample profile's "Newsletter" holds the "Customers" list, which is
// not expanded, then a contact and a one-off.
TEST_F(DistListLoadingTest, TheSampleNewsletterLoadsItsOwnMembersOnly) {
  StartLists("16.0.0.4266", true);
  forms::ScopedUiHost scope(host);
  TickLists({"Newsletter"}, true);
  wizard->ListsLoad();
  EXPECT_TRUE(host->Messages().empty()) << host->Report();
  EXPECT_EQ(Pairs("strName", "EntryID"),
            (std::vector<std::pair<std::string, std::string>>{{"Dev Patel(Patel Imports)", "2"},
                                                              {"Gail Guest", "3"}}));
  EXPECT_EQ(Pairs("strName", "FirstName"),
            (std::vector<std::pair<std::string, std::string>>{{"Dev Patel(Patel Imports)", "Dev"},
                                                              {"Gail Guest", "Gail"}}));
}

TEST_F(DistListLoadingTest, CancelAtThePumpMidListLeavesNoRows) {
  for (int k : {2, 6, 9}) {
    SCOPED_TRACE(k);
    StartLists();
    forms::ScopedUiHost scope(host);
    AddRow({{"strName", "from an earlier list"}});
    int passes = 0;
    runtime::ScopedPumpHook hook([&] {
      if (++passes == k + 1)  // the pump before the members, then one per member
        wizard->blnCancel = true;
    });
    LoadList("Everything");
    EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
    EXPECT_EQ(wizard->m_Rs->Fields().Count(), 64);
    EXPECT_TRUE(host->Messages().empty());
    wizard->blnCancel = false;
  }
}

// A list that is not in the folder's store reaches ListsLoad's handler.
TEST_F(DistListLoadingTest, AListThatCannotBeFoundEndsTheLoadWithItsMessage) {
  StartLists();
  host->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  forms::ScopedUiHost scope(host);
  TickLists({"Everything"});
  wizard->SelectedLists[1].ListEntryID = "00000000DEADBEEF";
  wizard->ListsLoad();
  const auto messages = host->Messages();
  ASSERT_EQ(messages.size(), 1u) << host->Report();
  EXPECT_EQ(messages[0].title, "ListsLoad - " + common::AppTitle());
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
}

}  // namespace
}  // namespace corvane::recipients
