// The compiled merge template: markers found once, texts made by
// concatenation.
#include "common/merge_fields_template.h"

#include <optional>

#include "common/merge_fields_matching.h"
#include "platform/com/com_error.h"

namespace corvane::common {

namespace {

matching::FormSet FormSetOf(MarkerRule rule) {
  switch (rule) {
    case MarkerRule::Replacer:
      return matching::FormSet::Replacer;
    case MarkerRule::ReplacerWithSpelling:
      return matching::FormSet::ReplacerWithSpelling;
    case MarkerRule::NameAndBracket:
      break;
  }
  return matching::FormSet::NameAndBracket;
}

// A range of the text: literal (field -1) or the marker of a field.
struct Segment {
  size_t begin;
  size_t end;
  int32_t field;
};

// Where a marker of the replacer's forms can start: every "[" and "%".
std::vector<size_t> BracketStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = text.find_first_of("[%"); i != std::string_view::npos;
       i = text.find_first_of("[%", i + 1)) {
    starts.push_back(i);
  }
  return starts;
}

}  // namespace

MergeTemplate::MergeTemplate(std::string_view text, const std::vector<TemplateField>& fields)
    : text_(text), fieldCount_(fields.size()) {
  const std::string_view all(text_);
  const std::vector<size_t> bracketStarts = BracketStarts(all);
  std::vector<Segment> segments{{0, all.size(), -1}};
  std::vector<Segment> next;
  for (size_t f = 0; f < fields.size(); ++f) {
    if (fields[f].name.empty())
      continue;
    const bool brackets = fields[f].rule != MarkerRule::NameAndBracket;
    matching::MarkerMatcher matcher(fields[f].name, FormSetOf(fields[f].rule));
    size_t startIndex = 0;
    // The first place at or after p, before end, where a marker can start.
    auto nextStart = [&](size_t p, size_t end) {
      if (brackets) {
        while (startIndex < bracketStarts.size() && bracketStarts[startIndex] < p)
          ++startIndex;
        return startIndex < bracketStarts.size() && bracketStarts[startIndex] < end
                   ? bracketStarts[startIndex]
                   : std::string_view::npos;
      }
      while (p < end && !matcher.CanStartWith(static_cast<unsigned char>(all[p])))
        ++p;
      return p < end ? p : std::string_view::npos;
    };
    next.clear();
    for (const Segment& segment : segments) {
      if (segment.field >= 0) {
        next.push_back(segment);
        continue;
      }
      // A marker never reaches past its literal range into a slot.
      const std::string_view view = all.substr(0, segment.end);
      size_t copied = segment.begin;
      size_t i = nextStart(segment.begin, segment.end);
      while (i != std::string_view::npos) {
        const std::optional<size_t> end = matcher.Match(view, i);
        if (!end) {
          i = nextStart(i + 1, segment.end);
          continue;
        }
        if (i > copied)
          next.push_back({copied, i, -1});
        next.push_back({i, *end, static_cast<int32_t>(f)});
        copied = *end;
        i = nextStart(*end, segment.end);
      }
      if (segment.end > copied)
        next.push_back({copied, segment.end, -1});
    }
    segments.swap(next);
  }

  pieces_.clear();
  Piece current{0, 0, -1};
  for (const Segment& segment : segments) {
    if (segment.field < 0) {
      if (current.begin == current.end)
        current = {segment.begin, segment.end, -1};
      else
        current.end = segment.end;
      continue;
    }
    current.field = segment.field;
    pieces_.push_back(current);
    current = {segment.end, segment.end, -1};
  }
  pieces_.push_back(current);
}

std::string MergeTemplate::Render(const std::vector<std::string_view>& values) const {
  if (values.size() != fieldCount_)
    throw com::ComError(com::err::kInvalidProcedureCall);
  size_t size = 0;
  for (const Piece& piece : pieces_)
    size += piece.end - piece.begin +
            (piece.field >= 0 ? values[static_cast<size_t>(piece.field)].size() : 0);
  std::string out;
  out.reserve(size);
  for (const Piece& piece : pieces_) {
    out.append(text_, piece.begin, piece.end - piece.begin);
    if (piece.field >= 0)
      out.append(values[static_cast<size_t>(piece.field)]);
  }
  return out;
}

}  // namespace corvane::common
