// Entry ids and wrapped store ids.
#include "sim/entry_id.h"

#include <cctype>
#include <vector>

namespace corvane::sim {

namespace {

const uint8_t kWrapUid[16] = {0x38, 0xA1, 0xBB, 0x10, 0x05, 0xE5, 0x10, 0x1A,
                              0xA1, 0xBB, 0x08, 0x00, 0x2B, 0x2A, 0x56, 0xC2};
const uint8_t kPstUid[16] = {0x4E, 0x49, 0x54, 0x41, 0xF9, 0xBF, 0xB8, 0x01,
                             0x00, 0xAA, 0x00, 0x37, 0xD9, 0x6E, 0x00, 0x00};

// For example, 0x00008022 is written as the bytes 22 80 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {  // little-endian
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The closing zero byte marks where the text ends, so an empty text still takes one byte.
void PutText(std::vector<uint8_t>& out, std::string_view s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

}  // namespace

std::string HexEncode(const uint8_t* data, size_t size) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0xF]);
  }
  return out;
}

// Accepts both letter cases. An odd length or a character that is no hex digit gives nullopt,
// whereas empty input gives an empty string.
std::optional<std::string> HexDecode(std::string_view hex) {
  if (hex.size() % 2 != 0)
    return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9')
      return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0)
      return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

// Four zero bytes, the 16-byte store key and the little-endian nid make 24 bytes, or 48 digits.
// ParseEntryId relies on exactly this layout.
std::string MakeEntryId(const RecordKey& store, uint32_t nid) {
  std::vector<uint8_t> bytes(4, 0);
  bytes.insert(bytes.end(), store.begin(), store.end());
  Put32(bytes, nid);
  return HexEncode(bytes.data(), bytes.size());
}

// Checks only the length and the four leading zeros; whether the store or the node exists is left
// to the caller.
std::optional<ParsedEntryId> ParseEntryId(std::string_view hex) {
  auto raw = HexDecode(hex);
  if (!raw || raw->size() != 24)
    return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if ((*raw)[static_cast<size_t>(i)] != 0)
      return std::nullopt;
  ParsedEntryId p;
  for (size_t i = 0; i < 16; ++i)
    p.store[i] = static_cast<uint8_t>((*raw)[4 + i]);
  // The cast to uint8_t matters where char is signed: 0x80 would otherwise widen to 0xFFFFFF80 and
  // set the higher bytes of nid as well.
  for (int i = 0; i < 4; ++i)
    p.nid |= uint32_t{static_cast<uint8_t>((*raw)[20 + static_cast<size_t>(i)])} << (8 * i);
  return p;
}

// Both forms share the header and DLL name. The Exchange form then carries server and mailbox
// texts, the other one the file path.
std::string MakeStoreId(const RecordKey& key, const StoreIdParts& parts) {
  std::vector<uint8_t> bytes(4, 0);
  bytes.insert(bytes.end(), kWrapUid, kWrapUid + 16);
  bytes.push_back(0);  // version
  bytes.push_back(0);  // flag
  PutText(bytes, parts.dll);
  if (parts.exchange) {
    // The header takes 4 + 16 + 2 = 22 bytes. A ten-letter DLL name and its terminator fill 11 of
    // the 14 bytes, so three zeros follow and the flags start at offset 36.
    while (bytes.size() < 22 + 14)
      bytes.push_back(0);                               // DLL name field of 14 bytes
    Put32(bytes, 0);                                    // wrapped flags
    bytes.insert(bytes.end(), key.begin(), key.end());  // wrapped provider UID
    Put32(bytes, 0x0000000C);                           // private mailbox
    PutText(bytes, parts.server);
    PutText(bytes, parts.mailboxDn);
  } else {
    Put32(bytes, 0);
    bytes.insert(bytes.end(), kPstUid, kPstUid + 16);
    bytes.insert(bytes.end(), key.begin(), key.end());
    PutText(bytes, parts.path);
  }
  return HexEncode(bytes.data(), bytes.size());
}

// Reads back the name MakeStoreId wrote. The search starts at digit 8, past the leading zeros, and
// the first 0000 is then the version and flag at digit 40. For mspst.dll, the digits from 44 up to
// the next 00 are 6D737073742E646C6C. An id without these marks, or with undecodable digits
// between them, gives an empty string.
std::string ProviderDllOf(std::string_view id) {
  if (id.size() < 9)
    return {};
  size_t start = id.find("0000", 8);
  if (start == std::string_view::npos)
    return {};
  start += 4;
  size_t end = id.find("00", start);
  if (end == std::string_view::npos)
    return {};
  auto raw = HexDecode(id.substr(start, end - start));
  return raw ? *raw : std::string();
}

}  // namespace corvane::sim
