// The settings store and the registry reads of the add-in.
#include "common/registry_access.h"

#include <cstdio>

#include "common/app_globals.h"
#include "common/trace.h"
#include "platform/forms/ui_host.h"
#include "platform/win/settings_store.h"
#include "platform/win/text_encoding.h"

namespace corvane::common {

using namespace win;

// Reads and writes the add-in's own settings under one fixed application and section, and reads
// registry values elsewhere as texts, numbers or a table. GetRegistryValue opens a key, lets
// RegQueryValueVariant fetch the value and trims the text it gets. EnumRegistryValues walks a key
// by index and passes each value through RegistryValueText to Append. RegistryValueRead does its
// own reading with small fixed sizes. RegQueryValueVariant needs a key that its caller has opened
// and will close.
std::string GetSettingValue(std::string_view name, std::string_view defaultValue) {
  return GetSetting(kSettingsApp, kSettingsSection, name, defaultValue);
}

void SaveSettingValue(std::string_view name, std::string_view text) {
  SaveSetting(kSettingsApp, kSettingsSection, name, text);
}

namespace {

std::string Hex(uint64_t number, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "&H%0*llX", digits, static_cast<unsigned long long>(number));
  return buffer;
}

std::string HexBytes(const std::vector<uint8_t>& data) {
  std::string text;
  for (uint8_t b : data) {
    // Two digits and the ending zero need three bytes. The comma goes in front of each piece but
    // the first, so 1 and 254 give "01,fe".
    char piece[4];
    std::snprintf(piece, sizeof piece, "%02x", b);
    if (!text.empty())
      text += ',';
    text += piece;
  }
  return text;
}

void ShowKeyError(const std::string& text) {
  forms::MsgBox(text, forms::vbOKOnly, AppTitle());
}

// The table's new last column holds the name and text.
void Append(com::SafeArray& table, const std::string& name, const std::string& text) {
  // Only the last dimension can grow with its contents kept, which is why entries are columns. On
  // a fresh table the upper bound is 0, so the first value lands in column 1 and column 0 stays
  // empty.
  int32_t column = table.UBound(2) + 1;
  table.RedimPreserve(column);
  table.At({0, column}) = name;
  table.At({1, column}) = text;
}

constexpr uint32_t kNameBufferChars = 1024;
constexpr uint32_t kDataBufferBytes = 1024;
constexpr uint32_t kReadBufferBytes = 255;

}  // namespace

std::string RegistryValueText(const RegValue& value) {
  switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      return value.Text();
    case REG_DWORD:
      // A number of the wrong length is not decoded: a REG_DWORD with only the bytes 0a 00 leaves
      // the switch and comes out as "0a,00".
      if (value.data.size() == 4)
        return Hex(value.Number(), 8);
      break;
    case REG_QWORD:
      if (value.data.size() == 8)
        return Hex(value.Number64(), 16);
      break;
    case REG_MULTI_SZ: {
      std::string text;
      for (const std::string& s : value.Strings())
        text += (text.empty() ? "" : "\r\n") + s;
      return text;
    }
    default:
      break;
  }
  return HexBytes(value.data);
}

int32_t RegQueryValueVariant(const HKEY& key, std::string_view valueName, com::Variant& value) {
  RegType type = REG_NONE;
  uint32_t size = 0;
  LSTATUS result = RegQueryValueEx(key, valueName, type, size);
  if (result != ERROR_SUCCESS)
    return result;
  RegValue read;
  if (type == REG_SZ) {
    result = RegQueryValueEx(key, valueName, read, size);
    if (result != ERROR_SUCCESS) {
      value = com::Variant();
      return result;
    }
    // All `size` bytes, the terminating zero included.
    value = std::string(read.data.begin(), read.data.end());
    return ERROR_SUCCESS;
  }
  if (type == REG_DWORD) {
    uint32_t dwordSize = 4;
    result = RegQueryValueEx(key, valueName, read, dwordSize);
    if (result == ERROR_SUCCESS)
      value = static_cast<int32_t>(read.Number());
    return result;
  }
  return -1;
}

com::Variant GetRegistryValue(const HKEY& root, std::string_view keyPath,
                              std::string_view valueName) {
  WriteLog("GetRegistryValue");
  try {
    HKEY key;
    if (RegOpenKey(root, keyPath, key) != ERROR_SUCCESS)
      return com::Variant();
    com::Variant value;
    // The returned code is not looked at, because a query that fails or meets another type leaves
    // `value` Empty, and that is the answer wanted.
    RegQueryValueVariant(key, valueName, value);
    if (std::string* text = value.Get<std::string>();
        text && !text->empty() && text->back() == '\0')
      text->pop_back();
    RegCloseKey(key);
    return value;
  } catch (...) {
    return com::Variant(std::string());
  }
}

