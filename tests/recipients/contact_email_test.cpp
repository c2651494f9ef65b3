// The SMTP resolvers of a contact's addresses against the profile's
// directory: PR_SMTP_ADDRESS with and without an "@", the primary "SMTP:"
// proxy, an entry nothing resolves to, and a first address that cannot be
// read.
#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "contact_loading_test_support.h"
#include "platform/com/activation.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/items.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::recipients {
namespace {

using testing::ContactLoadingTest;

std::string Dn(const std::string& alias) {
  return "/o=Example/ou=First Site/cn=Recipients/cn=" + alias;
}

class ContactEmailTest : public ContactLoadingTest {
 protected:
  // A new contact with this first or second address, wrapped; not saved,
  // so resolving its address cannot find the contact itself.
  std::shared_ptr<safeitems::SafeContactItem> Contact(const std::string& address,
                                                      const std::string& type, int slot = 1) {
    auto contact = outlook::As<outlook::ContactItem>(
        Contacts(kExchangeStore)->Items()->Add(outlook::OlItemType::olContactItem));
    contact->SetFullName("Test Contact");
    if (slot == 1) {
      contact->SetEmail1Address(address);
      contact->SetEmail1AddressType(type);
    } else {
      contact->SetEmail2Address(address);
      contact->SetEmail2AddressType(type);
    }
    auto safe = std::dynamic_pointer_cast<safeitems::SafeContactItem>(
        com::CreateObject("crvRedemption.crvSafeContactItem"));
    safe->SetItem(contact);
    return safe;
  }
};

TEST_F(ContactEmailTest, TheResolversTakeTheirOwnSourcesAndFallBackToTheStoredAddress) {
  struct Case {
    const char* label;
    std::string address;
    const char* type;
    std::string smtpAddr;      // GetSMTPAddr
    std::string emailOld;      // GetEmailOld
    std::string contactEmail;  // GetContactEmail
    std::string email;         // GetEmail
  };
  const Case cases[] = {
      {"PR_SMTP_ADDRESS with an @", Dn("dfox"), "EX", "dana@example.com", "dana@example.com",
       "dana@example.com", "dana@example.com"},
      // The directory's SmtpAddress reads PR_SMTP_ADDRESS first, so both
      // sources give the same text here.
      {"PR_SMTP_ADDRESS without an @", Dn("umoss"), "EX", "umoss", "umoss", "umoss", "umoss"},
      {"no PR_SMTP_ADDRESS: SmtpAddress, the primary proxy", Dn("bstone"), "EX",
       "bob.stone@example.com", "bob.stone@example.com", "", "bob.stone@example.com"},
      {"only secondary smtp: proxies", Dn("lquinn"), "EX", "", "", "", ""},
      {"an entry the directory does not hold", Dn("nobody"), "EX", Dn("nobody"), Dn("nobody"),
       Dn("nobody"), Dn("nobody")},
      {"an SMTP address", "pat@example.org", "SMTP", "pat@example.org", "pat@example.org",
       "pat@example.org", "pat@example.org"},
  };
  for (const char* version : {"16.0.0.4266", "11.0.0.8169"}) {
    Start(version);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + ", " + version);
      auto safe = Contact(c.address, c.type);
      int16_t slot = 1;
      EXPECT_EQ(wizard->GetSMTPAddr(safe, slot), c.smtpAddr);
      EXPECT_EQ(wizard->GetEmailOld(safe), c.emailOld);
      EXPECT_EQ(wizard->GetContactEmail(safe), c.contactEmail);
      EXPECT_EQ(wizard->GetEmail(safe), c.email);
      // The same address in the second slot, for GetSMTPAddr.
      auto second = Contact(c.address, c.type, 2);
      slot = 2;
      EXPECT_EQ(wizard->GetSMTPAddr(second, slot), c.smtpAddr);
    }
    EXPECT_TRUE(NewMessages().empty());
  }
}

// An unresolvable SMTP-typed text: GetEmailOld gives the stored address
// with its blanks trimmed only when the entry gives no SMTP address; any
// failure gives it unchanged.
TEST_F(ContactEmailTest, AFailedResolutionGivesTheAddressUntrimmed) {
  Start();
  auto safe = Contact(" " + Dn("nobody") + " ", "EX");
  int16_t slot = 1;
  EXPECT_EQ(wizard->GetSMTPAddr(safe, slot), " " + Dn("nobody") + " ");
  EXPECT_EQ(wizard->GetEmailOld(safe), " " + Dn("nobody") + " ");
}

TEST_F(ContactEmailTest, AnUnreadableFirstAddressGivesTwoMessagesAndNothing) {
  struct Case {
    const char* label;
    std::function<std::string(std::shared_ptr<safeitems::SafeContactItem>&)> member;
    std::string title;
  };
  Start();
  const Case cases[] = {
      {"GetEmailOld", [&](auto& s) { return wizard->GetEmailOld(s); },
       "frmWizard.GetEmailOld - " + common::AppTitle()},
      {"GetContactEmail", [&](auto& s) { return wizard->GetContactEmail(s); },
       "basGlobals.GetContactEmail"},
      {"GetEmail", [&](auto& s) { return wizard->GetEmail(s); },
       "frmWizard.GetEmail - " + common::AppTitle()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start();
    auto safe = Contact("kim@example.org", "SMTP");
    Faults().FailNth("Item.Read:Email1Address", 1);
    EXPECT_EQ(c.member(safe), "");
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, c.title);
    EXPECT_EQ(messages[0].style, forms::vbExclamation);
    EXPECT_NE(messages[0].text.find("\r\nError "), std::string::npos);
    EXPECT_EQ(messages[1].title, c.title);
    EXPECT_EQ(messages[1].style, forms::vbCritical);
    EXPECT_EQ(messages[1].text, "Problem Contact: Test Contact");
  }
}

}  // namespace
}  // namespace corvane::recipients
