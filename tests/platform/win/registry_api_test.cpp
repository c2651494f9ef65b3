// The registry API's result codes, names, enumeration rules, access rights
// and close failures.
#include <gtest/gtest.h>

#include "win_test_support.h"

namespace corvane::win {
namespace {

using testing::RegistryTest;

TEST_F(RegistryTest, MissingKeysValuesAndBadHandlesGiveThePlatformCodes) {
  Put(HKEY_CURRENT_USER, "Software\\Present", "Value", RegValue::String("x"));
  HKEY present;
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Present", 0, KEY_READ, present));
  // Closing the original later in the table must close this one too, as its last row shows.
  HKEY closed = present;  // a copy shares the open key
  HKEY other;
  // Opened and closed at once, to have a handle that was valid before and no longer is.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, "Software\\Present", other));
  ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(other));
  HKEY null;

  RegType type;
  uint32_t size;
  HKEY out;
  struct Row {
    const char* label;
    LSTATUS got;
    LSTATUS expected;
  };
  // The calls run while the table is built, and a braced list is evaluated from top to bottom, so
  // the order of the rows matters. The rows that query "present" must come before the one that
  // closes it, and the copy is tried only after that. A root can be closed with success, whereas a
  // null handle or one closed already gives ERROR_INVALID_HANDLE. A trailing backslash is
  // accepted, but an empty segment in the middle of a path is not.
  const Row rows[] = {
      {"open missing key", RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Absent", 0, KEY_READ, out),
       ERROR_FILE_NOT_FOUND},
      {"legacy open of missing key", RegOpenKey(HKEY_CURRENT_USER, "Software\\Absent", out),
       ERROR_FILE_NOT_FOUND},
      {"missing key below a value's key",
       RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Present\\Value", 0, KEY_READ, out),
       ERROR_FILE_NOT_FOUND},
      {"empty segment", RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\\\Present", 0, KEY_READ, out),
       ERROR_BAD_PATHNAME},
      {"trailing backslash",
       RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Present\\", 0, KEY_READ, out), ERROR_SUCCESS},
      {"missing value", RegQueryValueEx(present, "Absent", type, size), ERROR_FILE_NOT_FOUND},
      {"unset default value", RegQueryValueEx(present, "", type, size), ERROR_FILE_NOT_FOUND},
      {"delete missing value", RegDeleteValue(HKEY_CURRENT_USER, "Absent"), ERROR_FILE_NOT_FOUND},
      {"delete missing key", RegDeleteKey(HKEY_CURRENT_USER, "Software\\Absent"),
       ERROR_FILE_NOT_FOUND},
      {"query on closed handle", RegQueryValueEx(other, "Value", type, size), ERROR_INVALID_HANDLE},
      {"close twice", RegCloseKey(other), ERROR_INVALID_HANDLE},
      {"null handle", RegQueryValueEx(null, "Value", type, size), ERROR_INVALID_HANDLE},
      {"close null", RegCloseKey(null), ERROR_INVALID_HANDLE},
      {"close a root", RegCloseKey(out = HKEY_LOCAL_MACHINE), ERROR_SUCCESS},
      {"close", RegCloseKey(present), ERROR_SUCCESS},
      {"copy of a closed handle", RegQueryValueEx(closed, "Value", type, size),
       ERROR_INVALID_HANDLE},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.expected, row.got) << row.label;
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirOwn) {
  Put(HKEY_CURRENT_USER, "Software\\Ärger\\ΣΟΦΙΑ", "Größe", RegValue::String("1"));
  // The path differs from the first one only in case, so it must reach the same keys. The value
  // name is a different one, because folding the case does not turn "ß" into "SS".
  Put(HKEY_CURRENT_USER, "SOFTWARE\\ärger\\σοφια", "GRÖSSE", RegValue::String("2"));

  RegValue read;
  // The path mixes the case of both spellings, in Latin and in Greek letters.
  ASSERT_EQ(ERROR_SUCCESS, RegGetValue(HKEY_CURRENT_USER, "software\\ÄRGER\\Σοφια", "größe", read));
  EXPECT_EQ("1", read.Text());  // "ß" has no single upper-case letter: a name of its own
  ASSERT_EQ(ERROR_SUCCESS,
            RegGetValue(HKEY_CURRENT_USER, "software\\ÄRGER\\Σοφια", "grösse", read));
  EXPECT_EQ("2", read.Text());

  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, h));
  std::string name;
  // Holds the buffer size on the way in and the name's length on the way out, so it is set again
  // before each call.
  uint32_t chars = 256;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumKeyEx(h, 0, name, chars));
  EXPECT_EQ("Ärger", name);  // the case it was created with
  // "Ärger" takes six bytes in UTF-8 but counts as five.
  EXPECT_EQ(5u, chars);      // characters, not bytes
  chars = 256;
  // There is no second sub-key: the two spellings of the path did not create two keys.
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyEx(h, 1, name, chars));
  RegCloseKey(h);
}