void EnumRegistryValues(const HKEY& root, std::string_view keyPath, com::SafeArray& table) {
  WriteLog("EnumRegistryValues");
  // Set up before the key is opened, so a failed open still hands back a valid table, whatever the
  // caller passed in.
  table = com::SafeArray({{0, 1}, {0, 0}});
  table.At({0, 0}) = std::string();
  table.At({1, 0}) = std::string();

  HKEY key;
  if (RegOpenKeyEx(root, keyPath, 0, KEY_READ, key) != ERROR_SUCCESS) {
    ShowKeyError("Error opening key.");
    return;
  }
  for (uint32_t index = 0;; ++index) {
    std::string name;
    RegValue value;
    uint32_t nameChars = kNameBufferChars;
    uint32_t dataSize = kDataBufferBytes;
    LSTATUS result = RegEnumValue(key, index, name, nameChars, value, dataSize);
    if (result == ERROR_MORE_DATA) {
      // The first buffers were too small for this value: read it again with
      // buffers of the sizes just reported, rather than ending the list.
      nameChars = std::max(nameChars + 1, kNameBufferChars);
      // The maximum keeps the second buffer at least as large as the first: data reported as 3000
      // bytes gets 3000, while data of 40 bytes, where just the name was too long, still gets
      // 1024.
      dataSize = std::max(dataSize, kDataBufferBytes);
      result = RegEnumValue(key, index, name, nameChars, value, dataSize);
      if (result == ERROR_MORE_DATA)
        continue;  // it grew in between: leave out only this one
    }
    if (result != ERROR_SUCCESS)
      break;
    Append(table, name, RegistryValueText(value));
  }
  if (RegCloseKey(key) != ERROR_SUCCESS)
    ShowKeyError("Error closing key.");
}

void EnumRegistryValues2(const HKEY& root, std::string_view keyPath, com::SafeArray& table) {
  EnumRegistryValues(root, keyPath, table);
}

std::string RegistryValueRead(const HKEY& root, std::string_view keyPath,
                              std::string_view valueName) {
  WriteLog("RegistryValueRead");
  std::string result;
  bool failed = false;
  HKEY key;
  if (RegOpenKeyEx(root, keyPath, 0, KEY_READ, key) != ERROR_SUCCESS)
    return kKeyOrValueNotFound;
  RegKeyInfo info;
  failed = RegQueryInfoKey(key, info) != ERROR_SUCCESS;
  RegValue probe;
  uint32_t size = 0;
  // With a size of 0 this asks for the type and not the content, so "more data" is an expected
  // answer for a value that has content and does not count as a failure yet.
  LSTATUS last = RegQueryValueEx(key, valueName, probe, size);
  if (!failed && (last == ERROR_SUCCESS || last == ERROR_MORE_DATA)) {
    RegValue read;
    switch (probe.type) {
      case REG_SZ: {
        uint32_t bytes = kReadBufferBytes;
        last = RegQueryValueEx(key, valueName, read, bytes);
        // `bytes` now holds the length read: the four bytes of "abc" and its zero give "abc". With
        // no bytes there is no zero to drop, hence the test.
        if (last == ERROR_SUCCESS)
          result = std::string(read.data.begin(), read.data.end() - (bytes > 0 ? 1 : 0));
        break;
      }
      case REG_BINARY: {
        uint32_t bytes = kReadBufferBytes;
        last = RegQueryValueEx(key, valueName, read, bytes);
        // Each byte is taken as one Windows-1252 character, so byte e9 becomes "é", which is two
        // bytes long in the UTF-8 result.
        if (last == ERROR_SUCCESS)
          result = Cp1252ToUtf8(std::string(read.data.begin(), read.data.end()));
        break;
      }
      case REG_DWORD: {
        uint32_t bytes = 4;
        last = RegQueryValueEx(key, valueName, read, bytes);
        // The cast makes the text signed: ffffffff reads as "-1".
        if (last == ERROR_SUCCESS)
          result = std::to_string(static_cast<int32_t>(read.Number()));
        break;
      }
      default:
        break;  // no read: the size query's result decides
    }
  }
  if (failed || last != ERROR_SUCCESS)
    result = kKeyOrValueNotFound;
  RegCloseKey(key);
  return result;
}

}  // namespace corvane::common
