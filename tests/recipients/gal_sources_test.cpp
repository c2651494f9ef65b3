// The address-book sources: the Global Address List as page 2's single
// item, the Select Names dialog answered by the script (the picks kept for
// the next opening, the wizard out of sight meanwhile and put back after),
// and the Global Address List loaded into m_Rs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/app_globals.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/runtime/pump.h"
#include "source_list_test_support.h"

namespace corvane::recipients::testing {
namespace {

using json = nlohmann::json;

constexpr const char* kNoDirectory = R"({
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "clock": "2026-12-21 09:00:00",
  "stores": [{"name": "Personal Folders", "kind": "pst"}]
})";

class GalSourcesTest : public SourceListTest {
 protected:
  // The state of the wizard's choice controls: the seven options, then
  // the navigation buttons Help to Finish.
  std::vector<bool> ChoiceEnabled() {
    std::vector<bool> out;
    for (forms::OptionButton* o :
         {&wizard->optOutlookContacts, &wizard->optDistList, &wizard->optGAL, &wizard->optGALAddrBk,
          &wizard->optAccessFile, &wizard->optExcelFile, &wizard->optCSV})
      out.push_back(o->Enabled());
    for (int32_t b = wizard::kNavHelp; b <= wizard::kNavFinish; ++b)
      out.push_back(wizard->cmdNav(b).Enabled());
    return out;
  }
  int32_t Picks() {
    const auto& kept = common::Globals().SelectNamesDialog;
    return kept ? outlook::As<outlook::SelectNamesDialog>(kept)->Recipients()->Count() : 0;
  }
  void ExpectSingleGalItem(const std::string& text) {
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].text, text);
    EXPECT_TRUE(listed[0].checked);
    ASSERT_EQ(wizard->lstViewSource.ColumnHeaders().Count(), 1);
    EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(1)->Text, "Global Address List");
    EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(1)->Width,
              wizard->lstViewSource.Width() - 100);
  }
};

TEST_F(GalSourcesTest, ListGalShowsTheListByItsNameOnBothSidesOfVersion12) {
  for (const char* version : {"16.0.0.4266", "11.0.0.8169"}) {
    SCOPED_TRACE(version);
    Start(WithVersion(Fixture("exchange_directory.json"), version));
    wizard->lstViewSource.ListItems().Add(0, "", "left over");
    wizard->ListGAL();
    ExpectSingleGalItem("Global Address List");
    EXPECT_TRUE(NewMessages().empty());
  }
}

TEST_F(GalSourcesTest, ListGalFindsNoListOfAnotherNameOrWithoutADirectory) {
  json renamed = Fixture("exchange_directory.json");
  renamed["address_book"]["name"] = "Company Directory";
  for (const json& profile : {renamed, json::parse(kNoDirectory)}) {
    Start(profile);
    wizard->lstViewSource.ColumnHeaders().Add(0, "", "Folder");
    wizard->lstViewSource.ListItems().Add(0, "", "left over");
    wizard->ListGAL();
    EXPECT_EQ(wizard->lstViewSource.ListItems().Count(), 0);
    EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Count(), 0);
    const auto shown = NewMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No Global List was found.\r\nPlease select the correct source");
    EXPECT_EQ(shown[0].title, "No Global List - " + common::AppTitle());
    EXPECT_EQ(shown[0].style, forms::vbInformation);
  }
}

