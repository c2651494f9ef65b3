// VB's comparison of values (the one the recordset's Filter and Sort use) and
// the Rnd generator.
#include "platform/runtime/value_compare.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/random.h"
#include "support/error_of.h"

namespace corvane::runtime {
namespace {

using com::Variant;

TEST(CompareValues, KindsAndConversions) {
  ScopedLocale us(Locale::EnglishUS());
  struct Row {
    Variant a, b;
    Compare compare;
    std::optional<int> expected;
  } rows[] = {
      {Variant("a@x"), Variant("A@X"), Compare::Text, 0},
      {Variant("a@x"), Variant("A@X"), Compare::Binary, 1},
      {Variant("apple"), Variant("Banana"), Compare::Text, -1},
      {Variant("apple"), Variant("Banana"), Compare::Binary, 1},  // "B" < "a" by code point
      {Variant("M\u00fcller"), Variant("M\u00dcLLER"), Compare::Text, 0},
      {Variant("ab"), Variant("abc"), Compare::Text, -1},
      {Variant("True"), Variant("true"), Compare::Text, 0},
      {Variant(int32_t{9}), Variant(10.0), Compare::Binary, -1},
      {Variant(int16_t{10}), Variant(10.0), Compare::Binary, 0},
      {Variant(int32_t{9}), Variant("10"), Compare::Binary, -1},  // the text read as a number
      {Variant("10"), Variant(int32_t{9}), Compare::Binary, 1},
      {Variant(int32_t{9}), Variant("abc"), Compare::Binary, -1},  // not a number: after it
      {Variant("abc"), Variant(int32_t{9}), Compare::Binary, 1},
      {Variant(true), Variant("True"), Compare::Binary, 0},
      {Variant(false), Variant("True"), Compare::Binary, 1},  // False (0) > True (-1)
      {Variant(DateSerial(2025, 3, 7)), Variant("3/7/2025"), Compare::Binary, 0},
      {Variant(DateSerial(2025, 3, 7)), Variant("3/8/2025"), Compare::Binary, -1},
      {Variant(DateSerial(2025, 3, 7)), Variant(DateTimeSerial(2025, 3, 7, 0, 0, 1)),
       Compare::Binary, -1},
      // Before 1899-12-30 a later time has a more negative serial; it still sorts later.
      {Variant(com::Date{-1.25}), Variant(com::Date{-1.5}), Compare::Binary, -1},
      {Variant(), Variant(), Compare::Binary, 0},
      {Variant(), Variant(int32_t{0}), Compare::Binary, 0},
      {Variant(), Variant(""), Compare::Binary, 0},
      {Variant(), Variant("a"), Compare::Binary, -1},
      {Variant(int32_t{-1}), Variant(), Compare::Binary, -1},
      {Variant::Null(), Variant(int32_t{1}), Compare::Binary, std::nullopt},
      {Variant("a"), Variant::Null(), Compare::Binary, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.a.DebugString() + " vs " + r.b.DebugString());
    EXPECT_EQ(CompareValues(r.a, r.b, r.compare), r.expected);
    EXPECT_EQ(ValuesEqual(r.a, r.b, r.compare), r.expected == 0);
  }
  EXPECT_EQ(test_support::ErrorOf([] { CompareValues(Variant(com::ObjectPtr()), Variant(1.0)); }),
            com::err::kTypeMismatch);
}

TEST(CompareValues, TextsAreReadInTheLocale) {
  ScopedLocale de(Locale::GermanGermany());
  EXPECT_EQ(CompareValues(Variant(1.5), Variant("1,5")), 0);
  EXPECT_EQ(CompareValues(Variant(DateSerial(2025, 3, 7)), Variant("07.03.2025")), 0);
}

TEST(RuntimeRandom, VbSequenceAndRestarts) {
  // Rnd(-1) restarts at a fixed point; the next numbers follow VB's generator.
  const float first = Rnd(-1.0f);
  const float second = Rnd();
  const float third = Rnd();
  EXPECT_EQ(Rnd(0.0f), third);  // 0 repeats the last number
  EXPECT_EQ(Rnd(-1.0f), first);
  EXPECT_EQ(Rnd(), second);
  for (int i = 0; i < 1000; ++i) {
    const float x = Rnd();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
  }
  // Randomize with the same seed from the same state gives the same numbers.
  Rnd(-3.0f);
  Randomize(42.0);
  const float a = Rnd();
  Rnd(-3.0f);
  Randomize(42.0);
  EXPECT_EQ(Rnd(), a);
  Rnd(-3.0f);
  Randomize(43.5);
  EXPECT_NE(Rnd(), a);
}

}  // namespace
}  // namespace corvane::runtime
