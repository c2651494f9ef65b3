// The sender of a message through the safe items (mail, post, report): an
// SMTP sender as a one-off, an Exchange sender as the directory's entry with
// its proxy addresses, none; a safe mail item over a report (its To line and
// recipients); and an encrypted item, whose entry id cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/outlook/items.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/registration.h"
#include "platform/safeitems/safe_items.h"
#include "sim/sim_fixture.h"

namespace corvane::safeitems {
namespace {

using sim::testing::ErrorOf;

// Wraps the items of a small JSON profile in safe items and checks the sender, recipients and
// entry id they give. Wrap creates the object by ProgID and hands it the Outlook item at a given
// Inbox position, so the results come from the profile text in SetUp. The expected addresses
// repeat that text, and the two have to be changed together.
constexpr int32_t kProxyAddresses = static_cast<int32_t>(0x800F101E);

// The tests name items by their 1-based place in the JSON: 1 SMTP mail, 2 Exchange mail, 3 post, 4
// report, 5 no sender, 6 encrypted. Add new items at the end, or these numbers shift.
class SafeItemSenderTest : public sim::testing::SimTest {
 protected:
  void SetUp() override {
    // The second item's sender address is made of the directory's organization, site and the alias
    // exuser, which ties it to that user. The user's old proxy is listed first, so taking simply
    // the first proxy as the SMTP address would fail the test.
    StartWithText(R"({"clock": "2026-12-21 09:00:00",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "address_book": {"organization": "Example", "site": "First Site",
        "users": [{"name": "Ex User", "alias": "exuser",
                   "proxies": ["smtp:old@example.com", "SMTP:ex.user@example.com"]}]},
      "stores": [{"name": "Personal Folders", "kind": "pst", "folders": [{"name": "Inbox", "items": [
        {"Subject": "smtp", "received": true, "sender": {"name": "Bob", "address": "bob@example.com"}},
        {"Subject": "ex", "received": true, "sender": {"name": "Ex User", "type": "EX",
         "address": "/o=Example/ou=First Site/cn=Recipients/cn=exuser"}},
        {"type": "post", "Subject": "post", "sender": {"name": "Pat", "address": "pat@example.com"}},
        {"type": "report", "Subject": "report",
         "sender": {"name": "Postmaster", "address": "postmaster@example.com"},
         "to": "Gone Away <gone@example.com>; Other <other@example.com>"},
        {"Subject": "none"},
        {"Subject": "sealed", "received": true, "encrypted": true}
      ]}]}]})");
    registration.emplace();
  }
  void TearDown() override {
    registration.reset();
    SimTest::TearDown();
  }
  outlook::OutlookItemPtr Item(int32_t i) {
    return Default(outlook::OlDefaultFolders::olFolderInbox)->Items()->Item(i);
  }
  // T may be a base of the created class: the sender test asks for SafeItem, which lets one loop
  // handle mail, post and report objects.
  template <class T>
  std::shared_ptr<T> Wrap(const std::string& cls, int32_t i) {
    auto safe = std::dynamic_pointer_cast<T>(com::CreateObject("crvRedemption." + cls));
    EXPECT_NE(safe, nullptr);
    safe->SetItem(Item(i));
    return safe;
  }
  std::optional<Registration> registration;
};

TEST_F(SafeItemSenderTest, EachMessageKindGivesItsSendersEntry) {
  struct Row {
    const char* label;
    const char* cls;
    int32_t item;
    // For an SMTP sender address and smtp are the same text; for an Exchange sender address is the
    // directory path and smtp the mail address.
    std::string type, address, smtp;
  };
  const std::vector<Row> rows = {
      {"mail, SMTP", "crvSafeMailItem", 1, "SMTP", "bob@example.com", "bob@example.com"},
      {"mail, Exchange", "crvSafeMailItem", 2, "EX",
       "/o=Example/ou=First Site/cn=Recipients/cn=exuser", "ex.user@example.com"},
      {"post", "crvSafePostItem", 3, "SMTP", "pat@example.com", "pat@example.com"},
      {"report", "crvSafeReportItem", 4, "SMTP", "postmaster@example.com",
       "postmaster@example.com"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    auto safe = Wrap<SafeItem>(row.cls, row.item);
    AddressEntryPtr sender = safe->Sender();
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->Type(), row.type);
    EXPECT_EQ(sender->Address(), row.address);
    EXPECT_EQ(sender->SmtpAddress(), row.smtp);
  }
  // The directory entry's proxy addresses, as stored.
  const com::Variant proxies =
      Wrap<SafeItem>("crvSafeMailItem", 2)->Sender()->Fields(com::Variant(kProxyAddresses));
  // In MAPI a tag ending in 101E is a multi-valued string, hence an array. The upper-case SMTP:
  // prefix marks the primary address, the one SmtpAddress gave in the second row.
  ASSERT_TRUE(proxies.IsArray());
  std::vector<std::string> texts;
  for (const com::Variant& p : proxies.AsArray().Elements())
    texts.push_back(runtime::CStr(p));
  EXPECT_EQ(texts, (std::vector<std::string>{"smtp:old@example.com", "SMTP:ex.user@example.com"}));
  // A message that names no sender has none.
  EXPECT_EQ(Wrap<SafeItem>("crvSafeMailItem", 5)->Sender(), nullptr);
}

TEST_F(SafeItemSenderTest, ASafeMailItemReadsAReportsRecipients) {
  auto safe = Wrap<SafeMailItem>("crvSafeMailItem", 4);
  EXPECT_EQ(safe->To(), "Gone Away; Other");
  ASSERT_EQ(safe->Recipients()->Count(), 2);
  EXPECT_EQ(safe->Recipients()->Item(1)->Address(), "gone@example.com");
  // What only mail items have is refused.
  EXPECT_EQ(ErrorOf([&] { safe->Sent(); }), com::err::kTypeMismatch);
  // A post is wrapped too.
  EXPECT_EQ(Wrap<SafeMailItem>("crvSafeMailItem", 3)->To(), "");
}

TEST_F(SafeItemSenderTest, AnEncryptedItemsEntryIdCannotBeRead) {
  // The refusal is limited to the entry id: the same item's subject still reads, and item 5, which
  // is not encrypted, gives its id.
  EXPECT_EQ(ErrorOf([&] { Item(6)->EntryID(); }), static_cast<int32_t>(0x80040111));
  EXPECT_EQ(Item(6)->Subject(), "sealed");
  EXPECT_FALSE(Item(5)->EntryID().empty());
}

}  // namespace
}  // namespace corvane::safeitems
