// GUID: the 128-bit identifier of classes (CLSID) and interfaces (IID), in
// the platform's layout (Data1..Data4) and its registry text form
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::com {

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  std::array<uint8_t, 8> Data4{};

  // Parses "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" with hex digits of either
  // case; nullopt for anything else (no braces, wrong group lengths,
  // surrounding blanks).
  static std::optional<GUID> Parse(std::string_view text);
  // A new random identifier (version 4, variant 1), distinct per call.
  static GUID New();

  // Upper-case hex in braces, as the registry shows class ids.
  std::string ToString() const;
  bool IsNull() const { return *this == GUID{}; }

  friend bool operator==(const GUID&, const GUID&) = default;
  friend auto operator<=>(const GUID&, const GUID&) = default;
};

using CLSID = GUID;
using IID = GUID;

// gtest prints GUIDs through this.
void PrintTo(const GUID& guid, std::ostream* os);

}  // namespace corvane::com

template <>
struct std::hash<corvane::com::GUID> {
  size_t operator()(const corvane::com::GUID& g) const noexcept {
    uint64_t h = (uint64_t{g.Data1} << 32) | (uint64_t{g.Data2} << 16) | g.Data3;
    for (uint8_t b : g.Data4)
      h = (h ^ b) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
