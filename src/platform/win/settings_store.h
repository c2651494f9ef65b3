// VB's settings store: GetSetting, SaveSetting, DeleteSetting and
// GetAllSettings, kept as string values under the current user's key
// "Software\VB and VBA Program Settings\<app>\<section>".
//
// Error style: as VB, these raise com::ComError: error 5 ("Invalid procedure
// call or argument") for an empty application, section or key name and for
// deleting what does not exist; error 75 ("Path/File access error") when the
// change could not be written to the user's hive file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::win {

// The key under HKEY_CURRENT_USER that holds every application's settings.
inline constexpr std::string_view kProgramSettingsKey = "Software\\VB and VBA Program Settings";

// The setting's text, or defaultValue when it is absent (or not a string
// value). Never raises for a missing application, section or key.
std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                       std::string_view defaultValue = "");

void SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                 std::string_view setting);

// Deletes one setting (key given), a section (key absent) or the whole
// application (section and key absent).
void DeleteSetting(std::string_view appName, std::optional<std::string_view> section = std::nullopt,
                   std::optional<std::string_view> key = std::nullopt);

// The section's settings as (key, text) pairs in the order they were first
// saved; empty when the section does not exist or holds none.
std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view appName,
                                                                std::string_view section);

}  // namespace corvane::win
