// Reads a PE image's headers and resource directory through a cursor that
// checks every read against the bytes it was given.
#include "platform/win/pe_resources.h"

#include <algorithm>
#include <cctype>

#include "platform/win/text_encoding.h"

namespace corvane::win {

namespace {

// A window on the file's bytes; every read is checked against it and fails
// (returns nothing) rather than reading past its end.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Has(size_t offset, size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::optional<uint16_t> U16(size_t offset) const {
    if (!Has(offset, 2))
      return std::nullopt;
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  std::optional<uint32_t> U32(size_t offset) const {
    if (!Has(offset, 4))
      return std::nullopt;
    return static_cast<uint32_t>(bytes_[offset]) |
           (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
  }
  size_t Size() const { return bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
};

struct Section {
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawSize = 0;
  uint32_t rawOffset = 0;
};

// The file offset of an RVA range of `size` bytes, when all of it lies in the
// raw data of one section and in the file.
std::optional<size_t> FileOffsetOf(const std::vector<Section>& sections, const Cursor& file,
                                   uint32_t rva, uint32_t size) {
  for (const Section& s : sections) {
    uint64_t start = s.virtualAddress;
    uint64_t extent = std::max(s.virtualSize, s.rawSize);
    if (rva < start || rva - start >= extent)
      continue;
    uint64_t within = rva - start;
    if (within + size > s.rawSize)
      return std::nullopt;  // part of it is not backed by the file
    uint64_t offset = static_cast<uint64_t>(s.rawOffset) + within;
    if (!file.Has(static_cast<size_t>(offset), size))
      return std::nullopt;
    return static_cast<size_t>(offset);
  }
  return std::nullopt;
}

constexpr uint32_t kHighBit = 0x80000000u;
constexpr size_t kDirectorySize = 16;
constexpr size_t kEntrySize = 8;

// Reads the resource directory, which lies at `root` in the file and spans
// `size` bytes; every offset inside it is relative to its start.
class ResourceDirectoryReader {
 public:
  ResourceDirectoryReader(const Cursor& file, const std::vector<Section>& sections, size_t root,
                          size_t size)
      : file_(file), sections_(sections), root_(root), size_(size) {}

  void Read(std::vector<PeResource>& out) {
    for (const Entry& type : Entries(0))
      if (type.isDirectory)
        for (const Entry& name : Entries(type.offset))
          if (name.isDirectory)
            for (const Entry& language : Entries(name.offset))
              if (!language.isDirectory)
                AddLeaf(type, name, language, out);
  }

 private:
  struct Entry {
    ResourceId id = uint16_t{0};
    bool isDirectory = false;
    size_t offset = 0;  // within the directory
  };

  bool Inside(size_t offset, size_t count) const {
    return offset <= size_ && count <= size_ - offset && file_.Has(root_ + offset, count);
  }

  // The entries of the directory table at `offset`; an entry that points
  // outside the directory is left out.
  std::vector<Entry> Entries(size_t offset) {
    std::vector<Entry> entries;
    if (!Inside(offset, kDirectorySize))
      return entries;
    size_t count = *file_.U16(root_ + offset + 12) + size_t{*file_.U16(root_ + offset + 14)};
    size_t first = offset + kDirectorySize;
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i * kEntrySize;
      if (!Inside(at, kEntrySize) || budget_ == 0)
        break;  // the table runs past the directory: the rest is lost
      --budget_;
      uint32_t nameField = *file_.U32(root_ + at);
      uint32_t dataField = *file_.U32(root_ + at + 4);
      std::optional<ResourceId> id = IdOf(nameField);
      if (!id)
        continue;
      Entry e{*id, (dataField & kHighBit) != 0, dataField & ~kHighBit};
      if (e.offset <= offset)
        continue;  // tables only point forwards, so a loop cannot form
      entries.push_back(std::move(e));
    }
    return entries;
  }

  std::optional<ResourceId> IdOf(uint32_t nameField) const {
    if ((nameField & kHighBit) == 0)
      return ResourceId(static_cast<uint16_t>(nameField & 0xFFFF));
    size_t at = nameField & ~kHighBit;
    if (!Inside(at, 2))
      return std::nullopt;
    size_t chars = *file_.U16(root_ + at);
    if (!Inside(at + 2, chars * 2))
      return std::nullopt;
    std::string utf16;
    for (size_t i = 0; i < chars; ++i) {
      uint16_t unit = *file_.U16(root_ + at + 2 + i * 2);
      utf16.push_back(static_cast<char>(unit & 0xFF));
      utf16.push_back(static_cast<char>(unit >> 8));
    }
    std::optional<std::string> text = Utf16LeToUtf8(utf16);
    if (!text)
      return std::nullopt;
    return ResourceId::Name(std::move(*text));
  }

  void AddLeaf(const Entry& type, const Entry& name, const Entry& language,
               std::vector<PeResource>& out) const {
    if (!Inside(language.offset, 16))
      return;
    uint32_t rva = *file_.U32(root_ + language.offset);
    uint32_t size = *file_.U32(root_ + language.offset + 4);
    std::optional<size_t> at = FileOffsetOf(sections_, file_, rva, size);
    if (!at)
      return;  // data outside the file: that resource is lost
    PeResource r;
    r.type = type.id;
    r.name = name.id;
    r.language = language.id.Integer();
    r.offset = *at;
    r.size = size;
    out.push_back(std::move(r));
  }

  const Cursor& file_;
  const std::vector<Section>& sections_;
  size_t root_;
  size_t size_;
  // Entries may share sub-tables, so a hostile directory could multiply the
  // work of the three levels; no real module comes near this many entries.
  size_t budget_ = 1 << 18;
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ResourceId ResourceId::Parse(std::string_view text) {
  if (text.size() > 1 && text[0] == '#') {
    uint32_t id = 0;
    bool digits = true;
    for (char c : text.substr(1)) {
      if (c < '0' || c > '9' || id > 0xFFFF) {
        digits = false;
        break;
      }
      id = id * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits && id <= 0xFFFF)
      return ResourceId(static_cast<uint16_t>(id));
  }
  return Name(std::string(text));
}

ResourceId ResourceId::Name(std::string text) {
  return ResourceId(std::move(text));
}

const std::string& ResourceId::Text() const {
  static const std::string kNone;
  return IsInteger() ? kNone : std::get<std::string>(value_);
}

bool ResourceId::Matches(const ResourceId& other) const {
  if (IsInteger() != other.IsInteger())
    return false;
  if (IsInteger())
    return Integer() == other.Integer();
  return Upper(Text()) == Upper(other.Text());
}

std::string ResourceId::Describe() const {
  return IsInteger() ? "#" + std::to_string(Integer()) : Text();
}

std::optional<PeImage> ParsePeImage(std::span<const uint8_t> bytes) {
  Cursor file(bytes);
  if (!file.Has(0, 64) || bytes[0] != 'M' || bytes[1] != 'Z')
    return std::nullopt;
  size_t pe = *file.U32(0x3C);
  if (!file.Has(pe, 24) || bytes[pe] != 'P' || bytes[pe + 1] != 'E' || bytes[pe + 2] != 0 ||
      bytes[pe + 3] != 0)
    return std::nullopt;
  size_t coff = pe + 4;
  uint16_t sectionCount = *file.U16(coff + 2);
  uint16_t optionalSize = *file.U16(coff + 16);
  uint16_t characteristics = *file.U16(coff + 18);
  size_t optional = coff + 20;
  std::optional<uint16_t> magic = file.U16(optional);
  if (!magic || !file.Has(optional, optionalSize))
    return std::nullopt;

  PeImage image;
  image.isDll = (characteristics & 0x2000) != 0;
  size_t countField = 0;
  size_t directories = 0;
  if (*magic == 0x10B) {
    countField = 92;
    directories = 96;
  } else if (*magic == 0x20B) {
    image.is64 = true;
    countField = 108;
    directories = 112;
  } else {
    return std::nullopt;
  }
  if (optionalSize < countField + 4)
    return std::nullopt;

  std::vector<Section> sections;
  size_t table = optional + optionalSize;
  if (!file.Has(table, size_t{sectionCount} * 40))
    return std::nullopt;
  for (size_t i = 0; i < sectionCount; ++i) {
    size_t at = table + i * 40;
    sections.push_back(
        {*file.U32(at + 12), *file.U32(at + 8), *file.U32(at + 16), *file.U32(at + 20)});
  }

  // The resource directory is data directory 2 (export, import, resource).
  uint32_t dirCount = *file.U32(optional + countField);
  size_t resourceEntry = directories + 2 * 8;
  if (dirCount <= 2 || optionalSize < resourceEntry + 8)
    return image;  // no resource directory: a module without resources
  uint32_t rva = *file.U32(optional + resourceEntry);
  uint32_t size = *file.U32(optional + resourceEntry + 4);
  if (rva == 0 || size == 0)
    return image;
  // The directory may claim more than its section holds; read what is there.
  for (const Section& s : sections) {
    if (rva < s.virtualAddress || rva - s.virtualAddress >= std::max(s.virtualSize, s.rawSize))
      continue;
    uint32_t within = rva - s.virtualAddress;
    if (within >= s.rawSize)
      break;
    size_t available = std::min<size_t>(size, s.rawSize - within);
    size_t root = size_t{s.rawOffset} + within;
    if (!file.Has(root, 0))
      break;
    available = std::min(available, file.Size() - root);
    ResourceDirectoryReader(file, sections, root, available).Read(image.resources);
    break;
  }
  return image;
}

const PeResource* FindPeResource(const PeImage& image, const ResourceId& type,
                                 const ResourceId& name) {
  for (const PeResource& r : image.resources)
    if (r.type.Matches(type) && r.name.Matches(name))
      return &r;
  return nullptr;
}

}  // namespace corvane::win
