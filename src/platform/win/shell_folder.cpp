// NameSpace and the folder object of a plain folder; the archive's is in
// zip_folder.cpp.
#include "platform/win/shell_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/com/com_error.h"
#include "platform/win/zip_folder.h"

namespace corvane::win {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& reason) {
  throw com::ComError(com::err::kE_Fail, reason, "Shell");
}

// Links are tested first and without being followed, so a link to a folder has isLink true and
// isFolder false, and its size stays 0. If the size cannot be read, it is 0 rather than
// file_size's error value.
FolderItem ItemOfPath(const fs::path& path, std::shared_ptr<const ShellFolder> parent) {
  std::error_code ec;
  FolderItem item;
  item.name = path.filename().string();
  item.path = path;
  item.isLink = fs::is_symlink(fs::symlink_status(path, ec));
  item.isFolder = !item.isLink && fs::is_directory(path, ec);
  if (!item.isFolder && !item.isLink) {
    const uintmax_t size = fs::file_size(path, ec);
    item.size = ec ? 0 : static_cast<uint64_t>(size);
  }
  item.compressedSize = item.size;
  item.parent = std::move(parent);
  return item;
}

class PlainFolder : public ShellFolder {
 public:
  explicit PlainFolder(fs::path path) : path_(std::move(path)) {}
  fs::path Path() const override { return path_; }
  bool IsArchive() const override { return false; }

  // A folder that cannot be opened gives an empty list. The sort is needed because
  // directory_iterator promises no order; it compares bytes, so "B" comes before "a".
  FolderItems Items() const override {
    FolderItems out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(path_, ec))
      out.push_back(ItemOfPath(e.path(), shared_from_this()));
    std::sort(out.begin(), out.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    return out;
  }

  void CopyHere(const FolderItems& items, int /*options*/) override {
    for (const FolderItem& item : items) {
      // The parent tells where an item lives: an archive's item has no file on disk to copy, so
      // its ZipFolder unpacks it here.
      if (auto zip = std::dynamic_pointer_cast<const ZipFolder>(item.parent)) {
        zip->ExtractTo(item, path_);
        continue;
      }
      std::error_code ec;
      fs::copy(item.path, path_ / item.name,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
      if (ec)
        Fail("Cannot copy " + item.path.string() + ": " + ec.message());
    }
  }

 private:
  fs::path path_;
};

}  // namespace

void ShellFolder::CopyHere(const fs::path& path, int options) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as found.
  // The item gets no parent, which makes CopyHere treat it as a path on disk.
  if (!fs::exists(fs::symlink_status(path, ec)))
    Fail("Cannot find " + path.string());
  CopyHere(ItemOfPath(path, nullptr), options);
}

ShellFolderPtr NameSpace(const fs::path& path) {
  std::error_code ec;
  if (path.empty())
    return nullptr;
  if (fs::is_directory(path, ec))
    return std::make_shared<PlainFolder>(path);
  if (!fs::is_regular_file(path, ec))
    return nullptr;
  return ZipFolder::Open(path);
}

}  // namespace corvane::win
