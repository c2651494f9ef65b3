// Profiles: built from a description, reopened, and a description with a
// fault refused with its file and line, leaving nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/com/activation.h"
#include "platform/runtime/dates.h"
#include "sim/profile_values.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Builds profiles from JSON descriptions in temporary folders and checks both outcomes. Accepted
// descriptions are examined through the running application's objects and on disk. Refused ones
// must raise ProfileError with text that begins with the file name and the line of the fault.
// Three tables of faulty descriptions feed one parameterised test, which also demands that the
// temporary folder ends up empty, while settings edited by hand go through Profile::Open instead.
// The remaining tests cover the date parser, the nesting limit for folders and the refusal to
// build into a folder that already holds something.
class Profiles : public SimTest {};

// The expected values mirror basic.json, so an edit to that fixture has to be matched here.
// Collections count from 1, which is why the first account is Item(1).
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
  // The store databases live in their own subfolder, beside profile.json rather than inside it.
  EXPECT_TRUE(std::filesystem::exists(profile->Folder() / "stores" / "store-1.db"));
  // The document-management store has no default folders.
  EXPECT_EQ(
      ErrorOf([&] {
        // ErrorOf runs the call and hands back its error code, so the test can tell this refusal
        // from some other failure. The store itself must be found by its display name first.
        ns->Stores()->Item("DMS Documents")->GetDefaultFolder(OlDefaultFolders::olFolderInbox);
      }),
      err::kObjectNotFound);
}

// Identity is what counts here: a client that creates the application by name must get the very
// object the fixture started, with or without a server name, and not a second instance with its
// own state.
TEST_F(Profiles, RunningInstanceIsWhatCreateObjectReturns) {
  auto made = com::CreateObject("Outlook.Application");
  // CreateObject hands back the base object, so the application pointer is cast to the same base
  // before the addresses are compared.
  EXPECT_EQ(made.get(), static_cast<com::Object*>(app.get()));
  auto byServer = com::CreateObject("Outlook.Application", "localhost");
  EXPECT_EQ(byServer.get(), static_cast<com::Object*>(app.get()));
  // The name is given in lower case on purpose, and it must lead to the session the fixture
  // already holds. An unknown name raises an invalid argument error instead of returning null.
  EXPECT_EQ(app->GetNamespace("mapi").get(), ns.get());
  EXPECT_EQ(ErrorOf([&] { app->GetNamespace("OTHER"); }), err::kInvalidArgument);
  EXPECT_TRUE(ns->MAPIOBJECT());
  // Both results stay alive until the comparison is done, so a fresh object made on each call
  // would show up as two different addresses.
  EXPECT_EQ(ns->MAPIOBJECT().get(), ns->MAPIOBJECT().get());
}

// This test does not load basic.json, so it runs on the profile that SimTest prepares, which has a
// single store. The folder is opened a second time while the first profile is still open, so
// opening must not depend on exclusive access.
TEST_F(Profiles, SecondOpenSeesTheSameStores) {
  auto folder = profile->Folder();
  auto reopened = Profile::Open(folder);
  EXPECT_EQ(reopened->State()->stores.size(), 1u);
  // The store id has to come from what was saved. An id generated on each opening would differ
  // between the two profiles.
  EXPECT_EQ(reopened->State()->stores[0]->StoreId(), profile->State()->stores[0]->StoreId());
}

// One faulty description and the refusal it must cause. The line counts from 1 within json, so the
// line breaks in that text are part of the test and moving one changes the expected number. The
// message is only a fragment of the full text, and what labels the row in failures.
struct BadDescription {
  const char* what;
  const char* json;
  int line;
  const char* message;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadDescription& c, std::ostream* os) {
  *os << c.what;
}

class BadDescriptions : public ::testing::TestWithParam<BadDescription> {};

