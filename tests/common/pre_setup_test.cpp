// The administrator's pre-set copied into the user's settings store, from
// real .reg exports of the machine-wide key (tests/fixtures/common).
#include "common/pre_setup.h"

#include <gtest/gtest.h>

#include "common/registry_access.h"
#include "common_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"
#include "platform/win/settings_store.h"

namespace corvane::common {
namespace {

using namespace win;

// Checks that InitializeSetup copies the values under the machine key kPreSetupKey into the user's
// settings section when the machine's PreSetupID differs from the user's, and leaves the user's
// values alone when the two match. A test fills the machine side by importing a fixture or through
// PutMachine, calls InitializeSetup once for each simulated start of the program, and reads the
// result through User. The registry keeps its content between the starts of one test, so the
// identifier written by one copy decides what the next start does. The order of the steps inside a
// test therefore matters.
class PreSetupTest : public testing::CommonTest {
 protected:
  // Creating the key opens it when it already exists, so a test can add several values one call at
  // a time. A failed ASSERT here leaves only this helper; the test that called it goes on.
  void PutMachine(std::string_view name, const RegValue& value) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyEx(HKEY_LOCAL_MACHINE, kPreSetupKey, 0, KEY_ALL_ACCESS, key));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, name, value));
    RegCloseKey(key);
  }
  // The marker default tells a value that is missing from one that is present but empty.
  static std::string User(std::string_view name) { return GetSettingValue(name, "<absent>"); }
};

