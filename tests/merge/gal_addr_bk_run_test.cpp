// The merge to names picked in the address book, run as Finish runs it on
// the Exchange directory profile: who gets an e-mail and in which order,
// what is counted and listed, the delivery times and the Drafts mode.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gal_addr_bk_test_support.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"

namespace corvane::merge::testing {
namespace {

constexpr const char* kHtml = "<html><body><p>Dear [FirstName] of [Department]</p></body></html>";
constexpr const char* kOneOff = "someone@elsewhere.example.org";

class GalAddrBkRun : public GalAddrBkTest {
 protected:
  // The SMTP address of each merged mail's recipients, in folder order.
  std::vector<std::string> ToAddresses(outlook::OlDefaultFolders f) {
    std::vector<std::string> out;
    for (auto& m : Merged(f)) {
      auto recipients = m->Recipients();
      std::string line;
      for (int32_t i = 1; i <= recipients->Count(); ++i) {
        auto r = recipients->Item(i);
        if (r->Type() == outlook::OlMailRecipientType::olTo)
          line += (line.empty() ? "" : ";") + r->Address();
      }
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(GalAddrBkRun, UsersAndListMembersGetOneEmailEachInPickOrder) {
  ComposeTemplate("Hi [FullName]", kHtml);
  Pick({"Fay Moss", "Merge Outer", kOneOff}, {"Dana Fox"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", false);
  Run();

  EXPECT_EQ(
      ToAddresses(outlook::OlDefaultFolders::olFolderDrafts),
      (std::vector<std::string>{"fay.moss@example.com", "bert@example.com", "li.chen@example.com",
                                "dora@example.com", "ray.hill@partner.example.net"}));
  // The malformed member is listed, the one without address is not; the
  // public folder is neither counted nor merged.
  EXPECT_EQ(common::Globals().InvalidAddressList, "Mal Formed <mal formed@example.com>");
  EXPECT_EQ(W().lngXEmailsMerged, 5);
  // Fay, the six users of the lists and the one-off.
  EXPECT_EQ(W().lblXofY.Caption(), "5 of 8 ...");

  const auto mails = Merged(outlook::OlDefaultFolders::olFolderDrafts);
  ASSERT_EQ(mails.size(), 5u);
  EXPECT_EQ(mails[0]->Subject(), "Hi Fay Moss");
  EXPECT_NE(mails[0]->HTMLBody().find("Dear Fay of Purchasing"), std::string::npos);
  // A directory name with a comma stays one recipient; its value is escaped.
  EXPECT_EQ(mails[2]->Subject(), "Hi Chen, Li");
  EXPECT_EQ(mails[2]->Recipients()->Count(), 2);  // Li Chen and the template's own CC
  EXPECT_NE(mails[2]->HTMLBody().find("of R&amp;D &lt;Labs&gt;"), std::string::npos);
  // An unreadable department merges as nothing.
  EXPECT_NE(mails[3]->HTMLBody().find("Dear Dora of </p>"), std::string::npos);
  for (auto& m : mails) {
    SCOPED_TRACE(m->Subject());
    EXPECT_EQ(m->CC(), "keep.cc@example.com");
    EXPECT_GE(runtime::Year(m->DeferredDeliveryTime()), 4501);
  }
}

TEST_F(GalAddrBkRun, PicksThatMakeNoEmail) {
  struct Case {
    const char* what;
    std::vector<std::string> to, cc, bcc;
    std::string invalid;
  };
  const std::vector<Case> cases = {
      {"only CC and BCC", {}, {"Fay Moss"}, {"Merge Outer"}, ""},
      {"a malformed user picked", {"Mal Formed"}, {}, {}, "Mal Formed <mal formed@example.com>"},
      {"a user without address picked", {"No Address"}, {}, {}, "No Address <>"},
      {"a one-off and a public folder", {kOneOff, "Shared Folder"}, {}, {}, ""},
      {"a remote user picked, not in a list", {"Ray Hill"}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ComposeTemplate("Hi [FullName]", kHtml);
    Pick(c.to, c.cc, c.bcc);
    SendingPages(wizard::kRuleAllAtOnceCaption, "Now", false);
    Run();
    EXPECT_TRUE(Merged(outlook::OlDefaultFolders::olFolderDrafts).empty());
    EXPECT_EQ(common::Globals().InvalidAddressList, c.invalid);
    EXPECT_EQ(W().lngXEmailsMerged, 0);
  }
}

TEST_F(GalAddrBkRun, AListHoldingItselfGivesEachMemberOnce) {
  ComposeTemplate("Hi [FullName]", kHtml);
  Pick({"Loop One", "Loop Two"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", false);
  Run();
  EXPECT_EQ(ToAddresses(outlook::OlDefaultFolders::olFolderDrafts),
            (std::vector<std::string>{"dora@example.com", "bert@example.com"}));
  EXPECT_EQ(W().lblXofY.Caption(), "2 of 2 ...");
}

TEST_F(GalAddrBkRun, BatchesCountOnlyTheEmailsMade) {
  ComposeTemplate("Hi [FullName]", kHtml);
  // The skipped user stands where the second batch would start.
  Pick({"Fay Moss", "Bert Ames", "Chen, Li", "Mal Formed", "Dora Kim", "Bob Stone", "Ann Lee"});
  SendingPages("Send 3 e-mail(s) every 10 minute(s)", "Now", true);
  Run();

  std::map<std::string, std::string> deferred;
  for (auto f :
       {outlook::OlDefaultFolders::olFolderOutbox, outlook::OlDefaultFolders::olFolderSentMail}) {
    for (auto& m : Merged(f)) {
      const com::Date d = m->DeferredDeliveryTime();
      deferred[m->Subject()] = runtime::Year(d) >= 4501 ? "" : runtime::FormatDate(d, "hh:nn");
    }
  }
  EXPECT_EQ(deferred, (std::map<std::string, std::string>{{"Hi Fay Moss", "09:00"},
                                                          {"Hi Bert Ames", "09:00"},
                                                          {"Hi Chen, Li", "09:00"},
                                                          {"Hi Dora Kim", "09:10"},
                                                          {"Hi Bob Stone", "09:10"},
                                                          {"Hi Ann Lee", "09:10"}}))
      << Ui().Report();
  EXPECT_EQ(common::Globals().InvalidAddressList, "Mal Formed <mal formed@example.com>");
}

TEST_F(GalAddrBkRun, TickedCasesApplyForEachUser) {
  ComposeTemplate("Hi [FullName]", kHtml);
  AddCase("[Department]", "IS EMPTY", "", "no department");
  Pick({"Bert Ames", "Fay Moss"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", false);
  Run();
  const auto mails = Merged(outlook::OlDefaultFolders::olFolderDrafts);
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_NE(mails[0]->HTMLBody().find("Dear Bert of no department"), std::string::npos)
      << mails[0]->HTMLBody();
  EXPECT_NE(mails[1]->HTMLBody().find("Dear Fay of Purchasing"), std::string::npos)
      << mails[1]->HTMLBody();
}

TEST_F(GalAddrBkRun, CancelStopsBeforeTheNextPick) {
  ComposeTemplate("Hi [FullName]", kHtml);
  Pick({"Mal Formed", "Fay Moss"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", false);
  // Cancel pressed before the first pick is handled.
  W().blnCancel = true;
  Run();
  EXPECT_FALSE(W().blnCancel);
  EXPECT_TRUE(Merged(outlook::OlDefaultFolders::olFolderDrafts).empty());
  EXPECT_EQ(common::Globals().InvalidAddressList, "");
}

// Cancel pressed once the first e-mail is made: the next pick is not
// handled, and the users skipped so far are listed.
TEST_F(GalAddrBkRun, CancelMidRunStopsBeforeTheNextPickAndListsTheSkipped) {
  ComposeTemplate("Hi [FullName]", kHtml);
  Pick({"Mal Formed", "Fay Moss", "Bert Ames"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", false);
  runtime::ScopedPumpHook hook([&] {
    if (!W().blnCancel && Merged(outlook::OlDefaultFolders::olFolderDrafts).size() == 1)
      W().blnCancel = true;
  });
  Run();
  EXPECT_FALSE(W().blnCancel);
  const auto made = Merged(outlook::OlDefaultFolders::olFolderDrafts);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Subject(), "Hi Fay Moss");
  EXPECT_EQ(common::Globals().InvalidAddressList, "Mal Formed <mal formed@example.com>");
}

TEST_F(GalAddrBkRun, AnEmptyOnBehalfNameIsRefused) {
  ComposeTemplate("Hi [FullName]", kHtml);
  Pick({"Fay Moss"});
  SendingPages(wizard::kRuleAllAtOnceCaption, "Now", true, kSendOnBehalfEntry);
  W().txtOtherAccName.SetText("  ");
  Run();
  EXPECT_TRUE(Merged(outlook::OlDefaultFolders::olFolderOutbox).empty());
  EXPECT_TRUE(Merged(outlook::OlDefaultFolders::olFolderSentMail).empty());
  EXPECT_NE(Ui().Report().find("on whose behalf"), std::string::npos) << Ui().Report();
}

}  // namespace
}  // namespace corvane::merge::testing
