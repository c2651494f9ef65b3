// VB's conversions: CStr, CLng, CInt, CDbl, CBool, CDate, IsNumeric, Val,
// Int/Fix and TypeName, with the overflow, mismatch and Null rows.
#include "platform/runtime/conversions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"
#include "support/error_of.h"

namespace corvane::runtime {
namespace {

using com::Variant;
using test_support::ErrorOf;

// Runs VB's value conversions through tables of inputs, each row giving the expected value or the
// error number raised. The fixture holds the en-US locale for the length of a test, and a test
// that needs German rules nests another scoped locale, which gives en-US back when it ends.
// ErrorOf runs a conversion and returns its error number, 0 when none is raised, so most loops
// check the error first and the value only when there is one.
class ConversionsTest : public ::testing::Test {
 protected:
  ScopedLocale locale_{Locale::EnglishUS()};
};

TEST_F(ConversionsTest, CStrOfEachKind) {
  // Doubles are written with at most 15 significant digits, so 0.1 + 0.2 gives "0.3" and 1e15,
  // which needs 16 digits, goes to exponent form. Currency holds ten-thousandths: 12345000 is
  // 1234.5. A date with no time part prints the date alone, and one with day 0 prints the time
  // alone.
  struct Row {
    Variant v;
    const char* us;
    const char* de;
  } rows[] = {
      {Variant(), "", ""},
      {Variant(true), "True", "True"},
      {Variant(false), "False", "False"},
      {Variant(int16_t{-32768}), "-32768", "-32768"},
      {Variant(int32_t{2147483647}), "2147483647", "2147483647"},
      {Variant(uint8_t{255}), "255", "255"},
      {Variant(1.5), "1.5", "1,5"},
      {Variant(-0.25), "-0.25", "-0,25"},
      {Variant(1.0 / 3.0), "0.333333333333333", "0,333333333333333"},
      {Variant(2.0 / 3.0), "0.666666666666667", "0,666666666666667"},
      {Variant(123456789012345.0), "123456789012345", "123456789012345"},
      {Variant(1e15), "1E+15", "1E+15"},
      {Variant(1234567890123456789.0), "1.23456789012346E+18", "1,23456789012346E+18"},
      {Variant(0.0001), "0.0001", "0,0001"},
      {Variant(0.00001), "1E-05", "1E-05"},
      {Variant(0.1 + 0.2), "0.3", "0,3"},
      {Variant(-0.0), "0", "0"},
      {Variant(100.0), "100", "100"},
      {Variant(1.1f), "1.1", "1,1"},
      {Variant(com::Currency{12345000}), "1234.5", "1234,5"},
      {Variant(com::Currency{-1}), "-0.0001", "-0,0001"},
      {Variant(std::string("text")), "text", "text"},
      {Variant(DateSerial(2025, 3, 5)), "3/5/2025", "05.03.2025"},
      {Variant(DateTimeSerial(2025, 3, 5, 21, 30, 0)), "3/5/2025 9:30:00 PM",
       "05.03.2025 21:30:00"},
      {Variant(TimeSerial(9, 5, 7)), "9:05:07 AM", "09:05:07"},
      {Variant(com::Date{0}), "12:00:00 AM", "00:00:00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v.DebugString());
    EXPECT_EQ(CStr(r.v), r.us);
    // Created after the en-US check and destroyed at the end of each pass, so the next row starts
    // in en-US again.
    ScopedLocale de(Locale::GermanGermany());
    EXPECT_EQ(CStr(r.v), r.de);
  }
  EXPECT_EQ(ErrorOf([] { CStr(Variant::Null()); }), com::err::kInvalidUseOfNull);
  // A variant holding an empty object reference raises a different error from Null.
  EXPECT_EQ(ErrorOf([] { CStr(Variant(com::ObjectPtr())); }), com::err::kObjectVariableNotSet);
}

TEST_F(ConversionsTest, WholeNumberConversions) {
  // Halves round to the even neighbour, and rounding comes before the range check: 32767.5 becomes
  // 32768, which fits CLng but overflows CInt, while -32768.4 becomes -32768 and fits both. Hex
  // text of up to four digits is read as 16 bits, so &HFFFF is -1, but &H10000 is 65536.
  struct Row {
    Variant v;
    int64_t clng;  // or the error CLng raises
    // 0 means the conversion succeeds and the value beside it counts; otherwise that value is
    // ignored.
    int clngError;
    int cint;
    int cintError;
  } rows[] = {
      {Variant(2.5), 2, 0, 2, 0},  // half to even
      {Variant(3.5), 4, 0, 4, 0},
      {Variant(-2.5), -2, 0, -2, 0},
      {Variant(-3.5), -4, 0, -4, 0},
      {Variant(2.4999), 2, 0, 2, 0},
      {Variant(0.5), 0, 0, 0, 0},
      {Variant(1.5), 2, 0, 2, 0},
      {Variant(true), -1, 0, -1, 0},
      {Variant(), 0, 0, 0, 0},
      {Variant(32767.0), 32767, 0, 32767, 0},
      {Variant(32767.5), 32768, 0, 0, com::err::kOverflow},
      {Variant(-32768.4), -32768, 0, -32768, 0},
      {Variant(-32768.6), -32769, 0, 0, com::err::kOverflow},
      {Variant(int32_t{40000}), 40000, 0, 0, com::err::kOverflow},
      {Variant(2147483647.0), 2147483647, 0, 0, com::err::kOverflow},
      {Variant(2147483647.5), 0, com::err::kOverflow, 0, com::err::kOverflow},
      {Variant(-2147483648.0), -2147483648LL, 0, 0, com::err::kOverflow},
      {Variant(-2147483649.0), 0, com::err::kOverflow, 0, com::err::kOverflow},
      {Variant("42"), 42, 0, 42, 0},
      {Variant(" 42 "), 42, 0, 42, 0},
      {Variant("2.5"), 2, 0, 2, 0},
      {Variant("-7"), -7, 0, -7, 0},
      {Variant("1,234"), 1234, 0, 1234, 0},
      {Variant("1e3"), 1000, 0, 1000, 0},
      {Variant("&H0000000A"), 10, 0, 10, 0},
      {Variant("&HFFFFFFFF"), -1, 0, -1, 0},
      {Variant("&HFFFF"), -1, 0, -1, 0},
      {Variant("&H10000"), 65536, 0, 0, com::err::kOverflow},
      {Variant("&O17"), 15, 0, 15, 0},
      {Variant("&H1FFFFFFFF"), 0, com::err::kOverflow, 0, com::err::kOverflow},
      {Variant("abc"), 0, com::err::kTypeMismatch, 0, com::err::kTypeMismatch},
      {Variant(""), 0, com::err::kTypeMismatch, 0, com::err::kTypeMismatch},
      {Variant("12abc"), 0, com::err::kTypeMismatch, 0, com::err::kTypeMismatch},
      {Variant("3/7/2025"), 0, com::err::kTypeMismatch, 0, com::err::kTypeMismatch},
      {Variant::Null(), 0, com::err::kInvalidUseOfNull, 0, com::err::kInvalidUseOfNull},
      {Variant(DateSerial(2025, 3, 5)), 45721, 0, 0, com::err::kOverflow},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v.DebugString());
    const int clngError = ErrorOf([&] { CLng(r.v); });
    EXPECT_EQ(clngError, r.clngError);
    // Converts again only when no error was raised; otherwise the second call would throw out of
    // the loop and hide the remaining rows.
    if (r.clngError == 0 && clngError == 0) {
      EXPECT_EQ(CLng(r.v), r.clng);
    }
    const int cintError = ErrorOf([&] { CInt(r.v); });
    EXPECT_EQ(cintError, r.cintError);
    if (r.cintError == 0 && cintError == 0) {
      EXPECT_EQ(CInt(r.v), r.cint);
    }
  }
}

TEST_F(ConversionsTest, CDblAndIsNumericFollowTheLocale) {
  // In German the "." is dropped as a group mark wherever it stands between digits, so "1.5" is
  // 15, "1.2.3" is 123 and "2.5e-1" is 25e-1, or 2.5. It may not lead: ".5" is no number there.
  struct Row {
    const char* text;
    double us;  // NAN: not a number in en-US
    double de;
  } rows[] = {
      {"1.5", 1.5, 15},  // "." groups thousands in de-DE
      {"1,5", 15, 1.5},
      {"1,234.5", 1234.5, NAN},
      {"1.234,5", NAN, 1234.5},
      {"-3", -3, -3},
      {"+3", 3, 3},
      {"  7  ", 7, 7},
      {"1E2", 100, 100},
      {"2.5e-1", 0.25, 2.5},
      {"&H1F", 31, 31},
      {".5", 0.5, NAN},
      {"", NAN, NAN},
      {"abc", NAN, NAN},
      {"1.2.3", NAN, 123},
      {"True", NAN, NAN},
      {"1e", NAN, NAN},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    for (bool german : {false, true}) {
      ScopedLocale scope(german ? Locale::GermanGermany() : Locale::EnglishUS());
      const double expected = german ? r.de : r.us;
      SCOPED_TRACE(german ? "de-DE" : "en-US");
      // IsNumeric must agree with CDbl for each text in both locales.
      EXPECT_EQ(IsNumeric(Variant(r.text)), !std::isnan(expected));
      // NAN never equals anything, itself included, so the marker has to be tested with isnan.
      if (std::isnan(expected)) {
        EXPECT_EQ(ErrorOf([&] { CDbl(Variant(r.text)); }), com::err::kTypeMismatch);
      } else {
        EXPECT_DOUBLE_EQ(CDbl(Variant(r.text)), expected);
      }
    }
  }
  EXPECT_TRUE(IsNumeric(Variant()));
  EXPECT_TRUE(IsNumeric(Variant(true)));
  EXPECT_TRUE(IsNumeric(Variant(int16_t{3})));
  EXPECT_FALSE(IsNumeric(Variant::Null()));
  // A date is not numeric, although CDbl converts one a few lines below.
  EXPECT_FALSE(IsNumeric(Variant(DateSerial(2025, 1, 1))));
  // Well written but too large for a double: IsNumeric says no, and CDbl reports overflow instead
  // of a mismatch.
  EXPECT_FALSE(IsNumeric(Variant("1e999")));
  EXPECT_EQ(ErrorOf([] { CDbl(Variant("1e999")); }), com::err::kOverflow);
  EXPECT_EQ(ErrorOf([] { CDbl(Variant::Null()); }), com::err::kInvalidUseOfNull);
  // 1 January 1900 is day 2, and noon adds one half.
  EXPECT_DOUBLE_EQ(CDbl(Variant(DateTimeSerial(1900, 1, 1, 12))), 2.5);
  EXPECT_DOUBLE_EQ(CDbl(Variant(com::Currency{15000})), 1.5);
}

TEST_F(ConversionsTest, CBool) {
  // Text may be a truth word, in any case and with blanks around it, or a number, where anything
  // but zero is True. "0.5" is True, so the number is not rounded first. Empty gives False, but an
  // empty string is a mismatch.
  struct Row {
    Variant v;
    bool expected;
    int error;
  } rows[] = {
      {Variant("True"), true, 0},
      {Variant("false"), false, 0},
      {Variant(" TRUE "), true, 0},
      {Variant("0"), false, 0},
      {Variant("-1"), true, 0},
      {Variant("0.5"), true, 0},
      {Variant(0.0), false, 0},
      {Variant(int32_t{2}), true, 0},
      {Variant(), false, 0},
      {Variant("yes"), false, com::err::kTypeMismatch},
      {Variant(""), false, com::err::kTypeMismatch},
      {Variant::Null(), false, com::err::kInvalidUseOfNull},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v.DebugString());
    EXPECT_EQ(ErrorOf([&] { CBool(r.v); }), r.error);
    if (r.error == 0) {
      EXPECT_EQ(CBool(r.v), r.expected);
    }
  }
}

TEST_F(ConversionsTest, ValReadsTheLeadingNumber) {
  // Blanks, tabs and line feeds are skipped even between digits, so "\t1\n2 3" reads as 123.
  // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2, "1e"
  // gives 1, and "&O8" gives 0 because 8 is no octal digit. Text with no number gives 0, not an
  // error.
  struct Row {
    const char* text;
    double expected;
  } rows[] = {
      {"12abc", 12},     {" 1 2", 12},   {"\t1\n2 3", 123},  {"  -5", -5},       {"- 5", -5},
      {"3.75 kg", 3.75}, {"1,5", 1},  // "." is the decimal point whatever the locale
      {".5", 0.5},       {"1e3", 1000},  {"1e", 1},          {"1d2", 100},       {"&H1F", 31},
      {"&h1f", 31},      {"&HFFFF", -1}, {"&H0000000A", 10}, {"&HFFFFFFFF", -1}, {"&H10000", 65536},
      {"&O17", 15},      {"&O8", 0},     {"&", 0},           {"&X1", 0},         {"abc", 0},
      {"", 0},           {"1.2.3", 1.2}, {"+4", 4},          {"\r5", 0},  // a carriage return is no
                                                                          // blank for Val
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_DOUBLE_EQ(Val(r.text), r.expected);
  }
  {
    // Under German rules CDbl would read this text as 15.
    ScopedLocale de(Locale::GermanGermany());
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
  }
  EXPECT_EQ(ErrorOf([] { Val("1e999"); }), com::err::kOverflow);
  // Nine hex digits do not fit in 32 bits.
  EXPECT_EQ(ErrorOf([] { Val("&H123456789"); }), com::err::kOverflow);
}

TEST_F(ConversionsTest, IntAndFix) {
  struct Row {
    double x, intValue, fixValue;
  } rows[] = {{2.7, 2, 2}, {-2.7, -3, -2}, {-2.0, -2, -2}, {0.5, 0, 0}, {-0.5, -1, 0}};
  // Int goes down to the next whole number and Fix cuts towards zero, so they differ only for
  // negative fractions: -2.7 gives -3 and -2.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_EQ(Int(r.x), r.intValue);
    EXPECT_EQ(Fix(r.x), r.fixValue);
  }
}

