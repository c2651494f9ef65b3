// The address-book sources: the Global Address List as page 2's single
// item, and the Select Names dialog answered by the script (the picks kept
// for the next opening, the wizard out of sight meanwhile and put back
// after).
#include <gtest/gtest.h>

#include <algorithm>

#include "common/app_globals.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "source_list_test_support.h"

namespace corvane::recipients::testing {
namespace {

using json = nlohmann::json;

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

}  // namespace
}  // namespace corvane::recipients::testing
