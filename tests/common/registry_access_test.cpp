// The registry reads: the value list, single values as Variants and as
// text, and the settings store's name.
#include "common/registry_access.h"

#include <gtest/gtest.h>

#include "common_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/win/settings_store.h"

namespace corvane::common {
namespace {

using namespace win;

// Checks the registry helpers against values written under a test key: the list of a key's values,
// single values as Variants or as text, and the settings store. Put writes a value under kKey, and
// Listed turns the table filled by EnumRegistryValues into pairs of name and text while checking
// its shape. The readers give different forms for the same type: a number is hexadecimal text in
// the list, a signed integer as a Variant and decimal text from RegistryValueRead. Several cases
// pin what each reader does with a type it does not serve.
constexpr const char* kKey = "SOFTWARE\\Test\\Values";

class RegistryAccessTest : public testing::CommonTest {
 protected:
  // Creates the key if needed and otherwise adds to it, so the values of one test gather under one
  // key in the order of the calls.
  static void Put(std::string_view name, const RegValue& value,
                  const HKEY& root = HKEY_LOCAL_MACHINE) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(root, kKey, 0, KEY_ALL_ACCESS, key));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, name, value));
    RegCloseKey(key);
  }
  static std::vector<std::pair<std::string, std::string>> Listed() {
    // The first index picks name (0) or text (1) and the second picks the value. Column 0 is a
    // blank filler, so the values start at column 1 and an upper bound of 0 means that there are
    // none.
    com::SafeArray table;
    EnumRegistryValues(HKEY_LOCAL_MACHINE, kKey, table);
    EXPECT_EQ(2, table.Dimensions());
    EXPECT_EQ(0, table.LBound(1));
    EXPECT_EQ(1, table.UBound(1));
    EXPECT_EQ(0, table.LBound(2));
    EXPECT_EQ(com::Variant(""), table.At({0, 0})) << "column 0 stays empty";
    EXPECT_EQ(com::Variant(""), table.At({1, 0}));
    std::vector<std::pair<std::string, std::string>> out;
    for (int32_t c = 1; c <= table.UBound(2); ++c)
      out.emplace_back(*table.At({0, c}).Get<std::string>(), *table.At({1, c}).Get<std::string>());
    return out;
  }
};

TEST_F(RegistryAccessTest, ValueListGivesEachTypeItsTextInRegistryOrder) {
  Put("Text", RegValue::String("a \"quoted\" text"));
  Put("Ten", RegValue::Dword(10));
  // The list shows the bits without a sign: 0xFFFFFFFE is "&HFFFFFFFE", not -2.
  Put("High", RegValue::Dword(0xFFFFFFFE));
  // The text keeps %TEMP% as stored; the variable is not expanded.
  Put("Path", RegValue::ExpandString("%TEMP%\\x"));
  Put("Lines", RegValue::MultiString({"one", "two"}));
  Put("Bytes", RegValue::Binary({0x01, 0x00, 0xFE, 0xFF}));
  // A 64-bit number gets sixteen digits where a 32-bit one gets eight, so 0x100000000 is padded
  // with seven zeros in front.
  Put("Big", RegValue::Qword(0x100000000ull));
  Put("", RegValue::String("default"));
  std::vector<std::pair<std::string, std::string>> expected = {
      {"Text", "a \"quoted\" text"}, {"Ten", "&H0000000A"},   {"High", "&HFFFFFFFE"},
      {"Path", "%TEMP%\\x"},         {"Lines", "one\r\ntwo"}, {"Bytes", "01,00,fe,ff"},
      {"Big", "&H0000000100000000"}, {"", "default"},
  };
  EXPECT_EQ(expected, Listed());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RegistryAccessTest, ValueListOfAnEmptyKeyHoldsOnlyColumnZero) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, key));
  RegCloseKey(key);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(RegistryAccessTest, ValueListReportsAKeyThatCannotBeOpenedOrClosed) {
  Ui().OnMessage("Error opening key.", forms::vbOK);
  // The key does not exist yet. Listed still checks the table's shape, so a failed open leaves the
  // blank column 0 in place.
  EXPECT_TRUE(Listed().empty());
  Put("One", RegValue::String("1"));
  // Set after Put, which closes a key of its own; the next close is the one made by the listing.
  Registry().CloseKeyFailures().FailNth(1);
  Ui().OnMessage("Error closing key.", forms::vbOK);
  EXPECT_EQ(1u, Listed().size()) << "what was collected is kept";
  auto shown = Messages();
  ASSERT_EQ(2u, shown.size()) << Ui().Report();
  EXPECT_EQ(forms::vbOKOnly, shown[0].style);
  EXPECT_EQ("Corvane", shown[0].title);
  EXPECT_EQ("Corvane", shown[1].title);
}

