// The introduction e-mail: copied whole into the Inbox once, as a sent,
// unread message received now; the file of the Outlook version; the
// setting that stops it; nothing half made after a failure.
#include <gtest/gtest.h>

#include "common/default_templates.h"
#include "common/safe_item_session.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/recipient.h"
#include "platform/runtime/clock.h"
#include "platform/safeitems/safe_items.h"
#include "templates_test_support.h"

namespace corvane::common {
namespace {

namespace fs = std::filesystem;

// Runs IntroEmailCreate against a simulated mailbox and checks the two traces it leaves: the
// number of items in the Inbox and the IntroEmailCreated setting. Each case calls Start, which
// begins a session for one Outlook version and writes two message files into the add-in folder,
// told apart by their subjects. The Inbox is counted before the call and again after it, so the
// checks rest on the difference and not on what the mailbox holds at the start.
class IntroEmailTest : public testing::MailboxTest {
 protected:
  void Start(const std::string& version = "16.0.0.4266") {
    StartText(testing::PersonalProfile("[]", version));
    for (const auto& [name, subject] :
         {std::pair<std::string, std::string>{"Introducing_Corvane.msg", "Welcome (2007)"},
          {"Introducing_Corvane_03.msg", "Welcome (2003)"}}) {
      testing::TestMessage m;
      m.subject = subject;
      m.sent = true;
      m.to = {"reader@example.com"};
      testing::WriteTestMsg(m, AddinFolder() / name);
    }
  }
  outlook::FolderPtr Inbox() {
    return Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  }
  int32_t InInbox() { return Inbox()->Items()->Count(); }
};

TEST_F(IntroEmailTest, TheFileArrivesInTheInboxSentUnreadAndReceivedNow) {
  struct Case {
    const char* version;
    const char* subject;
  };
  // Versions 16 and 12 take the 2007 file and version 11 takes the _03 file. Both files are there
  // in every case, so a wrong choice shows as the other subject.
  for (const Case& c :
       {Case{"16.0.0.4266", "Welcome (2007)"}, Case{"12.0.6423.1000", "Welcome (2007)"},
        Case{"11.0.8169.0", "Welcome (2003)"}}) {
    SCOPED_TRACE(c.version);
    Start(c.version);
    const int32_t before = InInbox();
    IntroEmailCreate();
    EXPECT_EQ(GetSettingValue("IntroEmailCreated", ""), "CREATED");
    ASSERT_EQ(InInbox(), before + 1);
    auto mail = outlook::As<outlook::MailItem>(
        Default(outlook::OlDefaultFolders::olFolderInbox, c.subject));
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->UnRead());
    EXPECT_TRUE(NewSafeMailItem(mail)->Sent());
    EXPECT_EQ(mail->Recipients()->Count(), 1) << "copied whole";
    // WriteTestMsg gives a sent message a fixed submit time, so times near now show that the copy
    // got new ones. Serials count days, so 1.0 / 24 allows one hour.
    const double now = runtime::Now().serial;
    EXPECT_NEAR(mail->ReceivedTime().serial, now, 1.0 / 24);
    EXPECT_NEAR(mail->SentOn().serial, now, 1.0 / 24);
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(IntroEmailTest, OnlyTheExactCreatedTextStopsTheCopy) {
  struct Case {
    const char* stored;
    int32_t added;
  };
  // The stored text must match in case and in full: "NOTCREATED" contains the word but still lets
  // the copy run, so a failed attempt is tried again on the next call.
  for (const Case& c :
       {Case{"CREATED", 0}, Case{"created", 1}, Case{"NOTCREATED", 1}, Case{"", 1}}) {
    SCOPED_TRACE(c.stored);
    Start();
    SaveSettingValue("IntroEmailCreated", c.stored);
    const int32_t before = InInbox();
    IntroEmailCreate();
    EXPECT_EQ(InInbox(), before + c.added);
    EXPECT_EQ(GetSettingValue("IntroEmailCreated", ""), "CREATED");
  }
}

TEST_F(IntroEmailTest, AFailureLeavesNoItemAndNotesNotCreated) {
  enum class Failure { MissingFile, DamagedFile, SecondSave };
  struct Case {
    const char* label;
    Failure failure;
  };
  for (const Case& c :
       {Case{"missing file", Failure::MissingFile}, Case{"damaged file", Failure::DamagedFile},
        Case{"save after the Inbox item was made", Failure::SecondSave}}) {
    SCOPED_TRACE(c.label);
    Start();
    const int32_t before = InInbox();
    const fs::path file = AddinFolder() / "Introducing_Corvane.msg";
    if (c.failure == Failure::MissingFile)
      fs::remove(file);
    if (c.failure == Failure::DamagedFile)
      testing::WriteFile(file, "PK not a message");
    // Failing the second save rather than the first lets the Inbox item come into being, so the
    // test proves that it is taken away again.
    if (c.failure == Failure::SecondSave)
      Faults().FailNth("Message.Save", 2);
    IntroEmailCreate();
    Faults().ClearAll();
    EXPECT_EQ(GetSettingValue("IntroEmailCreated", ""), "NOTCREATED");
    EXPECT_EQ(InInbox(), before) << "no empty sent, unread e-mail stays";
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(IntroEmailTest, WithoutOutlookNothingHappens) {
  Start();
  Globals().gOutlookApp = nullptr;
  IntroEmailCreate();
  // The default "<absent>" tells a setting that was never written from one stored as empty text.
  EXPECT_EQ(GetSettingValue("IntroEmailCreated", "<absent>"), "<absent>");
}

}  // namespace
}  // namespace corvane::common
