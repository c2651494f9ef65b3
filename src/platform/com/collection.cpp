// VB's Collection: ordered elements, 1-based indices, case-insensitive keys.
#include "platform/com/collection.h"

#include <cmath>
#include <optional>

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"

namespace corvane::com {
namespace {

constexpr const char* kSource = "Collection";

// A numeric index as VB takes it: whole numbers as they are, fractions
// rounded half to even; nullopt when the value is not a number.
std::optional<int64_t> NumericIndex(const Variant& v) {
  if (const auto* p = v.Get<int16_t>())
    return *p;
  if (const auto* p = v.Get<int32_t>())
    return *p;
  if (const auto* p = v.Get<uint8_t>())
    return *p;
  // True counts as -1 and False as 0, so PositionOf refuses either one as out of range.
  if (const auto* p = v.Get<bool>())
    return *p ? -1 : 0;
  double d = 0;
  if (const auto* f = v.Get<float>()) {
    d = *f;
  } else if (const auto* g = v.Get<double>()) {
    d = *g;
  } else if (const auto* c = v.Get<Currency>()) {
    // Currency holds ten-thousandths: a scaled value of 25000 becomes 2.5, which the rounding
    // below turns into 2.
    d = static_cast<double>(c->scaled) / 10000.0;
  } else {
    return std::nullopt;
  }
  // This test must precede the cast, since converting a NaN, an infinity or a value too large for
  // int64_t is undefined.
  if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
    throw ComError(err::kOverflow, kSource);
  // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, 3.5 gives
  // 4, and 0.5 gives 0, which PositionOf then refuses.
  return static_cast<int64_t>(std::nearbyint(d));
}

}  // namespace

Collection::Collection() {
  // The handlers capture this, so they are valid only while this very object exists.
  Members()
      .Method("Add", 1, 4,
              [this](std::span<Variant> a) {
                // Stands in for each omitted trailing argument; Add reads an Empty Variant as not
                // given.
                Variant none;
                Add(a[0], a.size() > 1 ? a[1] : none, a.size() > 2 ? a[2] : none,
                    a.size() > 3 ? a[3] : none);
                return Variant();
              })
      .Method("Item", 1, [this](std::span<Variant> a) { return Item(a[0]); })
      .Method("", 1, [this](std::span<Variant> a) { return Item(a[0]); })
      .Method("Remove", 1,
              [this](std::span<Variant> a) {
                Remove(a[0]);
                return Variant();
              })
      .PropertyGet("Count", 0, [this](std::span<Variant>) { return Variant(Count()); });
}

size_t Collection::FindKey(std::string_view key) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // hasKey must be tested first: an element without a key stores an empty string, which a search
    // for "" would otherwise match.
    if (entries_[i].hasKey && NamesEqual(entries_[i].key, key))
      return i;
  }
  return entries_.size();
}

bool Collection::ContainsKey(std::string_view key) const {
  return FindKey(key) < entries_.size();
}

size_t Collection::PositionOf(const Variant& indexOrKey) const {
  // A String is taken as a key even when it looks like a number: "2" finds the element keyed "2",
  // not the second one.
  if (const auto* key = indexOrKey.Get<std::string>()) {
    size_t at = FindKey(*key);
    if (at == entries_.size())
      throw ComError(err::kInvalidProcedureCall, kSource);
    return at;
  }
  std::optional<int64_t> index = NumericIndex(indexOrKey);
  if (!index)
    throw ComError(err::kTypeMismatch, kSource);
  // In an empty collection Count() is 0, so every number fails here.
  if (*index < 1 || *index > Count())
    throw ComError(err::kSubscriptOutOfRange, kSource);
  return static_cast<size_t>(*index - 1);
}

void Collection::Add(Variant item, const Variant& key, const Variant& before,
                     const Variant& after) {
  Entry entry{std::move(item), {}, false};
  if (!key.IsEmpty()) {
    const auto* text = key.Get<std::string>();
    if (!text)
      throw ComError(err::kTypeMismatch, kSource);
    if (ContainsKey(*text))
      throw ComError(err::kKeyAlreadyAssociated, kSource);
    entry.key = *text;
    entry.hasKey = true;
  }
  if (!before.IsEmpty() && !after.IsEmpty())
    throw ComError(err::kInvalidProcedureCall, kSource);
  // Every check comes before the insertion, so a failed Add leaves the
  // collection as it was.
  size_t at = entries_.size();
  // With three elements, before 2 gives offset 1 and after 2 gives offset 2; after 3 gives 3,
  // which is the end.
  if (!before.IsEmpty())
    at = PositionOf(before);
  if (!after.IsEmpty())
    at = PositionOf(after) + 1;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

Variant Collection::Item(const Variant& indexOrKey) const {
  return entries_[PositionOf(indexOrKey)].item;
}

void Collection::Remove(const Variant& indexOrKey) {
  // PositionOf raises before anything is moved, so a failed Remove changes nothing.
  size_t at = PositionOf(indexOrKey);
  // The element is destroyed after it has left the collection, so its
  // destructor sees the collection already without it.
  Entry removed = std::move(entries_[at]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
}

// Add and Remove can invalidate the vector iterators behind begin() and end(), so a loop whose
// body may call them should walk this copy.
std::vector<Variant> Collection::Snapshot() const {
  std::vector<Variant> items;
  items.reserve(entries_.size());
  for (const Entry& e : entries_)
    items.push_back(e.item);
  return items;
}

}  // namespace corvane::com
