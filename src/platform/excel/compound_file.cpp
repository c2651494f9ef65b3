// The compound-file reader: header, FAT, mini FAT, directory and streams.
#include "platform/excel/compound_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace corvane::excel {
namespace {

// Reads a compound file held in memory by loading its tables once, in the CompoundFile
// constructor, and then following sector chains on request. The order there matters: the FAT comes
// before the directory because regular chains are followed through fat_, and the directory before
// the mini stream, whose start and size stand in the root entry. CompoundFileEntryNames and
// ReadCompoundStream each build a CompoundFile of their own, so no state lasts between calls.
// Offsets outside the buffer end as an empty list or nullopt.
constexpr std::string_view kSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
// Numbers above this are markers such as kEndOfChain, so they must never be turned into file
// offsets.
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
// 512 MiB. Passed to Chain as the size, it also means "length unknown": Chain then returns what it
// gathered without checking or cutting the length.
constexpr size_t kMaxStreamSize = size_t{512} << 20;

struct Entry {
  std::string name;
  uint8_t type = 0;  // 1 storage, 2 stream, 5 root
  // A regular sector number, or a mini sector number when the stream is smaller than the cutoff.
  uint32_t start = 0;
  uint64_t size = 0;
};

// Keeps a view of the caller's bytes, not a copy, so the buffer must outlive the object. A header
// the constructor rejects leaves entries_ empty, which callers see as a file without streams.
class CompoundFile {
 public:
  explicit CompoundFile(std::string_view bytes) : bytes_(bytes) {
    if (!HasCompoundFileSignature(bytes) || bytes.size() < 512) {
      return;
    }
    const auto shift = U16(0x1E);
    const auto miniShift = U16(0x20);
    // Mini sectors must be 2^6 = 64 bytes because MiniChain steps by a fixed 64.
    if (!shift || (*shift != 9 && *shift != 12) || !miniShift || *miniShift != 6) {
      return;
    }
    sectorSize_ = size_t{1} << *shift;
    // Rounded up so that a partial last sector counts: 1,300 bytes with 512-byte sectors give (788
    // + 511) / 512 = 2. ReadFat uses it to bound its walk.
    sectorCount_ = (bytes.size() - 512 + sectorSize_ - 1) / sectorSize_;
    miniCutoff_ = U32(0x38).value_or(4096);
    ReadFat();
    ReadDirectory();
    // The mini stream is the root entry's stream; the mini FAT a regular chain.
    if (!entries_.empty() && entries_[0].type == 5) {
      miniStream_ = Chain(entries_[0].start, entries_[0].size);
    }
    if (const auto first = U32(0x3C)) {
      // The length of the mini FAT is not known here, hence kMaxStreamSize. If the chain fails the
      // table stays empty, and MiniChain then gives nullopt for any stream that is not empty.
      const std::string miniFat = Chain(*first, kMaxStreamSize).value_or("");
      for (size_t i = 0; i + 4 <= miniFat.size(); i += 4) {
        miniFat_.push_back(Le32(miniFat.data() + i));
      }
    }
  }

  const std::vector<Entry>& Entries() const { return entries_; }

  std::optional<std::string> Stream(const Entry& e) const {
    if (e.size > kMaxStreamSize) {
      return std::nullopt;
    }
    // The size alone decides which chain holds the stream: with a cutoff of 4096, one of 4095
    // bytes lies in the mini stream and one of 4096 in regular sectors.
    if (e.size < miniCutoff_) {
      return MiniChain(e.start, e.size);
    }
    return Chain(e.start, e.size);
  }

