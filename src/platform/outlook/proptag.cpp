// Property tags as text, the named-property sets, and the DASL schema names.
#include "platform/outlook/proptag.h"

#include <cctype>
#include <cstdio>

namespace corvane::outlook {

namespace {

// Converts property tags and DASL schema names between text and typed values. PropertyName::Parse
// picks the form by its prefix, then reads the GUID and hex parts through the helpers here, and a
// part that does not parse yields nullopt. ToSchemaName goes the other way, with kind deciding
// which fields it reads.
com::GUID Known(const char* text) {
  return *com::GUID::Parse(text);
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size())
    return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // tolower is undefined for negative values, so bytes above 0x7F are made unsigned first.
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Hex digits only, 1..8 of them, optionally after "0x".
std::optional<uint32_t> ParseHex(std::string_view s) {
  // A bare "0x" keeps its prefix and then fails in the loop, because 'x' is no hex digit.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    s.remove_prefix(2);
  // Eight digits fill 32 bits exactly, so the sum below cannot overflow.
  if (s.empty() || s.size() > 8)
    return std::nullopt;
  uint32_t v = 0;
  for (char c : s) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
    v = v * 16 +
        static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                  ? c - '0'
                                  : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return v;
}

std::string Hex8(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

}  // namespace

std::string PropTag::ToString() const {
  return "0x" + Hex8(Value());
}

namespace propset {
com::GUID PublicStrings() {
  return Known("{00020329-0000-0000-C000-000000000046}");
}
com::GUID Common() {
  return Known("{00062008-0000-0000-C000-000000000046}");
}
com::GUID Address() {
  return Known("{00062004-0000-0000-C000-000000000046}");
}
com::GUID InternetHeaders() {
  return Known("{00020386-0000-0000-C000-000000000046}");
}
}  // namespace propset

std::optional<PropertyName> PropertyName::Parse(std::string_view s) {
  PropertyName p;
  if (StartsWithNoCase(s, kProptagNamespace)) {
    auto v = ParseHex(s.substr(kProptagNamespace.size()));
    if (!v)
      return std::nullopt;
    p.kind = Kind::Tag;
    p.tag = PropTag(*v);
    return p;
  }
  bool isId = StartsWithNoCase(s, kIdNamespace);
  bool isString = StartsWithNoCase(s, kStringNamespace);
  if (!isId && !isString)
    return std::nullopt;
  std::string_view rest = s.substr(isId ? kIdNamespace.size() : kStringNamespace.size());
  // The first slash ends the GUID; a string name after it may hold more slashes.
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos)
    return std::nullopt;
  auto set = com::GUID::Parse(rest.substr(0, slash));
  if (!set)
    return std::nullopt;
  p.set = *set;
  rest.remove_prefix(slash + 1);
  if (isId) {
    // ParseHex strips "0x" from its own copy, so the length test below still counts it: "0x8514"
    // is six characters.
    auto v = ParseHex(rest);
    if (!v)
      return std::nullopt;
    p.kind = Kind::NamedId;
    // "8514000B": lid and type; "0x8514" alone: lid without a type.
    if (rest.size() > 6)
      p.tag = PropTag(*v);
    else
      p.tag = PropTag(static_cast<uint16_t>(*v), PropType::Unspecified);
    return p;
  }
  p.kind = Kind::NamedString;
  size_t typeSlash = rest.rfind('/');
  if (typeSlash != std::string_view::npos) {
    auto t = ParseHex(rest.substr(typeSlash + 1));
    // The last segment is a type only if it is hex and fits 16 bits: "a/b/0x001F" gives name "a/b"
    // and type 0x001F, while "x/yz" stays whole as the name.
    if (t && *t <= 0xFFFF) {
      p.type = static_cast<PropType>(*t);
      rest = rest.substr(0, typeSlash);
    }
  }
  // Also reached when only a type was given, as "/0x001F" leaves no name.
  if (rest.empty())
    return std::nullopt;
  p.name = std::string(rest);
  return p;
}

std::string PropertyName::ToSchemaName() const {
  switch (kind) {
    case Kind::Tag:
      return std::string(kProptagNamespace) + tag.ToString();
    case Kind::NamedId:
      // Without a type, lid 0x8514 is written "85140000", which Parse reads back as the same lid
      // and Unspecified.
      return std::string(kIdNamespace) + set.ToString() + "/" + Hex8(tag.Value());
    case Kind::NamedString:
      return std::string(kStringNamespace) + set.ToString() + "/" + name;
  }
  return {};
}

}  // namespace corvane::outlook
