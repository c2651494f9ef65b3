// The common open and save dialogs, as the add-in asks for them: its own
// file-dialog record, filled by the caller and read back afterwards, is
// turned into the Windows dialog record (OPENFILENAMEA) and shown through the
// UI host. FileDialogShow is the one-call form that the file-source page and
// the template import use.
//
// A filter is pairs of description and pattern, each followed by a zero
// character, the whole followed by one more zero character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/ui_host.h"

namespace corvane::common {

// The dialog flag that hides the read-only box (added by the save dialog).
inline constexpr int32_t OFN_HIDEREADONLY = 4;
// The record's size, and the buffers' sizes and maximum lengths.
inline constexpr uint32_t kOpenFileNameSize = 76;
inline constexpr size_t kFileBufferSize = 512;
inline constexpr uint32_t kFileBufferMax = 511;

// The add-in's file-dialog record, fields in the order callers fill them.
struct FileDialogRecord {
  std::string filter;
  int32_t filterIndex = 0;
  std::string initialFolder;
  std::string fileName;  // the initial name shown
  std::string dialogTitle;
  std::string defaultExtension;
  int32_t flags = 0;
  // Results: the full path, up to and including its terminating zero; its
  // name part (likewise ending in a zero); the 0-based offsets of the name
  // and of the extension (after its "."; the path's length when it has none).
  std::string chosenFile;
  std::string chosenFileTitle;
  int16_t fileOffset = 0;
  int16_t extensionOffset = 0;
};

// The Windows dialog record as the dialog reads and fills it. Buffers are
// texts of their full size (zero characters after their content).
struct OPENFILENAMEA {
  uint32_t lStructSize = 0;
  forms::Hwnd hwndOwner = 0;
  int64_t hInstance = 0;
  std::string lpstrFilter;
  std::string lpstrCustomFilter;
  uint32_t nMaxCustFilter = 0;
  uint32_t nFilterIndex = 0;
  std::string lpstrFile;
  uint32_t nMaxFile = 0;
  std::string lpstrFileTitle;
  uint32_t nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  uint32_t Flags = 0;
  uint16_t nFileOffset = 0;
  uint16_t nFileExtension = 0;
  std::string lpstrDefExt;
  int64_t lCustData = 0;
  int64_t lpfnHook = 0;
  std::string lpTemplateName;
};

// Each text followed by one zero character, the whole followed by one more;
// an empty list gives "".
std::string FileFilterJoin(const std::vector<std::string>& texts);

// The chosen path, or "" when the person cancelled or the dialog failed.
std::string FileDialogShow(const std::string& initialFolder, const std::string& title,
                           const std::string& filter, const std::string& defaultExtension,
                           bool open);

// Run the open or the save dialog on the record; non-zero when a file was
// chosen (the results are then in the record).
int16_t OpenFileDialogShow(FileDialogRecord& record);
int16_t SaveFileDialogShow(FileDialogRecord& record);

// Fills the Windows record from the add-in's record.
void FileDialogRecordFill(const FileDialogRecord& record, OPENFILENAMEA& ofn);
// Copies a shown dialog's results back into the add-in's record.
void FileDialogResultCopy(const OPENFILENAMEA& ofn, FileDialogRecord& record);

}  // namespace corvane::common
