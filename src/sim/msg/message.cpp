// The message's property bags, named-property map, times and bodies.
#include "sim/msg/message.h"

#include <algorithm>
#include <cmath>

#include "platform/win/text_encoding.h"
#include "sim/msg/compressed_rtf.h"

namespace corvane::sim::msg {

using outlook::PropTag;
using outlook::PropType;

namespace {

// Keeps properties in unsorted bags and turns their values into dates, named-property ids and body
// text. Finding, replacing and removing share one matching rule: the ids must agree and the types
// be equal, except that single text types match each other, and so do multi-valued ones. The typed
// getters build on Find and also check which alternative the value holds. The body functions build
// on those getters, decoding or decompressing bytes where needed.
bool SameProperty(PropTag stored, PropTag wanted) {
  if (stored.id != wanted.id)
    return false;
  if (outlook::IsTextType(wanted.type))
    return outlook::IsTextType(stored.type);
  if (outlook::IsMultiTextType(wanted.type))
    return outlook::IsMultiTextType(stored.type);
  return stored.type == wanted.type;
}

// 1601-01-01 to 1899-12-30 in days, and ticks per day.
constexpr double kDaysFrom1601To1899 = 109205.0;
// 86,400 seconds of 10,000,000 ticks each.
constexpr double kTicksPerDay = 864000000000.0;

}  // namespace

// The pointer leads into the bag's vector, so a later Set or Remove may leave it dangling.
const Property* PropertyBag::Find(PropTag tag) const {
  for (const Property& p : props_) {
    if (SameProperty(p.tag, tag))
      return &p;
  }
  return nullptr;
}

void PropertyBag::Set(PropTag tag, PropValue value, uint32_t flags) {
  for (Property& p : props_) {
    if (SameProperty(p.tag, tag)) {
      // The new tag replaces the old one, so setting Unicode text over an 8-bit property changes
      // its stored type. The property keeps its place in the order.
      p.tag = tag;
      p.value = std::move(value);
      p.flags = flags;
      return;
    }
  }
  props_.push_back({tag, std::move(value), flags});
}

void PropertyBag::Remove(PropTag tag) {
  std::erase_if(props_, [&](const Property& p) { return SameProperty(p.tag, tag); });
}

std::optional<std::string> PropertyBag::Text(PropTag tag) const {
  const Property* p = Find(tag);
  if (!p)
    return std::nullopt;
  // Set does not check a value against its tag, so a matching tag may hold another alternative;
  // that counts as absent.
  if (const auto* s = std::get_if<std::string>(&p->value))
    return *s;
  return std::nullopt;
}

std::optional<int64_t> PropertyBag::Integer(PropTag tag) const {
  const Property* p = Find(tag);
  if (!p)
    return std::nullopt;
  if (const auto* v = std::get_if<int64_t>(&p->value))
    return *v;
  return std::nullopt;
}

std::optional<bool> PropertyBag::Bool(PropTag tag) const {
  // Goes through Integer, as booleans are stored as int64_t; any value but 0 is true.
  if (std::optional<int64_t> v = Integer(tag))
    return *v != 0;
  return std::nullopt;
}

std::optional<FileTime> PropertyBag::Time(PropTag tag) const {
  const Property* p = Find(tag);
  if (!p)
    return std::nullopt;
  if (const auto* v = std::get_if<FileTime>(&p->value))
    return *v;
  return std::nullopt;
}

std::optional<std::string> PropertyBag::Bytes(PropTag tag) const {
  const Property* p = Find(tag);
  if (!p)
    return std::nullopt;
  if (const auto* v = std::get_if<Binary>(&p->value))
    return v->bytes;
  return std::nullopt;
}

uint16_t Message::IdOfName(const NamedProperty& name, bool create) {
  for (const auto& [id, n] : names) {
    if (n == name)
      return id;
  }
  if (!create)
    return 0;
  // Takes the lowest free id: with 0x8000 and 0x8002 in use, the new one is 0x8001. The last id
  // given out is 0xFFFE, and stopping there keeps the 16-bit counter from wrapping.
  uint16_t id = 0x8000;
  while (names.count(id) != 0) {
    if (id == 0xFFFE)
      return 0;
    ++id;
  }
  names.emplace(id, name);
  return id;
}

const NamedProperty* Message::NameOf(uint16_t id) const {
  auto it = names.find(id);
  return it == names.end() ? nullptr : &it->second;
}

com::GUID PsMapi() {
  return *com::GUID::Parse("{00020328-0000-0000-C000-000000000046}");
}

std::optional<com::Date> FileTimeToDate(FileTime time) {
  // Serial 0 is 1899-12-30, so earlier times come out negative. 1970-01-01 is 134774 days after
  // 1601-01-01 and gives 134774 - 109205 = 25569.
  const double days = static_cast<double>(time.ticks) / kTicksPerDay - kDaysFrom1601To1899;
  // The platform's dates end with 9999-12-31.
  if (days > 2958465.99999)
    return std::nullopt;
  return com::Date{days};
}

FileTime DateToFileTime(com::Date date) {
  const double ticks = std::round((date.serial + kDaysFrom1601To1899) * kTicksPerDay);
  // Dates up to 1601-01-01 become tick 0, because converting a negative double to an unsigned
  // integer is undefined.
  if (ticks <= 0)
    return FileTime{0};
  return FileTime{static_cast<uint64_t>(ticks)};
}

bool ValueLivesInStream(PropType type) {
  switch (type) {
    case PropType::String8:
    case PropType::Unicode:
    case PropType::Binary:
    case PropType::ClsId:
    case PropType::Object:
      return true;
    default:
      // 0x1000 is the bit that marks multi-valued types, so types not named above are covered too.
      return (static_cast<uint16_t>(type) & 0x1000) != 0;
  }
}

bool FitsType(PropType type, const PropValue& value) {
  const auto raw = static_cast<uint16_t>(type);
  // The case numbers are positions in PropValue's list of alternatives; reordering that list or
  // inserting into it means renumbering here.
  switch (value.index()) {
    case 0:  // int64_t
      return type == PropType::I2 || type == PropType::Long || type == PropType::Boolean ||
             type == PropType::Error || type == PropType::I8 || type == PropType::Currency;
    case 1:  // double
      return type == PropType::R4 || type == PropType::Double || type == PropType::AppTime;
    case 2:  // text
      return outlook::IsTextType(type);
    case 3:  // bytes: binary, or a type kept as it was read
      return type == PropType::Binary ||
             (type != PropType::Object && !outlook::IsTextType(type) &&
              !outlook::IsMultiTextType(type) && type != PropType::ClsId);
    case 4:
      return type == PropType::SysTime;
    case 5:
      return type == PropType::ClsId;
    case 6:
      return raw == 0x1002 || raw == 0x1003 || raw == 0x1014 || raw == 0x1006;
    case 7:
      return outlook::IsMultiTextType(type);
    case 8:
      return type == PropType::MvBinary;
    default:
      return false;
  }
}

uint32_t CodePageOf(const PropertyBag& props) {
  if (std::optional<int64_t> cp = props.Integer(tags::PR_MESSAGE_CODEPAGE))
    return static_cast<uint32_t>(*cp);
  if (std::optional<int64_t> cp = props.Integer(tags::PR_INTERNET_CPID))
    return static_cast<uint32_t>(*cp);
  return 1252;
}

std::string DecodeCodePage(std::string_view bytes, uint32_t codePage) {
  switch (codePage) {
    case 65001:
      // Bytes that are not valid UTF-8 are read as Windows-1252 instead, so they are not passed on
      // as broken UTF-8.
      if (win::IsValidUtf8(bytes))
        return std::string(bytes);
      return win::Cp1252ToUtf8(bytes);
    case 20127:
    case 28591: {
      std::string out;
      for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
          out += c;
        } else {
          // Latin-1 bytes equal their code points, and those from 0x80 up take two bytes in UTF-8:
          // 0xE9 becomes C3 A9. Page 20127 shares this path, so its stray high bytes are read as
          // Latin-1.
          out += static_cast<char>(0xC0 | (b >> 6));
          out += static_cast<char>(0x80 | (b & 0x3F));
        }
      }
      return out;
    }
    default:
      return win::Cp1252ToUtf8(bytes);
  }
}

std::optional<std::string> PlainBody(const Message& m) {
  return m.props.Text(outlook::tags::PR_BODY);
}

std::optional<std::string> HtmlBody(const Message& m) {
  // Binary HTML wins over text, even when it is empty.
  if (std::optional<std::string> bytes = m.props.Bytes(outlook::tags::PR_HTML))
    return DecodeCodePage(*bytes, CodePageOf(m.props));
  // The Unicode tag finds 8-bit text as well, by the bag's matching rule. Text needs no decoding,
  // as the bag holds it in UTF-8.
  return m.props.Text(outlook::tags::PR_HTML.WithType(PropType::Unicode));
}

std::optional<std::string> RtfBody(const Message& m) {
  // Decompresses anew on each call, so a caller that needs the text repeatedly should keep it.
  if (std::optional<std::string> bytes = m.props.Bytes(outlook::tags::PR_RTF_COMPRESSED))
    return DecompressRtf(*bytes);
  return std::nullopt;
}

}  // namespace corvane::sim::msg
