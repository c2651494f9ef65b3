// The library's file version as Windows shows it in a file's properties:
// major, two-digit minor and four-digit revision of the release
// ("3.00.0053"), the same in both libraries. The built library carries it
// in its section ".corvane_version", where a tool reads it without loading
// the library, as a version resource is read on Windows.
#pragma once

#include <string_view>

namespace corvane::addin {

inline constexpr const char* kFileVersionSection = ".corvane_version";

// The file version text.
std::string_view FileVersion();

}  // namespace corvane::addin
