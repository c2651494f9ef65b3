// The .msg reader: property streams, value streams, recipients,
// attachments, embedded messages and the named-property map.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/win/text_encoding.h"
#include "sim/msg/bytes.h"
#include "sim/msg/compound_file.h"
#include "sim/msg/msg_file.h"

namespace corvane::sim::msg {

using outlook::PropTag;
using outlook::PropType;

namespace {

// These limits bound the memory one file can claim. kMaxStream (67,108,864 bytes) is passed to
// each ReadStream call, and kMaxTotal (268,435,456 bytes) caps both the sum kept in Reader::total
// and the size ReadMsgFile accepts.
constexpr size_t kMaxStream = 64u << 20;
constexpr size_t kMaxTotal = 256u << 20;
constexpr size_t kMaxRows = 10000;
constexpr int kMaxDepth = 8;
constexpr const char* kPropertiesStream = "__properties_version1.0";
constexpr const char* kRecipientPrefix = "__recip_version1.0_#";
constexpr const char* kAttachmentPrefix = "__attach_version1.0_#";
constexpr const char* kNameIdStorage = "__nameid_version1.0";
constexpr const char* kEmbeddedStorage = "__substg1.0_3701000D";

std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

// Holds the state of one ReadMsg call. MessageIn walks a message and calls itself for attached
// messages, Properties decodes one property stream, and the value methods turn entries into
// PropValue. The running total is shared by all levels, so nested messages draw on the same budget
// as the outer one.
struct Reader {
  size_t total = 0;  // stream bytes read so far

  // Every stream goes through here so that its size is counted. A missing stream is an error when
  // `required`, otherwise it reads as empty, so the caller can't tell it from a stream of no
  // bytes.
  std::string Stream(const StorageReader& st, const std::string& name, bool required) {
    std::optional<std::string> data = st.ReadStream(name, kMaxStream);
    if (!data) {
      if (required)
        throw MsgFormatError(st.Path() + "/" + name + " is missing");
      return {};
    }
    total += data->size();
    if (total > kMaxTotal)
      throw MsgFormatError("it holds more data than a message may");
    return *data;
  }

  // Removes every trailing zero pair, not just one, so a text that really ends in NULs loses them.
  // Both forms the writer produces read the same: single text stored without a terminator and
  // multi-valued text stored with one.
  static std::string Unicode(std::string_view raw, const std::string& where) {
    // Strip the terminator, if the writer stored one.
    while (raw.size() >= 2 && raw[raw.size() - 1] == 0 && raw[raw.size() - 2] == 0)
      raw.remove_suffix(2);
    std::optional<std::string> text = win::Utf16LeToUtf8(raw);
    if (!text)
      throw MsgFormatError(where + " is not valid UTF-16 text");
    return *text;
  }

  static std::string Ansi(std::string_view raw, uint32_t codePage) {
    while (!raw.empty() && raw.back() == 0)
      raw.remove_suffix(1);
    return DecodeCodePage(raw, codePage);
  }

  // One entry whose value is in a stream of its own.
  PropValue StreamValue(const StorageReader& st, PropTag tag, uint32_t size, uint32_t codePage) {
    // The stream name carries the full tag, id and type: tag 0x0037001F is read from
    // "__substg1.0_0037001F".
    const std::string name = "__substg1.0_" + Hex8(tag.Value());
    const std::string where = st.Path() + "/" + name;
    const auto type = static_cast<uint16_t>(tag.type);
    // Bit 0x1000 of the type marks a multi-valued property. Its count comes from the length of its
    // stream, so the size in the entry isn't used.
    if ((type & 0x1000) != 0)
      return MultiValue(st, tag, name, codePage);
    const std::string data = Stream(st, name, true);
    // The size in the entry counts a terminator that the stream may leave out. "Hello" in UTF-16
    // is a 10-byte stream with a declared size of 12, and 12 > 10 + 2 is false, so it is accepted.
    const size_t terminator = tag.type == PropType::Unicode   ? 2
                              : tag.type == PropType::String8 ? 1
                                                              : 0;
    if (size > data.size() + terminator) {
      throw MsgFormatError("property 0x" + Hex8(tag.Value()) + " claims " + std::to_string(size) +
                           " bytes but its stream holds " + std::to_string(data.size()));
    }
    switch (tag.type) {
      case PropType::Unicode:
        return Unicode(data, where);
      case PropType::String8:
        return Ansi(data, codePage);
      case PropType::ClsId:
        if (data.size() != 16)
          throw MsgFormatError(where + " is no class id");
        return bytes::GuidAt(data, 0);
      default:
        // A binary stream longer than declared is cut to the declared size: 20 bytes with a size
        // of 16 give 16. The check above lets no binary claim more than its stream holds.
        return Binary{data.substr(0, std::min<size_t>(size, data.size()))};
    }
  }

