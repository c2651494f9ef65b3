// The send event of an e-mail edited in Word on Outlook 2003: the merge
// waiting on the e-mail decides (the placeholder alone cancels the Send with
// a notice, other recipients get one question), and any other e-mail goes
// out without a word.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/placeholder_recipient.h"
#include "connection_test_support.h"
#include "host/crv_connect.h"
#include "platform/com/activation.h"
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
    // The connection class creatable by its ProgID, as registering the
    // library makes it: Outlook makes the bridge object with it.
    const com::CLSID clsid = *com::GUID::Parse("{7A2E5C14-3B6D-4F80-9E1A-5C7D2B4F6E83}");
    ASSERT_EQ(com::RegisterProgID("Corvane.crvConnect", clsid), com::S_OK);
    connectClass_ = com::RegisterClassFactory(clsid, com::MakeClassFactory([]() -> com::ObjectPtr {
                                                return std::make_shared<crvConnect>();
                                              }));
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
  com::ClassRegistration connectClass_;
};

TEST_F(WordEditorSendTest, TheMergeWaitingOnTheEmailDecidesItsSend) {
  struct Case {
    const char* label;
    std::string others;  // other To recipients besides the placeholder
    int32_t answer;      // to the question, when one is asked
    bool cancelled;
    const char* shown;  // the start of the one box shown
    int32_t style;
    bool stillWaits;
  };
  const Case cases[] = {
      {"only the placeholder", "", 0, true,
       "This email was created with Corvane Wizard.\r\n\r\n"
       "Please click on 'Resume Corvane' on the Corvane toolbar to continue.",
       forms::vbInformation, true},
      {"other recipients, sent as it is", "bob@example.com", forms::vbYes, false,
       "You clicked Send on an email which was originally created using the Corvane for Outlook "
       "Wizard.\r\n\r\nWould you like to send the email as it is (without using Corvane)?",
       forms::vbYesNo | forms::vbQuestion, false},
      {"other recipients, back to the merge", "bob@example.com", forms::vbNo, true,
       "You clicked Send on an email", forms::vbYesNo | forms::vbQuestion, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto mail = Compose("");
    ASSERT_TRUE(mail->GetInspector()->IsWordMail());
    common::PlaceholderRecipientSet(mail, true);
    if (!c.others.empty()) {
      mail->Recipients()->Add(c.others);
      mail->Recipients()->ResolveAll();
      mail->Save();
    }
    common::Globals().gWizardLoaded = true;
    common::Globals().gWizardLoadedOnInsptEID = mail->EntryID();
    Ui().OnMessage(forms::TextMatch::Any(), c.answer ? c.answer : forms::vbOK);
    const size_t before = Ui().Messages().size();

    EXPECT_EQ(Send(mail), c.cancelled);
    ASSERT_EQ(Ui().Messages().size(), before + 1) << Ui().Report();
    const forms::UiRecord shown = Ui().Messages().back();
    EXPECT_EQ(shown.text.rfind(c.shown, 0), 0u) << shown.text;
    EXPECT_EQ(shown.style, c.style);
    EXPECT_EQ(shown.title, c.answer ? "Corvane or Send?" : common::AppTitle());
    EXPECT_EQ(common::Globals().gWizardLoaded, c.stillWaits);
    EXPECT_EQ(common::HasPlaceholderRecipient(mail), c.stillWaits)
        << "sent as it is: without the placeholder";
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
