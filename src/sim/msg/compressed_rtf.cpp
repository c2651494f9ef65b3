// The LZFu decompressor over its 4096-byte ring dictionary.
#include "sim/msg/compressed_rtf.h"

#include <array>
#include <cstdint>

#include "sim/msg/msg_error.h"

namespace corvane::sim::msg {

namespace {

// Unpacks LZFu data: after checks of the header, sizes and check sum, it reads control bytes whose
// bits, lowest first, choose between a literal byte and a two-byte back reference into the ring.
// Literals and copied bytes alike go to both the output and the ring, so later references can
// reach them. Wrapping writes the stored form, which the unpacker returns before it looks at the
// check sum or the ring.
constexpr uint32_t kCompressed = 0x75465A4C;    // "LZFu"
constexpr uint32_t kUncompressed = 0x414C454D;  // "MELA"
constexpr size_t kHeaderSize = 16;
constexpr size_t kMaxRawSize = 64u << 20;  // no message body is larger

// The dictionary's initial content.
constexpr std::string_view kPreload =
    "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern "
    "\\fscript \\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0"
    "\\blue0\r\n\\par \\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
// The length is also the first write position in the ring, and references name absolute ring
// positions, so one character more or less would shift the decoded text.
static_assert(kPreload.size() == 207);

uint32_t U32(std::string_view d, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(d[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Uses the reflected CRC-32 polynomial, but starts from 0 and does not invert the result, so a
// stock CRC-32 routine gives other values.
uint32_t Crc(std::string_view data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (char ch : data)
    crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc;
}

[[noreturn]] void Damaged(const std::string& why) {
  throw MsgFormatError("the compressed RTF body is damaged: " + why);
}

}  // namespace

std::string DecompressRtf(std::string_view data) {
  if (data.size() < kHeaderSize)
    Damaged("shorter than its header");
  const uint32_t compSize = U32(data, 0);
  const uint32_t rawSize = U32(data, 4);
  const uint32_t type = U32(data, 8);
  const uint32_t crc = U32(data, 12);
  // The size field counts the 12 header bytes after itself: 20 means a body of 8 bytes and at
  // least 24 bytes of data. Testing for less than 12 first keeps the subtraction from wrapping.
  // Bytes after the body are ignored.
  if (compSize < 12 || compSize - 12 > data.size() - kHeaderSize)
    Damaged("its size says " + std::to_string(compSize) + " bytes, the data has fewer");
  // Must come before the reserve below, which allocates what the header claims.
  if (rawSize > kMaxRawSize)
    Damaged("it claims " + std::to_string(rawSize) + " bytes of text");
  const std::string_view body = data.substr(kHeaderSize, compSize - 12);
  if (type == kUncompressed) {
    if (body.size() < rawSize)
      Damaged("the stored text is shorter than its size");
    return std::string(body.substr(0, rawSize));
  }
  if (type != kCompressed)
    Damaged("unknown compression type");
  if (Crc(body) != crc)
    Damaged("its check sum does not match");

  std::array<char, 4096> dict{};
  std::copy(kPreload.begin(), kPreload.end(), dict.begin());
  size_t write = kPreload.size();
  std::string out;
  out.reserve(rawSize);
  size_t in = 0;
  while (in < body.size()) {
    const auto control = static_cast<uint8_t>(body[in++]);
    for (int bit = 0; bit < 8; ++bit) {
      if ((control & (1u << bit)) == 0) {
        if (in >= body.size())
          Damaged("it ends inside a run of literals");
        const char c = body[in++];
        if (out.size() >= rawSize)
          Damaged("it holds more text than its size says");
        out += c;
        dict[write] = c;
        write = (write + 1) % dict.size();
        continue;
      }
      if (in + 2 > body.size())
        Damaged("it ends inside a back reference");
      // High byte first: 12 bits of position, then 4 bits of length less 2. Bytes 01 23 give
      // position 18 and length 5; lengths run from 2 to 17.
      const unsigned ref = static_cast<uint8_t>(body[in]) << 8 | static_cast<uint8_t>(body[in + 1]);
      in += 2;
      const size_t offset = ref >> 4;
      const size_t length = (ref & 0xF) + 2;
      // A reference to the current write position is the end mark. With no text yet that position
      // is 207, so 0C F0 ends an empty body.
      if (offset == write) {
        if (out.size() != rawSize)
          Damaged("it ends before all of its text");
        return out;
      }
      // Copies byte by byte because the source may overlap what is being written: a position one
      // before the write position repeats the last byte `length` times.
      for (size_t k = 0; k < length; ++k) {
        const char c = dict[(offset + k) % dict.size()];
        if (out.size() >= rawSize)
          Damaged("it holds more text than its size says");
        out += c;
        dict[write] = c;
        write = (write + 1) % dict.size();
      }
    }
  }
  // Reached even when all the text was produced, since the end mark is required.
  Damaged("its end mark is missing");
}

std::string WrapRtf(std::string_view rtf) {
  std::string out;
  // 100 bytes of RTF give the sizes 112 and 100. The check sum stays 0, as the stored form is not
  // checked against it.
  PutU32(out, static_cast<uint32_t>(rtf.size() + 12));
  PutU32(out, static_cast<uint32_t>(rtf.size()));
  PutU32(out, kUncompressed);
  PutU32(out, 0);
  out.append(rtf);
  return out;
}

}  // namespace corvane::sim::msg