  // Text and binary kinds have a table of lengths in the base stream and one further stream for
  // each value. The numeric kinds are packed one after another in the base stream itself.
  PropValue MultiValue(const StorageReader& st, PropTag tag, const std::string& name,
                       uint32_t codePage) {
    const std::string data = Stream(st, name, true);
    // Clearing the flag gives the type of a single value: 0x101F becomes 0x001F, Unicode.
    const auto base = static_cast<PropType>(static_cast<uint16_t>(tag.type) & ~0x1000);
    const bool text = base == PropType::Unicode || base == PropType::String8;
    if (text || base == PropType::Binary) {
      // A table row is 4 bytes for text and 8 for binary; only its first 4 bytes, the length, are
      // read.
      const size_t width = text ? 4 : 8;
      if (data.size() % width != 0 || data.size() / width > kMaxRows)
        throw MsgFormatError(st.Path() + "/" + name + " has a damaged length table");
      std::vector<std::string> texts;
      std::vector<Binary> binaries;
      for (size_t i = 0; i < data.size() / width; ++i) {
        const uint32_t length = bytes::U32(data, i * width);
        char suffix[16];
        // Value streams are numbered in hex from zero, so the eleventh value of a property ends in
        // "-0000000A".
        std::snprintf(suffix, sizeof suffix, "-%08X", static_cast<unsigned>(i));
        const std::string value = Stream(st, name + suffix, true);
        if (length > value.size() + (text ? 2 : 0)) {
          throw MsgFormatError("value " + std::to_string(i) + " of property 0x" +
                               Hex8(tag.Value()) + " claims more bytes than its stream holds");
        }
        if (base == PropType::Unicode)
          texts.push_back(Unicode(value, st.Path() + "/" + name + suffix));
        else if (base == PropType::String8)
          texts.push_back(Ansi(value, codePage));
        else
          binaries.push_back(Binary{value.substr(0, length)});
      }
      if (text)
        return texts;
      return binaries;
    }
    size_t width = 0;
    switch (base) {
      case PropType::I2:
        width = 2;
        break;
      case PropType::Long:
        width = 4;
        break;
      case PropType::I8:
      case PropType::Currency:
        width = 8;
        break;
      default:
        // A multi-valued kind without a decoder here keeps its raw bytes instead of failing the
        // whole file.
        return Binary{data};  // kept as it is
    }
    if (data.size() % width != 0)
      throw MsgFormatError(st.Path() + "/" + name + " is cut off");
    std::vector<int64_t> values;
    for (size_t at = 0; at < data.size(); at += width) {
      const uint64_t raw = bytes::Le(data, at, static_cast<int>(width));
      // Narrowing to the signed type of the right width first carries the sign into 64 bits: the
      // 2-byte value 0xFFFF becomes -1, not 65535.
      values.push_back(width == 2   ? static_cast<int16_t>(raw)
                       : width == 4 ? static_cast<int32_t>(raw)
                                    : static_cast<int64_t>(raw));
    }
    return values;
  }

  // `v` is the 8-byte value field of an entry. Narrow types use its low bytes and ignore the rest,
  // and 16- and 32-bit integers are sign-extended into the int64_t that PropValue holds.
  static PropValue FixedValue(PropTag tag, std::string_view v) {
    switch (tag.type) {
      case PropType::I2:
        return static_cast<int64_t>(static_cast<int16_t>(bytes::U16(v, 0)));
      case PropType::Boolean:
        // Any nonzero value counts as true and becomes 1, so 0xFFFF and 1 read alike.
        return static_cast<int64_t>(bytes::U16(v, 0) != 0 ? 1 : 0);
      case PropType::Long:
      case PropType::Error:
        return static_cast<int64_t>(static_cast<int32_t>(bytes::U32(v, 0)));
      case PropType::R4: {
        const uint32_t raw = bytes::U32(v, 0);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return static_cast<double>(f);
      }
      case PropType::Double:
      case PropType::AppTime: {
        const uint64_t raw = bytes::U64(v, 0);
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return d;
      }
      case PropType::I8:
      case PropType::Currency:
        return static_cast<int64_t>(bytes::U64(v, 0));
      case PropType::SysTime:
        return FileTime{bytes::U64(v, 0)};
      default:
        // An unknown fixed-size type keeps all 8 bytes, which the writer's Binary case puts back
        // into the entry unchanged.
        return Binary{std::string(v)};
    }
  }

