// The common open and save dialogs over the UI host.
#include "common/file_dialogs.h"

#include <optional>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/runtime/text.h"

namespace corvane::common {

namespace {

constexpr char kZero = '\0';

// The text of a zero-terminated buffer, without the zero.
std::string UpToZero(const std::string& buffer) {
  return buffer.substr(0, buffer.find(kZero));
}

// A buffer of `size` characters holding `text` followed by zero characters
// (text longer than the buffer's maximum length is kept whole, so nothing is
// cut: the dialog reads it up to its first zero).
std::string ZeroPadded(const std::string& text, size_t size) {
  std::string buffer = text;
  if (buffer.size() < size)
    buffer.resize(size, kZero);
  return buffer;
}

// The (description, pattern) pairs of a filter text. A description without
// a pattern is shown with an empty pattern.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t i = 0;
  while (i < filter.size() && filter[i] != kZero) {
    size_t end = filter.find(kZero, i);
    std::string description = filter.substr(i, end == std::string::npos ? end : end - i);
    std::string pattern;
    i = end == std::string::npos ? filter.size() : end + 1;
    if (i < filter.size() && filter[i] != kZero) {
      end = filter.find(kZero, i);
      pattern = filter.substr(i, end == std::string::npos ? end : end - i);
      i = end == std::string::npos ? filter.size() : end + 1;
    }
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

// The Windows dialog: shows the record's request through the UI host and,
// when a file is chosen, fills the record's buffers and offsets. Non-zero
// when a file was chosen; 0 when cancelled or when the dialog failed.
int32_t RunFileDialog(forms::FileDialogKind kind, OPENFILENAMEA& ofn) {
  forms::FileDialogRequest request;
  request.kind = kind;
  request.title = ofn.lpstrTitle;
  request.filters = FilterPairs(ofn.lpstrFilter);
  request.filterIndex = ofn.nFilterIndex == 0 ? 1 : static_cast<int32_t>(ofn.nFilterIndex);
  request.initialFolder = ofn.lpstrInitialDir;
  request.defaultExtension = ofn.lpstrDefExt;
  request.fileName = UpToZero(ofn.lpstrFile);
  request.flags = static_cast<int32_t>(ofn.Flags);
  request.owner = ofn.hwndOwner;
  std::optional<std::string> path;
  try {
    path = forms::ShowFileDialog(request);
  } catch (const com::ComError&) {
    return 0;
  }
  if (!path)
    return 0;
  const size_t slash = path->find_last_of("\\/");
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  const std::string name = path->substr(nameAt);
  const size_t dot = name.find_last_of('.');
  size_t extensionAt = path->size();
  if (dot != std::string::npos)
    extensionAt = dot + 1 == name.size() ? 0 : nameAt + dot + 1;
  ofn.lpstrFile = ZeroPadded(*path, kFileBufferSize);
  ofn.lpstrFileTitle = ZeroPadded(name, kFileBufferSize);
  ofn.nFileOffset = static_cast<uint16_t>(nameAt);
  ofn.nFileExtension = static_cast<uint16_t>(extensionAt);
  return 1;
}

}  // namespace

std::string FileFilterJoin(const std::vector<std::string>& texts) {
  if (texts.empty())
    return "";
  std::string joined;
  for (const std::string& text : texts) {
    joined += text;
    joined += kZero;
  }
  joined += kZero;
  return joined;
}

std::string FileDialogShow(const std::string& initialFolder, const std::string& title,
                           const std::string& filter, const std::string& defaultExtension,
                           bool open) {
  FileDialogRecord record;
  record.filter = FileFilterJoin({filter});
  record.filterIndex = 0;
  record.initialFolder = initialFolder;
  record.fileName = "";
  record.dialogTitle = title;
  record.defaultExtension = defaultExtension;
  record.flags = 0;
  const int16_t chosen = open ? OpenFileDialogShow(record) : SaveFileDialogShow(record);
  if (chosen == 0)
    return "";
  return runtime::LTrim(UpToZero(record.chosenFile));
}

void FileDialogRecordFill(const FileDialogRecord& record, OPENFILENAMEA& ofn) {
  ofn.lStructSize = kOpenFileNameSize;
  ofn.hwndOwner = 0;
  ofn.hInstance = 0;
  ofn.lpstrFilter = record.filter.empty() ? FileFilterJoin({"All Files"}) : record.filter;
  ofn.lpstrCustomFilter.clear();
  ofn.nMaxCustFilter = 0;
  ofn.nFilterIndex = static_cast<uint32_t>(record.filterIndex);
  ofn.lpstrFile = ZeroPadded(record.fileName, kFileBufferSize);
  ofn.nMaxFile = kFileBufferMax;
  ofn.lpstrFileTitle = std::string(kFileBufferSize, kZero);
  ofn.nMaxFileTitle = kFileBufferMax;
  ofn.lpstrInitialDir = record.initialFolder;
  ofn.lpstrTitle = record.dialogTitle;
  ofn.Flags = static_cast<uint32_t>(record.flags);
  ofn.lpstrDefExt = record.defaultExtension;
  ofn.lCustData = 0;
  ofn.lpfnHook = 0;
  ofn.lpTemplateName.clear();
}

void FileDialogResultCopy(const OPENFILENAMEA& ofn, FileDialogRecord& record) {
  record.chosenFile = UpToZero(ofn.lpstrFile) + kZero;
  record.chosenFileTitle = UpToZero(ofn.lpstrFileTitle) + kZero;
  record.fileOffset = static_cast<int16_t>(ofn.nFileOffset);
  record.extensionOffset = static_cast<int16_t>(ofn.nFileExtension);
}

int16_t OpenFileDialogShow(FileDialogRecord& record) {
  OPENFILENAMEA ofn;
  FileDialogRecordFill(record, ofn);
  const int32_t result = RunFileDialog(forms::FileDialogKind::Open, ofn);
  if (result != 0)
    FileDialogResultCopy(ofn, record);
  return static_cast<int16_t>(result);
}

int16_t SaveFileDialogShow(FileDialogRecord& record) {
  OPENFILENAMEA ofn;
  FileDialogRecordFill(record, ofn);
  ofn.Flags |= OFN_HIDEREADONLY;
  const int32_t result = RunFileDialog(forms::FileDialogKind::Save, ofn);
  if (result != 0)
    FileDialogResultCopy(ofn, record);
  return static_cast<int16_t>(result);
}

}  // namespace corvane::common
