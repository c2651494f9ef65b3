// Send on the e-mail a merge waits on: with only the placeholder in its To
// line the Send is cancelled and the wizard comes back on its preview page;
// with other recipients the "Corvane or Send?" question decides, each
// answer honoured; any other e-mail is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/merge_start.h"
#include "merge_start_test_support.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::common {
namespace {

using testing::WizardSeen;

class ItemSendResumeTest : public testing::MergeStartTest {
 protected:
  // The addresses of the messages that went out.
  std::vector<std::string> SentTo() {
    std::vector<std::string> out;
    auto items = ns_->GetDefaultFolder(outlook::OlDefaultFolders::olFolderSentMail)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i) {
      auto recipients = outlook::As<outlook::MailItem>(items->Item(i))->Recipients();
      for (int32_t r = 1; r <= recipients->Count(); ++r)
        out.push_back(recipients->Item(r)->Address());
    }
    return out;
  }
};

TEST_F(ItemSendResumeTest, SendOnAnEmailNoMergeWaitsOnIsLeftAlone) {
  struct Case {
    const char* what;
    bool waiting;
  };
  for (const Case& c : {Case{"no merge waits", false}, Case{"a merge waits on another", true}}) {
    SCOPED_TRACE(c.what);
    Start();
    auto other = Compose("Bob Stone");
    if (c.waiting)
      Suspend(other);
    auto mail = Compose("Cy Moor; " + PlaceholderRecipientText());
    mail->Save();
    bool cancel = false;
    ItemSendResume(mail, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(HasPlaceholder(mail)) << "not this code's to touch";
    EXPECT_TRUE(FormsShown().empty()) << Ui().Report();
    EXPECT_EQ(Globals().gWizardLoaded, c.waiting);
  }
}

TEST_F(ItemSendResumeTest, APlaceholderOnlySendIsCancelledAndResumesOnThePreviewPage) {
  auto mail = Compose("Bob Stone", "Dee Park");
  Suspend(mail);
  std::vector<WizardSeen> seen;
  ExpectWizard(seen);
  bool cancel = false;

  ItemSendResume(mail, cancel);

  EXPECT_TRUE(cancel);
  ASSERT_EQ(seen.size(), 1u) << Ui().Report();
  EXPECT_EQ(seen[0].page, wizard::kPagePreview);
  EXPECT_EQ(FormsShown(), std::vector<std::string>{"frmWizard"});
  EXPECT_EQ(mail->To(), "");
  EXPECT_EQ(mail->CC(), "Dee Park");
  EXPECT_TRUE(Globals().gWizardLoaded) << "the wizard waits again";
  EXPECT_EQ(CountIn(outlook::OlDefaultFolders::olFolderSentMail), 0);
}

TEST_F(ItemSendResumeTest, WithOtherRecipientsTheQuestionDecides) {
  struct Case {
    const char* what;
    const char* option;  // "" answers Cancel
    bool cancelled;
    bool placeholderStays;
    bool stillWaiting;
  };
  const Case cases[] = {
      {"continue the merge", "optContinueMerge", true, false, true},
      {"just send it", "optSendOnly", false, false, false},
      {"cancel", "", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    auto mail = Compose("Bob Stone");
    Suspend(mail);
    mail->Recipients()->Add("Cy Moor <cy@example.com>");
    mail->Save();
    AnswerMergeOrSend(c.option);
    std::vector<WizardSeen> seen;
    if (std::string(c.option) == "optContinueMerge") {
      // Back on the e-mail with real recipients: the merge start asks again.
      AnswerWizOrQuick("optWizard");
      ExpectWizard(seen);
    }
    bool cancel = false;

    ItemSendResume(mail, cancel);

    EXPECT_EQ(cancel, c.cancelled);
    EXPECT_EQ(HasPlaceholder(mail), c.placeholderStays);
    EXPECT_EQ(Globals().gWizardLoaded, c.stillWaiting);
    EXPECT_EQ(forms::Default<wizard::frmWizard>().IsLoaded(), c.stillWaiting);
    EXPECT_EQ(FormsShown().front(), "frmMergeOrSend") << Ui().Report();
    if (std::string(c.option) == "optContinueMerge") {
      ASSERT_EQ(seen.size(), 1u) << Ui().Report();
      EXPECT_EQ(seen[0].page, wizard::kPagePreview);
    }
    EXPECT_TRUE(Ui().UnusedRules().empty()) << Ui().Report();
    EXPECT_TRUE(ToRecipients(mail).back().find("cy@example.com") != std::string::npos);
    if (!cancel) {
      // What the send event then lets through goes to the real recipient only.
      mail->Send();
      EXPECT_EQ(SentTo(), std::vector<std::string>{"cy@example.com"});
    }
  }
}

TEST_F(ItemSendResumeTest, TheSuspendedEmailIsMendedEvenWhenAnotherComposeWindowIsInFront) {
  // Two compose windows: the merge waits on the first, the second is in
  // front when Send reaches the first. Whatever the answer, the placeholder
  // comes out of the e-mail being sent and the one in front is untouched.
  struct Case {
    const char* what;
    const char* option;
    std::vector<std::string> sentTo;  // addresses of what went out
    bool stillWaiting;
  };
  const Case cases[] = {
      {"sent as it is", "optSendOnly", {"cy@example.com"}, false},
      {"quick-merged", "optContinueMerge", {"cy@example.com"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    auto waiting = Compose("Bob Stone");
    Suspend(waiting);
    waiting->Recipients()->Add("Cy Moor <cy@example.com>");
    waiting->Save();
    auto front = Compose("Dee Park");
    front->Save();
    ASSERT_EQ(app_->ActiveInspector()->CurrentItem(), front) << "the other e-mail is in front";
    AnswerMergeOrSend(c.option);
    if (std::string(c.option) == "optContinueMerge")
      AnswerWizOrQuick("optQuickMerge");
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    bool cancel = false;

    ItemSendResume(waiting, cancel);
    EXPECT_FALSE(HasPlaceholder(waiting)) << Ui().Report();
    if (!cancel)
      waiting->Send();

    EXPECT_EQ(SentTo(), c.sentTo) << Ui().Report();
    for (const std::string& to : SentTo())
      EXPECT_NE(to, PlaceholderRecipientAddress()) << "the placeholder never goes out";
    EXPECT_EQ(front->To(), "Dee Park");
    EXPECT_EQ(front->Subject(), "Dear [FirstName]") << "the e-mail in front was not merged";
    EXPECT_EQ(Globals().gWizardLoaded, c.stillWaiting);
  }
}

}  // namespace
}  // namespace corvane::common