  // A property stream after its header of `headerSize` bytes.
  void Properties(const StorageReader& st, size_t headerSize, PropertyBag& bag,
                  std::optional<uint32_t> codePage, std::string* header) {
    const std::string data = Stream(st, kPropertiesStream, true);
    // The first test must come first, because the unsigned subtraction would wrap for a stream
    // shorter than its header. A top-level stream of 80 bytes passes: 80 - 32 = 48, which is three
    // entries of 16.
    if (data.size() < headerSize || (data.size() - headerSize) % 16 != 0)
      throw MsgFormatError(st.Path() + "/" + kPropertiesStream + " is cut off");
    if (header)
      *header = data.substr(0, headerSize);
    // `value` is a view into `data`, so the entries must not outlive this call.
    struct Entry {
      PropTag tag;
      uint32_t flags;
      std::string_view value;
    };
    std::vector<Entry> entries;
    const std::string_view all(data);
    for (size_t at = headerSize; at < data.size(); at += 16)
      entries.push_back(
          {PropTag(bytes::U32(all, at)), bytes::U32(all, at + 4), all.substr(at + 8, 8)});
    // The 8-bit text of this object is in the message's code page, which may
    // itself be among these properties.
    uint32_t cp = codePage.value_or(1252);
    // This needs a pass of its own because text entries may precede the code page entry. A code
    // page given by the caller wins over one in the stream; with neither, 1252 is used.
    if (!codePage) {
      for (const Entry& e : entries) {
        if (e.tag == tags::PR_MESSAGE_CODEPAGE)
          cp = bytes::U32(e.value, 0);
      }
    }
    for (const Entry& e : entries) {
      if (e.tag.type == PropType::Object)
        continue;  // an embedded message or storage: read as a storage
      // For a value in a stream, the first 4 bytes of the value field are its declared size;
      // otherwise the field is the value.
      PropValue value = ValueLivesInStream(e.tag.type)
                            ? StreamValue(st, e.tag, bytes::U32(e.value, 0), cp)
                            : FixedValue(e.tag, e.value);
      bag.Set(e.tag, std::move(value), e.flags);
    }
  }

  // The storages whose names begin with `prefix`, in the order of their numbers.
  static std::vector<std::string> Rows(const StorageReader& st, const std::string& prefix) {
    std::vector<std::string> names;
    for (const StorageReader::Child& c : st.Children()) {
      if (c.name.rfind(prefix, 0) != 0)
        continue;
      if (!c.isStorage)
        throw MsgFormatError(st.Path() + "/" + c.name + " is a stream where a storage belongs");
      names.push_back(c.name);
    }
    if (names.size() > kMaxRows)
      throw MsgFormatError("it has more rows than a message may");
    // Sorting by name gives numeric order as long as the numbers are zero-padded uppercase hex, as
    // the writer makes them: "00000009" sorts before "0000000A".
    std::sort(names.begin(), names.end());
    return names;
  }

  void MessageIn(const StorageReader& st, Message& m, bool topLevel, int depth,
                 std::optional<uint32_t> codePage) {
    // The top message has depth 0, so eight levels of attached messages are read and a ninth is
    // refused before any of its streams are touched.
    if (depth > kMaxDepth)
      throw MsgFormatError("its attached messages are nested too deep");
    // The top-level header is 8 bytes longer than that of an embedded message. A wrong size would
    // shift every entry that follows.
    Properties(st, topLevel ? 32 : 24, m.props, codePage, nullptr);
    // The properties must be read before this, since the code page for the 8-bit text of
    // recipients and attachments comes from them.
    const uint32_t cp = CodePageOf(m.props);
    for (const std::string& name : Rows(st, kRecipientPrefix)) {
      Recipient r;
      // Rows lists only children marked as storages, so the result is dereferenced without a test.
      Properties(*st.OpenStorage(name), 8, r.props, cp, nullptr);
      m.recipients.push_back(std::move(r));
    }
    for (const std::string& name : Rows(st, kAttachmentPrefix)) {
      const StorageReader at = *st.OpenStorage(name);
      Attachment a;
      Properties(at, 8, a.props, cp, nullptr);
      // The presence of this storage makes the attachment a message; the attachment's method
      // property isn't consulted.
      if (std::optional<StorageReader> inner = at.OpenStorage(kEmbeddedStorage)) {
        a.embedded = std::make_shared<Message>();
        // Passing no code page makes the embedded message find its own instead of inheriting the
        // outer one.
        MessageIn(*inner, *a.embedded, false, depth + 1, std::nullopt);
      }
      m.attachments.push_back(std::move(a));
    }
  }

