// The pieces of a text being personalised, and values written as the text
// holds them.
#include "merge/merge_pieces.h"

#include "common/markup_escape.h"
#include "common/merge_fields.h"
#include "common/rtf_escape.h"
#include "platform/ado/recordset.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

std::string Flatten(const MergePieces& pieces) {
  size_t size = 0;
  for (const MergePiece& piece : pieces)
    size += piece.text.size();
  std::string out;
  out.reserve(size);
  for (const MergePiece& piece : pieces)
    out += piece.text;
  return out;
}

namespace {

// The byte offset n characters (UTF-8 code points) after byte offset at.
size_t AfterCharacters(std::string_view text, size_t at, int64_t n) {
  for (; n > 0 && at < text.size(); --n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      ++at;
  }
  return at;
}

}  // namespace

void ReplaceMarker(MergePieces& pieces, std::string_view marker, const MergePiece& with) {
  if (marker.empty())
    return;
  const int64_t markerLength = runtime::Len(marker);
  MergePieces out;
  out.reserve(pieces.size());
  for (MergePiece& piece : pieces) {
    if (piece.closed) {
      out.push_back(std::move(piece));
      continue;
    }
    // InStr counts characters; the pieces are cut by bytes, so the byte
    // offset of the search start is carried along with its position.
    int64_t from = 1;
    size_t fromByte = 0;
    for (;;) {
      const int64_t at = runtime::InStr(from, piece.text, marker, runtime::Compare::Text);
      if (at <= 0)
        break;
      const size_t atByte = AfterCharacters(piece.text, fromByte, at - from);
      out.push_back({piece.text.substr(fromByte, atByte - fromByte), false});
      out.push_back(with);
      from = at + markerLength;
      fromByte = AfterCharacters(piece.text, atByte, markerLength);
    }
    out.push_back({piece.text.substr(fromByte), false});
  }
  pieces = std::move(out);
}

namespace {

// Markup-escapes each line, keeping carriage returns and line feeds.
std::string EscapeLines(std::string_view value) {
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && value[i] != '\r' && value[i] != '\n')
      continue;
    out += common::MarkupEscape(value.substr(start, i - start));
    if (i < value.size())
      out += value[i];
    start = i + 1;
  }
  return out;
}

}  // namespace

std::string ValueAs(std::string_view value, MergedText kind, bool addressBreaks) {
  switch (kind) {
    case MergedText::Html:
      return addressBreaks ? common::LineBreakReplace(EscapeLines(value))
                           : common::MarkupEscape(value);
    case MergedText::Rtf:
      return common::RtfEscape(value);
    case MergedText::Plain:
      break;
  }
  return std::string(value);
}

std::string RowText(wizard::frmWizard& wizard, const std::string& column) {
  const com::Variant value = wizard.m_Rs->Fields(column).Value();
  if (value.IsNull() || value.IsEmpty())
    return "";
  return runtime::CStr(value);
}

bool IsAddressField(std::string_view name) {
  return name == "MailingAddress" || name == "BusinessAddress" || name == "HomeAddress";
}

}  // namespace corvane::merge
