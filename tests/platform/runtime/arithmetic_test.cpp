// Mod, Divide and Hex.
#include "platform/runtime/arithmetic.h"

#include <gtest/gtest.h>

#include "support/error_of.h"

namespace corvane::runtime {
namespace {

using test_support::ErrorOf;

// Checks Mod, which rounds both operands to whole numbers before taking the remainder, and Divide
// and Hex at their limits. The remainder takes the sign of the left operand: -10 Mod 3 is -1, 10
// Mod -3 is 1.
TEST(RuntimeArithmetic, ModRoundsItsOperandsFirst) {
  struct Row {
    double a, b;
    int32_t expected;
  } rows[] = {
      {10, 3, 1},   {-10, 3, -1}, {10, -3, 1},
      {10.5, 3, 1},  // 10.5 rounds to 10
      {11.5, 3, 0},  // 11.5 rounds to 12
      {7, 2.5, 1},   // 2.5 rounds to 2
      {5, 5, 0},    {0, 7, 0},    {-2147483648.0, -1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.a) + " Mod " + std::to_string(r.b));
    EXPECT_EQ(Mod(r.a, r.b), r.expected);
  }
  EXPECT_EQ(ErrorOf([] { Mod(5, 0); }), com::err::kDivisionByZero);
  // 0.4 rounds to 0, so this too divides by zero.
  EXPECT_EQ(ErrorOf([] { Mod(5, 0.4); }), com::err::kDivisionByZero);
  EXPECT_EQ(ErrorOf([] { Mod(3e10, 7); }), com::err::kOverflow);
}

TEST(RuntimeArithmetic, DivideAndHex) {
  EXPECT_DOUBLE_EQ(Divide(7, 2), 3.5);
  EXPECT_EQ(ErrorOf([] { Divide(1, 0); }), com::err::kDivisionByZero);
  // Zero by zero counts as overflow.
  EXPECT_EQ(ErrorOf([] { Divide(0, 0); }), com::err::kOverflow);
  EXPECT_EQ(Hex(0), "0");
  EXPECT_EQ(Hex(255), "FF");
  EXPECT_EQ(Hex(10), "A");
  // Negative numbers show their 32-bit two's complement.
  EXPECT_EQ(Hex(-1), "FFFFFFFF");
}

}  // namespace
}  // namespace corvane::runtime