TEST_F(ConversionsTest, CDateOfNumbersAndErrors) {
  // Day 45721 is 5 March 2025, and the half is noon.
  EXPECT_EQ(CDate(Variant(45721.5)), DateTimeSerial(2025, 3, 5, 12));
  EXPECT_EQ(CDate(Variant()), com::Date{0});
  // en-US puts the month first, so this is 7 March.
  EXPECT_EQ(CDate(Variant("3/7/2025")), DateSerial(2025, 3, 7));
  EXPECT_EQ(ErrorOf([] { CDate(Variant("not a date")); }), com::err::kTypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDate(Variant::Null()); }), com::err::kInvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { CDate(Variant(1e10)); }), com::err::kOverflow);
  EXPECT_TRUE(IsDate(Variant(DateSerial(2025, 1, 1))));
  // IsDate refuses a plain number even though CDate would convert it.
  EXPECT_FALSE(IsDate(Variant(45721.0)));
  EXPECT_FALSE(IsDate(Variant::Null()));
}

// Reports a name unlike its class name, which shows that TypeName passes on what the object itself
// says.
class NamedObject : public com::Object {
 public:
  std::string TypeName() const override { return "MailItem"; }
};

TEST_F(ConversionsTest, TypeNames) {
  // An empty object reference gives "Nothing", a live one its own name, and an array its element
  // type followed by "()".
  struct Row {
    Variant v;
    const char* name;
  } rows[] = {
      {Variant(), "Empty"},
      {Variant::Null(), "Null"},
      {Variant(int16_t{1}), "Integer"},
      {Variant(int32_t{1}), "Long"},
      {Variant(1.0f), "Single"},
      {Variant(1.0), "Double"},
      {Variant(com::Currency{}), "Currency"},
      {Variant(com::Date{}), "Date"},
      {Variant("x"), "String"},
      {Variant(true), "Boolean"},
      {Variant(uint8_t{1}), "Byte"},
      {Variant(com::ErrorValue{2042}), "Error"},
      {Variant(com::ObjectPtr()), "Nothing"},
      {Variant(std::make_shared<NamedObject>()), "MailItem"},
      {Variant(com::SafeArray::Of({Variant(1.0)})), "Variant()"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TypeName(r.v), r.name);
  }
}

}  // namespace
}  // namespace corvane::runtime
