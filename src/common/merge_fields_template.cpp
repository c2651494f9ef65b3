// The compiled merge template: markers found once, texts made by
// concatenation.
#include "common/merge_fields_template.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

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

// A marker found: where it ends and whose it is.
struct Found {
  size_t end;
  int32_t field;
};

// Where a marker of the replacer's forms can start: every "[" and "%".
std::vector<size_t> BracketStarts(std::string_view text) {
  std::vector<size_t> starts;
  size_t bracket = text.find('[');
  size_t percent = text.find('%');
  while (bracket != percent) {  // both npos only at the end
    if (bracket < percent) {
      starts.push_back(bracket);
      bracket = text.find('[', bracket + 1);
    } else {
      starts.push_back(percent);
      percent = text.find('%', percent + 1);
    }
  }
  return starts;
}

// A field whose markers can be found by reading the text between an
// opening and its closing form and looking the name up: its name holds no
// character of the forms' brackets, no line break and no two blanks in a
// row, so the first closing form after an opening one ends its marker and
// the blanks of the text read back into exactly its name.
bool IsLookedUp(const TemplateField& field) {
  return field.rule != MarkerRule::NameAndBracket &&
         field.name.find_first_of("[]%<>\r\n") == std::string::npos &&
         field.name.find("  ") == std::string::npos;
}

// The forms of the replacer as the lookup reads them: the opening, and the
// first byte of the closing form.
struct LookupForm {
  std::u32string open;
  char closeByte;
  bool spelling;
};

const std::vector<LookupForm>& LookupForms() {
  static const std::vector<LookupForm> forms{
      {U"[", ']', false},
      {U"%5B", '%', false},
      {matching::FoldedCodes("[<span class=SpellE>"), '<', true},
      {matching::FoldedCodes("[<span \r\nclass=SpellE>"), '<', true},
  };
  return forms;
}

// The segments of a text as the fields are found in it, field by field.
class Compiler {
 public:
  explicit Compiler(std::string_view text)
      : text_(text), starts_(BracketStarts(text)), segments_{{0, text.size(), -1}} {}

  // One field on its own: each candidate start tried with its matcher.
  void FindOne(const TemplateField& field, int32_t index) {
    matching::MarkerMatcher matcher(field.name, FormSetOf(field.rule));
    const bool* bytes = field.rule == MarkerRule::NameAndBracket ? &startBytes_[0] : nullptr;
    if (bytes) {
      for (unsigned b = 0; b < 256; ++b)
        startBytes_[b] = matcher.CanStartWith(static_cast<unsigned char>(b));
    }
    Split(bytes, [&](std::string_view view, size_t i) -> std::optional<Found> {
      if (const std::optional<size_t> end = matcher.Match(view, i))
        return Found{*end, index};
      return std::nullopt;
    });
  }

  // A run of looked-up fields in one pass: at each candidate start the text
  // up to the closing form is read into a name and looked up; the first
  // field of the run under that name whose forms match takes the marker.
  // Two markers of such fields never overlap, so the pass finds what
  // finding them field by field would.
  void FindLookedUp(const std::vector<TemplateField>& fields, size_t first, size_t last) {
    std::vector<std::optional<matching::MarkerMatcher>> matchers(last - first);
    std::unordered_map<std::u32string, std::vector<size_t>> byName;
    size_t longest = 0;
    bool spelling = false;
    for (size_t f = first; f < last; ++f) {
      if (fields[f].name.empty())
        continue;
      matchers[f - first].emplace(fields[f].name, FormSetOf(fields[f].rule));
      byName[matching::FoldedCodes(fields[f].name)].push_back(f);
      longest = std::max(longest, fields[f].name.size());
      spelling = spelling || fields[f].rule == MarkerRule::ReplacerWithSpelling;
    }
    // A character of a name is at most four bytes of the text, and a blank
    // at most three.
    const size_t widest = 4 * longest;
    Split(nullptr, [&](std::string_view view, size_t i) -> std::optional<Found> {
      for (const LookupForm& form : LookupForms()) {
        if (form.spelling && !spelling)
          break;
        const std::optional<size_t> inner = matching::MatchLiteral(view, i, form.open);
        if (!inner)
          continue;
        const size_t limit = std::min(view.size(), *inner + widest + 1);
        const size_t close = view.substr(0, limit).find(form.closeByte, *inner);
        if (close == std::string_view::npos)
          continue;
        const auto named = byName.find(matching::BlankReadKey(view.substr(*inner, close - *inner)));
        if (named == byName.end())
          continue;
        for (size_t f : named->second) {
          if (form.spelling && fields[f].rule != MarkerRule::ReplacerWithSpelling)
            continue;
          if (const std::optional<size_t> end = matchers[f - first]->Match(view, i))
            return Found{*end, static_cast<int32_t>(f)};
        }
      }
      return std::nullopt;
    });
  }

  const std::vector<Segment>& Segments() const { return segments_; }

 private:
  // Splits every literal segment at the markers that matchAt finds, from
  // the left, each search going on after the marker found. Candidate starts
  // are the bytes marked in `bytes`, or "[" and "%" without it.
  template <class MatchAt>
  void Split(const bool* bytes, MatchAt matchAt) {
    size_t startIndex = 0;
    auto nextStart = [&](size_t p, size_t end) {
      if (!bytes) {
        while (startIndex < starts_.size() && starts_[startIndex] < p)
          ++startIndex;
        return startIndex < starts_.size() && starts_[startIndex] < end ? starts_[startIndex]
                                                                        : std::string_view::npos;
      }
      while (p < end && !bytes[static_cast<unsigned char>(text_[p])])
        ++p;
      return p < end ? p : std::string_view::npos;
    };
    next_.clear();
    for (const Segment& segment : segments_) {
      if (segment.field >= 0) {
        next_.push_back(segment);
        continue;
      }
      // A marker never reaches past its literal range into a slot.
      const std::string_view view = text_.substr(0, segment.end);
      size_t copied = segment.begin;
      size_t i = nextStart(segment.begin, segment.end);
      while (i != std::string_view::npos) {
        const std::optional<Found> found = matchAt(view, i);
        if (!found) {
          i = nextStart(i + 1, segment.end);
          continue;
        }
        if (i > copied)
          next_.push_back({copied, i, -1});
        next_.push_back({i, found->end, found->field});
        copied = found->end;
        i = nextStart(found->end, segment.end);
      }
      if (segment.end > copied)
        next_.push_back({copied, segment.end, -1});
    }
    segments_.swap(next_);
  }

  std::string_view text_;
  std::vector<size_t> starts_;
  std::vector<Segment> segments_;
  std::vector<Segment> next_;
  bool startBytes_[256] = {};
};

}  // namespace

MergeTemplate::MergeTemplate(std::string_view text, const std::vector<TemplateField>& fields)
    : text_(text), fieldCount_(fields.size()) {
  Compiler compiler(text_);
  size_t f = 0;
  while (f < fields.size()) {
    if (fields[f].name.empty()) {
      ++f;
      continue;
    }
    if (!IsLookedUp(fields[f])) {
      compiler.FindOne(fields[f], static_cast<int32_t>(f));
      ++f;
      continue;
    }
    size_t last = f + 1;
    while (last < fields.size() && (fields[last].name.empty() || IsLookedUp(fields[last])))
      ++last;
    compiler.FindLookedUp(fields, f, last);
    f = last;
  }

  pieces_.clear();
  Piece current{0, 0, -1};
  for (const Segment& segment : compiler.Segments()) {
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