 private:
  static uint32_t Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // Without the cast, a top byte of 0x80 or more would be shifted into the sign bit of an int.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
  }
  std::optional<uint32_t> U32(size_t offset) const {
    // Testing the offset first keeps the subtraction from wrapping; offset + 4 could itself wrap
    // for a huge offset.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) {
      return std::nullopt;
    }
    return Le32(bytes_.data() + offset);
  }
  std::optional<uint16_t> U16(size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 2) {
      return std::nullopt;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  size_t SectorOffset(uint32_t sector) const { return 512 + size_t{sector} * sectorSize_; }

  void ReadFat() {
    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < 109; ++i) {
      const auto s = U32(0x4C + i * 4);
      if (s && *s <= kMaxRegularSector) {
        fatSectors.push_back(*s);
      }
    }
    auto difat = U32(0x44);
    // The guard ends a list that links back to itself: it cannot properly have more sectors than
    // the file.
    for (size_t guard = 0; difat && *difat <= kMaxRegularSector && guard < sectorCount_; ++guard) {
      const size_t base = SectorOffset(*difat);
      // The last word of each of these sectors links to the next one, so a 512-byte sector gives
      // 127 FAT sector numbers and one link.
      for (size_t i = 0; i + 1 < sectorSize_ / 4; ++i) {
        const auto s = U32(base + i * 4);
        if (s && *s <= kMaxRegularSector) {
          fatSectors.push_back(*s);
        }
      }
      difat = U32(base + sectorSize_ - 4);
    }
    for (uint32_t s : fatSectors) {
      for (size_t i = 0; i < sectorSize_ / 4; ++i) {
        const auto v = U32(SectorOffset(s) + i * 4);
        if (!v) {
          // The entries read so far stay in use; a chain that reaches a sector beyond them fails
          // in Chain.
          return;
        }
        fat_.push_back(*v);
      }
    }
  }

  // The bytes of a regular sector chain, cut to size; nullopt when a sector
  // is missing or the chain loops.
  std::optional<std::string> Chain(uint32_t sector, uint64_t size) const {
    std::string out;
    for (size_t guard = 0; sector != kEndOfChain; ++guard) {
      // Leaving here is not yet a failure: for a known size the length check below decides. A
      // chain longer than fat_ must repeat a sector, so the guard ends loops.
      if (sector > kMaxRegularSector || guard > fat_.size() || out.size() >= size) {
        break;
      }
      const size_t offset = SectorOffset(sector);
      if (offset >= bytes_.size()) {
        return std::nullopt;
      }
      out.append(bytes_.substr(offset, sectorSize_));
      if (sector >= fat_.size()) {
        return std::nullopt;
      }
      sector = fat_[sector];
    }
    if (size != kMaxStreamSize) {
      if (out.size() < size) {
        return std::nullopt;
      }
      // Sectors are appended whole, so the tail is cut: 1,000 bytes come from two 512-byte
      // sectors, 1,024 cut to 1,000.
      out.resize(static_cast<size_t>(size));
    }
    return out;
  }

  // Works like Chain one level down: links come from miniFat_, and offsets count within
  // miniStream_, not the file, so mini sector 3 starts at byte 192 of it. The walk stops once size
  // bytes are gathered, and a chain that ends earlier gives nullopt.
  std::optional<std::string> MiniChain(uint32_t sector, uint64_t size) const {
    if (!miniStream_) {
      return std::nullopt;
    }
    std::string out;
    for (size_t guard = 0; sector != kEndOfChain && out.size() < size; ++guard) {
      if (guard > miniFat_.size() || sector >= miniFat_.size()) {
        return std::nullopt;
      }
      const size_t offset = size_t{sector} * 64;
      if (offset >= miniStream_->size()) {
        return std::nullopt;
      }
      out.append(miniStream_->substr(offset, 64));
      sector = miniFat_[sector];
    }
    if (out.size() < size) {
      return std::nullopt;
    }
    out.resize(static_cast<size_t>(size));
    return out;
  }

  void ReadDirectory() {
    const auto first = U32(0x30);
    if (!first) {
      return;
    }
    const std::string dir = Chain(*first, kMaxStreamSize).value_or("");
    for (size_t entry = 0; entry + 128 <= dir.size(); entry += 128) {
      const char* p = dir.data() + entry;
      const auto* u = reinterpret_cast<const unsigned char*>(p);
      const size_t length = u[0x40] | (u[0x41] << 8);
      Entry e;
      // The stored length counts bytes and includes the terminating zero: "Book" has 10, so 10 / 2
      // = 5 and k runs from 0 to 3. The cap of 32 keeps a wrong length inside the 64-byte name
      // field.
      for (size_t k = 0; k + 1 < std::min<size_t>(length / 2, 32); ++k) {
        const uint16_t ch = static_cast<uint16_t>(u[k * 2] | (u[k * 2 + 1] << 8));
        e.name.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
      }
      e.type = u[0x42];
      e.start = Le32(p + 0x74);
      e.size = Le32(p + 0x78);
      // Unused slots are kept too, so index 0 is still the directory's first entry, where the
      // constructor looks for the root.
      entries_.push_back(std::move(e));
    }
  }

  std::string_view bytes_;
  size_t sectorSize_ = 512;
  size_t sectorCount_ = 0;
  uint32_t miniCutoff_ = 4096;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> miniFat_;
  std::vector<Entry> entries_;
  std::optional<std::string> miniStream_;
};

bool EqualsAscii(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool HasCompoundFileSignature(std::string_view bytes) {
  return bytes.size() >= kSignature.size() && bytes.substr(0, kSignature.size()) == kSignature;
}

std::vector<std::string> CompoundFileEntryNames(std::string_view bytes) {
  std::vector<std::string> names;
  const CompoundFile file(bytes);
  for (const auto& e : file.Entries()) {
    if (!e.name.empty()) {
      names.push_back(e.name);
    }
  }
  return names;
}

std::optional<std::string> ReadCompoundStream(std::string_view bytes, std::string_view name) {
  const CompoundFile file(bytes);
  for (const auto& e : file.Entries()) {
    // The type test passes over a storage of the same name. The first match in directory order
    // wins, whichever storage it belongs to.
    if (e.type == 2 && EqualsAscii(e.name, name)) {
      return file.Stream(e);
    }
  }
  return std::nullopt;
}

bool IsEncryptedOfficePackage(std::string_view bytes) {
  const auto names = CompoundFileEntryNames(bytes);
  // Names are compared exactly here, whereas ReadCompoundStream ignores case.
  const bool info = std::find(names.begin(), names.end(), "EncryptionInfo") != names.end();
  const bool package = std::find(names.begin(), names.end(), "EncryptedPackage") != names.end();
  return info && package;
}

}  // namespace corvane::excel
