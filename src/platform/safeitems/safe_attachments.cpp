// The safe item's attachments.
#include "platform/safeitems/safe_attachments.h"

#include "platform/outlook/property_accessor.h"
#include "platform/safeitems/fields.h"

namespace corvane::safeitems {

// Hands out a fresh wrapper on each Item or Add call, so asking twice for one index gives two
// objects over what the wrapped collection returns. Property access goes through the attachment's
// PropertyAccessor once FieldTag has converted the tag.
com::Variant SafeAttachment::Fields(const com::Variant& tag) {
  return ReadField(*attachment_->PropertyAccessor(), FieldTag(tag));
}

void SafeAttachment::SetFields(const com::Variant& tag, const com::Variant& value) {
  WriteField(*attachment_->PropertyAccessor(), FieldTag(tag), value);
}

SafeAttachmentPtr SafeAttachments::Item(int32_t index) {
  return std::make_shared<SafeAttachment>(attachments_->Item(index));
}

SafeAttachmentPtr SafeAttachments::Add(const std::filesystem::path& source,
                                       outlook::OlAttachmentType type,
                                       std::optional<int32_t> position,
                                       std::optional<std::string_view> displayName) {
  // An omitted position or display name passes on as an empty optional, leaving its meaning to the
  // wrapped collection.
  return std::make_shared<SafeAttachment>(attachments_->Add(source, type, position, displayName));
}

}  // namespace corvane::safeitems
