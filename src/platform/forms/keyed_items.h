// KeyedItems: the 1-based, optionally keyed collections of the common
// controls (ListItems, ColumnHeaders, Tabs, ListImages), with their errors:
// an index out of range raises 35600, a key not there 35601, a key used
// twice 35602, and a key that is a number 35603 (a number is an index).
// Items are shared: what Add and Item return stays valid after the item is
// removed, though it then belongs to no collection (Index 0).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/errors.h"

namespace corvane::forms {

class KeyedItem {
 public:
  virtual ~KeyedItem() = default;
  // The 1-based position in the collection; 0 once removed.
  int32_t Index() const { return index_; }
  const std::string& Key() const { return key_; }

 private:
  template <class T>
  friend class KeyedItems;
  int32_t index_ = 0;
  std::string key_;
};

template <class T>
class KeyedItems {
 public:
  explicit KeyedItems(std::string source) : source_(std::move(source)) {}
  virtual ~KeyedItems() = default;
  KeyedItems(const KeyedItems&) = delete;
  KeyedItems& operator=(const KeyedItems&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const std::shared_ptr<T>& Item(int32_t index) const {
    if (index < 1 || index > Count())
      Raise(err::kIndexOutOfBounds, source_);
    return items_[static_cast<size_t>(index - 1)];
  }
  const std::shared_ptr<T>& Item(const std::string& key) const {
    for (const auto& item : items_) {
      if (!key.empty() && item->Key() == key)
        return item;
    }
    Raise(err::kElementNotFound, source_);
  }
  const std::shared_ptr<T>& Item(const char* key) const { return Item(std::string(key)); }
  bool Exists(const std::string& key) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const auto& item) { return !key.empty() && item->Key() == key; });
  }
  void Remove(int32_t index) { Erase(static_cast<size_t>(Item(index)->Index() - 1)); }
  void Remove(const std::string& key) { Erase(static_cast<size_t>(Item(key)->Index() - 1)); }
  void Remove(const char* key) { Remove(std::string(key)); }
  void Clear() {
    for (auto& item : items_)
      item->index_ = 0;
    items_.clear();
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // A copy whose items are copies (for design values).
  std::vector<std::shared_ptr<T>> Cloned() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& item : items_)
      out.push_back(std::make_shared<T>(*item));
    return out;
  }
  void Replace(std::vector<std::shared_ptr<T>> items) {
    Clear();
    items_ = std::move(items);
    Renumber();
  }

 protected:
  // index 0 (or Count + 1) appends; 1 .. Count inserts before that item.
  const std::shared_ptr<T>& Insert(int32_t index, const std::string& key, std::shared_ptr<T> item) {
    if (index < 0 || index > Count() + 1)
      Raise(err::kIndexOutOfBounds, source_);
    if (!key.empty() &&
        std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      Raise(err::kInvalidKey, source_);
    }
    if (Exists(key))
      Raise(err::kKeyNotUnique, source_);
    item->key_ = key;
    const size_t at = index == 0 ? items_.size() : static_cast<size_t>(index - 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    Renumber();
    return items_[at];
  }
  void Renumber() {
    for (size_t i = 0; i < items_.size(); ++i)
      items_[i]->index_ = static_cast<int32_t>(i + 1);
  }
  virtual void Erase(size_t at) {
    items_[at]->index_ = 0;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber();
  }

  std::string source_;
  std::vector<std::shared_ptr<T>> items_;
};

}  // namespace corvane::forms
