// Numbers as VB reads and writes them in text: the locale's decimal and
// thousands separators, "&H"/"&O" literals, and the shortest text of at most
// 15 (Double) or 7 (Single) significant digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/locale.h"

namespace corvane::runtime::numbers {

// The whole text as a number (blanks around it allowed), or nullopt.
std::optional<double> Parse(std::string_view text, const Locale& locale);

// A "&H1F" or "&O17" literal's value: up to &HFFFF it is a 16-bit Integer and
// up to &HFFFFFFFF a 32-bit Long, both two's complement (&HFFFF is -1);
// nullopt when there are no digits; raises 6 beyond 32 bits.
std::optional<double> RadixValue(std::string_view digits, int radix);

std::string FormatDouble(double value, int significantDigits, const Locale& locale);

}  // namespace corvane::runtime::numbers
