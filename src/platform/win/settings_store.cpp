// VB's settings store over the registry API: each setting is a REG_SZ value
// under HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>.
#include "platform/win/settings_store.h"

#include "platform/com/com_error.h"
#include "platform/win/registry.h"

namespace corvane::win {
namespace {

// Turns each settings call into registry calls on one path below the current user's key, and
// registry status codes into VB's behaviour. Reads are lenient: a failure gives the default or an
// empty list. Writes and deletes raise instead, with a path/file access error when the hive could
// not be written and an invalid procedure call for other failures. Keys opened here are closed by
// KeyCloser on each way out.
constexpr std::string_view kSource = "Settings";

[[noreturn]] void RaiseInvalidArgument() {
  throw com::ComError(com::err::kInvalidProcedureCall);
}

[[noreturn]] void RaiseNotWritten() {
  throw com::ComError(com::err::kPathFileAccessError,
                      "Path/File access error: the settings could not be written to the "
                      "registry's user hive file",
                      std::string(kSource));
}

// An empty section would leave a path ending in "\", which under SplitKeyPath's rules means the
// application's own key, so a delete could take every section.
void RequireName(std::string_view name) {
  if (name.empty())
    RaiseInvalidArgument();
}

std::string AppPath(std::string_view appName) {
  return std::string(kProgramSettingsKey) + "\\" + std::string(appName);
}

// Names are joined as they are, so a "\" inside a section leads to a deeper key.
std::string SectionPath(std::string_view appName, std::string_view section) {
  return AppPath(appName) + "\\" + std::string(section);
}

// Values of other types count as absent for GetSetting and are left out by GetAllSettings.
bool IsText(const RegValue& v) {
  return v.type == REG_SZ || v.type == REG_EXPAND_SZ;
}

// Closes a key when the scope ends; a close that fails loses nothing here.
struct KeyCloser {
  // A reference, so the HKEY must be declared before the closer; create the closer only once the
  // key is open.
  HKEY& key;
  ~KeyCloser() { (void)RegCloseKey(key); }
};

}  // namespace

std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  RequireName(appName);
  RequireName(section);
  RequireName(key);
  RegValue value;
  if (RegGetValue(HKEY_CURRENT_USER, SectionPath(appName, section), key, value) != ERROR_SUCCESS ||
      !IsText(value)) {
    return std::string(defaultValue);
  }
  return value.Text();
}

void SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                 std::string_view setting) {
  RequireName(appName);
  RequireName(section);
  RequireName(key);
  HKEY h;
  LSTATUS rc = RegCreateKeyEx(HKEY_CURRENT_USER, SectionPath(appName, section), 0, KEY_ALL_ACCESS,
                              h, nullptr);
  if (rc == ERROR_REGISTRY_IO_FAILED)
    RaiseNotWritten();
  if (rc != ERROR_SUCCESS)
    RaiseInvalidArgument();
  // From here on the raises below also close the key, as the exception unwinds the scope.
  KeyCloser closer{h};
  rc = RegSetValueEx(h, key, RegValue::String(setting));
  if (rc == ERROR_REGISTRY_IO_FAILED)
    RaiseNotWritten();
  if (rc != ERROR_SUCCESS)
    RaiseInvalidArgument();
}

void DeleteSetting(std::string_view appName, std::optional<std::string_view> section,
                   std::optional<std::string_view> key) {
  RequireName(appName);
  LSTATUS rc;
  if (!section) {
    // Without a section the application's key goes with all its sections; without a key, one
    // section goes with everything below it.
    rc = RegDeleteTree(HKEY_CURRENT_USER, AppPath(appName));
  } else if (!key) {
    RequireName(*section);
    rc = RegDeleteTree(HKEY_CURRENT_USER, SectionPath(appName, *section));
  } else {
    RequireName(*section);
    RequireName(*key);
    HKEY h;
    // Asks only for the right that deleting a value needs.
    rc = RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(appName, *section), 0, KEY_SET_VALUE, h);
    if (rc == ERROR_SUCCESS) {
      KeyCloser closer{h};
      // The closer runs before rc is judged below, where all three branches share one error
      // mapping.
      rc = RegDeleteValue(h, *key);
    }
  }
  if (rc == ERROR_REGISTRY_IO_FAILED)
    RaiseNotWritten();
  if (rc != ERROR_SUCCESS)
    RaiseInvalidArgument();  // VB: deleting what is not there
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view appName,
                                                                std::string_view section) {
  RequireName(appName);
  RequireName(section);
  std::vector<std::pair<std::string, std::string>> settings;
  HKEY h;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(appName, section), 0, KEY_READ, h) !=
      ERROR_SUCCESS) {
    return settings;
  }
  KeyCloser closer{h};
  // The longest name and value sizes in the key, so that one size fits each value in the loop; the
  // name gets one more for its terminator.
  RegKeyInfo info;
  if (RegQueryInfoKey(h, info) != ERROR_SUCCESS)
    return settings;
  for (uint32_t i = 0;; ++i) {
    std::string name;
    uint32_t nameChars = info.maxValueNameLen + 1;
    RegValue value;
    uint32_t size = info.maxValueLen;
    // Any status but success ends the list, normally the one for no more values; what was gathered
    // so far is returned.
    if (RegEnumValue(h, i, name, nameChars, value, size) != ERROR_SUCCESS)
      break;
    if (IsText(value))
      settings.emplace_back(std::move(name), value.Text());
  }
  return settings;
}

}  // namespace corvane::win
