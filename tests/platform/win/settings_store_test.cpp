// VB's settings store: defaults, where the values live, GetAllSettings'
// order, the three kinds of DeleteSetting and the errors VB raises.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/win/settings_store.h"
#include "support/error_of.h"
#include "win_test_support.h"

namespace corvane::win {
namespace {

using testing::RegistryTest;

// Checks saving, reading, listing and deleting settings, which are addressed by application,
// section and key and live as registry strings under HKEY_CURRENT_USER. Most tests write through
// SaveSetting and check through the same API or directly at the registry path. Errors are raised,
// and ErrorOf turns them into numbers to compare. The last test sets up its own registry in a
// temporary directory, to compare a failed save with what the disk holds.
constexpr const char* kApp = "Brackwell";
// Only text to the store: it becomes a key name as it stands and is not read as a number.
constexpr const char* kSection = "0x2235853619864";

using test_support::ErrorOf;

TEST_F(RegistryTest, GetSettingGivesTheDefaultOnlyWhenTheValueIsAbsent) {
  SaveSetting(kApp, kSection, "Stored Empty", "");
  SaveSetting(kApp, kSection, "HTML Routine", "B");
  // Written past SaveSetting, which stores strings, to plant a value of another type under the
  // same section.
  Put(HKEY_CURRENT_USER, std::string(kProgramSettingsKey) + "\\" + kApp + "\\" + kSection, "Number",
      RegValue::Dword(5));
  struct Row {
    const char* app;
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
  };
  // Where a stored value is expected, the default differs from it: the first row stores B and
  // passes A, so A would mean the lookup missed.
  for (const Row& row : {
           Row{kApp, kSection, "HTML Routine", "A", "B"},
           Row{"BRACKWELL", kSection, "html routine", "A", "B"},  // names ignore case
           Row{kApp, kSection, "UnsubscribeKeyWords", "KeyNotInReg", "KeyNotInReg"},
           Row{kApp, kSection, "Stored Empty", "KeyNotInReg", ""},  // empty is not absent
           Row{kApp, kSection, "Number", "dflt", "dflt"},           // not a string value
           Row{kApp, "Other Section", "HTML Routine", "A", "A"},
           Row{"Other App", kSection, "HTML Routine", "", ""},
       }) {
    EXPECT_EQ(row.expected, GetSetting(row.app, row.section, row.key, row.defaultValue))
        << row.app << "/" << row.section << "/" << row.key;
  }
  EXPECT_EQ("", GetSetting(kApp, kSection, "Absent"));  // the default default
}

TEST_F(RegistryTest, SettingsAreStringValuesUnderTheProgramSettingsKey) {
  SaveSetting(kApp, kSection, "LastCheckUpdateDate", "12/24/2026");
  SaveSetting(kApp, kSection, "LastCheckUpdateDate", "DoNotCheck");
  RegValue value;
  // The path is spelled out and not built from kProgramSettingsKey, so a change of that constant,
  // which would cut off settings already saved, fails here.
  ASSERT_EQ(ERROR_SUCCESS,
            RegGetValue(HKEY_CURRENT_USER,
                        "Software\\VB and VBA Program Settings\\Brackwell\\0x2235853619864",
                        "LastCheckUpdateDate", value));
  EXPECT_EQ(RegValue::String("DoNotCheck"), value);
}

TEST_F(RegistryTest, GetAllSettingsListsTheSectionInTheOrderFirstSaved) {
  // "b" goes in before "a" so that insertion order and alphabetical order differ.
  SaveSetting(kApp, kSection, "b", "1");
  SaveSetting(kApp, kSection, "a", "2");
  SaveSetting(kApp, kSection, "Disabled Tips", "3 5");
  SaveSetting(kApp, kSection, "A", "again");  // same setting: keeps its place
  SaveSetting(kApp, "Other", "x", "y");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The name keeps its first spelling too: saving "A" changes the value of "a" and does not rename
  // it.
  EXPECT_EQ((Pairs{{"b", "1"}, {"a", "again"}, {"Disabled Tips", "3 5"}}),
            GetAllSettings(kApp, kSection));
  // A missing section or application gives an empty list, where DeleteSetting raises 5.
  EXPECT_TRUE(GetAllSettings(kApp, "Missing").empty());
  EXPECT_TRUE(GetAllSettings("Missing", kSection).empty());
}

TEST_F(RegistryTest, DeleteSettingRemovesAKeyASectionOrTheApplication) {
  SaveSetting(kApp, "S1", "k1", "v");
  SaveSetting(kApp, "S1", "k2", "v");
  SaveSetting(kApp, "S2", "k", "v");
  SaveSetting("Other", "S", "k", "v");

  // The deletes widen from key to section to application, and after each one a neighbour is read
  // to show that it survived.
  DeleteSetting(kApp, "S1", "k1");
  EXPECT_EQ("gone", GetSetting(kApp, "S1", "k1", "gone"));
  EXPECT_EQ("v", GetSetting(kApp, "S1", "k2"));
  DeleteSetting(kApp, "S1");
  EXPECT_EQ("gone", GetSetting(kApp, "S1", "k2", "gone"));
  EXPECT_EQ("v", GetSetting(kApp, "S2", "k"));
  DeleteSetting(kApp);
  EXPECT_EQ("gone", GetSetting(kApp, "S2", "k", "gone"));
  EXPECT_EQ("v", GetSetting("Other", "S", "k"));

  // Deleting what is not there, and empty names, raise 5 as VB does.
  EXPECT_EQ(5, ErrorOf([] { DeleteSetting(kApp, "S2", "k"); }));
  // Section "S" of "Other" still exists, so only the key is missing; the deletes on kApp fail
  // because the whole application is gone.
  EXPECT_EQ(5, ErrorOf([] { DeleteSetting("Other", "S", "absent"); }));
  EXPECT_EQ(5, ErrorOf([] { DeleteSetting(kApp, "S1"); }));
  EXPECT_EQ(5, ErrorOf([] { DeleteSetting(kApp); }));
  EXPECT_EQ(5, ErrorOf([] { SaveSetting("", kSection, "k", "v"); }));
  EXPECT_EQ(5, ErrorOf([] { SaveSetting(kApp, kSection, "", "v"); }));
  // An empty section name raises even when reading; it does not fall back to the default.
  EXPECT_EQ(5, ErrorOf([] { (void)GetSetting(kApp, "", "k"); }));
}

TEST(SettingsStore, ASettingThatCannotBeWrittenRaises75) {
  testing::TempDir dir;
  ScopedRegistry registry(std::make_shared<Registry>(dir.path()));
  // Saved before the failure is armed, so the disk has a good value to keep.
  SaveSetting(kApp, kSection, "FolderPath", "\\\\Personal Folders\\Pellmoor Settings\\Corvane");
  // Makes the next save fail, which is the one that must raise 75.
  CurrentRegistry().SaveFailures().FailNth(1);
  EXPECT_EQ(75, ErrorOf([] { SaveSetting(kApp, kSection, "FolderPath", "x"); }));
  CurrentRegistry().SaveFailures().Clear();
  // A second registry over the same directory reads the files afresh, so a value changed only in
  // the first one's memory cannot pass for a saved one.
  Registry reloaded(dir.path());  // what the disk holds: the value written before
  auto key = reloaded.CurrentUser().RootKey().Find(
      "Software\\VB and VBA Program Settings\\Brackwell\\0x2235853619864");
  ASSERT_TRUE(key);
  EXPECT_EQ(RegValue::String("\\\\Personal Folders\\Pellmoor Settings\\Corvane"),
            *key->FindValue("FolderPath"));
}

}  // namespace
}  // namespace corvane::win
