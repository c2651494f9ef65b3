// Two small tests that forms and the merge use: whether a path exists, and
// whether one date-time lies after another.
#pragma once

#include <string>

#include "platform/com/variant.h"

namespace corvane::common {

// True when the modification date of the path can be read: an existing file
// or folder. Every error gives false.
bool FileExists(const std::string& path);

// True when `second` lies after `first`: on a later calendar day, or on the
// same day a later second (equal times give false). An error is reported
// under "Globals.CompareDateTime" and gives false.
bool CompareDateTime(com::Date first, com::Date second);

}  // namespace corvane::common
