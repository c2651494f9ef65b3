// Property values of the stand-in's message store: a typed value per
// property tag, and PropBag, an object's properties (an item, a recipient
// row, an attachment) kept sorted by property id so that a bag costs little
// more than its values.
//
// One id holds one value; its type is the type it was written with. Text is
// UTF-8, so a tag asked as PT_STRING8 or PT_UNICODE finds the same text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/variant.h"
#include "platform/outlook/proptag.h"

namespace corvane::sim {

using outlook::PropTag;
using outlook::PropType;
using Bytes = std::vector<uint8_t>;

// monostate only for a value not yet set. SysTime holds an automation date.
struct SysTime {
  double serial = 0;
  friend bool operator==(SysTime, SysTime) = default;
};
using PropValue = std::variant<std::monostate, int32_t, bool, double, int64_t, SysTime, std::string,
                               Bytes, std::vector<std::string>>;

struct Prop {
  PropTag tag;
  PropValue value;
};

// The value as a Variant of the platform: text, Long, Boolean, Double, Date,
// Currency for PT_I8/PT_CURRENCY, a byte array for binary, a text array for
// multi-valued text.
com::Variant ToVariant(const Prop& prop);
// A Variant stored under a tag of the given type; raises 13 when it does not
// fit (text into a long, say). PT_UNSPECIFIED takes the Variant's own kind.
Prop FromVariant(PropTag tag, const com::Variant& value);

class PropBag {
 public:
  const Prop* Find(uint16_t id) const;
  // The prop when the bag holds that id with a type that matches (text types
  // match each other; PT_UNSPECIFIED matches any).
  const Prop* Find(PropTag tag) const;
  void Set(Prop prop);
  bool Erase(uint16_t id);
  void Clear() {
    props_.clear();
    storedAs_.clear();
    allChanged_ = true;
  }

  // What changed since the bag last matched its stored record: MarkStored
  // says it matches now; Set and Erase note the ids they touch. A bag never
  // marked counts as changed throughout, so its save rewrites everything.
  void MarkStored() {
    allChanged_ = false;
    changed_.clear();
  }
  bool AllChanged() const { return allChanged_; }
  // The ids set or erased since MarkStored (each once, in no order).
  const std::vector<uint16_t>& Changed() const { return changed_; }

  // Typed reads with a default.
  std::string Text(PropTag tag, std::string_view fallback = {}) const;
  int32_t Long(PropTag tag, int32_t fallback = 0) const;
  bool Boolean(PropTag tag, bool fallback = false) const;
  std::optional<double> Time(PropTag tag) const;
  const Bytes* Binary(PropTag tag) const;

  void SetText(PropTag tag, std::string_view text) { Set({tag, std::string(text)}); }
  void SetLong(PropTag tag, int32_t v) { Set({tag, v}); }
  void SetBoolean(PropTag tag, bool v) { Set({tag, v}); }
  void SetTime(PropTag tag, double serial) { Set({tag, SysTime{serial}}); }
  void SetBinary(PropTag tag, Bytes bytes) { Set({tag, std::move(bytes)}); }

  const std::vector<Prop>& All() const { return props_; }
  size_t ApproximateBytes() const;

  // Where a store keeps a large value of the bag as it is now: the blob that
  // holds the same bytes, valid while the store's token is `token` (a store
  // changes its token whenever a blob it named may be gone). Set and Erase
  // forget what they touch, so a changed value is never taken for a stored
  // one. A cache beside the values: the bag's values are what they were.
  struct StoredBlob {
    uint32_t tag = 0;
    int64_t blob = 0;
    uint64_t token = 0;
  };
  int64_t StoredAs(uint32_t tag, uint64_t token) const;
  void NoteStoredAs(uint32_t tag, int64_t blob, uint64_t token) const;
  // Takes what another bag knows of where its large values are kept, for the
  // values both bags hold alike (a bag and its copy).
  void AdoptStoredAs(const PropBag& other);

 private:
  void NoteChange(uint16_t id);
  void ForgetStoredAs(uint16_t id);

  std::vector<Prop> props_;  // sorted by id
  bool allChanged_ = true;
  std::vector<uint16_t> changed_;
  mutable std::vector<StoredBlob> storedAs_;
};

}  // namespace corvane::sim
