// Attachments of the stand-in's messages.
#include "sim/attachments_impl.h"

#include <fstream>
#include <iterator>

#include "platform/outlook/errors.h"
#include "platform/runtime/text.h"
#include "sim/item_impl.h"
#include "sim/property_accessor_impl.h"

namespace corvane::sim {

namespace {

using namespace outlook::tags;

// Presents a message's attachments as shared property rows, with one view for a single attachment
// and one for the collection. Accessors first check that the message, and for a single attachment
// its row, is still live; edits also go through the item's Change. Indexes count from 1 over the
// rows not marked detached, so removing an attachment moves the later ones down by one.
constexpr int32_t kAttachByValue = 1;
constexpr int32_t kAttachByReference = 2;
constexpr int32_t kAttachEmbedded = 5;
constexpr int32_t kAttachOle = 6;

// Returns a separate list of shared pointers, so positions in it need not match positions in
// data.attachments when a detached row is skipped.
std::vector<RowPtr> LiveRows(const ItemData& data) {
  std::vector<RowPtr> out;
  for (const auto& r : data.attachments)
    if (!r->detached)
      out.push_back(r);
  return out;
}

[[noreturn]] void CannotRead(const std::filesystem::path& p) {
  outlook::Raise(
      static_cast<int32_t>(0x80070002),
      "Cannot find this file. Verify the path and file name are correct. (" + p.string() + ")");
}

}  // namespace

std::string MimeTypeOf(std::string_view fileName) {
  // Lower-casing lets "Report.PDF" match ".pdf". Only the last extension counts: "a.tar.gz" yields
  // ".gz", which is not in the table and gets the general binary type.
  std::string ext =
      runtime::LCase(std::filesystem::path(std::string(fileName)).extension().string());
  static const std::pair<const char*, const char*> kTypes[] = {
      {".txt", "text/plain"},
      {".htm", "text/html"},
      {".html", "text/html"},
      {".csv", "text/csv"},
      {".xml", "text/xml"},
      {".pdf", "application/pdf"},
      {".png", "image/png"},
      {".gif", "image/gif"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".zip", "application/zip"},
      {".msg", "application/vnd.ms-outlook"},
      {".doc", "application/msword"},
      {".xls", "application/vnd.ms-excel"},
      {".docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
  };
  for (const auto& [e, t] : kTypes)
    if (ext == e)
      return t;
  return "application/octet-stream";
}

// The message is checked before the row, so an attachment object kept after either is deleted
// raises instead of returning old values.
void AttachmentImpl::CheckLive() const {
  item_->CheckLive();
  if (row_->detached)
    outlook::RaiseObjectDeleted();
}

std::string AttachmentImpl::FileName() const {
  CheckLive();
  // The long file name wins, and the short one is used only when the long one is not set.
  return row_->props.Text(PR_ATTACH_LONG_FILENAME, row_->props.Text(PR_ATTACH_FILENAME));
}

std::string AttachmentImpl::DisplayName() const {
  CheckLive();
  return row_->props.Text(PR_DISPLAY_NAME, FileName());
}

void AttachmentImpl::SetDisplayName(std::string_view name) {
  CheckLive();
  item_->Change();
  row_->props.SetText(PR_DISPLAY_NAME, name);
}

std::string AttachmentImpl::PathName() const {
  CheckLive();
  return row_->props.Text(PR_ATTACH_PATHNAME);
}

outlook::OlAttachmentType AttachmentImpl::Type() const {
  CheckLive();
  // A row without a method is read as attached by value, and so is a method not listed here.
  switch (row_->props.Long(PR_ATTACH_METHOD, kAttachByValue)) {
    case kAttachByReference:
      return outlook::OlAttachmentType::olByReference;
    case kAttachEmbedded:
      return outlook::OlAttachmentType::olEmbeddeditem;
    case kAttachOle:
      return outlook::OlAttachmentType::olOLE;
    default:
      return outlook::OlAttachmentType::olByValue;
  }
}

int32_t AttachmentImpl::Index() const {
  CheckLive();
  auto rows = LiveRows(item_->Data());
  // Rows are matched by identity, not by content, so two attachments of the same file keep
  // different indexes.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == row_)
      return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t AttachmentImpl::Position() const {
  CheckLive();
  return row_->props.Long(PR_RENDERING_POSITION, -1);
}

int32_t AttachmentImpl::Size() const {
  CheckLive();
  const Bytes* b = row_->props.Binary(PR_ATTACH_DATA_BIN);
  // Counts only content stored in the message. An attachment added by reference stores a path and
  // no bytes, so its size is 0.
  return b ? static_cast<int32_t>(b->size()) : 0;
}

void AttachmentImpl::SaveAsFile(const std::filesystem::path& path) {
  CheckLive();
  Bytes data;
  // Stored bytes take precedence. A reference is read from its original path at the time of
  // saving, so it raises if that file has gone since. With neither source the saved file is empty.
  if (const Bytes* b = row_->props.Binary(PR_ATTACH_DATA_BIN)) {
    data = *b;
  } else if (Type() == outlook::OlAttachmentType::olByReference) {
    std::ifstream in(row_->props.Text(PR_ATTACH_PATHNAME), std::ios::binary);
    if (!in)
      CannotRead(row_->props.Text(PR_ATTACH_PATHNAME));
    data.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The target is truncated only after the source has been read, so an unreadable source leaves an
  // existing target file as it was.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out)
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
  // One test covers both a file that could not be opened and a write that failed.
  if (!out) {
    outlook::Raise(outlook::err::kOperationFailed,
                   "Cannot save the attachment. Cannot create file: " + path.filename().string());
  }
}

void AttachmentImpl::Delete() {
  CheckLive();
  auto& rows = item_->Change().attachments;
  // Erasing takes the row off the message, while the mark reaches other AttachmentImpl objects
  // that share it and makes their CheckLive raise.
  row_->detached = true;
  std::erase(rows, row_);
}

outlook::PropertyAccessorPtr AttachmentImpl::PropertyAccessor() {
  CheckLive();
  return MakeRowPropertyAccessor(item_, row_);
}

int32_t AttachmentsImpl::Count() {
  item_->CheckLive();
  return static_cast<int32_t>(LiveRows(item_->Data()).size());
}

outlook::AttachmentPtr AttachmentsImpl::Item(int32_t index) {
  item_->CheckLive();
  auto rows = LiveRows(item_->Data());
  // With two live attachments 1 and 2 are accepted, while 0, 3 and negative values raise.
  if (index < 1 || index > static_cast<int32_t>(rows.size()))
    outlook::RaiseIndexOutOfBounds();
  return std::make_shared<AttachmentImpl>(item_, rows[static_cast<size_t>(index - 1)]);
}

// Fills the new row completely before calling Change, so a source that cannot be read raises with
// the message untouched. By reference only the path is kept; otherwise the whole file is copied
// into the row.
outlook::AttachmentPtr AttachmentsImpl::Add(const std::filesystem::path& source,
                                            outlook::OlAttachmentType type,
                                            std::optional<int32_t> position,
                                            std::optional<std::string_view> displayName) {
  item_->CheckLive();
  auto row = std::make_shared<Row>();
  std::string name = source.filename().string();
  if (type == outlook::OlAttachmentType::olByReference) {
    if (!std::filesystem::exists(source))
      CannotRead(source);
    row->props.SetLong(PR_ATTACH_METHOD, kAttachByReference);
    row->props.SetText(PR_ATTACH_PATHNAME, source.string());
  } else {
    std::ifstream in(source, std::ios::binary);
    // Some platforms let a stream open a directory, so that case is tested separately.
    if (!in || std::filesystem::is_directory(source))
      CannotRead(source);
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
      CannotRead(source);
    row->props.SetLong(PR_ATTACH_METHOD, type == outlook::OlAttachmentType::olEmbeddeditem
                                             ? kAttachEmbedded
                                             : kAttachByValue);
    row->props.SetBinary(PR_ATTACH_DATA_BIN, std::move(data));
  }
  row->props.SetText(PR_ATTACH_LONG_FILENAME, name);
  row->props.SetText(PR_ATTACH_FILENAME, name);
  row->props.SetText(PR_DISPLAY_NAME, displayName ? std::string(*displayName) : name);
  row->props.SetText(PR_ATTACH_MIME_TAG, MimeTypeOf(name));
  row->props.SetLong(PR_RENDERING_POSITION, position.value_or(-1));
  auto& data = item_->Change();
  data.attachments.push_back(row);
  // The flag is OR-ed in so that the message's other flags survive.
  data.props.SetLong(PR_MESSAGE_FLAGS,
                     data.props.Long(PR_MESSAGE_FLAGS) | outlook::msgflag::kHasAttach);
  return std::make_shared<AttachmentImpl>(item_, row);
}

void AttachmentsImpl::Remove(int32_t index) {
  // Going through Item applies the same bounds check and numbering from 1.
  Item(index)->Delete();
}

}  // namespace corvane::sim
