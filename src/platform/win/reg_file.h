// .reg text files, the registry's persistence: what regedit exports and
// imports.
//
// Read: "REGEDIT4" (ANSI, Windows-1252; hex(2) and hex(7) data in ANSI) and
// "Windows Registry Editor Version 5.00" (UTF-16LE with a byte-order mark as
// regedit writes it, or UTF-8; hex(2)/hex(7) data in UTF-16LE). Lines: [Key],
// [-Key] (delete with everything below), "name"="text" with \\ and \"
// escapes, @= for the default value, dword:, hex:, hex(n):, "name"=- (delete),
// comments from ';', a trailing "\" continuing hex data on the next line.
// Unknown directives are not guessed at: any line that is none of these is an
// error naming the file and the line, and nothing of the file is used.
//
// Written: version 5, UTF-16LE with a byte-order mark and CRLF line ends.
// REG_SZ values that a quoted string cannot carry (line breaks, a 0 inside,
// no terminating 0) are written as hex(1): so they read back unchanged.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/registry.h"

namespace corvane::win {

class RegistryHive;

// A registry file that cannot be read or written. Line is 1-based, 0 when
// the error is not about one line.
class RegistryError : public std::runtime_error {
 public:
  RegistryError(const std::string& message, std::string file = {}, size_t line = 0)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}
  const std::string& File() const { return file_; }
  size_t Line() const { return line_; }

 private:
  std::string file_;
  size_t line_;
};

enum class RegFileVersion { Regedit4, Version5 };

// One instruction of a .reg file, in file order.
struct RegFileEntry {
  enum class Kind { Key, DeleteKey, SetValue, DeleteValue };
  Kind kind = Kind::Key;
  HKEY::Root root = HKEY::Root::None;
  std::string keyPath;  // below the root, "Software\Corvane"
  std::string valueName;
  RegValue value;
  size_t line = 0;
};

struct RegFile {
  RegFileVersion version = RegFileVersion::Version5;
  std::vector<RegFileEntry> entries;
};

// Parses a whole file. Throws RegistryError naming sourceName and the line.
RegFile ParseRegFile(std::string_view bytes, std::string_view sourceName);

// Applies parsed entries to a hive; every entry must belong to its root
// (checked first: RegistryError naming the line, and nothing applied).
void ApplyRegFile(const RegFile& file, RegistryHive& hive, std::string_view sourceName);

// A hive as a version 5 file's bytes: UTF-16LE with a byte-order mark, CRLF.
std::string WriteRegFile(const RegistryHive& hive);

}  // namespace corvane::win