// Runs once for each row of the tables below. Besides the exception it checks the disk, because a
// refusal may come after the build has already started to write.
TEST_P(BadDescriptions, AreRefusedWithTheirLine) {
  const auto& c = GetParam();
  TempFolder temp;
  // The target does not exist yet and sits one level inside the temporary folder, so debris
  // written next to it under another name can be seen as well.
  auto target = temp.Path() / "profile";
  try {
    Profile::BuildFromText(target, c.json, "bad.json");
    // FAIL leaves the test at once, so the disk checks below run only for a description that was
    // refused.
    FAIL() << "accepted: " << c.what;
  } catch (const ProfileError& e) {
    std::string m = e.what();
    // The text is cut just after the colon that follows the line number: "bad.json:3: not valid
    // JSON" gives "bad.json:3:". If the separator is missing, npos + 1 wraps to 0, the cut is
    // empty and the comparison fails.
    EXPECT_EQ(m.substr(0, m.find(": ") + 1), "bad.json:" + std::to_string(c.line) + ":") << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  // Every entry found here is reported by name, so one run shows all that remained, including
  // working files outside the target.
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

// A line break in a name or an address would be written into the From and
// To lines of the messages that carry it, adding header lines of its own.
constexpr const char* kLineBreak = "a name or an address cannot hold a line break";
// Shared by the rows for the clock and the one for a birthday, so both kinds of date must be
// refused in the same words.
constexpr const char* kBadDate = "expected a date such as";

INSTANTIATE_TEST_SUITE_P(
    HeaderInjection, BadDescriptions,
    ::testing::Values(
        BadDescription{"LF in the user's name",
                       "{\"user\": {\n\"name\": \"Ann\\nBcc: all@example.com\"},\n"
                       "\"stores\": [{\"name\": \"A\"}]}",
                       2, kLineBreak},
        BadDescription{"CR in the user's address",
                       "{\"user\": {\"name\": \"Ann\",\n\"address\": \"a@x.com\\r\"},\n"
                       "\"stores\": [{\"name\": \"A\"}]}",
                       2, kLineBreak},
        BadDescription{"LF in an account's address",
                       "{\"accounts\": [\n{\"name\": \"a\",\n \"address\": "
                       "\"a@x.com\\nX-Evil: 1\"}],\n\"stores\": [{\"name\": \"A\"}]}",
                       3, kLineBreak},
        BadDescription{"LF in an account's user name",
                       "{\"accounts\": [\n{\"name\": \"a\", \"address\": \"a@x.com\",\n"
                       " \"user\": \"Ann\\n\"}],\n\"stores\": [{\"name\": \"A\"}]}",
                       3, kLineBreak},
        BadDescription{"LF in a sender's name",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Inbox\", "
                       "\"items\": [\n  {\"sender\": {\"name\": \"Dev\",\n  \"address\": "
                       "\"dev@x.org\\nBcc: z@y\"}}\n]}]}]}",
                       3, kLineBreak},
        BadDescription{"CR LF in a contact's e-mail address",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Contacts\", "
                       "\"items\": [\n  {\"type\": \"contact\", \"FullName\": \"Bo\",\n"
                       "   \"Email1Address\": \"bo@x.com\\r\\nBcc: all@x.com\"}\n]}]}]}",
                       3, kLineBreak},
        BadDescription{"LF in a contact's full name",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Contacts\", "
                       "\"items\": [\n  {\"type\": \"contact\",\n   \"FullName\": \"Bo\\nX: "
                       "1\"}\n]}]}]}",
                       3, kLineBreak},
        BadDescription{"LF in a To line",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Inbox\", "
                       "\"items\": [\n  {\"subject\": \"x\",\n   \"to\": "
                       "\"a@x.com\\nBcc: b@x.com\"}\n]}]}]}",
                       3, kLineBreak},
        BadDescription{"LF in a list member's address",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Contacts\", "
                       "\"items\": [\n  {\"type\": \"distlist\", \"DLName\": \"L\", "
                       "\"members\": [\n    {\"address\": \"m@x.com\\n\"}]}\n]}]}]}",
                       3, kLineBreak},
        BadDescription{"LF in a directory user's address",
                       "{\"stores\": [{\"name\": \"A\"}], \"address_book\": {\"users\": [\n"
                       "  {\"name\": \"Ann\",\n   \"smtp\": \"ann@x.com\\nBcc: b@x.com\"}]}}",
                       3, kLineBreak},
        BadDescription{"CR in a directory list's name",
                       "{\"stores\": [{\"name\": \"A\"}], \"address_book\": {\"lists\": [\n"
                       "  {\"name\": \"Sales\\r\"}]}}",
                       2, kLineBreak}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// Values that were taken silently and changed on the way: cut to 32 bits,
// moved to another month, read up to where they stopped making sense.
INSTANTIATE_TEST_SUITE_P(
    BadValues, BadDescriptions,
    ::testing::Values(
        BadDescription{"31 February",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"2027-02-31\"}", 2,
                       kBadDate},
        BadDescription{"29 February of a common year",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"2027-02-29 09:00\"}", 2,
                       kBadDate},
        BadDescription{"31 April", "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"2026-04-31\"}",
                       2, kBadDate},
        BadDescription{"year 0000",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"0000-01-01 00:00:00\"}", 2,
                       kBadDate},
        BadDescription{"text after the date",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"2026-12-21 09:00:00 "
                       "tomorrow\"}",
                       2, kBadDate},
        BadDescription{"text after the day",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"2026-12-21x\"}", 2,
                       kBadDate},
        BadDescription{"a signed month",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"clock\": \"2026-+1-21\"}", 2,
                       kBadDate},
        BadDescription{"a bad birthday",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Contacts\", "
                       "\"items\": [\n  {\"type\": \"contact\",\n   \"Birthday\": "
                       "\"1980-02-30\"}\n]}]}]}",
                       3, kBadDate},
        BadDescription{"version \"1.\"",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"outlook_version\": \"1.\"}", 2,
                       "the Outlook version must look like"},
        BadDescription{"version \"16..0\"",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"outlook_version\": \"16..0\"}", 2,
                       "the Outlook version must look like"},
        BadDescription{"version \"16.0 beta\"",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"outlook_version\": \"16.0 beta\"}", 2,
                       "the Outlook version must look like"},
        BadDescription{"editor 7", "{\"stores\": [{\"name\": \"A\"}],\n\"editor\": 7}", 2,
                       "the editor must be"},
        BadDescription{"editor 2^32 + 2",
                       "{\"stores\": [{\"name\": \"A\"}],\n\"editor\": 4294967298}", 2,
                       "the editor must be"},
        BadDescription{"access over 32 bits",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [\n  {\"name\": \"Inbox\",\n"
                       "   \"access\": 4294967359}]}]}",
                       3, "expected a 32-bit whole number"},
        BadDescription{
            "item number over 32 bits",
            "{\"stores\": [{\"name\": \"A\", \"folders\": [{\"name\": \"Inbox\", "
            "\"items\": [\n  {\"subject\": \"x\",\n   \"Importance\": -4294967295}\n]}]}]}",
            3, "the number does not fit 32 bits"},
        BadDescription{"store name with a backslash",
                       "{\"stores\": [\n  {\"name\": \"Mail\\\\Archive\"}]}", 2,
                       "the store name is not valid"},
        BadDescription{"blank store name", "{\"stores\": [\n  {\"name\": \"  \"}]}", 2,
                       "the store name is not valid"},
        BadDescription{"store name with a line break",
                       "{\"stores\": [\n  {\"name\": \"Mail\\nArchive\"}]}", 2,
                       "the store name is not valid"},
        BadDescription{"folder name with a line break",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [\n  {\"name\": "
                       "\"Old\\nMail\"}]}]}",
                       2, "the folder name is not valid"},
        BadDescription{"folder name with a tab",
                       "{\"stores\": [{\"name\": \"A\", \"folders\": [\n  {\"name\": "
                       "\"Old\\tMail\"}]}]}",
                       2, "the folder name is not valid"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// profile.json, edited by hand, is held to the same rules when the profile
// is opened, each fault at its line.
TEST(ProfileOpen, AHandEditedSettingsFileIsRefusedAtItsLine) {
  // A replacement made in the saved profile.json: from is searched for literally and to takes its
  // place. The message is again a fragment.
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* message;
  };
  // These search texts depend on how the builder lays out profile.json, including spacing and key
  // order. The second one runs on into the next line with its indentation so that it picks an
  // account's address. Its changed value stays on the first line of the match, which is where the
  // fault must be reported.
  const Case cases[] = {
      {"a line break in the user's name", "\"name\": \"Ann Lee\"",
       "\"name\": \"Ann Lee\\r\\nBcc: all@example.com\"", "cannot hold a line break"},
      {"a line break in an account's address", "\"address\": \"ann@example.com\",\n      \"name\"",
       "\"address\": \"ann@example.com\\nX: 1\",\n      \"name\"", "cannot hold a line break"},
      {"31 February", "\"clock\": \"2026-12-21 09:00:00\"", "\"clock\": \"2027-02-31 09:00:00\"",
       "expected a date"},
      {"version \"1.\"", "\"outlook_version\": \"16.0.0.4266\"", "\"outlook_version\": \"1.\"",
       "the Outlook version must look like"},
      {"editor 9", "\"editor\": 4", "\"editor\": 9", "the editor must be"},
      {"an unknown locale", "\"locale\": \"en-US\"", "\"locale\": \"xx-XX\"", "unknown locale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const auto folder = temp.Path() / "profile";
    // Each case starts from a fresh profile, so edits do not add up. The returned profile is
    // dropped at the end of this statement, before its settings file is edited.
    Profile::BuildFromText(folder, kMinimalProfile, "p.json");
    const auto file = folder / "profile.json";
    // Binary mode in both directions keeps the bytes as they are, so the edit is the only
    // difference from what the builder wrote.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const size_t at = text.find(c.from);
    // A changed layout of the settings file ends the test here and prints the text. Going on would
    // make replace throw an out_of_range error that says nothing about the cause.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string(c.from).size(), c.to);
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // Profile::Open reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    try {
      Profile::Open(folder);
      ADD_FAILURE() << "opened";
    } catch (const ProfileError& e) {
      const std::string m = e.what();
      // Here the message starts with the full path, which might itself contain a colon and a
      // space. The search therefore begins at the end of the path, and adding 2 keeps the
      // separator in the compared piece.
      EXPECT_EQ(m.substr(0, m.find(": ", file.string().size()) + 2),
                file.string() + ":" + std::to_string(line) + ": ")
          << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

// The shapes and limits a date may have.
TEST(ProfileValues, DatesAreTakenOnlyWhenWhole) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Most rows sit on an edge. 2000 is a leap year because 400 divides it, while 1900 is not. Years
  // run from 100 to 9999, and the last valid hour, minute and second are 23, 59 and 59. The time
  // may be left out, or its seconds, but a given field needs two digits and the separator must be
  // a space or a T. Leading blanks, fractions and empty text give no value.
  for (const Case& c : {Case{"2026-12-21", true},
                        Case{"2026-12-21 09:30", true},
                        Case{"2026-12-21T09:30:15", true},
                        Case{"2028-02-29", true},
                        Case{"2000-02-29", true},
                        Case{"0100-01-01", true},
                        Case{"9999-12-31 23:59:59", true},
                        Case{"1900-02-29", false},
                        Case{"0099-12-31", false},
                        Case{"2026-13-01", false},
                        Case{"2026-00-10", false},
                        Case{"2026-12-00", false},
                        Case{"2026-12-21 24:00", false},
                        Case{"2026-12-21 09:60", false},
                        Case{"2026-12-21 09:30:60", false},
                        Case{"2026-12-21 9:30", false},
                        Case{"2026-12-21 09:30:15.5", false},
                        Case{"2026-12-21/09:30", false},
                        Case{" 2026-12-21", false},
                        Case{"", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIsoDate(c.text).has_value(), c.valid);
  }
  // A parsed date is the same serial number the runtime computes from the separate parts, so the
  // two can be compared directly. Every part has a different value here, which exposes swapped
  // fields.
  EXPECT_EQ(*ParseIsoDate("2026-12-21 09:30:15"),
            runtime::DateTimeSerial(2026, 12, 21, 9, 30, 15).serial);
}

// Folders nested too deep are refused with their line before the stack can
// run out, and nothing of the profile is left behind.
TEST(ProfileFolders, NestingDeeperThanTheLimitIsRefusedAndLeavesNothing) {
  struct Case {
    const char* what;
    int depth;
  };
  // Both depths must give the same message, so the reader has to stop at the limit instead of
  // finding the full depth first.
  for (const Case& c :
       {Case{"one deeper than the limit", kMaxFolderDepth + 1}, Case{"ten thousand deep", 10000}}) {
    SCOPED_TRACE(c.what);
    std::string json = "{\"stores\": [{\"name\": \"A\", \"folders\": [\n";
    // Opens one level fewer than the wanted depth, because the folder named Last supplies the
    // final one: a depth of 3 gives F1, F2 and Last. The closing loop must run equally often, or
    // the text would be refused as broken JSON instead.
    for (int i = 1; i < c.depth; ++i)
      json += "{\"name\": \"F" + std::to_string(i) + "\", \"folders\": [\n";
    json += "{\"name\": \"Last\"}";
    for (int i = 1; i < c.depth; ++i)
      json += "]}";
    json += "]}]}";
    TempFolder temp;
    const auto target = temp.Path() / "profile";
    try {
      Profile::BuildFromText(target, json, "deep.json");
      ADD_FAILURE() << "accepted";
    } catch (const ProfileError& e) {
      // The list that is one too deep opens on the line of the last folder taken.
      EXPECT_EQ(std::string(e.what()), "deep.json:" + std::to_string(kMaxFolderDepth + 1) +
                                           ": folders are nested more than " +
                                           std::to_string(kMaxFolderDepth) + " deep");
    }
    for (auto& e : std::filesystem::directory_iterator(temp.Path()))
      ADD_FAILURE() << "left behind: " << e.path();
  }
}

// The accepting side of the same limit: kMaxFolderDepth - 1 nested folders plus Last make exactly
// kMaxFolderDepth. Together with the test above it pins the boundary, so an off-by-one in either
// direction fails one of them. The folders may share the name F because each has a different
// parent.
TEST(ProfileFolders, NestingUpToTheLimitIsBuilt) {
  std::string json = "{\"stores\": [{\"name\": \"A\", \"folders\": [";
  for (int i = 1; i < kMaxFolderDepth; ++i)
    json += "{\"name\": \"F\", \"folders\": [";
  json += "{\"name\": \"Last\"}";
  for (int i = 1; i < kMaxFolderDepth; ++i)
    json += "]}";
  json += "]}]}";
  TempFolder temp;
  auto profile = Profile::BuildFromText(temp.Path() / "profile", json, "deep.json");
  EXPECT_TRUE(std::filesystem::exists(profile->Folder() / "profile.json"));
}

// The description is one that builds elsewhere, so the file already in the target is the only
// reason for the refusal. The clean-up after a failed build must not reach files that were there
// before it.
TEST(ProfileFolders, ANonEmptyFolderIsNeverOverwritten) {
  TempFolder temp;
  std::ofstream(temp.Path() / "keep.txt") << "mine";
  EXPECT_THROW(Profile::BuildFromText(temp.Path(), kMinimalProfile, "x.json"), ProfileError);
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "keep.txt"));
}

}  // namespace
}  // namespace corvane::sim::testing
