// A message as a .msg file holds it, in plain form: the message's
// properties, its recipient rows and attachment rows (each a property bag;
// an attachment may hold an embedded message), and the map of named
// properties (ids from 0x8000 to the property set and name or number they
// stand for).
//
// Values keep the types of the file: text is UTF-8 whatever the file's
// encoding (8-bit text is decoded from the message's code page), times are
// FILETIMEs (100-nanosecond ticks since 1601-01-01, UTC), binary values are
// bytes. Text tags of either type (PT_STRING8, PT_UNICODE) find each other.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/variant.h"
#include "platform/outlook/proptag.h"

namespace corvane::sim::msg {

struct Binary {
  std::string bytes;
  friend bool operator==(const Binary&, const Binary&) = default;
};

struct FileTime {
  uint64_t ticks = 0;  // 100 ns since 1601-01-01 UTC
  friend bool operator==(FileTime, FileTime) = default;
};

// One value of a property. Integers of every width (I2, Long, Boolean,
// Error, I8, Currency) are int64_t; R4, Double and AppTime are double;
// PT_CLSID is a GUID; the multi-valued types are vectors. A type the reader
// does not know keeps its bytes as Binary.
using PropValue = std::variant<int64_t, double, std::string, Binary, FileTime, com::GUID,
                               std::vector<int64_t>, std::vector<std::string>, std::vector<Binary>>;

struct Property {
  outlook::PropTag tag;
  PropValue value;
  uint32_t flags = 0x6;  // PROPATTR_READABLE | PROPATTR_WRITABLE
};

class PropertyBag {
 public:
  // The property with this id; for a text tag, of either text type; else of
  // exactly the tag's type. Null when absent.
  const Property* Find(outlook::PropTag tag) const;
  void Set(outlook::PropTag tag, PropValue value, uint32_t flags = 0x6);
  void Remove(outlook::PropTag tag);
  const std::vector<Property>& All() const { return props_; }

  std::optional<std::string> Text(outlook::PropTag tag) const;
  std::optional<int64_t> Integer(outlook::PropTag tag) const;
  std::optional<bool> Bool(outlook::PropTag tag) const;
  std::optional<FileTime> Time(outlook::PropTag tag) const;
  std::optional<std::string> Bytes(outlook::PropTag tag) const;

 private:
  std::vector<Property> props_;
};

struct Recipient {
  PropertyBag props;
};

struct Message;

struct Attachment {
  PropertyBag props;
  std::shared_ptr<Message> embedded;  // PR_ATTACH_METHOD 5 (an attached message)
};

// What a named property stands for: a property set and either a number
// (lid) or a name.
struct NamedProperty {
  com::GUID set;
  std::optional<uint32_t> lid;
  std::string name;
  friend bool operator==(const NamedProperty&, const NamedProperty&) = default;
};

struct Message {
  PropertyBag props;
  std::vector<Recipient> recipients;
  std::vector<Attachment> attachments;
  // Top-level messages only (an embedded message shares its parent's map).
  std::map<uint16_t, NamedProperty> names;

  // The id of a named property; with `create`, a new id when it has none
  // (0 when it has none and create is false, or every id is taken).
  uint16_t IdOfName(const NamedProperty& name, bool create);
  const NamedProperty* NameOf(uint16_t id) const;
};

// Property sets the name map knows by index.
com::GUID PsMapi();  // PS_MAPI {00020328-0000-0000-C000-000000000046}

// FILETIME and the platform's dates (UTC both ways). FileTimeToDate of a
// tick count beyond the platform's dates gives nothing.
std::optional<com::Date> FileTimeToDate(FileTime time);
FileTime DateToFileTime(com::Date date);

// The bodies: PR_BODY; PR_HTML (binary, in the message's code page, or text);
// PR_RTF_COMPRESSED decompressed. Nothing when the message has none.
// MsgFormatError for compressed RTF that is damaged.
std::optional<std::string> PlainBody(const Message& m);
std::optional<std::string> HtmlBody(const Message& m);
std::optional<std::string> RtfBody(const Message& m);

// Whether a property of this type keeps its value in a stream of its own
// (text, binary, class ids, objects, every multi-valued type) rather than in
// its entry.
bool ValueLivesInStream(outlook::PropType type);
// Whether `value` is a value of that type (what the writer accepts).
bool FitsType(outlook::PropType type, const PropValue& value);

// The message's 8-bit code page: PR_MESSAGE_CODEPAGE, else PR_INTERNET_CPID,
// else 1252.
uint32_t CodePageOf(const PropertyBag& props);
// 8-bit text of a code page to UTF-8 (65001 UTF-8, 20127 ASCII, 28591
// Latin-1, anything else Windows-1252).
std::string DecodeCodePage(std::string_view bytes, uint32_t codePage);

namespace tags {
inline constexpr outlook::PropTag PR_MESSAGE_CODEPAGE{0x3FFD, outlook::PropType::Long};
inline constexpr outlook::PropTag PR_INTERNET_CPID{0x3FDE, outlook::PropType::Long};
inline constexpr outlook::PropTag PR_ATTACH_DATA_OBJ{0x3701, outlook::PropType::Object};
inline constexpr outlook::PropTag PR_ATTACH_NUM{0x0E21, outlook::PropType::Long};
inline constexpr outlook::PropTag PR_ROWID{0x3000, outlook::PropType::Long};
inline constexpr outlook::PropTag PR_STORE_SUPPORT_MASK{0x340D, outlook::PropType::Long};
inline constexpr outlook::PropTag PR_DISPLAY_TO{0x0E04, outlook::PropType::Unicode};
inline constexpr outlook::PropTag PR_DISPLAY_CC{0x0E03, outlook::PropType::Unicode};
inline constexpr outlook::PropTag PR_DISPLAY_BCC{0x0E02, outlook::PropType::Unicode};
}  // namespace tags

}  // namespace corvane::sim::msg
