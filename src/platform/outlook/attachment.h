// Attachments and Attachment. Add copies the file's bytes into the item (by
// value); the item keeps them whatever happens to the file afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class Attachment : public com::Object {
 public:
  std::string TypeName() const override { return "Attachment"; }
  OlObjectClass Class() const { return OlObjectClass::olAttachment; }

  virtual std::string FileName() const = 0;
  virtual std::string DisplayName() const = 0;
  virtual void SetDisplayName(std::string_view name) = 0;
  virtual std::string PathName() const = 0;  // the source path of a by-reference attachment
  virtual OlAttachmentType Type() const = 0;
  virtual int32_t Index() const = 0;
  virtual int32_t Position() const = 0;
  virtual int32_t Size() const = 0;
  // Writes the attachment's bytes to path (replacing a file there).
  virtual void SaveAsFile(const std::filesystem::path& path) = 0;
  virtual void Delete() = 0;
  virtual PropertyAccessorPtr PropertyAccessor() = 0;
};

class Attachments : public com::Object {
 public:
  std::string TypeName() const override { return "Attachments"; }

  virtual int32_t Count() = 0;
  virtual AttachmentPtr Item(int32_t index) = 0;  // 1-based
  // Raises when the file cannot be read.
  virtual AttachmentPtr Add(const std::filesystem::path& source,
                            OlAttachmentType type = OlAttachmentType::olByValue,
                            std::optional<int32_t> position = std::nullopt,
                            std::optional<std::string_view> displayName = std::nullopt) = 0;
  virtual void Remove(int32_t index) = 0;
};

}  // namespace corvane::outlook
