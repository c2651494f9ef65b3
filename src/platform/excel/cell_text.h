// The one conversion from a cell's or field's value to the text the add-in's
// loaders store, shared by Excel's Range.Text and the DAO stand-in.
//
// The rule, stated once:
// - Empty and Null give "".
// - Text is kept exactly as stored (no trimming, no type guessing).
// - Numbers, dates and booleans give VB's CStr of the value in the current
//   locale: a whole number without decimals ("42"), other numbers with up to
//   15 significant digits ("3.5"), a date as the locale's general date
//   ("3/5/2024", with the time when it is not midnight), booleans "True" and
//   "False". A number's display format in the workbook does not change its
//   text (1.5 shown as "1.50" gives "1.5"); a date format makes the cell's
//   value a Date, which is how a date reaches the text above.
// - Error cells give Excel's error text ("#N/A", "#DIV/0!", ...); they never
//   raise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/variant.h"

namespace corvane::excel {

// Excel's error values as CVErr codes (xlErrNA = 2042, ...).
inline constexpr int32_t kErrNull = 2000;
inline constexpr int32_t kErrDiv0 = 2007;
inline constexpr int32_t kErrValue = 2015;
inline constexpr int32_t kErrRef = 2023;
inline constexpr int32_t kErrName = 2029;
inline constexpr int32_t kErrNum = 2036;
inline constexpr int32_t kErrNA = 2042;

// The error Variant of a cell, as Excel hands it out (CVErr(code)).
com::ErrorValue CellError(int32_t code);
// "#N/A" and the like to the cell error; nullopt for another text.
std::optional<com::ErrorValue> CellErrorFromText(std::string_view text);
// The cell error's text ("#N/A"); "#VALUE!" for an unknown code.
std::string CellErrorText(com::ErrorValue error);

std::string CellText(const com::Variant& value);

}  // namespace corvane::excel