TEST_F(GalSourcesTest, SelectNamesShowsOnTheGalWithTheWizardAsideAndKeepsThePicks) {
  Start(Fixture("exchange_directory.json"));
  wizard->SetTop(1200);
  const std::vector<bool> before = ChoiceEnabled();
  std::vector<forms::SelectNamesRequest> requests;
  std::vector<int32_t> topsWhileShown;
  std::vector<std::vector<bool>> enabledWhileShown;
  const auto watch = [&](const forms::SelectNamesRequest& r) {
    requests.push_back(r);
    topsWhileShown.push_back(wizard->Top());
    enabledWhileShown.push_back(ChoiceEnabled());
  };
  Ui().OnSelectNames(forms::TextMatch::Any(), [&](const forms::SelectNamesRequest& r) {
    watch(r);
    forms::NamesByType picked;
    picked.to = {"Ann Lee", "Dana Fox"};
    return std::optional<forms::NamesByType>(picked);
  });
  // The second opening is cancelled: the first picks stay.
  Ui().OnSelectNames(forms::TextMatch::Any(), [&](const forms::SelectNamesRequest& r) {
    watch(r);
    return std::optional<forms::NamesByType>();
  });
  wizard->ListGALAddrBk();
  EXPECT_EQ(Picks(), 2);
  wizard->ListGALAddrBk();
  EXPECT_EQ(Picks(), 2);

  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.caption, common::AppTitle());
    EXPECT_EQ(r.initialList, "Global Address List");
    EXPECT_TRUE(r.showOnlyInitialList);
    EXPECT_EQ(r.displayMode, 5);
  }
  EXPECT_TRUE(requests[0].current.to.empty());
  EXPECT_EQ(requests[1].current.to, (std::vector<std::string>{"Ann Lee", "Dana Fox"}));
  // While shown: out of sight, the options and Help to Next disabled,
  // Finish as it was.
  std::vector<bool> disabled(before.size(), false);
  disabled.back() = before.back();
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(topsWhileShown[i], -10000);
    EXPECT_EQ(enabledWhileShown[i], disabled);
  }
  // Afterwards: back in place, the options and Help to Next enabled
  // whatever they were (Back was disabled on the first page), Finish as it was.
  std::vector<bool> enabled(before.size(), true);
  enabled.back() = before.back();
  EXPECT_FALSE(before[9]);
  EXPECT_EQ(wizard->Top(), 1200);
  EXPECT_EQ(ChoiceEnabled(), enabled);
  ExpectSingleGalItem("Global Address List");
  EXPECT_TRUE(NewMessages().empty());
}

TEST_F(GalSourcesTest, CancellingWithoutEarlierPicksLeavesNone) {
  Start(Fixture("exchange_directory.json"));
  Ui().OnSelectNames(forms::TextMatch::Any(), std::optional<forms::NamesByType>());
  wizard->ListGALAddrBk();
  EXPECT_EQ(Picks(), 0);
  ExpectSingleGalItem("Global Address List");
}

TEST_F(GalSourcesTest, WithoutADirectoryTheMessageShowsAsideThenAllIsPutBack) {
  Start(json::parse(kNoDirectory));
  wizard->SetTop(900);
  // Back disabled before: it is enabled afterwards, as all of them are.
  wizard->cmdNav(wizard::kNavBack).SetEnabled(false);
  wizard->lstViewSource.ListItems().Add(0, "", "left over");
  // Where the wizard stands when the message is answered.
  struct TopAtMessage : forms::UiShowObserver {
    wizard::frmWizard* wizard = nullptr;
    std::vector<int32_t> tops;
    void FormShown(const forms::Form&, bool) override {}
    void FormHidden(const forms::Form&) override {}
    void Answered(const forms::UiRecord& record) override {
      if (record.kind == forms::UiRecord::Kind::MessageBox)
        tops.push_back(wizard->Top());
    }
  };
  auto observer = std::make_shared<TopAtMessage>();
  observer->wizard = wizard.get();
  Ui().SetObserver(observer);
  wizard->ListGALAddrBk();
  Ui().SetObserver(nullptr);
  const std::vector<int32_t> topsAtMessage = observer->tops;
  const auto shown = NewMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "No Global Address List - " + common::AppTitle());
  EXPECT_EQ(shown[0].style, forms::vbInformation);
  EXPECT_EQ(topsAtMessage, (std::vector<int32_t>{-10000}));
  EXPECT_EQ(wizard->Top(), 900);
  const std::vector<bool> enabled = ChoiceEnabled();
  EXPECT_EQ(std::vector<bool>(enabled.begin(), enabled.end() - 1), std::vector<bool>(11, true));
  EXPECT_EQ(wizard->lstViewSource.ListItems().Count(), 0);
  EXPECT_EQ(Picks(), 0);
}

// --- The Global Address List into m_Rs --------------------------------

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
