// Module basZipUnzip: packing a file or a folder into a ZIP archive and
// unpacking an archive's templates, through the shell's folder object; the
// empty archive; the temporary import folder.
//
// Unpacking is for the template import: it takes only the regular ".msg"
// files at the archive's top level, checks the archive's bounds first (at
// most kZipMaxEntries items at the top, kZipMaxEntryBytes per file,
// kZipMaxTotalBytes in all, a packing ratio of at most kZipMaxRatio) and
// unpacks each file whole (size and CRC checked) before it answers True.
// Everything it refuses shows the import's failure message and answers
// False, leaving none of its files in the target.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::savedata {

inline constexpr size_t kZipMaxEntries = 1000;
inline constexpr uint64_t kZipMaxEntryBytes = 50ull << 20;
inline constexpr uint64_t kZipMaxTotalBytes = 200ull << 20;
inline constexpr uint64_t kZipMaxRatio = 100;

// mode "ZIPFILE" (a file into a new archive), "ZIPFOLDER" (a folder's items
// into a new archive) or "UNZIP" (an archive's templates into a folder), in
// any case; the archive's name gets ".ZIP" when it does not end in ".zip".
// False when source or target is "", after a failure (reported), or when
// the empty archive cannot be written.
bool ZipUnzip(const std::string& mode, const std::string& source, const std::string& target);

// Writes the 22-byte empty archive (replacing a file there); False after
// showing the error's description.
bool EmptyZipCreate(const std::string& path);

// The working folder's "Templates" folder, made when missing; "" when it
// cannot be had.
std::string CreateTempTemplatesFolders();

}  // namespace corvane::savedata
