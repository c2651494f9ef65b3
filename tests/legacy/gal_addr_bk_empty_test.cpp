// The address-book merge of the library for Outlook 2000 to 2003: its two
// members are empty. The run sends nothing, counts nothing and lists no
// skipped name; the per-recipient merge gives the empty text. The wizard
// on Outlook 2003 keeps the address-book source disabled, so neither is
// reached from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/gal_addr_bk.h"
#include "merge/gal_addr_bk_test_support.h"

namespace corvane::merge::testing {
namespace {

constexpr const char* kHtml = "<html><body><p>Dear [FirstName] of [Department]</p></body></html>";

using GalAddrBkEmpty = GalAddrBkTest;

TEST_F(GalAddrBkEmpty, TheRunReturnsAtOnceAndLeavesEverythingAsItWas) {
  ComposeTemplate("Hi [FullName]", kHtml);
  Pick({"Fay Moss", "Merge Outer"}, {"Dana Fox"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", true);
  const int32_t outbox = CountIn(outlook::OlDefaultFolders::olFolderOutbox);
  const int32_t drafts = CountIn(outlook::OlDefaultFolders::olFolderDrafts);
  const int32_t sent = CountIn(outlook::OlDefaultFolders::olFolderSentMail);
  common::Globals().InvalidAddressList = "left over";
  const size_t shown = Ui().Shown().size();

  bool merge = true;
  bool second = false;
  int16_t step = wizard::kPageCreateAndSend;
  GALAddrBkMailsMake(W(), merge, second, step);

  EXPECT_TRUE(merge);
  EXPECT_FALSE(second);
  EXPECT_EQ(step, wizard::kPageCreateAndSend);
  EXPECT_EQ(CountIn(outlook::OlDefaultFolders::olFolderOutbox), outbox);
  EXPECT_EQ(CountIn(outlook::OlDefaultFolders::olFolderDrafts), drafts);
  EXPECT_EQ(CountIn(outlook::OlDefaultFolders::olFolderSentMail), sent);
  EXPECT_EQ(common::Globals().InvalidAddressList, "left over");
  EXPECT_EQ(W().lngXEmailsMerged, 0);
  EXPECT_EQ(Ui().Shown().size(), shown) << "nothing shown";
}

TEST_F(GalAddrBkEmpty, ThePerRecipientMergeGivesTheEmptyText) {
  struct Case {
    const char* label;
    std::string text;
    MergedText kind;
  };
  const Case cases[] = {
      {"HTML with fields", kHtml, MergedText::Html},
      {"plain text with fields", "Hi [FirstName]", MergedText::Plain},
      {"no field", "Hello", MergedText::Plain},
  };
  outlook::ExchangeUserPtr user = User("Fay Moss");
  ASSERT_NE(user, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(GALAddrBkCorvane(W(), c.text, c.kind, *user, Indexes(c.text), true), "");
  }
}

TEST_F(GalAddrBkEmpty, TheWizardOnOutlook2003KeepsTheAddressBookSourceDisabled) {
  Start("11.0.0.8169");
  forms::ReleaseAllDefaults();
  wizard::frmWizard& w = forms::Default<wizard::frmWizard>();
  w.Load();
  EXPECT_FALSE(w.optGALAddrBk.Enabled());
  EXPECT_TRUE(w.optCSV.Enabled());
}

}  // namespace
}  // namespace corvane::merge::testing
