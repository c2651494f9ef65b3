// VB's conversions between Variant kinds, with VB's rules: the current
// locale for dates and for the text of numbers, banker's rounding to whole
// numbers, overflow raising error 6, a text that is not a number or date
// raising error 13, and Null raising error 94 where VB raises it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/variant.h"

namespace corvane::runtime {

using com::Variant;

std::string CStr(const Variant& v);  // dates in the locale's general date form
int32_t CLng(const Variant& v);
int16_t CInt(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);
com::Date CDate(const Variant& v);

// IsDate: the value is a Date, or a text that CDate accepts in the locale.
bool IsDate(const Variant& v);
// IsNumeric: the value is a number, or a text that CDbl accepts.
bool IsNumeric(const Variant& v);

// Texts are read in the current locale: its decimal separator, its thousands
// separator between digits ("1,234.5"; "1.234,5" in de-DE), an exponent, and
// "&H"/"&O" literals (up to &HFFFF a 16-bit Integer, up to &HFFFFFFFF a
// 32-bit Long, both two's complement: "&HFFFFFFFF" is -1).

// Val: the leading number of a text ("12abc" -> 12, " 1 2" -> 12, "&H1F" ->
// 31, "&O17" -> 15, "abc" -> 0); "." is the decimal point whatever the locale;
// blanks, tabs and line feeds are skipped wherever they stand; error 6 when
// the number is too large for a Double.
double Val(std::string_view text);

// VB's Int and Fix on a double (toward minus infinity; toward zero).
double Int(double x);
double Fix(double x);

// Parses a date, a time or both written in the locale ("3/7/2025",
// "05-Mar-2025 9:30:00 PM", "07.03.2025 21:30"); nullopt when it is none.
std::optional<com::Date> ParseDate(std::string_view text);

// VB's TypeName of a Variant ("String", "Long", "Nothing", "Variant()", or
// the object's own TypeName).
std::string TypeName(const Variant& v);

}  // namespace corvane::runtime