TEST_F(RegistryTest, ValuesAndKeysEnumerateInInsertionOrder) {
  const char* path = "Software\\Order";
  // The default value, with its empty name, is put in third and gets no special place in the
  // enumeration.
  for (const char* name : {"zeta", "Alpha", "", "mid"})
    Put(HKEY_CURRENT_USER, path, name, RegValue::String(name));
  // Replaces the data of "Alpha" while keeping both its position and the spelling of its name, as
  // the two lists below show.
  Put(HKEY_CURRENT_USER, path, "ALPHA", RegValue::String("again"));  // keeps its place
  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, h));
  std::vector<std::string> names, texts;
  // Asks for rising indexes until the API reports the end; there is no count to rely on.
  for (uint32_t i = 0;; ++i) {
    std::string name;
    // Both numbers are overwritten with the actual lengths, so each round has to start again from
    // the full limits.
    uint32_t chars = 1024, size = 1024;
    RegValue value;
    LSTATUS rc = RegEnumValue(h, i, name, chars, value, size);
    if (rc == ERROR_NO_MORE_ITEMS)
      break;
    ASSERT_EQ(ERROR_SUCCESS, rc);
    names.push_back(name);
    texts.push_back(value.Text());
  }
  EXPECT_EQ((std::vector<std::string>{"zeta", "Alpha", "", "mid"}), names);
  EXPECT_EQ((std::vector<std::string>{"zeta", "again", "", "mid"}), texts);

  // Created out of alphabetical order, so that a sorted enumeration would fail the comparison.
  for (const char* sub : {"b", "a", "c"}) {
    HKEY k;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(h, sub, 0, KEY_READ, k));
    RegCloseKey(k);
  }
  std::vector<std::string> keys;
  for (uint32_t i = 0;; ++i) {
    std::string name;
    uint32_t chars = 256;
    // Every code but success ends the loop, an early error too; the comparison after it would then
    // find names missing.
    if (RegEnumKeyEx(h, i, name, chars) != ERROR_SUCCESS)
      break;
    keys.push_back(name);
  }
  EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), keys);
  RegCloseKey(h);
}

