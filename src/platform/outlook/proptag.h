// MAPI property tags: a property id (high 16 bits) and a property type (low
// 16 bits), kept as a type rather than a bare integer. Also the DASL schema
// names through which PropertyAccessor names a property: by tag
// ("http://schemas.microsoft.com/mapi/proptag/0x0037001F"), or named, by a
// property set and a numeric id (".../mapi/id/{guid}/8514000B") or a string
// (".../mapi/string/{guid}/PR_EMS_MESSAGE_ID").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/guid.h"

namespace corvane::outlook {

// Property types (PT_*).
enum class PropType : uint16_t {
  Unspecified = 0x0000,
  Null = 0x0001,
  I2 = 0x0002,
  Long = 0x0003,
  R4 = 0x0004,
  Double = 0x0005,
  Currency = 0x0006,
  AppTime = 0x0007,
  Error = 0x000A,
  Boolean = 0x000B,
  Object = 0x000D,
  I8 = 0x0014,
  String8 = 0x001E,
  Unicode = 0x001F,
  SysTime = 0x0040,
  ClsId = 0x0048,
  Binary = 0x0102,
  MvLong = 0x1003,
  MvString8 = 0x101E,
  MvUnicode = 0x101F,
  MvBinary = 0x1102,
};

// True for PT_STRING8 and PT_UNICODE: the two are one text property here
// (text is UTF-8 throughout), so a tag asked with either type finds it.
inline bool IsTextType(PropType t) {
  return t == PropType::String8 || t == PropType::Unicode;
}
inline bool IsMultiTextType(PropType t) {
  return t == PropType::MvString8 || t == PropType::MvUnicode;
}

struct PropTag {
  uint16_t id = 0;
  PropType type = PropType::Unspecified;

  constexpr PropTag() = default;
  constexpr PropTag(uint16_t i, PropType t) : id(i), type(t) {}
  constexpr explicit PropTag(uint32_t tag)
      : id(static_cast<uint16_t>(tag >> 16)), type(static_cast<PropType>(tag & 0xFFFF)) {}

  constexpr uint32_t Value() const { return (uint32_t{id} << 16) | static_cast<uint16_t>(type); }
  constexpr PropTag WithType(PropType t) const { return PropTag(id, t); }
  // Ids from 0x8000 up name properties through a store's name map.
  constexpr bool IsNamedRange() const { return id >= 0x8000; }

  // "0x0037001F".
  std::string ToString() const;

