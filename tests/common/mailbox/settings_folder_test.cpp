// The settings folder in every layout a mailbox can be in, the Templates
// folder of both layouts, and the folder path texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "mailbox_test_support.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"

namespace corvane::common {
namespace {

// Checks where the settings and Templates folders are found or created, and the path texts built
// for folders. Most of the work is done by tables: each row describes a mailbox, a new Outlook is
// started on it, the helper runs, and the resulting path is compared with the expected text.
// Failures are injected between the start and the call, then cleared before the mailbox is
// inspected. Asking a second time shows that a folder once made is found again and not duplicated.
constexpr const char* kCurrent = "\\\\Personal Folders\\Pellmoor Settings\\Corvane";
constexpr const char* kParentOnly = "\\\\Personal Folders\\Pellmoor Settings";
constexpr const char* kOld = "\\\\Personal Folders\\zz_Orvath_Corvane_Settings";

// One injected failure, passed to FailNth. {"Folders.Add", 1, false} fails only the first
// creation, so a fallback folder can still be made; with true as the last value every later
// creation fails as well.
struct Knob {
  const char* name;
  uint64_t nth;
  bool fromThenOn;
};

struct LayoutCase {
  const char* what;
  const char* folders;      // the store root's folders beside the default ones
  std::vector<Knob> knobs;  // failures while the folder is looked up or made
  const char* expected;     // FolderPathGet of the result; "" for nothing
  // Differs from `expected` where the failures kept the current layout from being completed: a
  // lone "Pellmoor Settings" gets its "Corvane" child on the second call.
  const char* again;        // the same, asked again once nothing fails
  bool parentLeft;          // "Pellmoor Settings" is still at the root afterwards
  bool oldLeft;             // "zz_Orvath_Corvane_Settings" is at the root afterwards
};

class SettingsFolderTest : public testing::MailboxTest {};

// The rows follow the fallback order. When the child cannot be made, an empty parent is renamed to
// the older name. A parent with content keeps its name and a new older-layout folder is made
// beside it. If that fails too, the parent itself is returned. Without a parent the older-layout
// folder is tried, and if that cannot be made the result is null.
TEST_F(SettingsFolderTest, EveryLayoutGivesTheFolderItShould) {
  const LayoutCase cases[] = {
      {"an empty mailbox gets the current layout", "[]", {}, kCurrent, kCurrent, true, false},
      {"the current layout is found",
       R"([{"name": "Pellmoor Settings", "folders": [{"name": "Corvane"}]}])",
       {},
       kCurrent,
       kCurrent,
       true,
       false},
      {"the older layout alone is used and nothing is made",
       R"([{"name": "zz_Orvath_Corvane_Settings"}])",
       {},
       kOld,
       kOld,
       false,
       true},
      {"with both layouts the current one wins and the older stays",
       R"([{"name": "zz_Orvath_Corvane_Settings"},
           {"name": "Pellmoor Settings", "folders": [{"name": "Corvane"}]}])",
       {},
       kCurrent,
       kCurrent,
       true,
       true},
      {"an empty parent whose child cannot be made takes the older name",
       R"([{"name": "Pellmoor Settings"}])",
       {{"Folders.Add", 1, false}},
       kOld,
       kOld,
       false,
       true},
      {"a parent holding items keeps its name; a new older-layout folder is made",
       R"([{"name": "Pellmoor Settings", "items": [{"Subject": "kept"}]}])",
       {{"Folders.Add", 1, false}},
       kOld,
       kOld,
       true,
       true},
      {"a parent holding a folder keeps its name; a new older-layout folder is made",
       R"([{"name": "Pellmoor Settings", "folders": [{"name": "Other"}]}])",
       {{"Folders.Add", 1, false}},
       kOld,
       kOld,
       true,
       true},
      {"a parent with content is returned itself when nothing can be made",
       R"([{"name": "Pellmoor Settings", "items": [{"Subject": "kept"}]}])",
       {{"Folders.Add", 1, true}},
       kParentOnly,
       kCurrent,
       true,
       false},
      {"an empty parent keeps its name when the rename fails",
       R"([{"name": "Pellmoor Settings"}])",
       {{"Folders.Add", 1, false}, {"Folder.SetName", 1, false}},
       kParentOnly,
       kCurrent,
       true,
       false},
      {"item counts that cannot be read count as an empty parent",
       R"([{"name": "Pellmoor Settings", "items": [{"Subject": "kept"}]}])",
       {{"Folders.Add", 1, false}, {"Items.Count", 1, true}},
       kOld,
       kOld,
       false,
       true},
      {"a parent made just now whose child cannot be made takes the older name",
       "[]",
       {{"Folders.Add", 2, false}},
       kOld,
       kOld,
       false,
       true},
      {"without a parent the older-layout folder is made",
       "[]",
       {{"Folders.Add", 1, false}},
       kOld,
       kOld,
       false,
       true},
      {"nothing at all can be made", "[]", {{"Folders.Add", 1, true}}, "", kCurrent, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartText(testing::PersonalProfile(c.folders));
    // Set only after the start, so the numbers refer to the calls made by the lookup. In an empty
    // mailbox the first Folders.Add makes the parent and the second the child, so failing number 2
    // leaves a new parent without a child.
    for (const auto& k : c.knobs)
      Faults().FailNth(k.name, k.nth, k.fromThenOn);
    outlook::FolderPtr folder = GetSettingsFolder();
    // The checks below and the second lookup must run without injected failures.
    Faults().ClearAll();
    // Null is turned into empty text here, because FolderPathGet answers a null folder with a
    // single backslash.
    EXPECT_EQ(folder ? FolderPathGet(folder) : std::string(), c.expected);
    EXPECT_EQ(HasSubFolder(Root(), "Pellmoor Settings"), c.parentLeft);
    EXPECT_EQ(HasSubFolder(Root(), kOldSettingsFolderName), c.oldLeft);
    EXPECT_TRUE(Messages().empty()) << Ui().Report();

    // Taken after the first call, so it already contains whatever that call made at the root.
    const std::vector<std::string> before = SubFolderNames(Root());
    outlook::FolderPtr again = GetSettingsFolder();
    ASSERT_TRUE(again);
    EXPECT_EQ(FolderPathGet(again), c.again);
    // Where the two paths differ, the second call has to finish the layout and may add folders, so
    // the root is compared only when they agree.
    if (std::string(c.expected) == c.again) {
      EXPECT_EQ(SubFolderNames(Root()), before) << "a found folder makes nothing new";
    }
  }
}

TEST_F(SettingsFolderTest, TheFolderNamesComeFromTheResourceLibrary) {
  StartText(testing::PersonalProfile());
  // Has to run before the lookup, which takes the folder names from the shared reader. The test is
  // skipped where the library was not built.
  if (!LoadResourceLibrary())
    GTEST_SKIP() << "test resource library not built (needs binutils-mingw-w64-i686)";
  outlook::FolderPtr folder = GetSettingsFolder();
  ASSERT_TRUE(folder);
  // The library's names differ from the ones expected elsewhere in these tests, so this path
  // proves that they were read from it.
  EXPECT_EQ(FolderPathGet(folder), "\\\\Personal Folders\\Pellmoor Test Settings\\Corvane Test");
  EXPECT_FALSE(HasSubFolder(Root(), "Pellmoor Settings"));
}

TEST_F(SettingsFolderTest, WithoutOutlookThereIsNoFolderAndWithoutTheReaderAnError) {
  StartText(testing::PersonalProfile());
  // Only the global is cleared. The fixture's app_ keeps Outlook running, so it can be put back
  // below and Root() still works.
  Globals().gOutlookApp = nullptr;
  EXPECT_EQ(GetSettingsFolder(), nullptr);
  EXPECT_EQ(GetTemplatesFolder(), nullptr);

  // Outlook is restored first, so that the missing reader is the only cause of the error.
  Globals().gOutlookApp = app_;
  Globals().clsRes = nullptr;
  EXPECT_THROW(GetSettingsFolder(), com::ComError);
  // The error must come before anything is created, leaving no half-made layout in the mailbox.
  EXPECT_FALSE(HasSubFolder(Root(), "Pellmoor Settings"));
}

struct TemplatesCase {
  const char* what;
  const char* folders;
  const char* expected;
  int32_t items;  // items in the folder found (0 when it was made)
};

// In the current layout Templates is a child of the settings folder; in the older one it is a
// separate folder at the store root, beside the settings folder.
TEST_F(SettingsFolderTest, TheTemplatesFolderIsFoundOrMadeForEitherLayout) {
  const TemplatesCase cases[] = {
      {"current layout, made inside the settings folder", "[]",
       "\\\\Personal Folders\\Pellmoor Settings\\Corvane\\Templates", 0},
      {"current layout, found",
       R"([{"name": "Pellmoor Settings", "folders": [{"name": "Corvane", "folders": [
           {"name": "Templates", "items": [{"Subject": "Welcome"}]}]}]}])",
       "\\\\Personal Folders\\Pellmoor Settings\\Corvane\\Templates", 1},
      {"older layout, made beside the Inbox", R"([{"name": "zz_Orvath_Corvane_Settings"}])",
       "\\\\Personal Folders\\zz_Orvath_Corvane_Template", 0},
      {"older layout, found",
       R"([{"name": "zz_Orvath_Corvane_Settings"},
           {"name": "zz_Orvath_Corvane_Template", "items": [{"Subject": "Welcome"}]}])",
       "\\\\Personal Folders\\zz_Orvath_Corvane_Template", 1},
      {"an older-layout name in another case is no older layout",
       R"([{"name": "ZZ_orvath_corvane_settings"}])",
       "\\\\Personal Folders\\ZZ_orvath_corvane_settings\\Templates", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartText(testing::PersonalProfile(c.folders));
    outlook::FolderPtr templates = GetTemplatesFolder();
    ASSERT_TRUE(templates);
    // The last row shows two different comparisons: the settings lookup accepts the older name in
    // another case, but the layout test wants it exact. The folder is therefore treated as the
    // current layout and gets a Templates child.
    EXPECT_EQ(FolderPathGet(templates), c.expected);
    // One item shows that the existing folder was returned, zero that a new one was made.
    EXPECT_EQ(templates->Items()->Count(), c.items);
    outlook::FolderPtr again = GetTemplatesFolder();
    ASSERT_TRUE(again);
    // Entry ids are compared because they identify the stored folder, whichever object stands for
    // it.
    EXPECT_EQ(again->EntryID(), templates->EntryID()) << "made once, then found";
  }
}

