// Property values and bags of the stand-in's message store.
#include "sim/prop_value.h"

#include <algorithm>

#include "platform/com/com_error.h"

namespace corvane::sim {

namespace {

// Converts between tagged properties and the Variants of the object model, and keeps bags of
// properties sorted by id so that lookups can use binary search. Beside its properties a bag
// records which ids have changed and which stored blob holds a value under a tag and token. Set
// and Erase update both records along with the property, so a blob note is dropped when its value
// is replaced or removed. A Variant that does not fit the wanted type ends in the type mismatch
// error thrown here.
[[noreturn]] void Mismatch() {
  throw com::ComError(com::err::kTypeMismatch, "Microsoft Outlook");
}

// The 8-bit and Unicode forms of a text type answer for each other, singly or in lists.
// Unspecified works as a wildcard only on the asking side.
bool TypesMatch(PropType stored, PropType asked) {
  if (asked == PropType::Unspecified || stored == asked)
    return true;
  if (outlook::IsTextType(stored) && outlook::IsTextType(asked))
    return true;
  if (outlook::IsMultiTextType(stored) && outlook::IsMultiTextType(asked))
    return true;
  return false;
}

double NumberOf(const com::Variant& v) {
  if (auto p = v.Get<int16_t>())
    return *p;
  if (auto p = v.Get<int32_t>())
    return *p;
  if (auto p = v.Get<uint8_t>())
    return *p;
  if (auto p = v.Get<float>())
    return *p;
  if (auto p = v.Get<double>())
    return *p;
  // True counts as -1, the number Visual Basic gives it.
  if (auto p = v.Get<bool>())
    return *p ? -1 : 0;
  // A Currency holds its amount times 10000, so a scaled 125000 becomes 12.5.
  if (auto p = v.Get<com::Currency>())
    return static_cast<double>(p->scaled) / 10000.0;
  Mismatch();
}

// Chooses the property type when the tag names none. The small integer types widen to Long, and an
// array is taken as Binary, so a list of texts needs a tag that states its type.
PropType KindOf(const com::Variant& v) {
  switch (v.Type()) {
    case com::VarType::String:
      return PropType::Unicode;
    case com::VarType::Boolean:
      return PropType::Boolean;
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Byte:
      return PropType::Long;
    case com::VarType::Single:
    case com::VarType::Double:
      return PropType::Double;
    case com::VarType::Currency:
      return PropType::Currency;
    case com::VarType::Date:
      return PropType::SysTime;
    case com::VarType::Array:
      return PropType::Binary;
    default:
      Mismatch();
  }
}

}  // namespace

com::Variant ToVariant(const Prop& prop) {
  return std::visit(
      [&](const auto& v) -> com::Variant {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return com::Variant();
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                             std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
          return com::Variant(v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          // The integer is passed on as the scaled amount, without multiplying: 125000 comes out
          // as the Currency 12.5.
          return com::Variant(com::Currency{v});
        } else if constexpr (std::is_same_v<T, SysTime>) {
          return com::Variant(com::Date{v.serial});
        } else if constexpr (std::is_same_v<T, Bytes>) {
          std::vector<com::Variant> out;
          out.reserve(v.size());
          for (uint8_t b : v)
            out.emplace_back(b);
          return com::Variant(com::SafeArray::Of(std::move(out)));
        } else {
          // Takes the alternatives not named above, which must be lists whose elements a Variant
          // can hold.
          std::vector<com::Variant> out;
          for (const auto& s : v)
            out.emplace_back(s);
          return com::Variant(com::SafeArray::Of(std::move(out)));
        }
      },
      prop.value);
}

// The tag's type decides the conversion, and the value's own type is used only when the tag leaves
// it unspecified. The result carries the chosen type in its tag, so later typed lookups can match
// it.
Prop FromVariant(PropTag tag, const com::Variant& value) {
  PropType type = tag.type == PropType::Unspecified ? KindOf(value) : tag.type;
  PropTag t = tag.WithType(type);
  switch (type) {
    case PropType::String8:
    case PropType::Unicode:
      if (auto s = value.Get<std::string>())
        return {t, *s};
      Mismatch();
    case PropType::Boolean:
      if (auto b = value.Get<bool>())
        return {t, *b};
      // A value that is not a Boolean is read as a number, and anything but zero is true.
      return {t, NumberOf(value) != 0};
    case PropType::I2:
    case PropType::Long:
      if (value.IsString())
        Mismatch();
      return {t, static_cast<int32_t>(NumberOf(value))};
    case PropType::R4:
    case PropType::Double:
    case PropType::AppTime:
      if (value.IsString())
        Mismatch();
      return {t, NumberOf(value)};
    case PropType::I8:
    case PropType::Currency:
      if (auto c = value.Get<com::Currency>())
        return {t, c->scaled};
      if (value.IsString())
        Mismatch();
      return {t, static_cast<int64_t>(NumberOf(value))};
    case PropType::SysTime:
      if (auto d = value.Get<com::Date>())
        return {t, SysTime{d->serial}};
      Mismatch();
    case PropType::Binary: {
      if (!value.IsArray())
        Mismatch();
      Bytes bytes;
      for (const auto& e : value.AsArray().Elements()) {
        // Each element must be a number from 0 to 255. One outside that range refuses the whole
        // array instead of being wrapped into a byte.
        double n = NumberOf(e);
        if (n < 0 || n > 255)
          Mismatch();
        bytes.push_back(static_cast<uint8_t>(n));
      }
      return {t, std::move(bytes)};
    }
    case PropType::MvString8:
    case PropType::MvUnicode: {
      if (!value.IsArray())
        Mismatch();
      std::vector<std::string> texts;
      for (const auto& e : value.AsArray().Elements()) {
        auto s = e.Get<std::string>();
        if (!s)
          Mismatch();
        texts.push_back(*s);
      }
      return {t, std::move(texts)};
    }
    default:
      Mismatch();
  }
}

// The search stops at the first id not below the one asked for, which may be a different id, hence
// the second test. The pointer leads into the bag's vector, so a later Set or Erase can invalidate
// it.
const Prop* PropBag::Find(uint16_t id) const {
  auto it = std::lower_bound(props_.begin(), props_.end(), id,
                             [](const Prop& p, uint16_t i) { return p.tag.id < i; });
  if (it == props_.end() || it->tag.id != id)
    return nullptr;
  return &*it;
}

// A property whose type does not match the tag's is reported as absent.
const Prop* PropBag::Find(PropTag tag) const {
  const Prop* p = Find(tag.id);
  if (!p || !TypesMatch(p->tag.type, tag.type))
    return nullptr;
  return p;
}

// The id is the upper half of a full tag: 0x3001001F >> 16 is 0x3001. Notes for that id go
// whatever type they were made under.
void PropBag::ForgetStoredAs(uint16_t id) {
  std::erase_if(storedAs_, [id](const StoredBlob& s) { return (s.tag >> 16) == id; });
}

// Tag and token must both match, so a note made under another token is not used. 0 means no blob
// is known.
int64_t PropBag::StoredAs(uint32_t tag, uint64_t token) const {
  for (const auto& s : storedAs_)
    if (s.tag == tag && s.token == token)
      return s.blob;
  return 0;
}

// A tag has at most one note, so a newer blob and token replace the older pair.
void PropBag::NoteStoredAs(uint32_t tag, int64_t blob, uint64_t token) const {
  for (auto& s : storedAs_)
    if (s.tag == tag) {
      s.blob = blob;
      s.token = token;
      return;
    }
  storedAs_.push_back({tag, blob, token});
}

// Takes over the other bag's notes only where both bags hold the property under the same full tag
// with equal values. Otherwise a note could name a blob whose content differs from the value here.
void PropBag::AdoptStoredAs(const PropBag& other) {
  for (const auto& s : other.storedAs_) {
    const Prop* mine = Find(static_cast<uint16_t>(s.tag >> 16));
    const Prop* theirs = other.Find(static_cast<uint16_t>(s.tag >> 16));
    if (mine && theirs && mine->tag.Value() == s.tag && theirs->tag.Value() == s.tag &&
        mine->value == theirs->value)
      NoteStoredAs(s.tag, s.blob, s.token);
  }
}

// Once everything is marked as changed, single ids add nothing. Before that, each id is listed
// once.
void PropBag::NoteChange(uint16_t id) {
  if (allChanged_)
    return;
  if (std::find(changed_.begin(), changed_.end(), id) == changed_.end())
    changed_.push_back(id);
}

// Counts as a change even when the new value equals the old. Properties are matched by id alone,
// so a value of another type replaces the old one, and inserting at the found place keeps the
// order that the binary searches rely on.
void PropBag::Set(Prop prop) {
  NoteChange(prop.tag.id);
  ForgetStoredAs(prop.tag.id);
  auto it = std::lower_bound(props_.begin(), props_.end(), prop.tag.id,
                             [](const Prop& p, uint16_t i) { return p.tag.id < i; });
  if (it != props_.end() && it->tag.id == prop.tag.id) {
    *it = std::move(prop);
  } else {
    props_.insert(it, std::move(prop));
  }
}

bool PropBag::Erase(uint16_t id) {
  auto it = std::lower_bound(props_.begin(), props_.end(), id,
                             [](const Prop& p, uint16_t i) { return p.tag.id < i; });
  // An absent id leaves both records untouched, so erasing nothing is not a change.
  if (it == props_.end() || it->tag.id != id)
    return false;
  NoteChange(id);
  ForgetStoredAs(id);
  props_.erase(it);
  return true;
}

// Looks up by id and lets the held value decide, ignoring the tag's type. The fallback is returned
// both for an absent property and for one that does not hold text.
std::string PropBag::Text(PropTag tag, std::string_view fallback) const {
  const Prop* p = Find(tag.id);
  if (p) {
    if (auto s = std::get_if<std::string>(&p->value))
      return *s;
  }
  return std::string(fallback);
}

int32_t PropBag::Long(PropTag tag, int32_t fallback) const {
  const Prop* p = Find(tag.id);
  if (p) {
    if (auto v = std::get_if<int32_t>(&p->value))
      return *v;
  }
  return fallback;
}

bool PropBag::Boolean(PropTag tag, bool fallback) const {
  const Prop* p = Find(tag.id);
  if (p) {
    if (auto v = std::get_if<bool>(&p->value))
      return *v;
  }
  return fallback;
}

// Has no fallback value: nullopt tells the caller that no time is held.
std::optional<double> PropBag::Time(PropTag tag) const {
  const Prop* p = Find(tag.id);
  if (p) {
    if (auto v = std::get_if<SysTime>(&p->value))
      return v->serial;
  }
  return std::nullopt;
}

// The pointer refers to the bag's own bytes and holds only while that property stays unchanged in
// place.
const Bytes* PropBag::Binary(PropTag tag) const {
  const Prop* p = Find(tag.id);
  if (!p)
    return nullptr;
  return std::get_if<Bytes>(&p->value);
}

size_t PropBag::ApproximateBytes() const {
  // Capacity is counted instead of size, so reserved but unused room is included. Lists of texts
  // add only their fixed Prop size, not their contents.
  size_t n = props_.capacity() * sizeof(Prop);
  for (const auto& p : props_) {
    if (auto s = std::get_if<std::string>(&p.value))
      n += s->capacity();
    if (auto b = std::get_if<Bytes>(&p.value))
      n += b->capacity();
  }
  return n;
}

}  // namespace corvane::sim
