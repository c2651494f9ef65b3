// Conversions between the text encodings the registry files use and the
// UTF-8 that everything inside the platform holds: UTF-16LE (version 5
// .reg files, hex(2)/hex(7) data in them) and Windows-1252, the ANSI code
// page (REGEDIT4 files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::win {

bool IsValidUtf8(std::string_view text);
// Code points in valid UTF-8 text.
size_t CharCount(std::string_view utf8);

// UTF-16LE bytes to UTF-8; nothing when the byte count is odd or a surrogate
// is unpaired. A 0 code unit becomes a 0 byte.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);
// Valid UTF-8 to UTF-16LE bytes.
std::string Utf8ToUtf16Le(std::string_view utf8);

// Windows-1252 to UTF-8. Every byte maps (the five unassigned ones to the
// C1 control of the same number, as Windows maps them).
std::string Cp1252ToUtf8(std::string_view bytes);
// The code point of one Windows-1252 byte, with the same mapping.
char32_t Cp1252CodePoint(uint8_t byte);
// The Windows-1252 byte of a code point; nothing when the code page lacks it
// (the five C1 controls that stand for unassigned bytes included).
std::optional<uint8_t> Cp1252Byte(char32_t codePoint);

}  // namespace corvane::win
