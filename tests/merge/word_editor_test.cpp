// IsWordEditorPreferred: Outlook's EditorPreference under the per-user key
// of the running Outlook version, odd and positive meaning Word.
#include "common/word_editor.h"

#include <gtest/gtest.h>

#include "merge/sending_test_support.h"
#include "platform/win/registry.h"

namespace corvane::merge::testing {
namespace {

using namespace win;

// Runs a table of Outlook version and registry value pairs through IsWordEditorPreferred. For a
// case, Start restarts the simulated Outlook on the chosen version, Put writes the value under the
// key of a possibly different version, and the answer is compared. A failed ASSERT inside Put
// leaves only Put, so the test itself goes on to its expectation.
class WordEditorTest : public SendingTest {
 protected:
  static void Put(const std::string& keyPath, const RegValue& value) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, keyPath, 0, KEY_ALL_ACCESS, key));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, "EditorPreference", value));
    RegCloseKey(key);
  }
};

TEST_F(WordEditorTest, OddPositivePreferenceOfTheRunningVersionMeansWord) {
  struct Case {
    const char* what;
    const char* version;
    const char* keyVersion;  // whose key holds the value; "" for none
    RegValue value;
    bool expected;
  };
  // The low bit decides: 131073 and 65537 are odd, 131072 is even. 0xFFFFFFFF is odd too, but
  // reads as -1 in a signed 32-bit integer and so fails the positive half of the rule.
  const Case cases[] = {
      {"2003, Word", "11.0.0.8312", "11", RegValue::Dword(131073), true},
      {"2003, Outlook's editor", "11.0.0.8312", "11", RegValue::Dword(131072), false},
      {"2002, Word", "10.0.0.6515", "10", RegValue::Dword(1), true},
      {"2000, Word", "9.0.0.2416", "9", RegValue::Dword(65537), true},
      {"2003 reads its own key only", "11.0.0.8312", "10", RegValue::Dword(1), false},
      {"negative odd is not Word", "11.0.0.8312", "11", RegValue::Dword(0xFFFFFFFFu), false},
      {"text that is no number", "11.0.0.8312", "11", RegValue::String("Word"), false},
      {"no value", "11.0.0.8312", "", RegValue::Dword(1), false},
      {"2007 and later have no such key", "16.0.0.4266", "11", RegValue::Dword(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.version);
    if (*c.keyVersion)
      Put(common::EditorPreferenceKeyPath(c.keyVersion), c.value);
    EXPECT_EQ(common::IsWordEditorPreferred(), c.expected);
  }
  // The major version gains ".0" in the path, and versions without such a key give an empty path.
  EXPECT_EQ(common::EditorPreferenceKeyPath("11"),
            "Software\\Microsoft\\Office\\11.0\\Outlook\\Options\\Mail\\");
  EXPECT_EQ(common::EditorPreferenceKeyPath("12"), "");
}

}  // namespace
}  // namespace corvane::merge::testing
