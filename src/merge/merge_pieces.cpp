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

void ReplaceMarker(MergePieces& pieces, std::string_view marker, const MergePiece& with) {
  if (marker.empty())
    return;
  MergePieces out;
  out.reserve(pieces.size());
  for (MergePiece& piece : pieces) {
    if (piece.closed) {
      out.push_back(std::move(piece));
      continue;
    }
    int64_t from = 1;
    for (;;) {
      const int64_t at = runtime::InStr(from, piece.text, marker, runtime::Compare::Text);
      if (at <= 0)
        break;
      out.push_back(
          {piece.text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(at - from)),
           false});
      out.push_back(with);
      from = at + static_cast<int64_t>(marker.size());
    }
    out.push_back({piece.text.substr(static_cast<size_t>(from - 1)), false});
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