  // Fills m.names, which links ids from 0x8000 up to a property set and a name or number. A file
  // without the map storage has no names, and that is no error.
  void Names(const StorageReader& root, Message& m) {
    std::optional<StorageReader> st = root.OpenStorage(kNameIdStorage);
    if (!st)
      return;
    const std::string guids = Stream(*st, "__substg1.0_00020102", false);
    const std::string entries = Stream(*st, "__substg1.0_00030102", false);
    const std::string strings = Stream(*st, "__substg1.0_00040102", false);
    if (guids.size() % 16 != 0 || entries.size() % 8 != 0)
      throw MsgFormatError("its named-property map is cut off");
    for (size_t at = 0; at < entries.size(); at += 8) {
      const uint32_t nameOrOffset = bytes::U32(entries, at);
      const uint32_t indexAndKind = bytes::U32(entries, at + 4);
      // The word packs three fields. 0x00050007 has bit 0 set, so it is a string name; the next 15
      // bits give set index 3; the high half gives property index 5, id 0x8005.
      const bool isString = (indexAndKind & 1) != 0;
      const uint32_t guidIndex = (indexAndKind >> 1) & 0x7FFF;
      const uint32_t propIndex = indexAndKind >> 16;
      // The highest index allowed gives the id 0xFFFE, so the addition below stays within 16 bits.
      if (propIndex > 0x7FFE)
        throw MsgFormatError("its named-property map names an id out of range");
      NamedProperty n;
      if (guidIndex == 1) {
        n.set = PsMapi();
      } else if (guidIndex == 2) {
        // Indexes 1 and 2 stand for the two fixed sets and take no room in the GUID stream. Index
        // 3 is its first GUID and index 4 the one at byte 16, which needs at least 32 bytes.
        n.set = outlook::propset::PublicStrings();
      } else if (guidIndex >= 3 && (guidIndex - 3) * 16 + 16 <= guids.size()) {
        n.set = bytes::GuidAt(guids, (guidIndex - 3) * 16);
      } else {
        throw MsgFormatError("its named-property map refers to a property set it does not hold");
      }
      if (isString) {
        // Comparing the offset before subtracting keeps the unsigned difference from wrapping. It
        // also proves that 4 bytes of length are there, which the subtraction in the next check
        // relies on.
        if (nameOrOffset > strings.size() || strings.size() - nameOrOffset < 4)
          throw MsgFormatError("its named-property map points past its names");
        const uint32_t length = bytes::U32(strings, nameOrOffset);
        if (length % 2 != 0 || length > strings.size() - nameOrOffset - 4)
          throw MsgFormatError("a property name runs past the end of the names");
        n.name =
            Unicode(std::string_view(strings).substr(nameOrOffset + 4, length), "a property name");
      } else {
        n.lid = nameOrOffset;
      }
      // If two entries give the same id, the later one replaces the earlier.
      m.names[static_cast<uint16_t>(0x8000 + propIndex)] = std::move(n);
    }
  }
};

}  // namespace

Message ReadMsg(std::string fileBytes) {
  const StorageReader root = OpenCompoundFile(std::move(fileBytes));
  Reader reader;
  Message m;
  // A new Reader for each call starts the byte total at zero. The names are read last and count
  // towards the same total.
  reader.MessageIn(root, m, true, 0, std::nullopt);
  reader.Names(root, m);
  return m;
}

Message ReadMsgFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw MsgFormatError("the file " + path.string() + " cannot be opened");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast. Testing the size before the
  // buffer is allocated keeps a huge file from being loaded at all.
  if (size < 0 || static_cast<uint64_t>(size) > kMaxTotal)
    throw MsgFormatError("the file " + path.string() + " is too large for a message");
  in.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), size))
    throw MsgFormatError("the file " + path.string() + " cannot be read");
  return ReadMsg(std::move(bytes));
}

}  // namespace corvane::sim::msg