TEST_F(RegistryTest, EnumerationHonoursTheCallersNameAndDataLimits) {
  const std::string path = "Software\\Limits";
  const std::string name1023(1023, 'n');
  const std::string name1024(1024, 'm');
  // 1023 characters make 2046 bytes here, so a limit that counted bytes would refuse this name.
  std::string wide;  // 1023 characters of two bytes each
  for (int i = 0; i < 1023; ++i)
    wide += "é";
  // The two sizes are what the call reports back; names are counted without a closing zero, and
  // text data with it.
  struct Row {
    std::string name;
    RegValue value;
    LSTATUS expected;
    uint32_t nameChars;  // reported
    uint32_t dataSize;   // reported
  };
  // Both limits are 1024. The text of 1023 letters takes 1024 bytes with its closing zero and just
  // fits, while 1025 bytes of binary data do not. A name needs room for a closing zero as well, so
  // 1023 characters fit and 1024 are too many. The last row shows that entries which were too
  // large do not end the enumeration.
  const std::vector<Row> rows = {
      {"fits", RegValue::String(std::string(1023, 'd')), ERROR_SUCCESS, 4, 1024},
      {"data one byte over", RegValue::Binary(std::vector<uint8_t>(1025, 1)), ERROR_MORE_DATA, 18,
       1025},
      {name1023, RegValue::Dword(1), ERROR_SUCCESS, 1023, 4},
      {name1024, RegValue::Dword(2), ERROR_MORE_DATA, 1024, 4},  // both sizes reported
      {wide, RegValue::Dword(3), ERROR_SUCCESS, 1023, 4},        // the limit counts characters
      {"after", RegValue::String("still listed"), ERROR_SUCCESS, 5, 13},
  };
  for (const Row& row : rows)
    Put(HKEY_CURRENT_USER, path, row.name, row.value);

  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, h));
  for (uint32_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    std::string name;
    RegValue value;
    // Set again in each round, because the call before replaced them with the reported sizes.
    uint32_t chars = 1024, size = 1024;
    EXPECT_EQ(rows[i].expected, RegEnumValue(h, i, name, chars, value, size));
    EXPECT_EQ(rows[i].nameChars, chars);
    EXPECT_EQ(rows[i].dataSize, size);
    // The value is compared only after a success; for a result that was too large, the sizes alone
    // are checked.
    if (rows[i].expected == ERROR_SUCCESS) {
      EXPECT_EQ(rows[i].value, value);
    }
  }
  std::string name;
  uint32_t chars = 1024;
  // The index one past the last value gives the end code. The data arguments are left out in this
  // call.
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValue(h, static_cast<uint32_t>(rows.size()), name, chars));

  // Sub-key names: a 256-character buffer holds the longest key name; a
  // smaller buffer is too small for a longer name.
  HKEY sub;
  // 255 characters is the longest key name accepted; one more is refused as an invalid parameter.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, path + "\\" + std::string(255, 'k'), 0,
                                          KEY_READ, sub));
  RegCloseKey(sub);
  EXPECT_EQ(
      ERROR_INVALID_PARAMETER,
      RegCreateKeyEx(HKEY_CURRENT_USER, path + "\\" + std::string(256, 'k'), 0, KEY_READ, sub));
  chars = 256;
  EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyEx(h, 0, name, chars));
  EXPECT_EQ(255u, chars);
  // The name is exactly 255 characters long, but the buffer needs one more for the closing zero.
  // The length is reported all the same.
  chars = 255;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyEx(h, 0, name, chars));
  EXPECT_EQ(255u, chars);
  chars = 256;
  // The handle was opened before the sub-key was created and still sees it. There is only this
  // one, so the refused name left nothing behind.
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyEx(h, 1, name, chars));
  RegCloseKey(h);
}

TEST_F(RegistryTest, QueryInfoKeyCountsAndMeasures) {
  Put(HKEY_CURRENT_USER, "Software\\Info", "a", RegValue::String("hello"));
  Put(HKEY_CURRENT_USER, "Software\\Info", "Größer", RegValue::Dword(1));
  Put(HKEY_CURRENT_USER, "Software\\Info\\Sub", "x", RegValue::Dword(1));
  Put(HKEY_CURRENT_USER, "Software\\Info\\Longest", "x", RegValue::Dword(1));
  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Info", 0, KEY_READ, h));
  RegKeyInfo info;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(h, info));
  EXPECT_EQ(2u, info.subKeys);
  // The length of "Longest", the longer of the two sub-key names.
  EXPECT_EQ(7u, info.maxSubKeyLen);
  EXPECT_EQ(2u, info.values);
  // "Größer" counts as six characters, although it takes eight bytes in UTF-8.
  EXPECT_EQ(6u, info.maxValueNameLen);
  // The five letters of "hello" and a closing zero make 6 bytes, more than the 4 of the dword.
  EXPECT_EQ(6u, info.maxValueLen);
  EXPECT_EQ("", info.className);
  RegCloseKey(h);
}

