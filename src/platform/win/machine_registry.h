// The registry a process sees: the machine's three hives (HKLM, HKCU, HKCR),
// kept as HKLM.reg, HKCU.reg and HKCR.reg in a folder that the profile names,
// or in memory when no folder is given (the default, and what tests use).
//
// One registry is current per process (the roots of registry.h resolve to
// it); ScopedRegistry replaces it for a scope. A hive file is written only
// when its hive changed, atomically (a temporary file beside it, flushed to
// disk, then renamed over it), so a crash never leaves a half-written hive.
//
// Error style: loading, importing and Flush throw RegistryError (a clear
// message naming the file, and the line for a malformed one) and change
// nothing; the API functions of registry.h never throw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/failure_knob.h"
#include "platform/win/reg_file.h"
#include "platform/win/registry.h"
#include "platform/win/registry_hive.h"

namespace corvane::win {

class Registry {
 public:
  // Three empty hives in memory; nothing is ever written to disk.
  Registry();
  // The hives kept in folder: loads each of HKLM.reg, HKCU.reg, HKCR.reg that
  // exists (a missing file is an empty hive; the folder is made at the first
  // save). Throws RegistryError when a file is malformed or unreadable.
  explicit Registry(std::filesystem::path folder);
  ~Registry();  // writes what changed, ignoring a failure (Flush reports it)
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  const std::optional<std::filesystem::path>& Folder() const { return folder_; }
  // The file of a root's hive (folder / "HKLM.reg"); empty in memory.
  std::filesystem::path HiveFile(HKEY::Root root) const;

  RegistryHive& Hive(HKEY::Root root);
  RegistryHive& LocalMachine() { return Hive(HKEY::Root::LocalMachine); }
  RegistryHive& CurrentUser() { return Hive(HKEY::Root::CurrentUser); }
  RegistryHive& ClassesRoot() { return Hive(HKEY::Root::ClassesRoot); }

  // Imports a .reg file as regedit would (keys of any of the three roots,
  // [-Key] and "name"=- deletions). The whole file is read and checked first:
  // on an error it throws RegistryError and changes nothing. The hives are
  // then written (when kept in a folder).
  void Import(const std::filesystem::path& regFile);
  // The same from the file's bytes; sourceName names it in messages.
  void ImportBytes(std::string_view bytes, std::string_view sourceName);

  // Writes every hive that changed since it was loaded or last written.
  // Throws RegistryError when a file cannot be written; the file on disk is
  // then untouched and the hive stays marked as changed.
  void Flush();
  // Flush for the API functions: false (and nothing thrown) on a failure.
  [[nodiscard]] bool TryFlush() noexcept;

  // Refuses every open of a key (ERROR_ACCESS_DENIED), by RegOpenKeyEx or by
  // RegCreateKeyEx of the existing key, whatever the rights
  // asked for, as an access list that denies the user would. The key is named
  // by its full path ("HKEY_LOCAL_MACHINE\SOFTWARE\x"), letters in any case;
  // its subkeys are not affected.
  void DenyAccess(std::string fullPath) { denied_.push_back(std::move(fullPath)); }
  bool IsDenied(std::string_view fullPath) const;

  // Makes a chosen RegCloseKey call fail (ERROR_INVALID_HANDLE).
  FailureKnob& CloseKeyFailures() { return closeFailures_; }
  // Makes a chosen hive write fail, as a full disk would (counted per hive
  // file written).
  FailureKnob& SaveFailures() { return saveFailures_; }

 private:
  std::optional<std::filesystem::path> folder_;
  RegistryHive machine_;
  RegistryHive user_;
  RegistryHive classes_;
  FailureKnob closeFailures_;
  FailureKnob saveFailures_;
  std::vector<std::string> denied_;
};

// The process's registry (an in-memory one made on first use).
Registry& CurrentRegistry();
std::shared_ptr<Registry> CurrentRegistryPtr();
void SetRegistry(std::shared_ptr<Registry> registry);  // nullptr: a fresh in-memory one

// Installs a registry until destroyed, then puts the previous one back.
class ScopedRegistry {
 public:
  explicit ScopedRegistry(std::shared_ptr<Registry> registry = std::make_shared<Registry>());
  ~ScopedRegistry();
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;

  Registry& Get() const { return *current_; }

 private:
  std::shared_ptr<Registry> previous_;
  std::shared_ptr<Registry> current_;
};

}  // namespace corvane::win
