// VB's comparison of two values, once for everything that compares: "=",
// "<" and ">" between Variants, and the recordset's Filter and Sort.
//
// Numbers (and Booleans, as -1 and 0) compare numerically and dates as
// dates; texts compare by code point (binary) or case-insensitively (text);
// Empty is 0 beside a number and "" beside a text. A text beside a number, a
// Boolean or a date is read as one when it can be ("12", "True", "3/7/2025" in
// the locale), as a recordset reads a criterion's literal in its field's type;
// when it cannot, the number sorts first. Null compares to nothing.
#pragma once

#include <optional>

#include "platform/com/variant.h"
#include "platform/runtime/text.h"

namespace corvane::runtime {

// -1, 0 or +1 for a < b, a = b, a > b; nullopt when either is Null (VB's
// comparison then yields Null, which a condition takes as False). Raises 13
// for objects, arrays and error values.
std::optional<int> CompareValues(const com::Variant& a, const com::Variant& b,
                                 Compare compare = Compare::Binary);

// VB's "=": false when either is Null.
bool ValuesEqual(const com::Variant& a, const com::Variant& b, Compare compare = Compare::Binary);

// Orders two texts: by code point, or after case folding for Compare::Text.
int CompareText(std::string_view a, std::string_view b, Compare compare);

}  // namespace corvane::runtime
