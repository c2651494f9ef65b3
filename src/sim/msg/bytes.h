// Little-endian fields of the .msg streams: reading from a bounds-checked
// view and appending to a buffer; GUIDs in their 16-byte file form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/guid.h"

namespace corvane::sim::msg::bytes {

// Callers check the bounds first (the readers check every size against the
// stream before reading).
inline uint64_t Le(std::string_view d, size_t at, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i)
    v = (v << 8) | static_cast<uint8_t>(d[at + static_cast<size_t>(i)]);
  return v;
}
inline uint16_t U16(std::string_view d, size_t at) {
  return static_cast<uint16_t>(Le(d, at, 2));
}
inline uint32_t U32(std::string_view d, size_t at) {
  return static_cast<uint32_t>(Le(d, at, 4));
}
inline uint64_t U64(std::string_view d, size_t at) {
  return Le(d, at, 8);
}

inline void Put(std::string& out, uint64_t v, int width) {
  for (int i = 0; i < width; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& out, uint64_t v) {
  Put(out, v, 2);
}
inline void Put32(std::string& out, uint64_t v) {
  Put(out, v, 4);
}
inline void Put64(std::string& out, uint64_t v) {
  Put(out, v, 8);
}

inline com::GUID GuidAt(std::string_view d, size_t at) {
  com::GUID g;
  g.Data1 = U32(d, at);
  g.Data2 = U16(d, at + 4);
  g.Data3 = U16(d, at + 6);
  for (size_t i = 0; i < 8; ++i)
    g.Data4[i] = static_cast<uint8_t>(d[at + 8 + i]);
  return g;
}
inline void PutGuid(std::string& out, const com::GUID& g) {
  Put32(out, g.Data1);
  Put16(out, g.Data2);
  Put16(out, g.Data3);
  for (uint8_t b : g.Data4)
    out += static_cast<char>(b);
}

}  // namespace corvane::sim::msg::bytes
