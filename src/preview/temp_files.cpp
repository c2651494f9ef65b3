// The preview's working folder and its one-write text file.
#include "preview/temp_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/error_report.h"
#include "common/trace.h"
#include "platform/com/com_error.h"
#include "platform/win/files.h"

namespace corvane::preview {

namespace fs = std::filesystem;

// Finds the temporary folder, makes the working folder inside it, and reads, writes and deletes
// files by path. CreateTempFolders builds on GetTempFolder and has to succeed before a page is
// written there, because TextFileWrite creates the file but not its folder. Most file-system calls
// take an error code, so a failure becomes a return value rather than an exception.
std::string GetTempFolder() {
  try {
    fs::path temp = win::GetTempPath();
    if (temp.empty())
      return "";
    std::string text = temp.string();
    // The check for an empty path above is what makes back() valid here.
    if (text.back() != fs::path::preferred_separator)
      text += fs::path::preferred_separator;
    return text;
  } catch (...) {
    return "";
  }
}

std::string CreateTempFolders() {
  common::WriteLog("CreateTempFolders");
  std::string result;
  // The result is filled only once both levels exist, so an early return or an error inside the
  // lambda leaves it empty.
  common::ReportErrors("basPreview.CreateTempFolders", [&] {
    const std::string temp = GetTempFolder();
    if (temp.empty())
      return;
    // One level at a time, as MkDir does: a temporary folder that is missing
    // is not made here.
    const fs::path parent = fs::path(temp) / "Orvath";
    const fs::path folder = parent / "Corvane";
    // Parent before child: create_directory makes one level only.
    for (const fs::path& level : {parent, folder}) {
      std::error_code ec;
      if (fs::is_directory(level, ec))
        continue;
      if (!fs::is_directory(level.parent_path(), ec))
        throw com::ComError(76, "Path not found", "CreateTempFolders");
      fs::create_directory(level, ec);
      if (ec || !fs::is_directory(level, ec))
        throw com::ComError(75, "Path/File access error", "CreateTempFolders");
    }
    result = folder.string();
  });
  return result;
}

// Written beside the target and renamed over it, so a failed write never
// leaves a half-written page where the old one stood.
bool TextFileWrite(const std::string& path, const std::string& text) {
  const fs::path target(path);
  fs::path partial = target;
  partial += ".partial";
  std::error_code ec;
  try {
    {
      // The inner block closes the stream before the rename, since Windows may refuse to rename a
      // file that is still open.
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      if (!out)
        return false;
      out << text << "\r\n";
      // Flushing here brings out a late write error, such as a full disk, while the old target is
      // still untouched.
      out.flush();
      if (!out) {
        out.close();
        fs::remove(partial, ec);
        return false;
      }
    }
    fs::rename(partial, target, ec);
    if (ec) {
      fs::remove(partial, ec);
      return false;
    }
    return true;
  } catch (...) {
    fs::remove(partial, ec);
    return false;
  }
}

std::string TextFileRead(const std::string& path) {
  const fs::path file(path);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    return "";
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw com::ComError(75, "Path/File access error", "TextFileRead");
  std::string text;
  // The size only reserves memory; if it can't be read, the loop to end of file still gets
  // everything.
  const auto size = fs::file_size(file, ec);
  if (!ec)
    text.reserve(static_cast<size_t>(size));
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad())
    throw com::ComError(75, "Path/File access error", "TextFileRead");
  return text;
}

bool FileDelete(const std::string& path) {
  std::error_code ec;
  // Without this test fs::remove would also delete an empty folder.
  if (!fs::is_regular_file(fs::path(path), ec))
    return false;
  return fs::remove(fs::path(path), ec) && !ec;
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(fs::path(path), ec);
}

bool DeleteFolderFiles(const std::string& folder) {
  std::error_code ec;
  bool deleted = false;
  bool failed = false;
  fs::directory_iterator it(fs::path(folder), ec);
  if (ec)
    return false;
  for (const fs::directory_entry& entry : it) {
    // Sub-folders are skipped and count neither as deleted nor as failed. Two files deleted and
    // one locked gives False, and so does an empty folder.
    if (!entry.is_regular_file(ec))
      continue;
    if (fs::remove(entry.path(), ec) && !ec)
      deleted = true;
    else
      failed = true;
  }
  return deleted && !failed;
}

}  // namespace corvane::preview
