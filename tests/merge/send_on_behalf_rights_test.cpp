// What the stand-in's transport and the safe-item library's messages do
// for the account module: Exchange's send-on-behalf rights (Bea Boss lets
// Ann send in her name, Carl Closed does not; they bind sends through the
// Exchange account a, not through the POP3 account b), and a message of the library
// sent with its account while Outlook has the item open.
#include <gtest/gtest.h>

#include "../support/error_of.h"
#include "merge/sending_test_support.h"
#include "platform/safeitems/rdo_session.h"

namespace corvane::merge {
namespace {

using outlook::OlDefaultFolders;

class SendRightsTest : public testing::SendingTest {
 protected:
  std::shared_ptr<safeitems::RDOSession> Session() {
    auto session = std::make_shared<safeitems::RDOSession>();
    session->SetMAPIOBJECT(ns_->MAPIOBJECT());
    return session;
  }
};

TEST_F(SendRightsTest, OnlyAMailboxsDelegatesSendInItsName) {
  if (!std::filesystem::exists("/usr/bin/python3"))
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  struct Row {
    const char* onBehalf;
    const char* account;
    const char* from;  // nullptr: refused
  } rows[] = {
      {"Bea Boss", "a", "boss@example.com"},
      {"Bea Boss <boss@example.com>", "a", "boss@example.com"},
      {"boss@example.com", "a", "boss@example.com"},
      {"Carl Closed", "b", "carl@example.com"},  // a POP3 account's send is not Exchange's
      {"Carl Closed", "a", nullptr},
      {"carl@example.com", "a", nullptr},
      {"Ann Lee", "a", "ann@example.com"},
      {"Sales Team", "a", "sales@example.com"},  // a list, not a mailbox
      {"Guest <guest@elsewhere.example>", "a", "guest@elsewhere.example"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.onBehalf) + " through " + row.account);
    Start();
    auto mail = OutboxMessage("On behalf");
    mail->SetSentOnBehalfOfName(row.onBehalf);
    mail->SetSendUsingAccount(ns_->Accounts()->Item(row.account));
    const int32_t error = test_support::ErrorOf([&] { mail->Send(); });
    if (!row.from) {
      EXPECT_EQ(error, static_cast<int32_t>(0x80070005));
      EXPECT_TRUE(Delivered().empty());
      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 1);
      EXPECT_EQ(mail->Subject(), "On behalf");
      continue;
    }
    EXPECT_EQ(error, 0);
    auto files = Delivered();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadEml(files[0], "from"), row.from);
  }
}

TEST_F(SendRightsTest, ALibraryMessageGoesOutAsSavedWithItsAccount) {
  if (!std::filesystem::exists("/usr/bin/python3"))
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  auto open = OutboxMessage("Saved subject");
  open->SetSubject("Unsaved subject");  // Outlook's object holds an edit not saved
  auto message = Session()->GetMessageFromID(open->EntryID());
  EXPECT_EQ(message->Account(), nullptr);
  auto b = Session()->Accounts()->Item("b");
  message->SetAccount(b);
  ASSERT_NE(message->Account(), nullptr);
  EXPECT_EQ(message->Account()->Name(), "b");
  EXPECT_TRUE(outlook::IsNoDate(message->DeferredDeliveryTime()));
  message->Send();
  auto files = Delivered();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(ReadEml(files[0], "from"), "ann.b@mail.example.org");
  EXPECT_EQ(ReadEml(files[0], "subject"), "Saved subject");
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
  EXPECT_NE(test_support::ErrorOf([&] { open->Subject(); }), 0)
      << "Outlook's object is of a sent item";
}

TEST_F(SendRightsTest, ALibraryMessageTheTransportRefusesStaysAndOutlooksObjectWorks) {
  auto open = OutboxMessage("Not yours");
  open->SetSentOnBehalfOfName("Carl Closed");
  open->Save();
  auto message = Session()->GetMessageFromID(open->EntryID());
  const com::Date later{outlook::kNoDateSerial - 1};
  message->SetDeferredDeliveryTime(later);
  EXPECT_EQ(test_support::ErrorOf([&] { message->Send(); }), static_cast<int32_t>(0x80070005));
  EXPECT_TRUE(Delivered().empty());
  ASSERT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 1);
  EXPECT_EQ(open->Subject(), "Not yours");
  // What the library saved before the refusal is in the store.
  EXPECT_DOUBLE_EQ(Session()->GetMessageFromID(open->EntryID())->DeferredDeliveryTime().serial,
                   later.serial);
  // Clearing the time with the no-date value.
  auto again = Session()->GetMessageFromID(open->EntryID());
  again->SetDeferredDeliveryTime(outlook::kNoDate);
  again->Save();
  EXPECT_TRUE(
      outlook::IsNoDate(Session()->GetMessageFromID(open->EntryID())->DeferredDeliveryTime()));
}

}  // namespace
}  // namespace corvane::merge
