// The registry's engine: a hive is a tree of keys, each with typed values.
// Key and value names keep the case they were created with and compare
// without regard to case (beyond ASCII, with the runtime's case folding);
// sub-keys and values enumerate in insertion order; the value named "" is
// the key's default value.
//
// This layer knows nothing of handles, access rights or files. It counts its
// changes, so the layer above writes a hive only when it changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/registry.h"

namespace corvane::win {

// The path segments of "a\b\c" (one trailing "\" allowed; "" gives none), or
// nothing when a segment is empty ("\a", "a\\b").
std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path);

// The folded form under which names compare.
std::string FoldName(std::string_view name);

class RegistryKey : public std::enable_shared_from_this<RegistryKey> {
 public:
  struct NamedValue {
    std::string name;
    std::string folded;
    RegValue value;
  };

  // Made only by RegistryHive (a root) and CreateSubKey.
  class Token {
    friend class RegistryKey;
    friend class RegistryHive;
    Token() = default;
  };
  RegistryKey(Token, std::shared_ptr<uint64_t> changes, std::string name = {},
              RegistryKey* parent = nullptr);
  ~RegistryKey();  // the sub-keys that handles still hold count as deleted
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  const std::string& Name() const { return name_; }
  // The path below the hive's root ("Software\Corvane"; "" for the root).
  std::string Path() const;
  // True once the key was deleted (a handle may still hold it).
  bool IsDeleted() const { return deleted_; }

  const RegValue* FindValue(std::string_view name) const;
  // A new name is appended; an existing one is replaced in its place and
  // keeps the case it was created with.
  void SetValue(std::string_view name, RegValue value);
  bool DeleteValue(std::string_view name);
  const std::vector<NamedValue>& Values() const { return values_; }

  std::shared_ptr<RegistryKey> FindSubKey(std::string_view name) const;
  // The key at a path below this one (SplitKeyPath's rules); nullptr when missing.
  std::shared_ptr<RegistryKey> Find(std::string_view path) const;
  // The sub-key, made when missing (created tells which).
  std::shared_ptr<RegistryKey> CreateSubKey(std::string_view name, bool* created = nullptr);
  // Deletes a sub-key with everything below it; false when it is missing.
  bool DeleteSubKey(std::string_view name);
  const std::vector<std::shared_ptr<RegistryKey>>& SubKeys() const { return subKeys_; }

  // Removes every value and sub-key.
  void Clear();

 private:
  void Touch() { ++*changes_; }
  void MarkDeleted();

  std::shared_ptr<uint64_t> changes_;  // the hive's change counter
  std::string name_;
  std::string folded_;
  RegistryKey* parent_ = nullptr;  // cleared when deleted
  bool deleted_ = false;
  std::vector<NamedValue> values_;
  std::vector<std::shared_ptr<RegistryKey>> subKeys_;
};

class RegistryHive {
 public:
  explicit RegistryHive(HKEY::Root root);

  HKEY::Root Root() const { return root_; }
  // "HKEY_LOCAL_MACHINE", ...
  std::string_view RootName() const;

  RegistryKey& RootKey() { return *rootKey_; }
  const RegistryKey& RootKey() const { return *rootKey_; }
  std::shared_ptr<RegistryKey> RootKeyPtr() const { return rootKey_; }

  // Changed since MarkSaved (or since it was made).
  bool Changed() const { return *changes_ != saved_; }
  void MarkSaved() { saved_ = *changes_; }

  // Takes the content of another hive of the same root (a hive just loaded),
  // as saved; keys of the old content count as deleted.
  void Replace(RegistryHive&& loaded);

 private:
  HKEY::Root root_;
  std::shared_ptr<uint64_t> changes_;
  uint64_t saved_ = 0;
  std::shared_ptr<RegistryKey> rootKey_;
};

// "HKEY_LOCAL_MACHINE" for Root::LocalMachine, ...; "" for Root::None.
std::string_view RootName(HKEY::Root root);
// The root named by a .reg file's first path segment: the full names and
// the short forms HKLM, HKCU, HKCR, any case; Root::None when unknown.
HKEY::Root RootFromName(std::string_view name);

}  // namespace corvane::win
