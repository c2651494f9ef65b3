// The add-in's settings store and its registry reads.
//
// Settings store: per-user text values of application "Brackwell", section
// "0x2235853619864" (VB's GetSetting / SaveSetting), each read with a
// default. Every part of the add-in reads and writes its values through
// GetSettingValue and SaveSettingValue.
//
// Registry reads of keys outside the store (the administrator's pre-set,
// Outlook's own values):
// - RegQueryValueVariant: one value of an open key as a Variant (a REG_SZ
//   as the text of its data bytes, terminating zero included; a REG_DWORD
//   as a 32-bit number).
// - GetRegistryValue: the value of a key path, as a text without its
//   terminating zero or a number; Empty when the key or value is missing or
//   of another type. Never raises.
// - EnumRegistryValues (and its second name EnumRegistryValues2): all values
//   of a key as a 2 x (n + 1) table of texts, names in row 0 and value texts
//   in row 1, column 0 empty, columns 1 to n in the registry's order.
// - RegistryValueRead: one value as text, or "Error: Key or Value Not Found.".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/variant.h"
#include "platform/win/registry.h"

namespace corvane::common {

inline constexpr const char* kSettingsApp = "Brackwell";
inline constexpr const char* kSettingsSection = "0x2235853619864";

// Raise what the store raises (a name that is empty: 5; a change that
// could not be written: 75).
std::string GetSettingValue(std::string_view name, std::string_view defaultValue = "");
void SaveSettingValue(std::string_view name, std::string_view text);

// The text form of a registry value, as the value list shows and the
// pre-set copy writes it:
// - REG_SZ: its text (without the terminating zero);
// - REG_DWORD: "&H" and the number as eight upper-case hexadecimal digits
//   ("&H0000000A");
// - REG_EXPAND_SZ: its text, not expanded;
// - REG_MULTI_SZ: its strings joined by CR LF;
// - REG_QWORD: "&H" and sixteen upper-case hexadecimal digits;
// - any other type (REG_BINARY, REG_NONE, ...): its data bytes as two-digit
//   lower-case hexadecimal numbers separated by commas, as regedit shows
//   them ("01,00,fe,ff"; "" for no data).
std::string RegistryValueText(const win::RegValue& value);

// 0 on success; the registry's code when the value cannot be queried (value
// untouched); -1 for a type other than REG_SZ and REG_DWORD (untouched);
// the read's code when a string's read fails (value set Empty).
int32_t RegQueryValueVariant(const win::HKEY& key, std::string_view valueName, com::Variant& value);

com::Variant GetRegistryValue(const win::HKEY& root, std::string_view keyPath,
                              std::string_view valueName);

// A key that cannot be opened shows "Error opening key." and leaves the
// 2 x 1 table; a close that fails shows "Error closing key.". A value whose
// name or data is larger than the first buffers (1024 characters, 1024
// bytes) is read again with buffers of its size, so it and the values after
// it are all listed; the listing stops only when the registry has no more
// values (or reports an error other than "more data").
void EnumRegistryValues(const win::HKEY& root, std::string_view keyPath, com::SafeArray& table);
void EnumRegistryValues2(const win::HKEY& root, std::string_view keyPath, com::SafeArray& table);

inline constexpr const char* kKeyOrValueNotFound = "Error: Key or Value Not Found.";

// A REG_SZ as its text, a REG_BINARY as its bytes (one character each), a
// REG_DWORD as its signed decimal text; text and binary data are read into
// a buffer of 255 bytes, so a larger value is refused with the same error
// text as a missing one. Never raises.
std::string RegistryValueRead(const win::HKEY& root, std::string_view keyPath,
                              std::string_view valueName);

}  // namespace corvane::common