TEST_F(PreSetupTest, FirstStartCopiesSecondCopiesNothingNewIdentifierCopiesAgain) {
  Registry().Import(testing::Fixture("preset_v1.reg"));
  InitializeSetup();
  EXPECT_EQ("2026-12-A", User("PreSetupID"));
  EXPECT_EQ("DoNotCheck", User("LastCheckUpdateDate"));
  // A number arrives as text: "&H" and eight hexadecimal digits, so 255 reads "&H000000FF".
  EXPECT_EQ("&H000000FF", User("MaxRecipients"));
  EXPECT_EQ("merge@placeholder.invalid", User("PlaceholderRecipientAddress"));
  // Neither the default value (no name) nor the value named by a blank.
  for (const auto& [name, text] : GetAllSettings(kSettingsApp, kSettingsSection))
    EXPECT_NE("", runtime::Trim(name)) << "copied a blank-named value: " << text;
  // Exactly the four values checked above, so an additional copied value would show here even if
  // it had a proper name.
  EXPECT_EQ(4u, GetAllSettings(kSettingsApp, kSettingsSection).size());

  // The user changes a value; the next start leaves it alone.
  SaveSettingValue("MaxRecipients", "&H00000010");
  InitializeSetup();
  // The identifiers still match at this start; a second copy would have brought back "&H000000FF".
  EXPECT_EQ("&H00000010", User("MaxRecipients"));

  // The administrator publishes a new identifier: everything is copied again.
  Registry().Import(testing::Fixture("preset_v2.reg"));
  InitializeSetup();
  EXPECT_EQ("2026-12-B", User("PreSetupID"));
  EXPECT_EQ("&H000000FF", User("MaxRecipients"));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(PreSetupTest, IdentifiersCompareTrimmedAndInTheFormTheCopyWrites) {
  struct Case {
    const char* label;
    RegValue machineId;
    const char* userId;  // nullptr: absent
    bool copies;
  } cases[] = {
      {"new user", RegValue::String("2026-12-A"), nullptr, true},
      {"same id", RegValue::String("2026-12-A"), "2026-12-A", false},
      {"machine id padded", RegValue::String("  2026-12-A  "), "2026-12-A", false},
      {"user id padded", RegValue::String("2026-12-A"), " 2026-12-A ", false},
      {"other id", RegValue::String("2026-12-A"), "2026-12-B", true},
      {"case differs", RegValue::String("2026-12-a"), "2026-12-A", true},
      {"number id, new user", RegValue::Dword(10), nullptr, true},
      // Copied once as "&H0000000A"; that form matches at the next start.
      {"number id, copied before", RegValue::Dword(10), "&H0000000A", false},
      {"number id, decimal text", RegValue::Dword(10), "10", true},
      // An empty identifier is present and matches an absent one.
      {"empty id, new user", RegValue::String(""), nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both hives are emptied for each row, since a Marker or identifier left by the row before
    // would decide the outcome.
    Registry().LocalMachine().RootKey().Clear();
    Registry().CurrentUser().RootKey().Clear();
    PutMachine("PreSetupID", c.machineId);
    // Marker shows whether the copy ran. PreSetupID could not, because in the matching rows it
    // reads the same with or without a copy.
    PutMachine("Marker", RegValue::String("from the machine"));
    // A null entry writes nothing, so the identifier is absent and not merely empty.
    if (c.userId)
      SaveSettingValue("PreSetupID", c.userId);
    InitializeSetup();
    EXPECT_EQ(c.copies ? "from the machine" : "<absent>", User("Marker"));
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(PreSetupTest, NumberIdentifierIsCopiedOnceNotAtEveryStart) {
  PutMachine("PreSetupID", RegValue::Dword(10));
  PutMachine("Signature", RegValue::String("Admin's"));
  InitializeSetup();
  EXPECT_EQ("&H0000000A", User("PreSetupID"));
  // The user's own text reveals a second copy: if 10 and the stored "&H0000000A" counted as
  // different, the next start would put "Admin's" back.
  SaveSettingValue("Signature", "Mine");
  InitializeSetup();
  EXPECT_EQ("Mine", User("Signature"));
}

TEST_F(PreSetupTest, NoMachineKeyOrNoIdentifierDoesNothingSilently) {
  // The three starts build on each other: first no machine key, then a key without an identifier,
  // then an identifier of binary type.
  InitializeSetup();
  PutMachine("Signature", RegValue::String("no identifier beside me"));
  InitializeSetup();
  PutMachine("PreSetupID", RegValue::Binary({1, 2}));  // neither text nor number
  InitializeSetup();
  EXPECT_TRUE(GetAllSettings(kSettingsApp, kSettingsSection).empty());
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(PreSetupTest, OversizedValueDoesNotHideTheValuesAfterIt) {
  Registry().Import(testing::Fixture("preset_oversized.reg"));
  InitializeSetup();
  EXPECT_EQ("first", User("Before"));
  // The 2000-character value and the value with a 1100-character name both arrive whole, and
  // "After" shows that the copy went on past them.
  EXPECT_EQ(std::string(2000, 'S'), User("Signature"));
  EXPECT_EQ("long name", User(std::string(1100, 'N')));
  EXPECT_EQ("last", User("After"));
}

TEST_F(PreSetupTest, AWriteErrorIsReportedOnceAndEarlierValuesStay) {
  // Declared before the registry that stores its hives here, so the folder is destroyed after it.
  testing::ScratchFolder hives;
  win::ScopedRegistry onDisk(std::make_shared<win::Registry>(hives.path()));
  onDisk.Get().Import(testing::Fixture("preset_v1.reg"));
  onDisk.Get().SaveFailures().FailNth(2, true);  // the second value's write fails
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  InitializeSetup();
  auto shown = Messages();
  ASSERT_EQ(1u, shown.size()) << Ui().Report();
  // rfind with start position 0 matches only at the beginning, so this tests a prefix and leaves
  // the rest of the message open.
  EXPECT_EQ(0u, shown[0].text.rfind("Error 75: Path/File access error", 0)) << shown[0].text;
  EXPECT_EQ("basPreInitializeSetup.InitializeSetup - Corvane", shown[0].title);
  EXPECT_EQ(forms::vbCritical, shown[0].style);
  EXPECT_EQ("2026-12-A", User("PreSetupID"));  // the copy's first value
}

}  // namespace
}  // namespace corvane::common
