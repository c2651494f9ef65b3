// The CC and BCC check of an open e-mail, on the stand-in Outlook.
#include "common/recipient_resolution.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::common {
namespace {

constexpr const char* kRefusal =
    "At least one of the email addresses entered in the CC and/or BCC field is invalid.\r\n\r\n"
    "Please check the email addresses and try again.";

class RecipientResolutionTest : public testing::CommonTest {
 protected:
  void Start(const std::string& version) {
    profile_ = sim::Profile::BuildFromText(scratch_.path() / ("profile-" + version), R"({
      "outlook_version": ")" + version + R"(",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": "2026-12-21 09:00:00",
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst"}]
    })",
                                           "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    Globals().gOutlookApp = app_;
  }
  void SetUp() override { Start("16.0.0.4266"); }
  void TearDown() override { Globals().gOutlookApp = nullptr; }

  outlook::MailItemPtr NewMail() {
    return outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  }

  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
};

TEST_F(RecipientResolutionTest, AnUnresolvableCopyRecipientIsRefusedAndTheSameNameOnToPasses) {
  Ui().OnMessage(kRefusal, forms::vbOK).Times(2);
  for (const char* line : {"CC", "BCC"}) {
    auto mail = NewMail();
    mail->SetTo("bob@example.com");
    if (std::string(line) == "CC")
      mail->SetCC("Nobody Known");
    else
      mail->SetBCC("Nobody Known");
    EXPECT_FALSE(ResolveAllEmailRecipients(mail, 0)) << line;
    EXPECT_FALSE(mail->EntryID().empty()) << line;  // it was saved
  }
  auto shown = Messages();
  ASSERT_EQ(2u, shown.size()) << Ui().Report();
  EXPECT_EQ(forms::vbInformation, shown[0].style);
  EXPECT_EQ("Invalid Recipient(s) - Corvane", shown[0].title);

  auto onTo = NewMail();
  onTo->SetTo("Nobody Known");
  onTo->SetCC("carol@example.com");
  EXPECT_TRUE(ResolveAllEmailRecipients(onTo, 0));
  EXPECT_FALSE(onTo->EntryID().empty());
  EXPECT_EQ(2u, Messages().size());
}

TEST_F(RecipientResolutionTest, ResolvableCopyRecipientsPass) {
  auto mail = NewMail();
  mail->SetCC("Carol <carol@example.com>; dave@example.com");
  mail->SetBCC("eve@example.com");
  EXPECT_TRUE(ResolveAllEmailRecipients(mail, 0));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(RecipientResolutionTest, ErrorsAreReportedAndRefuse) {
  // No compose window: the missing item.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Times(2);
  EXPECT_FALSE(ResolveAllEmailRecipients(nullptr, 0));
  // A save that fails with E_FAIL shows its description alone.
  auto mail = NewMail();
  mail->SetCC("carol@example.com");
  app_->Faults().FailNth("Item.Save", 1);
  EXPECT_FALSE(ResolveAllEmailRecipients(mail, 0));
  auto shown = Messages();
  ASSERT_EQ(2u, shown.size()) << Ui().Report();
  EXPECT_EQ("Error 91: Object variable or With block variable not set", shown[0].text);
  EXPECT_EQ(forms::vbCritical, shown[0].style);
  EXPECT_EQ("basGlobals.ResolveAllEmailRecipients - Corvane", shown[0].title);
  EXPECT_EQ("The operation failed.", shown[1].text);
  EXPECT_EQ(forms::vbInformation, shown[1].style);
  EXPECT_EQ("Corvane", shown[1].title);
}

TEST_F(RecipientResolutionTest, OnOutlook2003WithWordAsEditorAnErrorShowsNothing) {
  Start("11.0.0.8169");
  auto mail = NewMail();
  app_->Faults().FailNth("Item.Save", 1);
  EXPECT_FALSE(ResolveAllEmailRecipients(mail, kEditorTypeWord));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
  // With Outlook's own editor it is reported.
  Ui().OnMessage("The operation failed.", forms::vbOK);
  app_->Faults().FailNth("Item.Save", 1);
  EXPECT_FALSE(ResolveAllEmailRecipients(mail, 0));
  EXPECT_EQ(1u, Messages().size());
}

}  // namespace
}  // namespace corvane::common
