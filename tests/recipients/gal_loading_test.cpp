// The Global Address List loaded into m_Rs through ListsLoad: mail users
// only, their fields and positions, the SMTP retry, entries passed over and
// named once, a cancel, a failure of the list itself and no list at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/app_globals.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/pump.h"
#include "source_list_test_support.h"

namespace corvane::recipients::testing {
namespace {

using json = nlohmann::json;

class GalLoadingTest : public SourceListTest {
 protected:
  void Load() {
    wizard->optGAL.SetValue(true);
    wizard->cboEmail.SetText("Email1Address");
    wizard->ListsLoad();
  }
  // Every row by strName: its values of `columns`.
  std::map<std::string, std::map<std::string, std::string>> Rows(
      const std::vector<std::string>& columns) {
    std::map<std::string, std::map<std::string, std::string>> out;
    if (!wizard->m_Rs)
      return out;
    wizard->m_Rs->SetFilter("");
    const auto names = Column("strName");
    for (const auto& n : names)
      out[n];
    for (const std::string& c : columns) {
      const auto values = Column(c);
      for (size_t i = 0; i < names.size(); ++i)
        out[names[i]][c] = values[i];
    }
    return out;
  }
};

TEST_F(GalLoadingTest, MailUsersWithTheirFieldsAndPositions) {
  Start(Fixture("two_stores.json"));
  Load();
  const auto rows = Rows({"EMail1Address", "EntryID", "FullName", "CompanyName", "JobTitle",
                          "NickName", "Title", "Department", "BusinessAddress", "OfficeLocation",
                          "BusinessAddressCity", "MailingAddressCity", "MailingAddressStreet",
                          "BusinessTelephoneNumber", "MobileTelephoneNumber", "FirstName",
                          "LastName", "Orvath_CRV_Ticked", "Orvath_CRV_DoNotSendTo"});
  // List order: Ann Lee 1, Front Desk 2, Ghost Account 3 (its address
  // resolves to nothing, its SMTP address to a one-off address), Legacy
  // Gateway 4 (neither), Moved User 5, No Mail 6 (no SMTP address), Sales
  // Desk 7, Sales Team 8 (a list).
  std::map<std::string, std::string> positions;
  for (const auto& [name, values] : rows)
    positions[name] = values.at("EntryID");
  EXPECT_EQ(positions, (std::map<std::string, std::string>{{"Ann Lee", "1"},
                                                           {"Front Desk", "2"},
                                                           {"Ghost Account", "3"},
                                                           {"Mo Ved", "5"},
                                                           {"Sales Desk(North)", "7"}}));
  EXPECT_EQ(rows.at("Ghost Account").at("EMail1Address"), "ghost@example.com");
  const auto& ann = rows.at("Ann Lee");
  EXPECT_EQ(ann.at("EMail1Address"), "ann@example.com");
  EXPECT_EQ(ann.at("FullName"), "Ann Lee");
  EXPECT_EQ(ann.at("FirstName"), "Ann");
  EXPECT_EQ(ann.at("LastName"), "Lee");
  // The company is not appended when there is a name.
  EXPECT_EQ(ann.at("CompanyName"), "Example Ltd");
  EXPECT_EQ(ann.at("JobTitle"), "Manager");
  EXPECT_EQ(ann.at("NickName"), "Annie");
  EXPECT_EQ(ann.at("Title"), "Ms");
  EXPECT_EQ(ann.at("Department"), "Sales");
  EXPECT_EQ(ann.at("BusinessAddress"), "B-204");
  EXPECT_EQ(ann.at("OfficeLocation"), "B-204");
  EXPECT_EQ(ann.at("BusinessAddressCity"), "London");
  EXPECT_EQ(ann.at("MailingAddressCity"), "London");
  EXPECT_EQ(ann.at("MailingAddressStreet"), "1 High Street");
  EXPECT_EQ(ann.at("BusinessTelephoneNumber"), "+44 20 7946 0001");
  EXPECT_EQ(ann.at("MobileTelephoneNumber"), "+44 7700 900001");
  EXPECT_EQ(ann.at("Orvath_CRV_DoNotSendTo"), "False");
  // Resolved by its SMTP address when its address resolves to nothing.
  EXPECT_EQ(rows.at("Mo Ved").at("EMail1Address"), "moved@example.com");
  EXPECT_EQ(rows.at("Mo Ved").at("FullName"), "Moved User");
  EXPECT_EQ(rows.at("Mo Ved").at("FirstName"), "Mo");
  EXPECT_EQ(rows.at("Mo Ved").at("EntryID"), "5");
  EXPECT_EQ(rows.at("Sales Desk(North)").at("CompanyName"), "North");
  EXPECT_EQ(rows.at("Front Desk").at("FullName"), "Front Desk");
  // The entry that resolves neither way is named once, at the end.
  const auto shown = NewMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Could not load the following entries of the Global Address List:\r\n\r\nLegacy "
            "Gateway");
  EXPECT_EQ(shown[0].title, "LoadGLobalAddrList - " + common::AppTitle());
  EXPECT_EQ(shown[0].style, forms::vbExclamation);
}

TEST_F(GalLoadingTest, ListsNoAddressAndUnreadableEntriesOnTheExchangeDirectory) {
  Start(Fixture("exchange_directory.json"));
  Load();
  ASSERT_TRUE(wizard->m_Rs);
  wizard->m_Rs->SetFilter("");
  const auto names = Column("strName");
  const auto positions = Column("EntryID");
  const auto emails = Column("EMail1Address");
  std::vector<std::pair<std::string, std::string>> got;
  for (size_t i = 0; i < names.size(); ++i)
    got.emplace_back(names[i] + " " + positions[i], emails[i]);
  std::sort(got.begin(), got.end());
  // All Staff 1 (a list), Ann Lee 2, Bob Stone 3 (no PR_SMTP_ADDRESS), Dana
  // Fox 4, Eve Park 5 (deleted), Ghost Account 6, Ivy Chen 7 (its SMTP
  // address unreadable), Sales Team 8 (a list), Sam Lee 9 and 10.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"Ann Lee 2", "ann@example.com"},
                     {"Dana Fox 4", "dana@example.com"},
                     {"Ghost Account 6", "ghost@example.com"},
                     {"Sam Lee 10", "sam.lee2@example.com"},
                     {"Sam Lee 9", "sam.lee@example.com"}}));
  const auto shown = NewMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Could not load the following entries of the Global Address List:\r\n\r\n(entry "
            "5)\r\nIvy Chen");
}