  friend constexpr bool operator==(PropTag a, PropTag b) { return a.Value() == b.Value(); }
};

// Well-known tags. Text tags are given as PT_UNICODE; PT_STRING8 finds them too.
namespace tags {
inline constexpr PropTag PR_MESSAGE_CLASS{0x001A, PropType::Unicode};
inline constexpr PropTag PR_SUBJECT{0x0037, PropType::Unicode};
inline constexpr PropTag PR_CLIENT_SUBMIT_TIME{0x0039, PropType::SysTime};
inline constexpr PropTag PR_DEFERRED_DELIVERY_TIME{0x000F, PropType::SysTime};
inline constexpr PropTag PR_DELETE_AFTER_SUBMIT{0x0E01, PropType::Boolean};
inline constexpr PropTag PR_RECEIVED_BY_NAME{0x0040, PropType::Unicode};
inline constexpr PropTag PR_SENT_REPRESENTING_NAME{0x0042, PropType::Unicode};
inline constexpr PropTag PR_SENT_REPRESENTING_ADDRTYPE{0x0064, PropType::Unicode};
inline constexpr PropTag PR_SENT_REPRESENTING_EMAIL_ADDRESS{0x0065, PropType::Unicode};
inline constexpr PropTag PR_SENDER_NAME{0x0C1A, PropType::Unicode};
inline constexpr PropTag PR_SENDER_ADDRTYPE{0x0C1E, PropType::Unicode};
inline constexpr PropTag PR_SENDER_EMAIL_ADDRESS{0x0C1F, PropType::Unicode};
inline constexpr PropTag PR_RECIPIENT_TYPE{0x0C15, PropType::Long};
inline constexpr PropTag PR_MESSAGE_DELIVERY_TIME{0x0E06, PropType::SysTime};
inline constexpr PropTag PR_MESSAGE_FLAGS{0x0E07, PropType::Long};
inline constexpr PropTag PR_MESSAGE_SIZE{0x0E08, PropType::Long};
inline constexpr PropTag PR_BODY{0x1000, PropType::Unicode};
inline constexpr PropTag PR_RTF_COMPRESSED{0x1009, PropType::Binary};
inline constexpr PropTag PR_HTML{0x1013, PropType::Binary};
inline constexpr PropTag PR_INTERNET_MESSAGE_ID{0x1035, PropType::Unicode};
inline constexpr PropTag PR_ATTR_HIDDEN{0x10F4, PropType::Boolean};
inline constexpr PropTag PR_ACCESS{0x0FF4, PropType::Long};
inline constexpr PropTag PR_OBJECT_TYPE{0x0FFE, PropType::Long};
inline constexpr PropTag PR_ENTRYID{0x0FFF, PropType::Binary};
inline constexpr PropTag PR_DISPLAY_NAME{0x3001, PropType::Unicode};
inline constexpr PropTag PR_ADDRTYPE{0x3002, PropType::Unicode};
inline constexpr PropTag PR_EMAIL_ADDRESS{0x3003, PropType::Unicode};
inline constexpr PropTag PR_CREATION_TIME{0x3007, PropType::SysTime};
inline constexpr PropTag PR_LAST_MODIFICATION_TIME{0x3008, PropType::SysTime};
inline constexpr PropTag PR_CONTAINER_CLASS{0x3613, PropType::Unicode};
inline constexpr PropTag PR_ATTACH_DATA_BIN{0x3701, PropType::Binary};
inline constexpr PropTag PR_ATTACH_FILENAME{0x3704, PropType::Unicode};
inline constexpr PropTag PR_ATTACH_METHOD{0x3705, PropType::Long};
inline constexpr PropTag PR_ATTACH_LONG_FILENAME{0x3707, PropType::Unicode};
inline constexpr PropTag PR_ATTACH_PATHNAME{0x3708, PropType::Unicode};
inline constexpr PropTag PR_RENDERING_POSITION{0x370B, PropType::Long};
inline constexpr PropTag PR_ATTACH_MIME_TAG{0x370E, PropType::Unicode};
inline constexpr PropTag PR_ATTACH_CONTENT_ID{0x3712, PropType::Unicode};
inline constexpr PropTag PR_ATTACH_CONTENT_LOCATION{0x3713, PropType::Unicode};
inline constexpr PropTag PR_SMTP_ADDRESS{0x39FE, PropType::Unicode};
inline constexpr PropTag PR_ATTACHMENT_FLAGS{0x7FFD, PropType::Long};
inline constexpr PropTag PR_ATTACHMENT_HIDDEN{0x7FFE, PropType::Boolean};
}  // namespace tags

// PR_MESSAGE_FLAGS bits.
namespace msgflag {
inline constexpr int32_t kRead = 0x01;
inline constexpr int32_t kUnmodified = 0x02;
inline constexpr int32_t kSubmit = 0x04;
inline constexpr int32_t kUnsent = 0x08;
inline constexpr int32_t kHasAttach = 0x10;
inline constexpr int32_t kFromMe = 0x20;
}  // namespace msgflag

// Property sets of named properties.
namespace propset {
com::GUID PublicStrings();    // PS_PUBLIC_STRINGS {00020329-0000-0000-C000-000000000046}
com::GUID Common();           // PSETID_Common {00062008-0000-0000-C000-000000000046}
com::GUID Address();          // PSETID_Address {00062004-0000-0000-C000-000000000046}
com::GUID InternetHeaders();  // PS_INTERNET_HEADERS {00020386-0000-0000-C000-000000000046}
}  // namespace propset

// A property as a DASL schema name names it.
struct PropertyName {
  enum class Kind { Tag, NamedId, NamedString };
  Kind kind = Kind::Tag;
  PropTag tag;                   // Tag: the tag; NamedId: lid in id, with the type
  com::GUID set;                 // NamedId, NamedString
  std::string name;              // NamedString
  std::optional<PropType> type;  // NamedString: a trailing "/0x001F"-style type, if given

  // Parses the three DASL forms (case-insensitive prefix); nullopt otherwise.
  static std::optional<PropertyName> Parse(std::string_view schemaName);
  std::string ToSchemaName() const;
};

inline constexpr std::string_view kProptagNamespace = "http://schemas.microsoft.com/mapi/proptag/";
inline constexpr std::string_view kIdNamespace = "http://schemas.microsoft.com/mapi/id/";
inline constexpr std::string_view kStringNamespace = "http://schemas.microsoft.com/mapi/string/";

}  // namespace corvane::outlook
