// A bounds-checked reader of OLE compound files (the container of .xls
// workbooks and of encrypted Office packages): the signature, the names in
// the directory, and the bytes of a named stream. Every read is checked
// against the buffer and every sector chain is bounded, so a damaged or
// crafted file gives "nothing" instead of a read out of bounds or a loop.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::excel {

// Whether bytes start with the compound-file signature D0 CF 11 E0 A1 B1 1A E1.
bool HasCompoundFileSignature(std::string_view bytes);

// The directory's entry names (UTF-16 reduced to ASCII; other characters
// become '?'). An unreadable directory gives the names read until then.
std::vector<std::string> CompoundFileEntryNames(std::string_view bytes);

// The bytes of the stream named `name` (case-insensitive, ASCII); nullopt
// when there is none or its sectors cannot all be read.
std::optional<std::string> ReadCompoundStream(std::string_view bytes, std::string_view name);

// An encrypted Office package: a compound file with the streams
// "EncryptionInfo" and "EncryptedPackage" (how a password-protected .xlsx is
// stored).
bool IsEncryptedOfficePackage(std::string_view bytes);

}  // namespace corvane::excel
