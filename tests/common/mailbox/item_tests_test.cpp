// Drafts, sent and received e-mails told apart through the safe-item
// library, and the submit time that marks an e-mail as submitted.
#include "common/item_tests.h"

#include <gtest/gtest.h>

#include <string>

#include "common/safe_item_binding.h"
#include "mailbox_test_support.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::common {
namespace {

// Checks how e-mails are told apart as drafts, sent or received, on a mailbox started afresh for
// each test. Items are mostly looked up by subject in the default folders and handed to the tests
// under check. With the library installed the answers come from the item; once it is uninstalled,
// the yes-or-no tests quietly answer false, while SenderEmail and the clean-up show a message.
class ItemTestsTest : public testing::MailboxTest {
 protected:
  void SetUp() override { StartFixture("personal.json"); }
};

TEST_F(ItemTestsTest, ADraftASentAndAReceivedEmailAreToldApart) {
  using outlook::OlDefaultFolders;
  struct Case {
    const char* what;
    outlook::OutlookItemPtr item;
    bool sent;
    bool received;
    bool unsentMail;  // IsUnsentMailItem: a mail item neither sent nor received
    bool submitted;   // SenderEmail is not empty
  };
  // The fourth value is not just the reverse of the two before it: a post is neither sent nor
  // received, yet it is no unsent mail item.
  const Case cases[] = {
      {"a draft", Default(OlDefaultFolders::olFolderDrafts, "Still writing"), false, false, true,
       false},
      {"a new e-mail never saved", app_->CreateItem(outlook::OlItemType::olMailItem), false, false,
       true, false},
      {"a sent e-mail", Default(OlDefaultFolders::olFolderSentMail, "Gone out"), true, false, false,
       true},
      // Received mail is "sent" too, as Outlook has it.
      {"a received e-mail", Default(OlDefaultFolders::olFolderInbox, "Came in"), true, true, false,
       true},
      {"a post", Default(OlDefaultFolders::olFolderInbox, "A note"), false, false, false, false},
      {"a contact", FolderAt("Contacts")->Items()->Item(1), false, false, false, false},
      {"nothing", nullptr, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The null row must be answered with false; any other row must first have found its item, or
    // the checks would prove nothing.
    if (c.what != std::string("nothing")) {
      ASSERT_TRUE(c.item);
    }
    EXPECT_EQ(IsSentMail(c.item), c.sent);
    EXPECT_EQ(IsReceivedMail(c.item), c.received);
    EXPECT_EQ(IsUnsentMailItem(c.item), c.unsentMail);
    // IsUnsentMail and SenderEmail are asked about mail items only, so the post, the contact and
    // the null row skip them.
    if (c.item && c.item->Class() == outlook::OlObjectClass::olMail) {
      EXPECT_EQ(IsUnsentMail(c.item), !c.sent && !c.received);
      EXPECT_EQ(!SenderEmail(c.item).empty(), c.submitted);
    }
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(ItemTestsTest, WithoutTheLibraryTheTestsAnswerFalseAndSenderEmailReports) {
  auto sent = Default(outlook::OlDefaultFolders::olFolderSentMail, "Gone out");
  // The e-mail really is a sent one, so the false from IsSentMail comes from the missing library.
  UninstallLibrary("crvSafeMailItem");
  EXPECT_FALSE(IsSentMail(sent));
  EXPECT_FALSE(IsReceivedMail(sent));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();

  // The rule is set only now, after the two silent tests, so it can serve no message but
  // SenderEmail's.
  Ui().OnMessage(forms::TextMatch::Regex("^Error 429: "), forms::vbOK);
  EXPECT_EQ(SenderEmail(sent), "");
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  EXPECT_EQ(Messages()[0].title, "basGlobals.SenderEmail");
}

TEST_F(ItemTestsTest, TheCleanUpReportsAMissingLibraryInAPlainBox) {
  UninstallLibrary("crvMAPIUtils");
  Ui().OnMessage(forms::TextMatch::Regex("^Error 429: "), forms::vbOK);
  RedemptionCleanup();
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  // The clean-up uses the information style, where SenderEmail reports the same error number as
  // critical.
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  EXPECT_EQ(Messages()[0].title, "basGlobals.RedemptionCleanup");
}

}  // namespace
}  // namespace corvane::common
