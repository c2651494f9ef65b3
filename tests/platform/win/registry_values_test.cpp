// Value types through the API: each type reads back as set, the size query
// gives the platform's sizes, and a buffer that is too small gives
// ERROR_MORE_DATA with the size needed.
#include <gtest/gtest.h>

#include "win_test_support.h"

namespace corvane::win {
namespace {

using testing::RegistryTest;

// Stores typed values under HKEY_CURRENT_USER and reads them back through the Reg calls. A table
// of rows drives one parameterized test, which asks for the size first and then reads with exactly
// that capacity. Further tests cover short buffers, overwriting, the UTF-8 check on string data,
// the accessors of RegValue and the printed names of codes and types. Tests that touch keys run on
// the RegistryTest fixture and need the value written before it is queried.
struct TypeCase {
  // Used twice: as the value's name in the registry and as the suffix of the test's name. It must
  // be unique in the table and hold only letters, digits or underscores, as gtest requires.
  const char* label;
  RegValue value;
  RegType type;
  uint32_t size;  // what the size query reports
};

// Joins the registry fixture with a table row, so each row runs as a test of its own with its own
// setup.
class ValueTypes : public RegistryTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ValueTypes, ReadBackAsSetWithTheirSize) {
  const TypeCase& c = GetParam();
  Put(HKEY_CURRENT_USER, "Software\\Types", c.label, c.value);

  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Types", 0, KEY_READ, h));
  RegType type = REG_NONE;
  uint32_t size = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, c.label, type, size));
  EXPECT_EQ(c.type, type);
  EXPECT_EQ(c.size, size);

  RegValue read;
  // Goes in as the room available and comes back as the bytes used. Passing exactly the queried
  // size shows that no spare byte is needed.
  uint32_t capacity = size;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, c.label, read, capacity));
  EXPECT_EQ(c.value, read);
  EXPECT_EQ(size, capacity);
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(h));
}

