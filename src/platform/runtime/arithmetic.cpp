// Mod, Divide and Hex with VB's rules.
#include "platform/runtime/arithmetic.h"

#include <cstdio>

#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"

namespace corvane::runtime {

// Mod sends both operands through CLng before it takes the remainder, so 5.5 Mod 4 is 6 % 4 = 2,
// while Divide and Hex use their values as given.
int32_t Mod(double a, double b) {
  const int32_t x = CLng(com::Variant(a));
  const int32_t y = CLng(com::Variant(b));
  if (y == 0)
    throw com::ComError(com::err::kDivisionByZero);
  if (y == -1)
    return 0;  // INT32_MIN % -1 would overflow in C++
  return x % y;
}

double Divide(double a, double b) {
  if (b == 0) {
    throw com::ComError(a == 0 ? com::err::kOverflow : com::err::kDivisionByZero);
  }
  return a / b;
}

std::string Hex(int32_t value) {
  // A 32-bit value needs at most eight digits and the terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<uint32_t>(value));
  return buffer;
}

}  // namespace corvane::runtime
