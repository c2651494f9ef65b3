// The text stream.
#include "platform/ado/stream.h"

#include "platform/ado/ado_errors.h"
#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::ado {

// Holds text as encoded bytes with a byte position, and lets callers reach it directly or by
// member name through Invoke. WriteText encodes into the buffer and ReadText decodes from it; both
// move the same position, so a reader must set it back to 0 to see what was just written. Open
// must come before reading, writing or positioning, while the charset can also be set on a closed
// stream and survives Close. The position never passes the end of the buffer, which the substr
// calls in ReadText rely on.
std::shared_ptr<Stream> Stream::Create() {
  return std::make_shared<Stream>(Key{});
}

void Stream::RequireOpen() const {
  if (!open_)
    RaiseAdo(adoerr::kObjectClosed, kStreamSource);
}

void Stream::Open() {
  failures_.Check(Operation::Open, kStreamSource);
  if (open_)
    RaiseAdo(adoerr::kObjectOpen, kStreamSource);
  open_ = true;
  bytes_.clear();
  position_ = 0;
}

void Stream::Close() {
  RequireOpen();
  failures_.Check(Operation::Close, kStreamSource);
  open_ = false;
  bytes_.clear();
  position_ = 0;
}

void Stream::SetCharset(std::string_view name) {
  const auto cs = CharsetFromName(name);
  if (!cs)
    RaiseAdo(adoerr::kArgumentsWrongType, kStreamSource, "(charset '" + std::string(name) + "')");
  // Bytes already held are not converted: after a change at position 0, later reads decode them in
  // the new charset. A closed stream passes this test at any time.
  if (open_ && position_ != 0) {
    RaiseAdo(adoerr::kArgumentsWrongType, kStreamSource,
             "(the charset can be changed only at position 0)");
  }
  charset_ = *cs;
  charsetName_ = std::string(name);
}

int64_t Stream::Position() const {
  RequireOpen();
  return static_cast<int64_t>(position_);
}

void Stream::SetPosition(int64_t position) {
  RequireOpen();
  if (position < 0 || static_cast<size_t>(position) > bytes_.size()) {
    RaiseAdo(adoerr::kArgumentsWrongType, kStreamSource, "(position out of range)");
  }
  position_ = static_cast<size_t>(position);
}

int64_t Stream::Size() const {
  RequireOpen();
  return static_cast<int64_t>(bytes_.size());
}

void Stream::SetEOS() {
  RequireOpen();
  // The position is at most the size, so this only ever shortens. At position 0 it empties the
  // stream, and the next WriteText puts a byte-order mark in again.
  bytes_.resize(position_);
}

void Stream::WriteText(std::string_view text, int32_t options) {
  RequireOpen();
  failures_.Check(Operation::WriteText, kStreamSource);
  // The mark goes in before the first text, even an empty one. In UTF-16, writing "ab" to an empty
  // stream gives 2 bytes of mark and 4 of text, so Position and Size are both 6.
  if (bytes_.empty()) {
    bytes_ = ByteOrderMark(charset_);
    position_ = bytes_.size();
  }
  // UTF-8 text appended at the end needs no converted copy.
  if (charset_ == ado::Charset::Utf8 && position_ == bytes_.size()) {
    bytes_ += text;
    if (options == adWriteLine)
      bytes_ += "\r\n";
    position_ = bytes_.size();
    return;
  }
  std::string encoded = EncodeText(text, charset_);
  if (options == adWriteLine)
    encoded += EncodeText("\r\n", charset_);
  if (position_ == bytes_.size()) {
    bytes_ += encoded;
  } else {
    if (position_ + encoded.size() > bytes_.size())
      bytes_.resize(position_ + encoded.size());
    // Replaces exactly as many bytes as are written, so what lies beyond them stays. With 10
    // bytes, position 2 and 4 new bytes, bytes 2 to 5 change and the size stays 10.
    bytes_.replace(position_, encoded.size(), encoded);
  }
  position_ += encoded.size();
}

std::string Stream::ReadText(int64_t numChars) {
  RequireOpen();
  failures_.Check(Operation::ReadText, kStreamSource);
  size_t from = position_;
  const std::string_view bom = ByteOrderMark(charset_);
  if (from == 0 && !bom.empty() && std::string_view(bytes_).substr(0, bom.size()) == bom) {
    from = bom.size();
  }
  std::string text = DecodeText(std::string_view(bytes_).substr(from), charset_);
  if (numChars == adReadAll) {
    position_ = bytes_.size();
    return text;
  }
  std::string piece;
  size_t consumedText = 0;
  if (numChars == adReadLine) {
    const size_t nl = text.find("\r\n");
    piece = text.substr(0, nl);
    // The line break is consumed but not returned: "ab\r\ncd" gives "ab" and consumes 4
    // characters, 8 bytes in UTF-16. A last line without a break is returned whole.
    consumedText = nl == std::string::npos ? text.size() : nl + 2;
  } else {
    if (numChars < 0)
      RaiseAdo(adoerr::kArgumentsWrongType, kStreamSource);
    piece = runtime::Left(text, numChars);
    consumedText = piece.size();
  }
  // Advance by the bytes the consumed characters take in the charset.
  position_ = from + EncodeText(std::string_view(text).substr(0, consumedText), charset_).size();
  // Keeps the position inside the buffer should the re-encoded text be longer than the bytes it
  // was decoded from.
  if (position_ > bytes_.size())
    position_ = bytes_.size();
  return piece;
}

com::Variant Stream::Invoke(std::string_view name, com::CallKind kind,
                            std::span<com::Variant> args) {
  using com::CallKind;
  using com::NamesEqual;
  auto arg = [&](size_t i) -> const com::Variant& {
    if (i >= args.size())
      throw com::ComError(com::err::kWrongNumberOfArguments, std::string(kStreamSource));
    return args[i];
  };
  if (NamesEqual(name, "Open") && kind == CallKind::Method) {
    Open();
    return {};
  }
  if (NamesEqual(name, "Close") && kind == CallKind::Method) {
    Close();
    return {};
  }
  if (NamesEqual(name, "WriteText") && kind == CallKind::Method) {
    WriteText(runtime::CStr(arg(0)), args.size() > 1 ? runtime::CLng(args[1]) : adWriteChar);
    return {};
  }
  if (NamesEqual(name, "ReadText") && kind == CallKind::Method) {
    return com::Variant(ReadText(args.empty() ? adReadAll : runtime::CLng(args[0])));
  }
  if (NamesEqual(name, "Position")) {
    if (kind == CallKind::PropertyPut) {
      SetPosition(runtime::CLng(arg(0)));
      return {};
    }
    return com::Variant(static_cast<int32_t>(Position()));
  }
  if (NamesEqual(name, "Size") && kind != CallKind::PropertyPut) {
    return com::Variant(static_cast<int32_t>(Size()));
  }
  if (NamesEqual(name, "Charset")) {
    if (kind == CallKind::PropertyPut) {
      SetCharset(runtime::CStr(arg(0)));
      return {};
    }
    return com::Variant(Charset());
  }
  if (NamesEqual(name, "State") && kind != CallKind::PropertyPut)
    return com::Variant(State());
  if (NamesEqual(name, "SetEOS") && kind == CallKind::Method) {
    SetEOS();
    return {};
  }
  // Names not handled above end here, and so do known names used in the wrong way, such as a put
  // to Size.
  return com::Object::Invoke(name, kind, args);
}

}  // namespace corvane::ado