TEST_F(RegistryTest, HklmRefusesWriteAccessToAUserWhoIsNotAnAdministrator) {
  const std::string path = "SOFTWARE\\Orvath\\Corvane";
  // Set up before the loop puts a standard user in place, who could not write these keys.
  Put(HKEY_LOCAL_MACHINE, path, "PreSetupID", RegValue::String("1"));
  Put(HKEY_LOCAL_MACHINE, path + "\\Other", "V", RegValue::Dword(1));

  for (bool admin : {false, true}) {
    SCOPED_TRACE(admin ? "administrator" : "standard user");
    ScopedSystemInfo user(AdminInfo(admin));
    // The expected code for every operation that writes to the machine hive: the same calls must
    // fail for one user and succeed for the other.
    const LSTATUS refused = admin ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    HKEY h;
    struct Row {
      const char* label;
      REGSAM sam;
      LSTATUS expected;
    };
    // A request that contains a write right is refused as a whole, not cut down to reading:
    // KEY_ALL_ACCESS includes the read rights and still fails. The flag for the 32-bit view does
    // not count as writing.
    for (const Row& row :
         {Row{"KEY_READ", KEY_READ, ERROR_SUCCESS},
          Row{"query + 32-bit view", KEY_QUERY_VALUE | KEY_WOW64_32KEY, ERROR_SUCCESS},
          Row{"KEY_ALL_ACCESS", KEY_ALL_ACCESS, refused}, Row{"0x3F", 0x3F, refused},
          Row{"0x2003F", 0x2003F, refused}, Row{"KEY_WRITE", KEY_WRITE, refused},
          Row{"DELETE", DELETE, refused}}) {
      EXPECT_EQ(row.expected, RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, row.sam, h)) << row.label;
      if (row.expected == ERROR_SUCCESS)
        RegCloseKey(h);
    }
    // The legacy open still succeeds, with the rights the user has.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_LOCAL_MACHINE, path, h));
    RegValue value;
    uint32_t size = 255;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "PreSetupID", value, size));
    // Opening gave no sign of the missing right; it shows only when something is written through
    // the handle.
    EXPECT_EQ(refused, RegSetValueEx(h, "Written", RegValue::String("x")));
    RegCloseKey(h);

    // The key is there already, so this call only opens it and needs no right to write.
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, h));  // exists
    RegCloseKey(h);
    // Asking for read access does not help here, since making a new key is itself a write. For the
    // administrator the calls from here on build on each other: "New" and "Root" are created and
    // then deleted. For the standard user neither exists, yet the answer is ERROR_ACCESS_DENIED
    // and not ERROR_FILE_NOT_FOUND, so access is checked before existence.
    EXPECT_EQ(refused, RegCreateKeyEx(HKEY_LOCAL_MACHINE, path + "\\New", 0, KEY_READ, h));
    EXPECT_EQ(refused, RegSetValueEx(HKEY_LOCAL_MACHINE, "Root", RegValue::Dword(1)));
    EXPECT_EQ(refused, RegDeleteValue(HKEY_LOCAL_MACHINE, "Root"));
    EXPECT_EQ(refused, RegDeleteKey(HKEY_LOCAL_MACHINE, path + "\\New"));
    EXPECT_EQ(refused, RegDeleteTree(HKEY_LOCAL_MACHINE, path + "\\Other"));
    // The user's own hive and the class registrations stay writable.
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "", 0, KEY_ALL_ACCESS, h));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueEx(HKEY_CLASSES_ROOT, "Probe", RegValue::Dword(1)));
  }
}

