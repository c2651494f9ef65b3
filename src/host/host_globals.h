// The host's per-apartment state: the two window-wrapper collections and
// their key counters. Like the application globals, each apartment has its
// own copy (Outlook's main apartment and Word's each see theirs), kept in a
// slot of the current apartment.
//
// A collection is a keyed, ordered list: keys are the decimal texts of the
// counters ("0", "1", ...), and the counters only grow (64-bit, so they
// never wrap), so a key is never reused within a process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvane::com {
class Apartment;
}

namespace corvane::host {

class ExplorerWrap;
class clsInspWrap;

// A VB-like collection keyed by text: items stay in the order they were
// added; a key is held by at most one item.
template <class T>
class WrapperCollection {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<T>>;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The item under key, or null.
  std::shared_ptr<T> Find(const std::string& key) const {
    for (const auto& [k, v] : items_) {
      if (k == key)
        return v;
    }
    return nullptr;
  }
  // False (nothing added) when the key is already used.
  bool Add(const std::string& key, std::shared_ptr<T> item) {
    if (Find(key))
      return false;
    items_.emplace_back(key, std::move(item));
    return true;
  }
  bool Remove(const std::string& key) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->first == key) {
        items_.erase(it);
        return true;
      }
    }
    return false;
  }
  // A copy of the entries, in order: a walk over it survives removals.
  std::vector<Entry> Snapshot() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<Entry> items_;
};

using ExplWrapCollection = WrapperCollection<ExplorerWrap>;
using InspWrapCollection = WrapperCollection<clsInspWrap>;

struct HostGlobals {
  // Null while released; read through ExplWraps()/InspWraps(), which make
  // an empty one at that moment.
  std::shared_ptr<ExplWrapCollection> g_colExplWrap;
  std::shared_ptr<InspWrapCollection> g_colInspWrap;
  int64_t gExplWrapKey = 0;
  int64_t gInspWrapKey = 0;
  // The random generator has been seeded (once per apartment).
  bool gblnRandomized = false;
};

// The current apartment's host globals (made on first use).
HostGlobals& HostState();
HostGlobals& HostState(com::Apartment& apartment);

}  // namespace corvane::host