// Sizes count the stored bytes. MultiSz is "a" and "bc" with a 0 after each, then one closing 0: 2
// + 3 + 1 = 6. ExpandSz is stored unexpanded: 6 for %TEMP%, 2 for the rest and the 0 make 9.
INSTANTIATE_TEST_SUITE_P(
    Registry, ValueTypes,
    ::testing::Values(
        TypeCase{"Sz", RegValue::String("abc"), REG_SZ, 4},  // the terminating 0 counts
        TypeCase{"EmptySz", RegValue::String(""), REG_SZ, 1},
        TypeCase{"Utf8Sz", RegValue::String("Müller"), REG_SZ, 8},  // bytes, not characters
        TypeCase{"ExpandSz", RegValue::ExpandString("%TEMP%\\x"), REG_EXPAND_SZ, 9},
        TypeCase{"Binary", RegValue::Binary({0, 1, 0xFF}), REG_BINARY, 3},
        TypeCase{"EmptyBinary", RegValue::Binary({}), REG_BINARY, 0},
        TypeCase{"Dword", RegValue::Dword(131072), REG_DWORD, 4},
        TypeCase{"MultiSz", RegValue::MultiString({"a", "bc"}), REG_MULTI_SZ, 6},
        TypeCase{"Qword", RegValue::Qword(0x0102030405060708ULL), REG_QWORD, 8},
        TypeCase{"None", RegValue::None({7}), REG_NONE, 1}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(RegValue, AccessorsGiveTheTypedContent) {
  EXPECT_EQ("abc", RegValue::String("abc").Text());
  EXPECT_EQ("%TEMP%", RegValue::ExpandString("%TEMP%").Text());
  EXPECT_EQ("", RegValue::Dword(5).Text());  // not a string type
  EXPECT_EQ(0xFFFFFFFFu, RegValue::Dword(0xFFFFFFFF).Number());
  EXPECT_EQ((std::vector<uint8_t>{10, 0, 0, 0}), RegValue::Dword(10).data);  // little-endian
  EXPECT_EQ((std::vector<std::string>{"a", "bc"}), RegValue::MultiString({"a", "bc"}).Strings());
  // An empty list must not read back as a list of one empty string.
  EXPECT_TRUE(RegValue::MultiString({}).Strings().empty());
  // Digits in a string are not parsed: a value that is no number gives 0.
  EXPECT_EQ(0u, RegValue::String("1").Number());
  // A REG_SZ stored without its terminating 0 still reads as its text.
  EXPECT_EQ("ab", (RegValue{REG_SZ, {'a', 'b'}}).Text());
}

TEST_F(RegistryTest, TooSmallBufferGivesMoreDataAndTheSizeNeeded) {
  Put(HKEY_CURRENT_USER, "Software\\Sizes", "Text", RegValue::String("12345"));  // 6 bytes
  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Sizes", 0, KEY_READ, h));

  struct Row {
    uint32_t capacity;
    LSTATUS expected;
  };
  // The value needs 6 bytes, so the rows are no room, one byte short, an exact fit and room to
  // spare.
  for (Row row : {Row{0, ERROR_MORE_DATA}, Row{5, ERROR_MORE_DATA}, Row{6, ERROR_SUCCESS},
                  Row{255, ERROR_SUCCESS}}) {
    SCOPED_TRACE(row.capacity);
    RegValue read;
    // Stale bytes go in so that a failed read has to clear them; the check below expects empty
    // data on ERROR_MORE_DATA.
    read.data = {9, 9};
    uint32_t size = row.capacity;
    EXPECT_EQ(row.expected, RegQueryValueEx(h, "Text", read, size));
    // 6 in every row: the size needed after a failure, the size used after a success, even with a
    // capacity of 255.
    EXPECT_EQ(6u, size);
    EXPECT_EQ(REG_SZ, read.type);
    EXPECT_EQ(
        row.expected == ERROR_SUCCESS ? RegValue::String("12345").data : std::vector<uint8_t>{},
        read.data);
  }
  // An empty value holds no data, so a zero-size buffer is enough.
  Put(HKEY_CURRENT_USER, "Software\\Sizes", "Nothing", RegValue::Binary({}));
  RegValue read;
  uint32_t size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Nothing", read, size));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(h));
}

TEST_F(RegistryTest, SettingAValueAgainReplacesItsTypeAndData) {
  Put(HKEY_CURRENT_USER, "Software\\Replace", "V", RegValue::String("text"));
  Put(HKEY_CURRENT_USER, "Software\\Replace", "V", RegValue::Dword(3));
  RegValue read;
  ASSERT_EQ(ERROR_SUCCESS, RegGetValue(HKEY_CURRENT_USER, "Software\\Replace", "V", read));
  EXPECT_EQ(RegValue::Dword(3), read);
}

TEST_F(RegistryTest, StringDataMustBeUtf8) {
  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Bad", 0, KEY_ALL_ACCESS, h));
  // In UTF-8, 0xE9 opens a three-byte sequence, and the 0 after it cannot continue one.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueEx(h, "V", RegValue{REG_SZ, {0xE9, 0}}));
  // The same two bytes pass as REG_BINARY, so the check depends on the type.
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueEx(h, "V", RegValue{REG_BINARY, {0xE9, 0}}));
  RegCloseKey(h);
}

TEST(RegNames, CodesAndTypesPrintTheirNames) {
  EXPECT_EQ("ERROR_MORE_DATA", RegResultName(ERROR_MORE_DATA));
  EXPECT_EQ("ERROR_NO_MORE_ITEMS", RegResultName(ERROR_NO_MORE_ITEMS));
  EXPECT_EQ("1234", RegResultName(static_cast<LSTATUS>(1234)));
  EXPECT_EQ("REG_EXPAND_SZ", RegTypeName(REG_EXPAND_SZ));
  EXPECT_EQ("type 5", RegTypeName(static_cast<RegType>(5)));
  // gtest prints through the same names, so a failed comparison of codes shows the name and not a
  // number.
  EXPECT_EQ("ERROR_ACCESS_DENIED", ::testing::PrintToString(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace corvane::win
