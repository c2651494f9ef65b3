// A ZIP archive as a shell folder, on libzip (see shell_folder.h for what
// the add-in sees). Inside the platform only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/shell_folder.h"

namespace corvane::win {

// An entry's name with "\" read as "/", without a trailing "/"; nullopt
// when it would leave the folder it is unpacked into (absolute, a drive, an
// empty, "." or ".." part).
std::optional<std::string> SafeEntryName(std::string_view raw);

class ZipFolder : public ShellFolder {
 public:
  // nullptr when the file is not an archive libzip opens whole, or names an
  // entry SafeEntryName refuses.
  static std::shared_ptr<ZipFolder> Open(const std::filesystem::path& path);

  std::filesystem::path Path() const override { return path_; }
  bool IsArchive() const override { return true; }
  FolderItems Items() const override;
  // Adds files and folders of plain folders to the archive.
  void CopyHere(const FolderItems& items, int options) override;

  // Unpacks an item of this archive (a file, or a folder with everything
  // under it) into a plain folder.
  void ExtractTo(const FolderItem& item, const std::filesystem::path& folder) const;

 private:
  struct Entry {
    uint64_t index = 0;
    std::string name;  // as SafeEntryName gives it
    bool isFolder = false;
    bool isLink = false;
    uint64_t size = 0;
    uint64_t compressedSize = 0;
  };
  explicit ZipFolder(std::filesystem::path path) : path_(std::move(path)) {}
  bool Load();

  std::filesystem::path path_;
  std::vector<Entry> entries_;
};

}  // namespace corvane::win
