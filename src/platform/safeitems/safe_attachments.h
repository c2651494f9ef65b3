// The safe item's attachments: the wrapped item's attachments, each with
// its MAPI properties by tag (Fields, as the safe item's own) and its bytes
// written to a file (SaveAsFile).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/attachment.h"

namespace corvane::safeitems {

// MAPI tags of an attachment the preview reads: PR_ATTACH_CONTENT_ID and
// PR_ATTACH_CONTENT_LOCATION, wide text.
inline constexpr int32_t kAttachContentId = 0x3712001F;
inline constexpr int32_t kAttachContentLocation = 0x3713001F;

class SafeAttachment : public com::Object {
 public:
  explicit SafeAttachment(outlook::AttachmentPtr attachment) : attachment_(std::move(attachment)) {}
  std::string TypeName() const override { return "Attachment"; }
  std::string FileName() const { return attachment_->FileName(); }
  std::string DisplayName() const { return attachment_->DisplayName(); }
  void SetDisplayName(std::string_view name) { attachment_->SetDisplayName(name); }
  int32_t Type() const { return static_cast<int32_t>(attachment_->Type()); }
  // A property by tag; Empty when the attachment lacks it.
  com::Variant Fields(const com::Variant& tag);
  // Writes a property by tag (Empty deletes it); the item keeps it once it
  // is saved.
  void SetFields(const com::Variant& tag, const com::Variant& value);
  void SaveAsFile(const std::filesystem::path& path) { attachment_->SaveAsFile(path); }
  const outlook::AttachmentPtr& Outlook() const { return attachment_; }

 private:
  outlook::AttachmentPtr attachment_;
};
using SafeAttachmentPtr = std::shared_ptr<SafeAttachment>;

class SafeAttachments : public com::Object {
 public:
  explicit SafeAttachments(outlook::AttachmentsPtr attachments)
      : attachments_(std::move(attachments)) {}
  std::string TypeName() const override { return "Attachments"; }
  int32_t Count() { return attachments_->Count(); }
  SafeAttachmentPtr Item(int32_t index);  // 1-based
  SafeAttachmentPtr Add(const std::filesystem::path& source,
                        outlook::OlAttachmentType type = outlook::OlAttachmentType::olByValue,
                        std::optional<int32_t> position = std::nullopt,
                        std::optional<std::string_view> displayName = std::nullopt);

 private:
  outlook::AttachmentsPtr attachments_;
};
using SafeAttachmentsPtr = std::shared_ptr<SafeAttachments>;

}  // namespace corvane::safeitems
