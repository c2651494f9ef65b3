// GUID text form and generation.
#include "platform/com/guid.h"

#include <cstdio>
#include <mutex>
#include <ostream>
#include <random>

namespace corvane::com {
namespace {

// Converts GUIDs between their 38-character braced text and their binary fields, and generates
// random ones. Parsing checks the fixed layout first and then reads the hex groups at known
// offsets, giving nullopt at the first mismatch. Generation draws from one shared engine under a
// mutex.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `pos`; nullopt when any is not a hex digit.
std::optional<uint32_t> ReadHex(std::string_view text, size_t pos, size_t digits) {
  // The caller must keep pos + digits within the text, as no bound is checked here. Eight digits
  // fill the result; "1F" gives 1, then 16 + 15 = 31.
  uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    int v = HexValue(text[pos + i]);
    if (v < 0)
      return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(v);
  }
  return value;
}

}  // namespace

std::optional<GUID> GUID::Parse(std::string_view text) {
  // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}: 38 characters.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}')
    return std::nullopt;
  // The length test above makes these fixed indexes valid.
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-')
    return std::nullopt;
  GUID g;
  auto d1 = ReadHex(text, 1, 8);
  auto d2 = ReadHex(text, 10, 4);
  auto d3 = ReadHex(text, 15, 4);
  if (!d1 || !d2 || !d3)
    return std::nullopt;
  g.Data1 = *d1;
  g.Data2 = static_cast<uint16_t>(*d2);
  g.Data3 = static_cast<uint16_t>(*d3);
  // Start of each byte's two digits; the step from 22 to 25 skips the dash at 24.
  static constexpr size_t kData4Pos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (size_t i = 0; i < 8; ++i) {
    auto b = ReadHex(text, kData4Pos[i], 2);
    if (!b)
      return std::nullopt;
    g.Data4[i] = static_cast<uint8_t>(*b);
  }
  return g;
}

GUID GUID::New() {
  // One generator for the process, seeded from the system's entropy source.
  static std::mutex mutex;
  // Initialisation of a local static runs once even with concurrent callers, so seeding needs no
  // lock; later draws change the engine's state and do.
  static std::mt19937_64 engine{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  std::lock_guard lock(mutex);
  uint64_t hi = engine();
  uint64_t lo = engine();
  GUID g;
  g.Data1 = static_cast<uint32_t>(hi >> 32);
  g.Data2 = static_cast<uint16_t>(hi >> 16);
  // Replaces the top four bits, so low bits 0xABCD become 0x4BCD.
  g.Data3 = static_cast<uint16_t>((hi & 0x0FFF) | 0x4000);  // version 4
  for (size_t i = 0; i < 8; ++i)
    g.Data4[i] = static_cast<uint8_t>(lo >> (56 - 8 * i));
  // Forces the top two bits to binary 10: 0xFF becomes 0xBF.
  g.Data4[0] = static_cast<uint8_t>((g.Data4[0] & 0x3F) | 0x80);  // variant 1
  return g;
}

std::string GUID::ToString() const {
  // Holds 38 characters and the terminator.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1,
                Data2, Data3, Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6],
                Data4[7]);
  return text;
}

void PrintTo(const GUID& guid, std::ostream* os) {
  *os << guid.ToString();
}

}  // namespace corvane::com
