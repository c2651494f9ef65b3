// The file system as VB and Windows show it to the add-in: the temporary
// folder (GetTempPath, with a trailing separator), the add-in's own folder
// (App.Path, without one), FileDateTime (for files and folders alike), Dir
// with a pattern (entries sorted by name, so listings are repeatable), Kill
// with a pattern (files only) and MkDir.
//
// Paths are std::filesystem paths; the two folders come from the profile
// (ScopedFileSystemRoots for a test), by default the system's temporary
// folder and the running program's folder.
//
// Error style: as VB, FileDateTime, Kill and MkDir raise com::ComError
// (53 "File not found", 75 "Path/File access error", 76 "Path not found").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

namespace corvane::win {

// Dir's attribute bits (VB's vbNormal ...). vbNormal lists plain and
// read-only files; hidden files (a name starting with ".") need vbHidden;
// folders need vbDirectory.
inline constexpr int vbNormal = 0;
inline constexpr int vbReadOnly = 1;
inline constexpr int vbHidden = 2;
inline constexpr int vbSystem = 4;
inline constexpr int vbDirectory = 16;
inline constexpr int vbArchive = 32;

struct FileSystemRoots {
  std::filesystem::path tempFolder;  // GetTempPath's folder
  std::filesystem::path appPath;     // the add-in's folder
};

// The temporary folder with a trailing separator ("/tmp/"), as GetTempPath
// gives it, so that "temp + name" works.
std::filesystem::path GetTempPath();
// The add-in's folder without a trailing separator (App.Path): the folder of
// the module whose code calls it (an add-in library's own folder), unless
// the roots name one.
std::filesystem::path AppPath();

FileSystemRoots CurrentFileSystemRoots();
void SetFileSystemRoots(FileSystemRoots roots);  // empty members: the defaults

class ScopedFileSystemRoots {
 public:
  explicit ScopedFileSystemRoots(FileSystemRoots roots);
  ~ScopedFileSystemRoots();
  ScopedFileSystemRoots(const ScopedFileSystemRoots&) = delete;
  ScopedFileSystemRoots& operator=(const ScopedFileSystemRoots&) = delete;

 private:
  FileSystemRoots previous_;
};

// The last modification time of a file or folder, in local time. Raises 53
// when there is nothing at the path.
com::Date FileDateTime(const std::filesystem::path& path);

// GetFileAttributes' answer for a plain file: True when a regular file (or
// a link to one) stands at exactly that path. Nothing in the path is a
// pattern: "*" and "?" are characters of the name. Never raises.
bool IsRegularFile(const std::filesystem::path& path);

// The names (not paths) in the folder of `pattern` whose name matches its
// last part (* and ?, case-insensitive; "*.*" matches every name), sorted by
// name without regard to case. A last part without wildcards names one entry:
// its name when it exists and the attributes admit it. Never raises; a
// missing folder lists nothing.
std::vector<std::string> DirList(const std::filesystem::path& pattern, int attributes = vbNormal);
// VB's Dir(pattern, attributes): the first name DirList gives, or "".
std::string Dir(const std::filesystem::path& pattern, int attributes = vbNormal);

// Deletes the files that the pattern matches, as Dir lists them with
// vbNormal: never folders, never hidden files. Raises 53 when none matches, 75 when one cannot be
// deleted (the others are still deleted).
void Kill(const std::filesystem::path& pattern);

// Makes one folder. Raises 75 when it exists already, 76 when its parent
// does not exist.
void MkDir(const std::filesystem::path& path);

// Whether a file name matches a Windows wildcard pattern (* and ?, without
// regard to case; "*.*" matches every name, also one without a point).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace corvane::win