TEST_F(RegistryTest, AHandleAllowsOnlyTheRightsItWasOpenedWith) {
  Put(HKEY_CURRENT_USER, "Software\\Rights", "V", RegValue::String("x"));
  struct Row {
    REGSAM sam;
    LSTATUS query, set, enumKeys;
  };
  // The key has no sub-keys, so ERROR_NO_MORE_ITEMS is the answer when enumeration is allowed, and
  // ERROR_ACCESS_DENIED when it is not. KEY_QUERY_VALUE by itself reads values but does not list
  // sub-keys, and KEY_SET_VALUE writes without being able to read.
  for (const Row& row :
       {Row{KEY_READ, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_NO_MORE_ITEMS},
        Row{KEY_SET_VALUE, ERROR_ACCESS_DENIED, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
        Row{KEY_QUERY_VALUE, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        Row{KEY_ALL_ACCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_NO_MORE_ITEMS}}) {
    SCOPED_TRACE(row.sam);
    HKEY h;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Rights", 0, row.sam, h));
    RegType type;
    uint32_t size;
    std::string name;
    uint32_t chars = 256;
    EXPECT_EQ(row.query, RegQueryValueEx(h, "V", type, size));
    EXPECT_EQ(row.set, RegSetValueEx(h, "V", RegValue::String("y")));
    EXPECT_EQ(row.enumKeys, RegEnumKeyEx(h, 0, name, chars));
    RegCloseKey(h);
  }
}

TEST_F(RegistryTest, TheChosenCloseFailsOnceOrFromThenOn) {
  Put(HKEY_CURRENT_USER, "Software\\Close", "V", RegValue::Dword(1));
  // Opens and closes the same key the given number of times and returns the result of each close,
  // so the position of a failure in the list is the number of the close that failed.
  auto closeResults = [](int count) {
    std::vector<LSTATUS> results;
    for (int i = 0; i < count; ++i) {
      HKEY h;
      EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Close", 0, KEY_READ, h));
      LSTATUS rc = RegCloseKey(h);
      results.push_back(rc);
      if (rc != ERROR_SUCCESS) {
        // A failed close leaves the key open and usable.
        RegType type;
        uint32_t size;
        // The handle must still answer a query after the failed close; a handle that was really
        // closed would give ERROR_INVALID_HANDLE here.
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "V", type, size));
      }
    }
    return results;
  };
  FailureKnob& knob = CurrentRegistry().CloseKeyFailures();
  // Without the second argument just the chosen close fails, and the third succeeds again.
  knob.FailNth(2);
  EXPECT_EQ((std::vector<LSTATUS>{ERROR_SUCCESS, ERROR_INVALID_HANDLE, ERROR_SUCCESS}),
            closeResults(3));
  // Counting starts afresh with this call: three closes have gone by already, yet the first of the
  // next three succeeds and the second fails.
  knob.FailNth(2, /*fromThenOn=*/true);
  EXPECT_EQ((std::vector<LSTATUS>{ERROR_SUCCESS, ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE}),
            closeResults(3));
  // Ends the lasting failure, which would otherwise hit every later close.
  knob.Clear();
  EXPECT_EQ((std::vector<LSTATUS>{ERROR_SUCCESS}), closeResults(1));
}

