// The object-model members that Outlook 2000's object library lacks, as
// each library reaches them (by name in the library for Outlook 2000 to
// 2003, typed in the other): the same picks, types, users, addresses and
// folder paths on the same Exchange directory.
#include <gtest/gtest.h>

#include <string>

#include "legacy/object_model_members.h"
#include "merge/gal_addr_bk_test_support.h"

namespace corvane::merge::testing {
namespace {

using outlook::OlAddressEntryUserType;

#ifdef CORVANE_LEGACY
static_assert(legacy::kObjectModelByName, "Outlook 2000's library: calls by name");
#else
static_assert(!legacy::kObjectModelByName, "Outlook 2007's library: typed calls");
#endif

using ObjectModelMembers = GalAddrBkTest;

TEST_F(ObjectModelMembers, PicksTheirTypesAndTheirUsersReadAlike) {
  Pick({"Fay Moss", "Merge Outer", "someone@elsewhere.example.org"});
  const com::ObjectPtr dialog = common::Globals().SelectNamesDialog;
  ASSERT_EQ(legacy::PickedNamesCount(dialog), 3);
  EXPECT_EQ(legacy::PickedNamesCount(nullptr), 0);

  struct Case {
    int32_t pick;
    OlAddressEntryUserType type;
    const char* name;  // the Exchange user's; nullptr for none
    const char* smtp;
  };
  const Case cases[] = {
      {1, OlAddressEntryUserType::olExchangeUserAddressEntry, "Fay Moss", "fay.moss@example.com"},
      {2, OlAddressEntryUserType::olExchangeDistributionListAddressEntry, nullptr, nullptr},
      {3, OlAddressEntryUserType::olSmtpAddressEntry, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    const com::ObjectPtr entry = legacy::PickedAddressEntry(dialog, c.pick);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(legacy::AddressEntryUserTypeOf(entry), c.type);
    const outlook::ExchangeUserPtr user = legacy::ExchangeUserOf(entry);
    if (!c.name) {
      EXPECT_EQ(user, nullptr);
      continue;
    }
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(legacy::ExchangeUserName(user), c.name);
    EXPECT_EQ(legacy::ExchangeUserSmtpAddress(user), c.smtp);
  }
}

TEST_F(ObjectModelMembers, AFolderPathReadsAsTheFolderHasIt) {
  for (auto f :
       {outlook::OlDefaultFolders::olFolderInbox, outlook::OlDefaultFolders::olFolderDrafts}) {
    const outlook::FolderPtr folder = Default(f);
    SCOPED_TRACE(folder->Name());
    EXPECT_EQ(legacy::FolderPathOf(folder), folder->FolderPath());
    EXPECT_EQ(legacy::FolderPathOf(folder).rfind("\\\\", 0), 0u);
  }
}

}  // namespace
}  // namespace corvane::merge::testing
