// Stream: ADO's text stream, as the add-in uses it to carry a recordset's
// XML form between Recordset.Save and Recordset.Open and the body of a data
// e-mail.
//
// The stream holds bytes in its Charset ("Unicode", UTF-16 with a byte-order
// mark, unless changed while the stream is empty). Position and Size count
// bytes, as in ADO; WriteText writes at the position, over what is there,
// and leaves the position after what it wrote; ReadText reads from the
// position, skipping the byte-order mark at the start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ado/ado_types.h"
#include "platform/ado/charsets.h"
#include "platform/ado/failure_knobs.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::ado {

class Stream : public com::Object {
  struct Key {};

 public:
  static std::shared_ptr<Stream> Create();
  explicit Stream(Key) {}

  std::string TypeName() const override { return "Stream"; }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // Opens an empty text stream (3705 when open).
  void Open();
  void Close();  // 3704 when closed
  int32_t State() const { return open_ ? adStateOpen : adStateClosed; }
  int32_t Type() const { return adTypeText; }

  const std::string& Charset() const { return charsetName_; }
  // Only while the position is 0 (3001 otherwise, or for a charset we
  // cannot write).
  void SetCharset(std::string_view name);

  int64_t Position() const;
  // 0 .. Size; 3001 beyond.
  void SetPosition(int64_t position);
  int64_t Size() const;
  // Cuts the stream at the position.
  void SetEOS();

  // adWriteLine adds a line break (CR LF) after the text.
  void WriteText(std::string_view text, int32_t options = adWriteChar);
  // The text from the position: all of it (adReadAll), one line
  // (adReadLine, without its CR LF), or that many characters.
  std::string ReadText(int64_t numChars = adReadAll);

  FailureKnobs& Failures() { return failures_; }

 private:
  void RequireOpen() const;

  bool open_ = false;
  ado::Charset charset_ = ado::Charset::Utf16LE;
  std::string charsetName_ = "Unicode";
  std::string bytes_;
  size_t position_ = 0;
  FailureKnobs failures_;
};

using StreamPtr = std::shared_ptr<Stream>;

}  // namespace corvane::ado