TEST_F(GalLoadingTest, CancelMidListLeavesNoRows) {
  Start(Fixture("two_stores.json"));
  int pumps = 0;
  runtime::ScopedPumpHook hook([&] {
    if (++pumps == 3)
      wizard->blnCancel = true;
  });
  Load();
  ASSERT_TRUE(wizard->m_Rs);
  wizard->m_Rs->SetFilter("");
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
  EXPECT_TRUE(NewMessages().empty());
}

// An error of the list itself (here the library's address lists cannot be
// made) ends the load with its message.
TEST_F(GalLoadingTest, AnErrorOfTheListItselfShowsTheLoadersMessage) {
  Start(Fixture("two_stores.json"));
  UninstallLibrary("crvAddressLists");
  Load();
  ASSERT_TRUE(wizard->m_Rs);
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
  const auto shown = NewMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("Error 429: ", 0), 0u) << shown[0].text;
  EXPECT_EQ(shown[0].title, "LoadGLobalAddrList - " + common::AppTitle());
  EXPECT_EQ(shown[0].style, forms::vbInformation);
}

TEST_F(GalLoadingTest, NoGlobalListLoadsNothingAndSaysNothing) {
  Start(json::parse(kNoDirectory));
  Load();
  ASSERT_TRUE(wizard->m_Rs);
  EXPECT_EQ(wizard->m_Rs->RecordCount(), 0);
  EXPECT_TRUE(NewMessages().empty());
}

}  // namespace
}  // namespace corvane::recipients::testing
