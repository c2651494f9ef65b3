// The object-model members that Outlook 2000's object library lacks, as
// each library reaches them (by name in the library for Outlook 2000 to
// 2003, typed in the other): the same picks, types, users, addresses and
// folder paths on the same Exchange directory.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "legacy/object_model_members.h"
#include "merge/gal_addr_bk_test_support.h"
#include "platform/com/com_error.h"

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

// An object that answers calls by name only, as an object of a type the
// object library does not know (Object-typed) does: each call goes to the
// object it stands for.
class ByNameOnly : public com::Object {
 public:
  explicit ByNameOnly(com::ObjectPtr inner) : inner_(std::move(inner)) {}
  std::string TypeName() const override { return inner_->TypeName(); }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override {
    return inner_->Invoke(name, kind, args);
  }

 private:
  com::ObjectPtr inner_;
};

// The library for Outlook 2000 to 2003 calls these members by name at run
// time: an untyped object serves it. The other library calls them typed.
TEST_F(ObjectModelMembers, OnlyTheOlderOutlooksLibraryCallsThemByName) {
  Pick({"Fay Moss"});
  const auto untyped = std::make_shared<ByNameOnly>(common::Globals().SelectNamesDialog);
  const auto folder =
      std::make_shared<ByNameOnly>(Default(outlook::OlDefaultFolders::olFolderInbox));
  if (legacy::kObjectModelByName) {
    EXPECT_EQ(legacy::PickedNamesCount(untyped), 1);
    const com::ObjectPtr entry = legacy::PickedAddressEntry(untyped, 1);
    EXPECT_EQ(legacy::AddressEntryUserTypeOf(std::make_shared<ByNameOnly>(entry)),
              OlAddressEntryUserType::olExchangeUserAddressEntry);
    const outlook::ExchangeUserPtr user = legacy::ExchangeUserOf(entry);
    EXPECT_EQ(legacy::ExchangeUserName(std::make_shared<ByNameOnly>(user)), "Fay Moss");
    EXPECT_EQ(legacy::ExchangeUserSmtpAddress(std::make_shared<ByNameOnly>(user)),
              "fay.moss@example.com");
    EXPECT_EQ(legacy::FolderPathOf(folder),
              Default(outlook::OlDefaultFolders::olFolderInbox)->FolderPath());
  } else {
    try {
      legacy::PickedNamesCount(untyped);
      ADD_FAILURE() << "a typed call took an untyped object";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), 13) << "type mismatch";
    }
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
