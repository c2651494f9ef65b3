// The resource section of a PE file (an .exe or .dll): its three-level
// directory (type, name, language) and the data of each resource, read from
// the file's bytes as the Windows loader finds them.
//
// Every read goes through a bounds-checked cursor: a truncated or hostile
// file gives an error or fewer resources, never a read outside its bytes.
// The image headers must be sound for the file to load at all (as for the
// loader, which refuses the file with ERROR_BAD_EXE_FORMAT); a damaged
// resource directory loses only the entries it damages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::win {

// The predefined resource types (MAKEINTRESOURCE values).
inline constexpr uint16_t RT_CURSOR = 1;
inline constexpr uint16_t RT_BITMAP = 2;
inline constexpr uint16_t RT_ICON = 3;
inline constexpr uint16_t RT_MENU = 4;
inline constexpr uint16_t RT_DIALOG = 5;
inline constexpr uint16_t RT_STRING = 6;
inline constexpr uint16_t RT_RCDATA = 10;
inline constexpr uint16_t RT_GROUP_CURSOR = 12;
inline constexpr uint16_t RT_GROUP_ICON = 14;
inline constexpr uint16_t RT_VERSION = 16;

// A resource type or name: an integer id or a text (compared without regard
// to case, as Windows upper-cases names).
class ResourceId {
 public:
  ResourceId(uint16_t id) : value_(id) {}  // MAKEINTRESOURCE(id)
  // "#601" is the id 601, as FindResource reads it; any other text is a name.
  static ResourceId Parse(std::string_view text);
  static ResourceId Name(std::string text);

  bool IsInteger() const { return std::holds_alternative<uint16_t>(value_); }
  uint16_t Integer() const { return IsInteger() ? std::get<uint16_t>(value_) : 0; }
  const std::string& Text() const;  // "" for an integer id
  bool Matches(const ResourceId& other) const;
  std::string Describe() const;  // "#601" or "CUSTOM"

 private:
  explicit ResourceId(std::string name) : value_(std::move(name)) {}
  std::variant<uint16_t, std::string> value_;
};

// One resource: its type, name and language, and where its data lies in the
// file's bytes (offset and size, already checked against the file).
struct PeResource {
  ResourceId type = RT_RCDATA;
  ResourceId name = uint16_t{0};
  uint16_t language = 0;
  size_t offset = 0;
  size_t size = 0;
};

struct PeImage {
  bool is64 = false;                  // PE32+
  bool isDll = false;                 // IMAGE_FILE_DLL
  std::vector<PeResource> resources;  // in directory order
};

// Parses the image headers and the resource directory. Nothing when the
// bytes are not a PE image (no "MZ", no "PE\0\0", headers or section table
// outside the file, an unknown optional header).
std::optional<PeImage> ParsePeImage(std::span<const uint8_t> bytes);

// The first resource of that type and name (any language), or nullptr.
const PeResource* FindPeResource(const PeImage& image, const ResourceId& type,
                                 const ResourceId& name);

}  // namespace corvane::win