TEST_F(RegistryAccessTest, GetRegistryValueGivesTextNumberOrEmpty) {
  Put("Text", RegValue::String("2026-12-A"));
  Put("Empty", RegValue::String(""));
  Put("Number", RegValue::Dword(255));
  // As a Variant the number is a signed 32-bit integer, so 0x80000000 becomes -2147483648.
  Put("Negative", RegValue::Dword(0x80000000u));
  Put("Path", RegValue::ExpandString("%TEMP%"));
  struct Case {
    const char* key;
    const char* name;
    com::Variant expected;
  } cases[] = {
      {kKey, "Text", com::Variant("2026-12-A")},  // terminating zero removed
      {kKey, "text", com::Variant("2026-12-A")},  // names without regard to case
      {kKey, "Empty", com::Variant("")},
      {kKey, "Number", com::Variant(int32_t{255})},
      {kKey, "Negative", com::Variant(std::numeric_limits<int32_t>::min())},
      {kKey, "Path", com::Variant()},  // another type: no value
      {kKey, "Missing", com::Variant()},
      {"SOFTWARE\\Test\\Missing", "Text", com::Variant()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, GetRegistryValue(HKEY_LOCAL_MACHINE, c.key, c.name)) << c.name;
}

TEST_F(RegistryAccessTest, QueryValueVariantReturnsTheRegistrysCodes) {
  Put("Text", RegValue::String("ab"));
  Put("Bytes", RegValue::Binary({1}));
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, key));
  com::Variant value;
  EXPECT_EQ(0, RegQueryValueVariant(key, "Text", value));
  // The length 3 is given because a plain literal would end at the zero and compare as "ab".
  EXPECT_EQ(com::Variant(std::string("ab\0", 3)), value) << "the terminating zero included";
  // Starts with text of its own, so a failed read that cleared or replaced the value would be
  // noticed.
  com::Variant untouched("before");
  // -1 marks a value that exists but has a type this reader does not handle; a missing value gives
  // the registry's own code instead.
  EXPECT_EQ(-1, RegQueryValueVariant(key, "Bytes", untouched));
  EXPECT_EQ(com::Variant("before"), untouched);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueVariant(key, "Missing", untouched));
  EXPECT_EQ(com::Variant("before"), untouched);
  RegCloseKey(key);
}

TEST_F(RegistryAccessTest, RegistryValueReadGivesTextOrTheNotFoundText) {
  Put("Editor", RegValue::Dword(131072), HKEY_CURRENT_USER);
  Put("Odd", RegValue::Dword(131073), HKEY_CURRENT_USER);
  // All 32 bits set read as a signed number, which gives "-1" in the table below.
  Put("Negative", RegValue::Dword(0xFFFFFFFFu), HKEY_CURRENT_USER);
  Put("Name", RegValue::String("Outlook"), HKEY_CURRENT_USER);
  // The byte 0xE9 is taken as the character U+00E9, which takes two bytes in UTF-8, C3 A9.
  Put("Bytes", RegValue::Binary({'A', 0xE9}), HKEY_CURRENT_USER);
  Put("Path", RegValue::ExpandString("%TEMP%"), HKEY_CURRENT_USER);
  // With 300 characters it is longer than the reader's buffer; the caller gets the not-found text
  // and no shortened value.
  Put("Long", RegValue::String(std::string(300, 'x')), HKEY_CURRENT_USER);
  struct Case {
    const char* key;
    const char* name;
    std::string expected;
  } cases[] = {
      {kKey, "Editor", "131072"},
      {kKey, "Odd", "131073"},
      {kKey, "Negative", "-1"},
      {kKey, "Name", "Outlook"},
      {kKey, "Bytes", "A\xC3\xA9"},  // one character per byte
      {kKey, "Path", kKeyOrValueNotFound},
      {kKey, "Long", kKeyOrValueNotFound},  // does not fit the 255-byte buffer
      {kKey, "Missing", kKeyOrValueNotFound},
      {"Software\\Test\\Missing", "Editor", kKeyOrValueNotFound},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, RegistryValueRead(HKEY_CURRENT_USER, c.key, c.name)) << c.name;
}

TEST_F(RegistryAccessTest, SettingsLiveUnderTheApplicationAndSection) {
  EXPECT_EQ("dflt", GetSettingValue("FolderPath", "dflt"));
  // Without a default the caller gets an empty string, the same as for a value stored empty.
  EXPECT_EQ("", GetSettingValue("FolderPath"));
  SaveSettingValue("FolderPath", "\\\\Personal Folders\\Pellmoor Settings\\Corvane");
  // The names are written out here instead of using the constants, so a change of either one,
  // which would cut users off from their saved settings, fails the test.
  EXPECT_EQ("\\\\Personal Folders\\Pellmoor Settings\\Corvane",
            GetSetting("Brackwell", "0x2235853619864", "FolderPath"));
  EXPECT_EQ("\\\\Personal Folders\\Pellmoor Settings\\Corvane",
            RegistryValueRead(HKEY_CURRENT_USER,
                              "Software\\VB and VBA Program Settings\\Brackwell\\0x2235853619864",
                              "FolderPath"));
}

}  // namespace
}  // namespace corvane::common
