// The shell's folder object (Shell.Application's NameSpace), over a plain
// folder or over a ZIP archive, which the shell opens as a folder: its
// items (Items) and the copy of items into it (CopyHere), reading and
// writing archives.
//
// CopyHere is synchronous here: when it returns, every item is in place or
// it raised. Copying out of an archive reads each entry whole and checks it
// against its declared size and CRC; an entry that fails leaves no file
// behind (files are written beside their target and renamed), and the copy
// raises. Copying into an archive adds the files (deflated) and folders and
// writes the archive when the copy ends.
//
// An archive opens only when every entry name stays inside it: no absolute
// name ("/x", "\x"), no drive ("C:x"), no "." or ".." part; "\" counts as a
// separator, as on Windows. A link entry lists as a link (IsLink) and copies
// as a file holding the link's text, as the Windows shell does; nothing ever
// follows it.
//
// Error style: NameSpace answers nullptr (VB's Nothing) for a path that is
// neither a folder nor an archive it can open; CopyHere raises com::ComError
// (0x80004005 with the reason) when an item cannot be read or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvane::win {

class ShellFolder;

// The copy options of CopyHere (FOF_ flags): no progress window, and yes to
// every question (an existing file is replaced). Files are always replaced
// here; no window is ever shown.
inline constexpr int kFofSilent = 4;
inline constexpr int kFofNoConfirmation = 16;

// One item of a folder: a file or sub-folder of a plain folder, or an entry
// (or an implied folder) at one level of an archive.
struct FolderItem {
  std::string name;            // the name in its folder
  std::filesystem::path path;  // plain folder: the full path; archive: archive / inner path
  std::string innerPath;       // archive: the entry's name in the archive ("sub" for a folder)
  bool isFolder = false;
  bool isLink = false;          // a symbolic link
  uint64_t size = 0;            // bytes (0 for a folder)
  uint64_t compressedSize = 0;  // bytes as stored (equal to size outside an archive)
  std::shared_ptr<const ShellFolder> parent;
};
using FolderItems = std::vector<FolderItem>;

class ShellFolder : public std::enable_shared_from_this<ShellFolder> {
 public:
  virtual ~ShellFolder() = default;
  // The folder's or the archive's path.
  virtual std::filesystem::path Path() const = 0;
  virtual bool IsArchive() const = 0;
  // The items at the top level, in name order.
  virtual FolderItems Items() const = 0;
  // Copies the items (files and whole folders) into this folder.
  virtual void CopyHere(const FolderItems& items, int options) = 0;
  void CopyHere(const FolderItem& item, int options) { CopyHere(FolderItems{item}, options); }
  // Copies a file or folder named by its path.
  void CopyHere(const std::filesystem::path& path, int options);
};
using ShellFolderPtr = std::shared_ptr<ShellFolder>;

// The folder object of a folder or a ZIP archive; nullptr when the path is
// neither (missing, another kind of file, a damaged archive, an archive
// with an entry name that leaves it).
ShellFolderPtr NameSpace(const std::filesystem::path& path);

}  // namespace corvane::win
