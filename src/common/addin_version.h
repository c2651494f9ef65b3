// The add-in's own version: release 3.00.0053 in both libraries. The update
// request, the about box and the support e-mail all read it from here.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::common {

inline constexpr int32_t kAddinVersionMajor = 3;
inline constexpr int32_t kAddinVersionMinor = 0;
inline constexpr int32_t kAddinVersionRevision = 53;

// major + "." + minor + "." + revision, plain decimals without leading zeros ("3.0.53").
std::string AddinVersionText();

}  // namespace corvane::common
