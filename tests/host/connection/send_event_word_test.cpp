// The send event of an e-mail edited in Word on Outlook 2003: the e-mail a
// merge waits on never goes out unmerged, and any other e-mail goes out
// without a word.
#include <gtest/gtest.h>

#include <string>

#include "common/placeholder_recipient.h"
#include "connection_test_support.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::host::testing {
namespace {

class WordEditorSendTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    StartOutlook({.version = "11.0.0.8169", .editor = "word"});
    CloseTipsAndPrompts();
    ASSERT_TRUE(Connect());
  }
  // An e-mail open in a Word-edited compose window, saved.
  outlook::MailItemPtr Compose(const std::string& to) {
    auto mail = OpenNewMail();
    mail->SetSubject("Dear [FirstName]");
    if (!to.empty())
      mail->SetTo(to);
    mail->Save();
    return mail;
  }
  bool Send(const outlook::MailItemPtr& mail) {
    bool cancel = false;
    app_->ItemSend().Raise(mail, cancel);
    return cancel;
  }
};

TEST_F(WordEditorSendTest, TheEmailAMergeWaitsOnIsNeverSentUnmerged) {
  struct Case {
    const char* label;
    bool placeholder;    // the placeholder stands in its To line
    std::string others;  // other To recipients
    bool knownHere;      // this apartment knows the wizard waits on it
    const char* message;
  };
  const Case cases[] = {
      {"only the placeholder", true, "", true,
       "This email was created with Corvane Wizard.\r\n\r\nPlease click on 'Resume Corvane' on "
       "the Corvane toolbar to continue."},
      {"only the placeholder, the wizard's state in another apartment", true, "", false,
       "This email was created with Corvane Wizard.\r\n\r\nPlease click on 'Resume Corvane' on "
       "the Corvane toolbar to continue."},
      {"the placeholder and a real recipient", true, "bob@example.com", false,
       "Sending it as it is from the Word editor"},
      {"a real recipient, the wizard's e-mail", false, "bob@example.com", true,
       "Sending it as it is from the Word editor"},
  };
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto mail = Compose(c.others);
    ASSERT_TRUE(mail->GetInspector()->IsWordMail());
    if (c.placeholder) {
      common::PlaceholderRecipientSet(mail, true);
      if (!c.others.empty()) {
        mail->Recipients()->Add(c.others);
        mail->Recipients()->ResolveAll();
        mail->Save();
      }
    }
    common::Globals().gWizardLoaded = c.knownHere;
    common::Globals().gWizardLoadedOnInsptEID = c.knownHere ? mail->EntryID() : "";
    const size_t before = Ui().Messages().size();

    EXPECT_TRUE(Send(mail)) << "the Send is cancelled";
    ASSERT_EQ(Ui().Messages().size(), before + 1) << Ui().Report();
    const forms::UiRecord shown = Ui().Messages().back();
    EXPECT_NE(shown.text.find(c.message), std::string::npos) << shown.text;
    EXPECT_EQ(shown.style, forms::vbInformation);
    EXPECT_EQ(common::Globals().gWizardLoaded, c.knownHere) << "the merge still waits";
    mail->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(WordEditorSendTest, AnyOtherEmailGoesOutWithoutAQuestion) {
  auto mail = Compose("bob@example.com");
  auto other = Compose("cy@example.com");
  // A merge waits on the other e-mail.
  common::Globals().gWizardLoaded = true;
  common::Globals().gWizardLoadedOnInsptEID = other->EntryID();
  mail->GetInspector()->Activate();
  EXPECT_FALSE(Send(mail));
  common::Globals().gWizardLoaded = false;
  EXPECT_FALSE(Send(mail));
  EXPECT_TRUE(Ui().Messages().empty()) << Ui().Report();
}

}  // namespace
}  // namespace corvane::host::testing
