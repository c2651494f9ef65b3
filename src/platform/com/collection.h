// Collection: VB's Collection object. An ordered list of Variants, 1-based,
// each optionally under a text key that compares without regard to case.
//
// Add(item, key, before, after) inserts at the end, or before/after an
// element named by 1-based index or by key. Item and Remove take an index or
// a key. Errors are VB's: a key already present raises 457, a key not
// present 5, an index out of range 9, a key or index of another kind 13.
// Iteration (For Each) is in collection order. The members are also
// published by name (Add, Item, Remove, Count, and Item as the default
// member ""), so a collection handed to another apartment works there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace corvane::com {

class Collection : public DispatchObject {
  struct Entry {
    Variant item;
    std::string key;  // as given; empty when the element has no key
    bool hasKey = false;
  };

 public:
  Collection();

  std::string TypeName() const override { return "Collection"; }

  // Empty `key`, `before` and `after` mean "not given", as VB's missing
  // optional arguments. `key` must be a String; giving both before and
  // after raises 5.
  void Add(Variant item, const Variant& key = {}, const Variant& before = {},
           const Variant& after = {});
  // The element at a 1-based index (a number) or under a key (a String).
  Variant Item(const Variant& indexOrKey) const;
  void Remove(const Variant& indexOrKey);
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  bool ContainsKey(std::string_view key) const;

  // For Each, in collection order.
  class const_iterator {
   public:
    using value_type = Variant;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    explicit const_iterator(std::vector<Entry>::const_iterator it) : it_(it) {}
    const Variant& operator*() const { return it_->item; }
    const Variant* operator->() const { return &it_->item; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++it_;
      return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

   private:
    std::vector<Entry>::const_iterator it_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

  // A copy of the elements, for a walk during which the collection may change.
  std::vector<Variant> Snapshot() const;

 private:
  // The 0-based position of an element named by index or key; raises 9, 5 or 13.
  size_t PositionOf(const Variant& indexOrKey) const;
  size_t FindKey(std::string_view key) const;  // entries_.size() when absent

  std::vector<Entry> entries_;
};

}  // namespace corvane::com
