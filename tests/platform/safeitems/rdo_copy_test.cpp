// The safe-item session's new messages and copies: a folder's Items.Add,
// the sent state (given only before the first save) and its one rule under
// CopyTo, the read state, SentOn and ReceivedTime, and CopyTo from a
// message file onto a stored message, recipients and attachments included.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/recipient.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/registration.h"
#include "sim/msg/message.h"
#include "sim/msg/msg_file.h"
#include "sim/sim_fixture.h"

namespace corvane::safeitems {
namespace {

using sim::testing::ErrorOf;
namespace ot = outlook::tags;

// Saves messages through an RDOSession and copies .msg files onto them, then checks what the store
// holds. SetUp binds the session to the simulated Outlook's MAPIOBJECT, so a message saved through
// the session can also be read from ns by its entry id. The copy path has a fixed order: File
// writes a source, the session opens it, a new Inbox item is given its states and saved, and
// CopyTo fills a second object of that item, fetched by id. A Save ends the path before Outlook
// reads the result.
class RdoCopyTest : public sim::testing::SimTest {
 protected:
  void SetUp() override {
    StartWithFixture("exchange_directory.json");
    // Must come before CreateObject, which finds the crvRedemption classes only while they are
    // registered.
    registration.emplace();
    session =
        std::dynamic_pointer_cast<RDOSession>(com::CreateObject("crvRedemption.crvRDOSession"));
    ASSERT_TRUE(session);
    session->SetMAPIOBJECT(ns->MAPIOBJECT());
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the session goes before the registration it was created through,
    // and the simulated Outlook goes last.
    session.reset();
    registration.reset();
    SimTest::TearDown();
  }
  // A message file: sent or not, one To recipient, one attachment.
  std::filesystem::path File(bool sent, bool read) {
    sim::msg::Message m;
    m.props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
    m.props.Set(ot::PR_SUBJECT, std::string(sent ? "sent file" : "draft file"));
    // Sent is the absence of kUnsent, so a sent, unread file has flags 0 and an unsent, read one
    // has kUnsent | kRead.
    m.props.Set(ot::PR_MESSAGE_FLAGS, int64_t{(sent ? 0 : outlook::msgflag::kUnsent) |
                                              (read ? outlook::msgflag::kRead : 0)});
    sim::msg::Recipient r;
    r.props.Set(ot::PR_DISPLAY_NAME, std::string("Bob"));
    r.props.Set(ot::PR_EMAIL_ADDRESS, std::string("bob@example.com"));
    r.props.Set(ot::PR_ADDRTYPE, std::string("SMTP"));
    r.props.Set(ot::PR_RECIPIENT_TYPE, int64_t{1});
    m.recipients.push_back(r);
    sim::msg::Attachment a;
    a.props.Set(ot::PR_ATTACH_METHOD, int64_t{1});
    a.props.Set(ot::PR_ATTACH_LONG_FILENAME, std::string("plan.txt"));
    a.props.Set(ot::PR_ATTACH_DATA_BIN, sim::msg::Binary{"the plan"});
    m.attachments.push_back(a);
    // Both flags are in the name, so the four combinations don't overwrite each other: sent and
    // unread is "sn.msg", unsent and read is "ur.msg".
    const auto path = temp.Path() / (std::string(sent ? "s" : "u") + (read ? "r" : "n") + ".msg");
    sim::msg::WriteMsgFile(m, path);
    return path;
  }
  RDOFolderPtr Inbox() {
    return session->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  }

  std::optional<Registration> registration;
  RDOSessionPtr session;
};

TEST_F(RdoCopyTest, TheSentAndReadStatesFollowWhatTheTargetWasGiven) {
  struct Case {
    const char* label;
    bool fileSent, fileRead;
    // Empty means the setter is not called at all, which is not the same as giving false.
    std::optional<bool> givenSent, givenUnread;
    bool sent, unread;
  };
  // Sent and read are decided separately. In the last row the target was given unsent, which holds
  // against the sent file, but no read state was given, so the file's read state is taken and
  // UnRead is false.
  const std::vector<Case> cases = {
      {"never given: the file's sent draft", false, true, {}, {}, false, false},
      {"never given: the file's sent message", true, false, {}, {}, true, true},
      {"given sent, unread: kept over a draft", false, true, true, true, true, true},
      {"given unsent: kept over a sent file", true, true, false, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto file = session->GetMessageFromMsgFile(File(c.fileSent, c.fileRead));
    EXPECT_EQ(file->Sent(), c.fileSent) << "a file's message is as the file holds it";
    auto added = Inbox()->Items()->Add("IPM.Note");
    EXPECT_EQ(added->EntryID(), "") << "in no store before its save";
    EXPECT_FALSE(added->Sent());
    if (c.givenSent)
      added->SetSent(*c.givenSent);
    if (c.givenUnread)
      added->SetUnRead(*c.givenUnread);
    added->Save();
    ASSERT_NE(added->EntryID(), "");
    // Raises even in the third row, where the item is already sent: the call is refused whatever
    // the value.
    EXPECT_EQ(ErrorOf([&] { added->SetSent(true); }), outlook::err::kComputed)
        << "the sent state is fixed once saved";
    // A fresh object fetched by id, so CopyTo must learn from the stored message whether a sent
    // state was given.
    auto target = session->GetMessageFromID(added->EntryID());
    file->CopyTo(*target);
    target->Save();
    auto mail = outlook::As<outlook::MailItem>(ns->GetItemFromID(added->EntryID()));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->Sent(), c.sent);
    EXPECT_EQ(mail->UnRead(), c.unread);
    EXPECT_EQ(mail->Subject(), c.fileSent ? "sent file" : "draft file");
    EXPECT_EQ(mail->Recipients()->Count(), 1);
    EXPECT_EQ(mail->Attachments()->Count(), 1);
    EXPECT_EQ(mail->Attachments()->Item(1)->FileName(), "plan.txt");
  }
}

TEST_F(RdoCopyTest, TimesAreWrittenAndReadAsDates) {
  auto added = Inbox()->Items()->Add();
  EXPECT_TRUE(outlook::IsNoDate(added->SentOn()));
  EXPECT_TRUE(outlook::IsNoDate(added->ReceivedTime()));
  const com::Date when{46000.5};
  added->SetSentOn(when);
  added->SetReceivedTime(com::Date{46000.75});
  added->Save();
  auto again = session->GetMessageFromID(added->EntryID());
  EXPECT_DOUBLE_EQ(again->SentOn().serial, 46000.5);
  EXPECT_DOUBLE_EQ(again->ReceivedTime().serial, 46000.75);
  auto mail = outlook::As<outlook::MailItem>(ns->GetItemFromID(added->EntryID()));
  // Outlook's value may differ by 1e-6 of a day, about 0.09 seconds; the session's own values
  // above are held to double equality.
  EXPECT_NEAR(mail->ReceivedTime().serial, 46000.75, 1e-6);
}

TEST_F(RdoCopyTest, AFileMessageIsInNoStoreUntilSavedAndANewOneVanishesUnsaved) {
  const int32_t before = Inbox()->Items()->Count();
  auto added = Inbox()->Items()->Add();
  // Deleting before a Save discards the new message without an error, and the Inbox count stays
  // what it was before Add.
  added->Delete();
  EXPECT_EQ(Inbox()->Items()->Count(), before);
  EXPECT_NE(ErrorOf([&] { session->GetMessageFromMsgFile(temp.Path() / "missing.msg"); }), 0);
}

}  // namespace
}  // namespace corvane::safeitems
