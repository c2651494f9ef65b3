// VB's arithmetic where it differs from C++: Mod on whole numbers rounded
// half to even, "/" raising error 11 on a zero divisor, and Hex.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::runtime {

// a Mod b: both rounded to Long first (banker's rounding, error 6 out of
// range); the result takes the sign of a; error 11 when b rounds to 0.
int32_t Mod(double a, double b);

// a / b: error 11 "Division by zero" for a zero divisor (error 6 for 0 / 0).
double Divide(double a, double b);

// Hex(n): upper-case hexadecimal without leading zeros; a negative Long
// gives its 32-bit two's complement ("FFFFFFFF" for -1).
std::string Hex(int32_t value);

}  // namespace corvane::runtime
