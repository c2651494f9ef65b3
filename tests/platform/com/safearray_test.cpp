// SafeArray: bounds per dimension, element access by VB indices, ReDim
// Preserve, and the errors VB raises for each.
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/com_error.h"
#include "platform/com/variant.h"
#include "support/error_of.h"

namespace corvane::com {
namespace {

using test_support::ErrorOf;

TEST(SafeArrayTest, BoundsAndCountsPerDimension) {
  SafeArray grid({{1, 3}, {0, 1}});  // Excel-style 1-based rows, two columns
  EXPECT_EQ(grid.Dimensions(), 2);
  EXPECT_EQ(grid.LBound(1), 1);
  EXPECT_EQ(grid.UBound(1), 3);
  EXPECT_EQ(grid.LBound(2), 0);
  EXPECT_EQ(grid.UBound(2), 1);
  // Both bounds are inclusive: (3 - 1 + 1) * (1 - 0 + 1) = 6.
  EXPECT_EQ(grid.ElementCount(), 6u);

  // An array without elements has its upper bound one below the lower, so a VB loop from LBound to
  // UBound runs zero times.
  SafeArray empty;
  EXPECT_EQ(empty.LBound(), 0);
  EXPECT_EQ(empty.UBound(), -1);
  EXPECT_EQ(empty.ElementCount(), 0u);

  SafeArray values = SafeArray::Of({Variant("a"), Variant("b")});
  EXPECT_EQ(values.UBound(), 1);
  EXPECT_EQ(values[1], Variant("b"));
}

TEST(SafeArrayTest, ElementsAreStoredFirstDimensionFastest) {
  SafeArray grid({{1, 2}, {1, 3}});
  int n = 0;
  // The row runs in the inner loop, so n follows the storage order. With two rows, the offset is
  // (row - 1) + 2 * (col - 1): {2, 1} is element 1, {1, 2} is element 2 and {2, 3} is element 5.
  for (int32_t col = 1; col <= 3; ++col) {
    for (int32_t row = 1; row <= 2; ++row)
      grid.At({row, col}) = Variant(n++);
  }
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(grid.Elements()[static_cast<size_t>(i)], Variant(i));
}

TEST(SafeArrayTest, OutOfRangeAccessRaisesSubscriptOutOfRange) {
  SafeArray grid({{1, 2}, {0, 1}});
  const SafeArray list = SafeArray::Of({Variant(1)});
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // The grid has rows 1 to 2 and columns 0 to 1, so {3, 0} fails on the row and {1, 2} on the
  // column. In the ReDim row the lower bound is 1: an upper bound of 0 would mean empty, and -1 is
  // already too low.
  const Case cases[] = {
      {"below the lower bound",
       [&] {
         grid.At({0, 0});
       }},
      {"above the upper bound",
       [&] {
         grid.At({3, 0});
       }},
      {"second dimension",
       [&] {
         grid.At({1, 2});
       }},
      {"too few indices", [&] { grid.At({1}); }},
      {"too many indices",
       [&] {
         grid.At({1, 0, 0});
       }},
      {"one-dimensional, -1", [&] { (void)list[-1]; }},
      {"one-dimensional, past the end", [&] { (void)list[1]; }},
      {"empty array", [&] { (void)SafeArray()[0]; }},
      {"LBound of dimension 0", [&] { (void)grid.LBound(0); }},
      {"UBound of dimension 3", [&] { (void)grid.UBound(3); }},
      {"bounds upside down",
       [&] {
         SafeArray({{5, 3}});
       }},
      {"ReDim Preserve below lower - 1",
       [&] {
         SafeArray({{1, 2}}).RedimPreserve(-1);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.call), err::kSubscriptOutOfRange) << c.what;
  }
  // Each dimension has 2^20 + 1 elements, about 2^40 together. The count must not be worked out in
  // 32 bits, where it would wrap to 2097153 and look affordable.
  EXPECT_EQ(ErrorOf([] { SafeArray({{0, 1 << 20}, {0, 1 << 20}}); }), err::kOutOfMemory);
}

TEST(SafeArrayTest, RedimPreserveKeepsElementsAndAddsEmptyOnes) {
  SafeArray list = SafeArray::Of({Variant("a"), Variant("b"), Variant("c")});
  // The argument is the new upper bound, not a count: 4 makes five elements, with indices 3 and 4
  // new and empty.
  list.RedimPreserve(4);
  EXPECT_EQ(list.UBound(), 4);
  EXPECT_EQ(list[2], Variant("c"));
  EXPECT_TRUE(list[4].IsEmpty());
  list.RedimPreserve(0);
  EXPECT_EQ(list.ElementCount(), 1u);
  EXPECT_EQ(list[0], Variant("a"));
  list.RedimPreserve(-1);  // lower bound - 1: empty, as Array()
  EXPECT_EQ(list.ElementCount(), 0u);
  // Shrinking dropped "a" for good, so growing again brings back empty elements, not the old ones.
  list.RedimPreserve(1);
  EXPECT_TRUE(list[0].IsEmpty());

  SafeArray grid({{0, 1}, {0, 1}});
  grid.At({1, 1}) = Variant("kept");
  // The last dimension varies slowest in storage, so growing it only appends: {1, 1} stays at
  // offset 1 + 2 * 1 = 3.
  grid.RedimPreserve(3);  // the last dimension grows
  EXPECT_EQ(grid.UBound(2), 3);
  EXPECT_EQ(grid.UBound(1), 1);
  EXPECT_EQ(grid.At({1, 1}), Variant("kept"));
  EXPECT_TRUE(grid.At({1, 3}).IsEmpty());
}

}  // namespace
}  // namespace corvane::com
