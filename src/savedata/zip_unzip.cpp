// The ZIP routines of the template import (see zip_unzip.h).
#include "savedata/zip_unzip.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/trace.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "platform/win/shell_folder.h"
#include "preview/temp_files.h"

namespace corvane::savedata {

namespace fs = std::filesystem;

namespace {

// Keeps the shell from showing a progress window or asking questions, such as whether to overwrite
// a file.
constexpr int kCopyOptions = win::kFofSilent | win::kFofNoConfirmation;  // 20

// ZipUnzip catches this error and shows its own general message, so the reason given here is not
// what the user reads.
[[noreturn]] void Refuse(const std::string& why) {
  throw com::ComError(com::err::kE_Fail, why, "basZipUnzip.ZipUnzip");
}

// "backup" becomes "backup.ZIP", while "a.Zip" is kept as it is. The length test comes first
// because size() - 4 would wrap round on a shorter path.
std::string ArchiveName(const std::string& path) {
  if (path.size() >= 4 && runtime::LCase(path.substr(path.size() - 4)) == ".zip")
    return path;
  return path + ".ZIP";
}

// Turns a null folder into an error, so callers can use the result without testing it.
win::ShellFolderPtr FolderOf(const std::string& path) {
  win::ShellFolderPtr folder = win::NameSpace(path);
  if (!folder)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return folder;
}

// A file named just ".msg" is left out, as are folders, so templates inside a subfolder of the
// archive are not picked up.
bool IsTemplateFile(const win::FolderItem& item) {
  return !item.isFolder && !item.isLink && item.name.size() > 4 &&
         runtime::LCase(item.name.substr(item.name.size() - 4)) == ".msg";
}

// The archive's templates, once the archive is within every bound.
win::FolderItems TemplatesOf(const win::ShellFolder& archive) {
  const win::FolderItems items = archive.Items();
  // Counts every item, including those the filter below would skip.
  if (items.size() > kZipMaxEntries)
    Refuse("The archive holds too many items.");
  win::FolderItems chosen;
  uint64_t total = 0;
  for (const win::FolderItem& item : items) {
    if (!IsTemplateFile(item))
      continue;
    if (item.size > kZipMaxEntryBytes)
      Refuse("The archive's file " + item.name + " is too large.");
    // The zero test guards the division, which drops the remainder: 1059 bytes packed into 10 give
    // 105. Empty files pass.
    if (item.size > 0 &&
        (item.compressedSize == 0 || item.size / item.compressedSize > kZipMaxRatio))
      Refuse("The archive's file " + item.name + " is packed beyond belief.");
    total += item.size;
    if (total > kZipMaxTotalBytes)
      Refuse("The archive's files are too large.");
    chosen.push_back(item);
  }
  return chosen;
}

void Unzip(const std::string& source, const std::string& target) {
  win::ShellFolderPtr archive = FolderOf(ArchiveName(source));
  win::ShellFolderPtr folder = FolderOf(target);
  if (!archive->IsArchive() || folder->IsArchive())
    Refuse("The source is no archive, or the target no folder.");
  // Every bound is checked before the copy starts, so a refused archive writes nothing to the
  // target.
  const win::FolderItems chosen = TemplatesOf(*archive);
  try {
    folder->CopyHere(chosen, kCopyOptions);
  } catch (...) {
    // None of the archive's files stays when one of them fails.
    std::error_code ec;
    // Removal reports through ec instead of throwing, so files not yet copied do no harm and the
    // copy's own error is the one rethrown.
    for (const win::FolderItem& item : chosen)
      fs::remove(fs::path(target) / item.name, ec);
    throw;
  }
}

}  // namespace

// The mode is matched without regard to case. Empty paths return false without a message, while
// errors raised during the work show one.
bool ZipUnzip(const std::string& mode, const std::string& source, const std::string& target) {
  common::WriteLog("basZipUnzip.ZipUnzip");
  if (source.empty() || target.empty())
    return false;
  const std::string what = runtime::UCase(mode);
  try {
    if (what == "ZIPFILE" || what == "ZIPFOLDER") {
      const std::string archive = ArchiveName(target);
      // The archive must exist before the shell can open it as a folder. Creating it truncates an
      // existing file, and a failure has already shown its message.
      if (!EmptyZipCreate(archive))
        return false;
      win::ShellFolderPtr zip = FolderOf(archive);
      if (what == "ZIPFILE")
        zip->CopyHere(fs::path(source), kCopyOptions);
      else
        zip->CopyHere(FolderOf(source)->Items(), kCopyOptions);
    } else if (what == "UNZIP") {
      Unzip(source, target);
    }
    return true;
  } catch (...) {
    forms::MsgBox(
        "Error encountered while importing the templates.\r\n\r\nPlease select a valid zip file.",
        forms::vbInformation, "Importing Failed - " + common::AppTitle());
    return false;
  }
}

bool EmptyZipCreate(const std::string& path) {
  common::WriteLog("basZipUnzip.EmptyZipCreate");
  // Only the first four bytes are listed; the language fills the other eighteen with zeros.
  static constexpr std::array<char, 22> kEmptyArchive = {0x50, 0x4B, 0x05, 0x06};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(kEmptyArchive.data(), kEmptyArchive.size());
  // Closing flushes the buffer, so testing the stream afterwards catches a failed open, write or
  // flush alike.
  out.close();
  if (out)
    return true;
  forms::MsgBox("Cannot write the file " + path + ".", forms::vbExclamation, "Error");
  return false;
}

std::string CreateTempTemplatesFolders() {
  common::WriteLog("basZipUnzip.CreateTempTemplatesFolders");
  std::string result;
  common::ReportErrors("basZipUnzip.CreateTempTemplatesFolders", [&] {
    const std::string work = preview::CreateTempFolders();
    if (work.empty())
      return;
    const std::string folder = work + "/Templates";
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
      fs::create_directory(folder, ec);
    // The second test decides the result, whether the folder was already there or has just been
    // created; on failure the result stays empty.
    if (fs::is_directory(folder, ec))
      result = folder;
  });
  return result;
}

}  // namespace corvane::savedata
