// Attachments of the stand-in's messages: views over an item's attachment
// rows. A by-value attachment holds the file's bytes (PR_ATTACH_DATA_BIN).
#pragma once

#include <memory>

#include "platform/outlook/attachment.h"
#include "sim/item_data.h"

namespace corvane::sim {

// Declares thin wrappers that present the attachment rows of one item through Outlook's attachment
// interfaces. The collection holds just the item and no rows of its own, while a single attachment
// pairs the item with one row. Both share ownership of the item, so a wrapper kept by a caller
// keeps the item alive. The forward declaration is enough here because the item appears only
// inside shared_ptr.
class ItemImpl;

class AttachmentImpl : public outlook::Attachment {
 public:
  AttachmentImpl(std::shared_ptr<ItemImpl> item, RowPtr row)
      : item_(std::move(item)), row_(std::move(row)) {}

  std::string FileName() const override;
  std::string DisplayName() const override;
  void SetDisplayName(std::string_view name) override;
  std::string PathName() const override;
  outlook::OlAttachmentType Type() const override;
  int32_t Index() const override;
  int32_t Position() const override;
  int32_t Size() const override;
  void SaveAsFile(const std::filesystem::path& path) override;
  void Delete() override;
  outlook::PropertyAccessorPtr PropertyAccessor() override;

 private:
  void CheckLive() const;
  std::shared_ptr<ItemImpl> item_;
  // Held through a RowPtr rather than by index, so the view stays on its own row when other rows
  // come or go.
  RowPtr row_;
};

class AttachmentsImpl : public outlook::Attachments {
 public:
  explicit AttachmentsImpl(std::shared_ptr<ItemImpl> item) : item_(std::move(item)) {}

  int32_t Count() override;
  outlook::AttachmentPtr Item(int32_t index) override;
  outlook::AttachmentPtr Add(const std::filesystem::path& source, outlook::OlAttachmentType type,
                             std::optional<int32_t> position,
                             std::optional<std::string_view> displayName) override;
  void Remove(int32_t index) override;

 private:
  std::shared_ptr<ItemImpl> item_;
};

// The MIME type the stand-in gives a file name ("application/pdf").
std::string MimeTypeOf(std::string_view fileName);

}  // namespace corvane::sim