TEST_F(SettingsFolderTest, TemplatesFolderIsNothingWithoutSettingsAndItsCreationErrorIsRaised) {
  StartText(testing::PersonalProfile());
  // No creation succeeds, so there is no settings folder, and the Templates lookup passes that on
  // as null without raising.
  Faults().FailNth("Folders.Add", 1, true);
  EXPECT_EQ(GetTemplatesFolder(), nullptr);
  Faults().ClearAll();

  StartText(testing::PersonalProfile(
      R"([{"name": "Pellmoor Settings", "folders": [{"name": "Corvane"}]}])"));
  // The settings folder already exists in this mailbox, so the first creation is that of Templates
  // itself, and its error must reach the caller.
  Faults().FailNth("Folders.Add", 1, false);
  EXPECT_THROW(GetTemplatesFolder(), com::ComError);
}

TEST_F(SettingsFolderTest, FolderPathGetNamesEveryAncestorFromTheStoreRoot) {
  StartFixture("exchange.json");
  outlook::FolderPtr archive;
  // Root() leads only to the default store, so the root of the second store is searched for among
  // the session's top folders.
  for (int32_t i = 1; i <= Session()->Folders()->Count(); ++i)
    if (Session()->Folders()->Item(i)->Name() == "Archive")
      archive = Session()->Folders()->Item(i);
  ASSERT_TRUE(archive);
  outlook::FolderPtr made = FolderAt("Projects")->Folders()->Add("2026");
  struct Case {
    outlook::FolderPtr folder;
    const char* expected;
  };
  const Case cases[] = {
      {Root(), "\\\\Mailbox - Ann Lee"},
      {FolderAt("Inbox"), "\\\\Mailbox - Ann Lee\\Inbox"},
      {made, "\\\\Mailbox - Ann Lee\\Projects\\2026"},
      {FolderAt("Old Projects", archive), "\\\\Archive\\Old Projects"},
      {nullptr, "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The null row gives a single backslash and not empty text, so callers that may hold no folder
    // have to test for it themselves.
    EXPECT_EQ(FolderPathGet(c.folder), c.expected);
  }
}

TEST_F(SettingsFolderTest, FolderPathGetWorksOnAFolderHandedToWordsApartment) {
  StartText(testing::PersonalProfile(R"([{"name": "Clients", "folders": [{"name": "Acme"}]}])"));
  // Fetched while still in the main apartment, which is the one named as its owner when it is
  // marshalled below.
  outlook::FolderPtr acme = FolderAt("Clients\\Acme");
  auto word = com::Apartment::Create("Word");
  // From here to the end of the test the code runs in Word's apartment, so the folder is reached
  // through a proxy.
  com::ApartmentScope inWord(*word);
  com::ObjectPtr proxy = com::Marshal(acme, com::Apartment::Main());
  // Makes sure that a proxy is really being tested; with a direct pointer the path check would
  // prove nothing about crossing apartments.
  ASSERT_NE(com::AsProxy(proxy), nullptr);
  EXPECT_EQ(FolderPathGet(proxy), "\\\\Personal Folders\\Clients\\Acme");
}

TEST_F(SettingsFolderTest, FolderPathDisplayReplacesTheStoreRootName) {
  StartText(testing::PersonalProfile(R"([{"name": "Clients", "folders": [{"name": "Acme"}]}])"));
  struct Case {
    outlook::FolderPtr folder;
    // Replaces the first part of the path only; empty text keeps the store's own name.
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {FolderAt("Clients\\Acme"), "", "\\\\Personal Folders\\Clients\\Acme"},
      {FolderAt("Clients\\Acme"), "Mailbox", "\\\\Mailbox\\Clients\\Acme"},
      {FolderAt("Inbox"), "Top of Information Store", "\\\\Top of Information Store\\Inbox"},
      {Root(), "", "\\\\Personal Folders"},
      {Root(), "Mailbox", "\\\\Mailbox"},
      {nullptr, "Mailbox", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " -> " + c.expected);
    // With "Mailbox", \\Personal Folders\Clients\Acme becomes \\Mailbox\Clients\Acme. A null
    // folder gives empty text even when a name is passed, unlike the single backslash of
    // FolderPathGet.
    EXPECT_EQ(FolderPathDisplay(c.folder, c.name), c.expected);
  }
}

}  // namespace
}  // namespace corvane::common
