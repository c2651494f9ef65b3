// The key tree: names compared through their folded form, values and
// sub-keys kept in insertion order, and a change counter per hive.
#include "platform/win/registry_hive.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace corvane::win {

// "A\B\" gives A and B, and "" gives an empty list, meaning the key itself. An empty segment, as
// in "\A", "A\\B" or "\" alone, gives nullopt. The segments are views into path, so its text must
// outlive them.
std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path) {
  std::vector<std::string_view> segments;
  if (path.empty())
    return segments;
  if (path.back() == '\\')
    path.remove_suffix(1);
  size_t start = 0;
  while (true) {
    size_t end = path.find('\\', start);
    std::string_view segment =
        path.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty())
      return std::nullopt;
    segments.push_back(segment);
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return segments;
}

// The form in which all key and value names are compared. Plain ASCII names are folded here; a
// name with any other character goes to UCase whole.
std::string FoldName(std::string_view name) {
  bool ascii = std::all_of(name.begin(), name.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii)
    return runtime::UCase(name);
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

// folded_ is computed from the member name_, because the parameter has been moved from. This needs
// name_ to be declared before folded_.
RegistryKey::RegistryKey(Token, std::shared_ptr<uint64_t> changes, std::string name,
                         RegistryKey* parent)
    : changes_(std::move(changes)),
      name_(std::move(name)),
      folded_(FoldName(name_)),
      parent_(parent) {}

// Sub-keys that a handle still holds outlive this key. Marking them deleted also clears their raw
// parent pointer, which would otherwise dangle.
RegistryKey::~RegistryKey() {
  for (auto& k : subKeys_)
    k->MarkDeleted();
}

std::string RegistryKey::Path() const {
  std::vector<const RegistryKey*> chain;
  // Climbs to the root key but leaves it out, since it has no parent; the chain is then read
  // backwards to put the topmost name first.
  for (const RegistryKey* k = this; k != nullptr && k->parent_ != nullptr; k = k->parent_) {
    chain.push_back(k);
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty())
      path += '\\';
    path += (*it)->name_;
  }
  return path;
}

const RegValue* RegistryKey::FindValue(std::string_view name) const {
  std::string folded = FoldName(name);
  for (const NamedValue& v : values_) {
    if (v.folded == folded)
      return &v.value;
  }
  return nullptr;
}

void RegistryKey::SetValue(std::string_view name, RegValue value) {
  std::string folded = FoldName(name);
  // Counted as a change even when the new value equals the old one.
  Touch();
  for (NamedValue& v : values_) {
    if (v.folded == folded) {
      // Only the value is replaced. The name keeps its first spelling, so setting "PATH" over
      // "Path" leaves "Path".
      v.value = std::move(value);
      return;
    }
  }
  values_.push_back(NamedValue{std::string(name), std::move(folded), std::move(value)});
}

bool RegistryKey::DeleteValue(std::string_view name) {
  std::string folded = FoldName(name);
  auto it = std::find_if(values_.begin(), values_.end(),
                         [&](const NamedValue& v) { return v.folded == folded; });
  if (it == values_.end())
    return false;
  values_.erase(it);
  // Reached only when a value was removed, so a failed delete doesn't count as a change.
  Touch();
  return true;
}

std::shared_ptr<RegistryKey> RegistryKey::FindSubKey(std::string_view name) const {
  std::string folded = FoldName(name);
  for (const auto& k : subKeys_) {
    if (k->folded_ == folded)
      return k;
  }
  return nullptr;
}

std::shared_ptr<RegistryKey> RegistryKey::Find(std::string_view path) const {
  auto segments = SplitKeyPath(path);
  if (!segments)
    return nullptr;
  // Starts from a shared pointer to this key, which works only because keys are created through
  // make_shared. An empty path returns this key.
  auto key = std::const_pointer_cast<RegistryKey>(shared_from_this());
  for (std::string_view segment : *segments) {
    key = key->FindSubKey(segment);
    if (!key)
      return nullptr;
  }
  return key;
}

std::shared_ptr<RegistryKey> RegistryKey::CreateSubKey(std::string_view name, bool* created) {
  if (auto existing = FindSubKey(name)) {
    if (created)
      *created = false;
    return existing;
  }
  // The new key shares this hive's change counter, so a change anywhere in the tree is seen in one
  // place.
  auto key = std::make_shared<RegistryKey>(Token{}, changes_, std::string(name), this);
  subKeys_.push_back(key);
  Touch();
  if (created)
    *created = true;
  return key;
}

bool RegistryKey::DeleteSubKey(std::string_view name) {
  std::string folded = FoldName(name);
  auto it = std::find_if(subKeys_.begin(), subKeys_.end(),
                         [&](const auto& k) { return k->folded_ == folded; });
  if (it == subKeys_.end())
    return false;
  (*it)->MarkDeleted();
  // The key is marked before this, while the iterator is still valid and the list still holds a
  // reference to it.
  subKeys_.erase(it);
  Touch();
  return true;
}

void RegistryKey::Clear() {
  // Emptying an empty key is not a change and leaves the counter alone.
  if (values_.empty() && subKeys_.empty())
    return;
  for (auto& k : subKeys_)
    k->MarkDeleted();
  subKeys_.clear();
  values_.clear();
  Touch();
}

void RegistryKey::MarkDeleted() {
  deleted_ = true;
  // The parent may be freed before a key that a handle holds, so the raw pointer is cut at once.
  parent_ = nullptr;
  for (auto& k : subKeys_)
    k->MarkDeleted();
}

RegistryHive::RegistryHive(HKEY::Root root)
    : root_(root),
      changes_(std::make_shared<uint64_t>(0)),
      rootKey_(std::make_shared<RegistryKey>(RegistryKey::Token{}, changes_)) {}

std::string_view RegistryHive::RootName() const {
  return win::RootName(root_);
}

void RegistryHive::Replace(RegistryHive&& loaded) {
  rootKey_->Clear();  // marks the old keys deleted for any handle that holds one
  // The counter moves together with the root key, because the loaded keys hold that very counter.
  // With the old one kept, their later changes would go unnoticed.
  changes_ = std::move(loaded.changes_);
  rootKey_ = std::move(loaded.rootKey_);
  // The loaded state becomes the saved mark, level with the counter.
  saved_ = *changes_;
  // Gives the emptied source a fresh counter and root key, so it stays a usable, empty hive.
  loaded.changes_ = std::make_shared<uint64_t>(0);
  loaded.rootKey_ = std::make_shared<RegistryKey>(RegistryKey::Token{}, loaded.changes_);
}

std::string_view RootName(HKEY::Root root) {
  switch (root) {
    case HKEY::Root::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case HKEY::Root::CurrentUser:
      return "HKEY_CURRENT_USER";
    case HKEY::Root::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case HKEY::Root::None:
      break;
  }
  return "";
}

HKEY::Root RootFromName(std::string_view name) {
  // Folding lets "hkcu" match as well as "HKCU"; an unknown name ends as Root::None.
  std::string folded = FoldName(name);
  if (folded == "HKEY_CLASSES_ROOT" || folded == "HKCR")
    return HKEY::Root::ClassesRoot;
  if (folded == "HKEY_CURRENT_USER" || folded == "HKCU")
    return HKEY::Root::CurrentUser;
  if (folded == "HKEY_LOCAL_MACHINE" || folded == "HKLM")
    return HKEY::Root::LocalMachine;
  return HKEY::Root::None;
}

}  // namespace corvane::win
