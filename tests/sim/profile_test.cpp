// Profiles: built from a description, reopened, and a description with a
// fault refused with its file and line, leaving nothing behind.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/com/activation.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

class Profiles : public SimTest {};

TEST_F(Profiles, FixtureBuildsWithItsSettings) {
  StartWithFixture("basic.json");
  EXPECT_EQ(app->Version(), "16.0.0.4266");
  EXPECT_EQ(app->Name(), "Outlook");
  EXPECT_EQ(ns->CurrentUser()->Name(), "Ann Lee");
  EXPECT_EQ(ns->CurrentUser()->Address(), "ann@example.com");
  EXPECT_EQ(ns->Accounts()->Count(), 2);
  EXPECT_EQ(ns->Accounts()->Item(1)->DisplayName(), "ann@example.com");
  EXPECT_EQ(ns->Stores()->Count(), 4);
  EXPECT_EQ(ns->DefaultStore()->DisplayName(), "Personal Folders");
  EXPECT_TRUE(std::filesystem::exists(profile->Folder() / "profile.json"));
  EXPECT_TRUE(std::filesystem::exists(profile->Folder() / "stores" / "store-1.db"));
  // The document-management store has no default folders.
  EXPECT_EQ(
      ErrorOf([&] {
        ns->Stores()->Item("DMS Documents")->GetDefaultFolder(OlDefaultFolders::olFolderInbox);
      }),
      err::kObjectNotFound);
}

TEST_F(Profiles, RunningInstanceIsWhatCreateObjectReturns) {
  auto made = com::CreateObject("Outlook.Application");
  EXPECT_EQ(made.get(), static_cast<com::Object*>(app.get()));
  auto byServer = com::CreateObject("Outlook.Application", "localhost");
  EXPECT_EQ(byServer.get(), static_cast<com::Object*>(app.get()));
  EXPECT_EQ(app->GetNamespace("mapi").get(), ns.get());
  EXPECT_EQ(ErrorOf([&] { app->GetNamespace("OTHER"); }), err::kInvalidArgument);
  EXPECT_TRUE(ns->MAPIOBJECT());
  EXPECT_EQ(ns->MAPIOBJECT().get(), ns->MAPIOBJECT().get());
}

TEST_F(Profiles, SecondOpenSeesTheSameStores) {
  auto folder = profile->Folder();
  auto reopened = Profile::Open(folder);
  EXPECT_EQ(reopened->State()->stores.size(), 1u);
  EXPECT_EQ(reopened->State()->stores[0]->StoreId(), profile->State()->stores[0]->StoreId());
}

struct BadDescription {
  const char* what;
  const char* json;
  int line;
  const char* message;
};

void PrintTo(const BadDescription& c, std::ostream* os) {
  *os << c.what;
}

class BadDescriptions : public ::testing::TestWithParam<BadDescription> {};

TEST_P(BadDescriptions, AreRefusedWithTheirLine) {
  const auto& c = GetParam();
  TempFolder temp;
  auto target = temp.Path() / "profile";
  try {
    Profile::BuildFromText(target, c.json, "bad.json");
    FAIL() << "accepted: " << c.what;
  } catch (const ProfileError& e) {
    std::string m = e.what();
    EXPECT_EQ(m.substr(0, m.find(": ") + 1), "bad.json:" + std::to_string(c.line) + ":") << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  for (auto& e : std::filesystem::directory_iterator(temp.Path()))
    ADD_FAILURE() << "left behind: " << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDescriptions,
    ::testing::Values(
        BadDescription{"syntax", "{\n  \"stores\": [\n    {\"name\": \"A\",}\n  ]\n}", 3,
                       "not valid JSON"},
        BadDescription{"no stores", "{\n  \"user\": {\"name\": \"x\"}\n}", 1, "no stores"},
        BadDescription{"unknown top key",
                       "{\n  \"stores\": [{\"name\": \"A\"}],\n  \"colour\": 1\n}", 3,
                       "unknown key \"colour\""},
        BadDescription{"store kind",
                       "{\"stores\": [\n  {\"name\": \"A\",\n   \"kind\": \"floppy\"}\n]}", 3,
                       "the kind must be"},
        BadDescription{"bad date", "{\n\"clock\": \"yesterday\",\n\"stores\": [{\"name\": \"A\"}]}",
                       2, "expected a date"},
        BadDescription{"unknown item property",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [\n {\"name\": \"Contacts\", "
                       "\"items\": [\n"
                       "  {\"type\": \"contact\",\n   \"Shoesize\": \"42\"}\n ]}\n]}]}",
                       4, "\"Shoesize\" cannot be set"},
        BadDescription{
            "member not found",
            "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Contacts\", \"items\": [\n"
            "  {\"type\": \"distlist\", \"DLName\": \"L\", \"members\": [\n    {\"contact\": "
            "\"ghost\"}\n]}]}]}]}",
            3, "no item has the id \"ghost\""},
        BadDescription{"duplicate store", "{\"stores\": [{\"name\": \"A\"},\n {\"name\": \"a\"}]}",
                       2, "two stores"},
        BadDescription{"wrong value type",
                       "{\"outlook_version\": 16,\n\"stores\": [{\"name\": \"A\"}]}", 1,
                       "expected a text"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(ProfileFolders, ANonEmptyFolderIsNeverOverwritten) {
  TempFolder temp;
  std::ofstream(temp.Path() / "keep.txt") << "mine";
  EXPECT_THROW(Profile::BuildFromText(temp.Path(), kMinimalProfile, "x.json"), ProfileError);
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "keep.txt"));
}

}  // namespace
}  // namespace corvane::sim::testing