TEST_F(RegistryTest, ADeniedKeyRefusesEveryOpenButItsSubkeysOpen) {
  Put(HKEY_LOCAL_MACHINE, "SOFTWARE\\Locked\\Inner", "V", RegValue::Dword(1));
  // The path starts with the root's full name and is matched without regard to case.
  CurrentRegistry().DenyAccess("hkey_local_machine\\software\\LOCKED");
  HKEY h;
  EXPECT_EQ(ERROR_ACCESS_DENIED,
            RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Locked", 0, KEY_READ, h));
  // A refused open must not leave a usable handle in the output argument.
  EXPECT_TRUE(h.IsNull());
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Locked", h));
  // Only the key that is opened is checked, not those passed on the way to it, so a denied key
  // does not shut off what lies below.
  EXPECT_EQ(ERROR_SUCCESS,
            RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Locked\\Inner", 0, KEY_READ, h));
  RegCloseKey(h);
}

TEST_F(RegistryTest, DeletingKeys) {
  Put(HKEY_CURRENT_USER, "Software\\Del\\Leaf", "V", RegValue::Dword(1));
  Put(HKEY_CURRENT_USER, "Software\\Del", "Top", RegValue::Dword(1));
  HKEY leaf;
  // Held open across the deletion to see what becomes of a handle whose key is removed.
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Del\\Leaf", 0, KEY_READ, leaf));

  // A key with sub-keys is refused with the same code as a missing right, so the code alone does
  // not tell the two apart.
  EXPECT_EQ(ERROR_ACCESS_DENIED,
            RegDeleteKey(HKEY_CURRENT_USER, "Software\\Del"));  // has a sub-key
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(HKEY_CURRENT_USER, "software\\del\\LEAF"));
  RegType type;
  uint32_t size;
  // A deleted key has a code of its own, unlike a closed handle. The handle itself remains valid
  // and still has to be closed, which succeeds.
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueEx(leaf, "V", type, size));  // the handle outlives it
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(leaf));
  HKEY h;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Del\\Leaf", 0, KEY_READ, h));

  Put(HKEY_CURRENT_USER, "Software\\Del\\A\\B", "V", RegValue::Dword(1));
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Del", 0, KEY_ALL_ACCESS, h));
  // An empty path stands for the key of the handle itself. Its sub-keys and also its value "Top"
  // go, as the two counts of 0 show, while the handle stays usable.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTree(h, ""));  // the key's contents, not the key
  RegKeyInfo info;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(h, info));
  EXPECT_EQ(0u, info.subKeys);
  EXPECT_EQ(0u, info.values);
  RegCloseKey(h);
  // Given a path, the call removes the named key along with its contents, so the same call
  // repeated finds nothing.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Del"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Del"));
}

TEST_F(RegistryTest, ClassRegistrationsAreFoundThroughHkcr) {
  const std::string clsid = "{6E2C1B8A-3F04-4D39-9A5E-2B7C0D41F0AA}";
  // The lookup takes two steps: the class name leads to an identifier in the default value of its
  // CLSID key, and the identifier leads to the library's path.
  Put(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID", "", RegValue::String(clsid));
  Put(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "",
      RegValue::String("/opt/corvane/libCorvane_2007.so"));

  RegValue value;
  ASSERT_EQ(ERROR_SUCCESS, RegGetValue(HKEY_CLASSES_ROOT, "corvane.CRVCONNECT\\clsid", "", value));
  EXPECT_EQ(clsid, value.Text());
  // The path is put together from the old text before the call runs, so the same variable can take
  // the result.
  ASSERT_EQ(ERROR_SUCCESS, RegGetValue(HKEY_CLASSES_ROOT,
                                       "CLSID\\" + value.Text() + "\\InprocServer32", "", value));
  EXPECT_EQ("/opt/corvane/libCorvane_2007.so", value.Text());
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegGetValue(HKEY_CLASSES_ROOT, "Corvane.Missing\\CLSID", "", value));
  // HKCR is a hive of its own, not a view of HKLM.
  EXPECT_EQ(
      ERROR_FILE_NOT_FOUND,
      RegGetValue(HKEY_LOCAL_MACHINE, "Software\\Classes\\Corvane.crvConnect\\CLSID", "", value));
}

TEST(ScopedRegistry, PutsThePreviousRegistryBack) {
  auto outer = std::make_shared<Registry>();
  ScopedRegistry outerScope(outer);
  {
    ScopedRegistry inner;
    // The inner scope has no registry passed to it and must bring a different one from the outer.
    EXPECT_NE(outer.get(), &CurrentRegistry());
    // The root handles belong to no particular registry: they act on the one that is current when
    // the call is made, so this value goes into the inner one.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(HKEY_CURRENT_USER, "Inner", RegValue::Dword(1)));
  }
  EXPECT_EQ(outer.get(), &CurrentRegistry());
  RegType type;
  uint32_t size;
  // The outer registry is current again and never received the value.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(HKEY_CURRENT_USER, "Inner", type, size));
}

}  // namespace
}  // namespace corvane::win
