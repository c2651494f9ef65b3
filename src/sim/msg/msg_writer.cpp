// The .msg writer: the root storage and its header, every property as an
// entry (and a stream where its value needs one), recipient and attachment
// storages, embedded messages, and the named-property map.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/win/text_encoding.h"
#include "sim/msg/bytes.h"
#include "sim/msg/compound_file.h"
#include "sim/msg/msg_file.h"

namespace corvane::sim::msg {

using outlook::PropTag;
using outlook::PropType;

namespace {

// All text is written as Unicode, and the store support mask says so with this flag. It is added
// only to the top-level message, and only if that message has no mask of its own.
constexpr uint32_t kStoreUnicodeOk = 0x00040000;
// The class id of a message's root storage, {00020D0B-0000-0000-C000-000000000046}.
constexpr std::array<uint8_t, 16> kMessageClsid = {0x0B, 0x0D, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

// Text that isn't valid UTF-8 is taken as Windows-1252, so a lone byte 0xE9 is written as "é" and
// the save doesn't fail.
std::string Utf16(const std::string& text) {
  if (!win::IsValidUtf8(text))
    return win::Utf8ToUtf16Le(win::Cp1252ToUtf8(text));  // never write damaged text
  return win::Utf8ToUtf16Le(text);
}

// The tag as written: text of either kind as PT_UNICODE.
PropTag Written(PropTag tag) {
  // Only the type changes: 0x0037001E is written as 0x0037001F. Both the entry and the stream name
  // must use the new tag, or a reader would look for a stream that isn't there.
  if (outlook::IsTextType(tag.type))
    return tag.WithType(PropType::Unicode);
  if (outlook::IsMultiTextType(tag.type))
    return tag.WithType(PropType::MvUnicode);
  return tag;
}

// Appends exactly 16 bytes: tag, flags and an 8-byte value. Readers step through the stream by
// that size.
void Entry(std::string& props, PropTag tag, uint32_t flags, uint64_t value) {
  bytes::Put32(props, tag.Value());
  bytes::Put32(props, flags);
  bytes::Put64(props, value);
}

// Writes one property: its entry into `props`, its value streams into `st`.
void WriteProperty(StorageWriter& st, std::string& props, const Property& p) {
  const PropTag tag = Written(p.tag);
  // The check uses the tag as given, before text is turned into Unicode. Object properties are
  // refused because their content is a storage, not a value; WriteMessage makes the entry for an
  // embedded message itself.
  if (!FitsType(p.tag.type, p.value) || p.tag.type == PropType::Object)
    throw std::invalid_argument("property " + p.tag.ToString() +
                                " holds a value of another type; nothing was written");
  const std::string stream = "__substg1.0_" + Hex8(tag.Value());
  // One overload for each kind of value a property can hold. Each adds the streams it needs to
  // `st` and then exactly one entry to `props`.
  struct Visitor {
    StorageWriter& st;
    std::string& props;
    const Property& p;
    PropTag tag;
    const std::string& stream;

    void operator()(int64_t v) const {
      uint64_t raw = static_cast<uint64_t>(v);
      // Masking clears the sign bits above the type's width: -1 as a 16-bit value is stored as
      // 0xFFFF with the upper six bytes zero.
      switch (tag.type) {
        case PropType::I2:
        case PropType::Boolean:
          raw &= 0xFFFF;
          break;
        case PropType::Long:
        case PropType::Error:
          raw &= 0xFFFFFFFF;
          break;
        default:
          break;
      }
      Entry(props, tag, p.flags, raw);
    }
    void operator()(double v) const {
      uint64_t raw = 0;
      // A 4-byte float goes into the low half of the field, which is where the reader takes it
      // from; the upper half stays zero.
      if (tag.type == PropType::R4) {
        const auto f = static_cast<float>(v);
        uint32_t r32;
        std::memcpy(&r32, &f, sizeof r32);
        raw = r32;
      } else {
        std::memcpy(&raw, &v, sizeof raw);
      }
      Entry(props, tag, p.flags, raw);
    }
    void operator()(const std::string& text) const {
      const std::string data = Utf16(text);
      st.AddStream(stream, data);
      // The declared size counts a two-byte terminator that the stream leaves out: "Hello" is a
      // 10-byte stream with an entry of 12.
      Entry(props, tag, p.flags, data.size() + 2);
    }
    void operator()(const Binary& b) const {
      if (!ValueLivesInStream(tag.type)) {
        // A fixed-size type kept as it was read: its 8 bytes go back in the entry.
        std::string raw = b.bytes.substr(0, 8);
        // Pads a shorter value with zeros, so that U64 has 8 bytes to read.
        raw.resize(8, '\0');
        Entry(props, tag, p.flags, bytes::U64(raw, 0));
        return;
      }
      st.AddStream(stream, b.bytes);
      Entry(props, tag, p.flags, b.bytes.size());
    }
    void operator()(FileTime t) const { Entry(props, tag, p.flags, t.ticks); }
    void operator()(const com::GUID& g) const {
      std::string data;
      bytes::PutGuid(data, g);
      st.AddStream(stream, data);
      Entry(props, tag, p.flags, data.size());
    }
    void operator()(const std::vector<int64_t>& values) const {
      // The width must match the reader's for the same type, since the number of values is found
      // by dividing. Three 32-bit values make a 12-byte stream; at another width they would read
      // back as different numbers.
      const int width = tag.type == PropType::MvLong ? 4 : tag.type == PropType(0x1002) ? 2 : 8;
      std::string data;
      for (int64_t v : values)
        bytes::Put(data, static_cast<uint64_t>(v), width);
      st.AddStream(stream, data);
      Entry(props, tag, p.flags, data.size());
    }
    void operator()(const std::vector<std::string>& values) const {
      std::string lengths;
      for (size_t i = 0; i < values.size(); ++i) {
        std::string data = Utf16(values[i]);
        // Unlike single text, each value here is stored with its terminator and the length counts
        // it: "Hi" takes 4 + 2 = 6 bytes.
        data.append(2, '\0');
        bytes::Put32(lengths, data.size());
        st.AddStream(stream + "-" + Hex8(static_cast<uint32_t>(i)), data);
      }
      st.AddStream(stream, lengths);
      Entry(props, tag, p.flags, lengths.size());
    }
    void operator()(const std::vector<Binary>& values) const {
      std::string lengths;
      for (size_t i = 0; i < values.size(); ++i) {
        bytes::Put32(lengths, values[i].bytes.size());
        // Fills a binary length row up to 8 bytes. Text rows have no such filler and are 4 bytes
        // each.
        bytes::Put32(lengths, 0);
        st.AddStream(stream + "-" + Hex8(static_cast<uint32_t>(i)), values[i].bytes);
      }
      st.AddStream(stream, lengths);
      Entry(props, tag, p.flags, lengths.size());
    }
  };
  std::visit(Visitor{st, props, p, tag, stream}, p.value);
}

void WriteMessage(StorageWriter& st, const Message& m, bool topLevel);

// `header` is what the stream starts with, and its length must be the one a reader skips for this
// kind of object: 8 bytes for a row, 24 for an embedded message, 32 for the top level. It may
// already hold finished entries after that. Properties in `extra` are defaults and are written
// only when the bag has none of that tag.
void WriteBag(StorageWriter& st, const PropertyBag& bag, std::string header,
              const std::vector<Property>& extra) {
  std::string props = std::move(header);
  for (const Property& p : bag.All())
    WriteProperty(st, props, p);
  for (const Property& p : extra) {
    if (!bag.Find(p.tag))
      WriteProperty(st, props, p);
  }
  return st.AddStream("__properties_version1.0", props);
}

// The CRC of a property name's UTF-16 bytes, as the name lookup streams use it.
uint32_t NameCrc(std::string_view data) {
  // Starts at zero and isn't inverted at the end, unlike the common CRC-32 with the same
  // polynomial, so a library's crc32 would give other values. An empty name gives 0.
  uint32_t crc = 0;
  for (char ch : data) {
    crc ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k)
      crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc;
}

// Builds all the streams in memory in one pass over the names, then adds them. The storage and its
// three main streams are written even when the message has no names.
void WriteNames(StorageWriter& root, const Message& m) {
  StorageWriter st = root.AddStorage("__nameid_version1.0");
  std::string guids, entries, strings;
  // The lookup streams: an entry of each name in stream 0x1000 + its hash
  // modulo 31, so that a reader finds the id of a name without a search.
  std::map<uint32_t, std::string> lookup;
  std::vector<com::GUID> custom;
  for (const auto& [id, n] : m.names) {
    uint32_t guidIndex;
    if (n.set == PsMapi()) {
      guidIndex = 1;
    } else if (n.set == outlook::propset::PublicStrings()) {
      guidIndex = 2;
    } else {
      // Each custom property set is stored once. Its index is 3 plus its place in `custom`, which
      // must stay in step with the order of GUIDs in `guids`.
      auto it = std::find(custom.begin(), custom.end(), n.set);
      if (it == custom.end()) {
        custom.push_back(n.set);
        bytes::PutGuid(guids, n.set);
        it = custom.end() - 1;
      }
      guidIndex = 3 + static_cast<uint32_t>(it - custom.begin());
    }
    // The inverse of the reader's unpacking: id 0x8005 with a string name in set 3 gives
    // 0x00050000 | 6 | 1 = 0x00050007.
    const uint32_t indexAndKind =
        (static_cast<uint32_t>(id - 0x8000) << 16) | (guidIndex << 1) | (n.lid ? 0 : 1);
    uint32_t key;
    if (n.lid) {
      key = *n.lid;
      bytes::Put32(entries, *n.lid);
    } else {
      // The offset has to be taken before the name is appended, so that it points at the name's
      // length field.
      bytes::Put32(entries, strings.size());
      const std::string name = Utf16(n.name);
      key = NameCrc(name);
      // The length leaves out the padding that follows. "abc" takes 4 + 6 bytes and then 2 zeros,
      // so the next name starts at a multiple of 4.
      bytes::Put32(strings, name.size());
      strings += name;
      while (strings.size() % 4 != 0)
        strings += '\0';
    }
    bytes::Put32(entries, indexAndKind);
    // Number 0x8005 in set 3 gives 0x8005 ^ 6 = 0x8003, which is 4 modulo 31, so its entry goes to
    // stream 0x1004. Names that share a stream are collected in `lookup` first, because each
    // stream is added once with its full content.
    const uint32_t streamId = 0x1000 + ((key ^ ((guidIndex << 1) | (n.lid ? 0 : 1))) % 0x1F);
    std::string& bucket = lookup[streamId];
    bytes::Put32(bucket, key);
    bytes::Put32(bucket, indexAndKind);
  }
  st.AddStream("__substg1.0_00020102", guids);
  st.AddStream("__substg1.0_00030102", entries);
  st.AddStream("__substg1.0_00040102", strings);
  for (const auto& [streamId, bucket] : lookup) {
    char name[32];
    std::snprintf(name, sizeof name, "__substg1.0_%04X0102", static_cast<unsigned>(streamId));
    st.AddStream(name, bucket);
  }
  st.Close();
}

// Writes the message's own properties, then its rows, then any embedded messages by calling
// itself. The caller closes `st`.
void WriteMessage(StorageWriter& st, const Message& m, bool topLevel) {
  const auto recipients = static_cast<uint32_t>(m.recipients.size());
  const auto attachments = static_cast<uint32_t>(m.attachments.size());
  // Eight zero bytes, the next free recipient and attachment numbers, then the two counts. Rows
  // are numbered from 0, so the next number equals the count. That makes 24 bytes, and 32 at the
  // top level.
  std::string header(8, '\0');
  bytes::Put32(header, recipients);
  bytes::Put32(header, attachments);
  bytes::Put32(header, recipients);
  bytes::Put32(header, attachments);
  if (topLevel)
    header.append(8, '\0');
  std::vector<Property> extra;
  if (topLevel)
    extra.push_back({tags::PR_STORE_SUPPORT_MASK, int64_t{kStoreUnicodeOk}});
  // The To, Cc and Bcc lines Outlook keeps beside the recipient rows.
  for (const auto& [tag, type] :
       {std::pair{tags::PR_DISPLAY_TO, 1}, std::pair{tags::PR_DISPLAY_CC, 2},
        std::pair{tags::PR_DISPLAY_BCC, 3}}) {
    std::string names;
    for (const Recipient& r : m.recipients) {
      // A recipient without a type counts as To. With To recipients "Ann" and "Bob" the line
      // becomes "Ann; Bob"; with none it is an empty text.
      if (r.props.Integer(outlook::tags::PR_RECIPIENT_TYPE).value_or(1) != type)
        continue;
      if (!names.empty())
        names += "; ";
      names += r.props.Text(outlook::tags::PR_DISPLAY_NAME).value_or("");
    }
    extra.push_back({tag, names});
  }
  WriteBag(st, m.props, header, extra);
  for (uint32_t i = 0; i < recipients; ++i) {
    StorageWriter r = st.AddStorage("__recip_version1.0_#" + Hex8(i));
    WriteBag(r, m.recipients[i].props, std::string(8, '\0'), {{tags::PR_ROWID, int64_t{i}}});
    r.Close();
  }
  for (uint32_t i = 0; i < attachments; ++i) {
    const Attachment& a = m.attachments[i];
    StorageWriter at = st.AddStorage("__attach_version1.0_#" + Hex8(i));
    std::vector<Property> more{{tags::PR_ATTACH_NUM, int64_t{i}}};
    // For an embedded message, the Object entry is appended to this header and reaches the stream
    // through WriteBag's header argument, since WriteProperty would refuse it. A reader skips 8
    // bytes and finds it as the first entry.
    std::string props(8, '\0');
    if (a.embedded) {
      StorageWriter inner = at.AddStorage("__substg1.0_3701000D");
      WriteMessage(inner, *a.embedded, false);
      inner.Close();
      Entry(props, tags::PR_ATTACH_DATA_OBJ, 0x6, 0xFFFFFFFFu);
    }
    WriteBag(at, a.props, props, more);
    at.Close();
  }
  // The name map belongs to the file, so only the root storage gets one.
  if (topLevel)
    WriteNames(st, m);
}

}  // namespace

std::string WriteMsg(const Message& message) {
  CompoundFileWriter file(kMessageClsid);
  WriteMessage(file.Root(), message, true);
  return file.Finish();
}

void WriteMsgFile(const Message& message, const std::filesystem::path& path) {
  // The whole file is built in memory first, so a property that can't be written throws before
  // anything touches the disk.
  const std::string bytes = WriteMsg(message);
  std::random_device rd;
  std::filesystem::path temp = path;
  // Putting the temporary file in the target's directory keeps both on one file system, where a
  // rename can replace the target. The random part keeps two saves to the same path from sharing a
  // temporary file.
  temp += ".tmp" + std::to_string(rd());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so it must come before the test; otherwise a disk that fills up
    // on the last write would go unnoticed.
    out.close();
    if (!out) {
      // The error of the removal is dropped on purpose, so that the caller hears about the failed
      // write.
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw std::runtime_error("cannot write the message file " + path.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("cannot write the message file " + path.string());
  }
}

}  // namespace corvane::sim::msg
