// The merge-field scanner and replacer, and the HTML and XML text helpers.
#include "common/merge_fields.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "common/error_report.h"
#include "common/trace.h"
#include "common/unsubscribe_keywords.h"
#include "platform/com/com_error.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"
#include "wizard/frm_wizard.h"

namespace corvane::common {

namespace {

using runtime::Compare;

constexpr std::string_view kCrLf = "\r\n";

// The folded code points of a text, for comparisons without regard to case.
std::u32string FoldedCodes(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t length = 1;
    const auto byte = static_cast<unsigned char>(s[i]);
    const char32_t code = byte < 0x80 ? byte : runtime::utf8::DecodeAt(s, i, length);
    out.push_back(runtime::utf8::Fold(code));
    i += length;
  }
  return out;
}

// The folded code point at byte offset i, and its byte length.
char32_t FoldedAt(std::string_view s, size_t i, size_t& length) {
  length = 1;
  const auto byte = static_cast<unsigned char>(s[i]);
  if (byte < 0x80)
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
  return runtime::utf8::Fold(runtime::utf8::DecodeAt(s, i, length));
}

// The byte offset after `literal` (folded) matched at byte offset i, or
// nullopt.
std::optional<size_t> MatchLiteral(std::string_view s, size_t i, const std::u32string& literal) {
  for (char32_t want : literal) {
    if (i >= s.size())
      return std::nullopt;
    size_t length = 0;
    if (FoldedAt(s, i, length) != want)
      return std::nullopt;
    i += length;
  }
  return i;
}

// One marker form: what comes before the name and what comes after it.
struct MarkerForm {
  std::u32string open;
  std::u32string close;
};

// Finds the markers of one field. The written forms of the name (each blank
// as a blank, a line break, or a blank followed by a line break) are matched
// by carrying the set of candidate ends along the name, so the work is
// bounded by the name's length times its number of blanks, never by the
// number of combinations.
class MarkerMatcher {
 public:
  MarkerMatcher(std::string_view fieldName, bool spellForms) : name_(FoldedCodes(fieldName)) {
    forms_.push_back({U"[", U"]"});
    forms_.push_back({U"%5B", U"%5D"});
    if (spellForms) {
      forms_.push_back({FoldedCodes("[<span class=SpellE>"), FoldedCodes("</span>]")});
      forms_.push_back({FoldedCodes("[<span \r\nclass=SpellE>"), FoldedCodes("</span>]")});
    }
  }

  // The end of a marker starting at byte offset i, or nullopt. Of several
  // possible ends (only a name holding line breaks of its own can give more
  // than one) the longest is taken.
  std::optional<size_t> Match(std::string_view s, size_t i) {
    for (const MarkerForm& form : forms_) {
      const std::optional<size_t> afterOpen = MatchLiteral(s, i, form.open);
      if (!afterOpen || !MatchName(s, *afterOpen))
        continue;
      for (auto end = at_.rbegin(); end != at_.rend(); ++end) {
        if (const std::optional<size_t> afterClose = MatchLiteral(s, *end, form.close))
          return afterClose;
      }
    }
    return std::nullopt;
  }

 private:
  // Fills at_ with the ends of the name's written forms from byte offset i;
  // false when there is none.
  bool MatchName(std::string_view s, size_t i) {
    at_.assign(1, i);
    for (char32_t want : name_) {
      next_.clear();
      for (size_t p : at_) {
        if (want == U' ') {
          const bool blank = p < s.size() && s[p] == ' ';
          if (blank && s.substr(p + 1, 2) == kCrLf)
            next_.push_back(p + 3);
          if (blank)
            next_.push_back(p + 1);
          if (s.substr(p, 2) == kCrLf)
            next_.push_back(p + 2);
          continue;
        }
        if (p >= s.size())
          continue;
        size_t length = 0;
        if (FoldedAt(s, p, length) == want)
          next_.push_back(p + length);
      }
      if (next_.empty())
        return false;
      if (next_.size() > 1) {
        std::sort(next_.begin(), next_.end());
        next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
      }
      at_.swap(next_);
    }
    return true;
  }

  std::u32string name_;
  std::vector<MarkerForm> forms_;
  std::vector<size_t> at_, next_;
};

// The next byte offset at or after `from` where a marker can start (every
// form opens with "[" or "%"), or npos.
class MarkerStarts {
 public:
  explicit MarkerStarts(std::string_view s) : s_(s), bracket_(s.find('[')), percent_(s.find('%')) {}
  size_t Next(size_t from) {
    if (bracket_ < from)
      bracket_ = s_.find('[', from);
    if (percent_ < from)
      percent_ = s_.find('%', from);
    return std::min(bracket_, percent_);
  }

 private:
  std::string_view s_;
  size_t bracket_;
  size_t percent_;
};

// The marker "[" + name + "]" occurs in the folded text.
bool HasPlainMarker(const std::u32string& foldedText, std::string_view name) {
  if (name.empty())
    return false;
  const std::u32string marker = U"[" + FoldedCodes(name) + U"]";
  return std::search(foldedText.begin(), foldedText.end(),
                     std::boyer_moore_horspool_searcher(marker.begin(), marker.end())) !=
         foldedText.end();
}

void AppendIndex(std::string& result, int32_t index) {
  if (!result.empty())
    result += ",";
  result += std::to_string(index);
}

// Removes every span opened by `tag` (folded), together with the first
// "</span>" at or after its place that no earlier span took: what removing
// one span at a time and searching again from its place gives, in one pass.
std::string StripSpan(std::string_view s, const std::u32string& tag) {
  static const std::u32string close = FoldedCodes("</span>");
  std::string out;
  size_t copied = 0;
  int64_t open = 0;
  size_t i = s.find('<');
  while (i != std::string_view::npos) {
    std::optional<size_t> end = MatchLiteral(s, i, tag);
    if (end) {
      ++open;
    } else if (open > 0 && (end = MatchLiteral(s, i, close))) {
      --open;
    }
    if (!end) {
      i = s.find('<', i + 1);
      continue;
    }
    out.append(s.substr(copied, i - copied));
    copied = *end;
    i = s.find('<', *end);
  }
  out.append(s.substr(copied));
  return out;
}

}  // namespace

std::string GetFieldNamesToMerge(std::string& text, const com::Variant& fieldNames,
                                 bool useWizardList) {
  WriteLog("GetFieldNamesToMerge");
  std::string result;
  try {
    text = runtime::Trim(text);
    if (text.empty())
      return "";
    auto& wizard = forms::Default<wizard::frmWizard>();
    int32_t first = 0;
    int32_t last = -1;
    if (useWizardList) {
      first = wizard.varFieldList_GetLBound();
      last = wizard.varFieldList_GetCount();
    } else if (fieldNames.IsArray()) {
      first = fieldNames.AsArray().LBound();
      last = fieldNames.AsArray().UBound();
    }
    if (wizard.IsFileSourceSelected())
      last -= 3;
    const std::u32string folded = FoldedCodes(text);
    for (int32_t i = first; i <= last; ++i) {
      std::string name;
      if (useWizardList) {
        int32_t index = i;
        name = wizard.varFieldList_GetItem(index);
      } else {
        const com::Variant& element = fieldNames.AsArray()[i];
        if (element.IsNull() || element.IsObject() || element.IsArray())
          continue;  // an element that cannot be read as text
        name = runtime::CStr(element);
      }
      if (HasPlainMarker(folded, name))
        AppendIndex(result, i);
    }
  } catch (...) {
    WriteLog("GetFieldNamesToMerge_Error", 10000);
    ReportError("basGlobals.GetFieldNamesToMerge", CurrentError("GetFieldNamesToMerge"));
  }
  return result;
}

std::string MergeFieldReplace(std::string_view text, std::string_view fieldName,
                              std::string_view value, bool spellForms) {
  if (fieldName.empty())
    return std::string(text);
  MarkerMatcher matcher(fieldName, spellForms);
  MarkerStarts starts(text);
  std::string out;
  size_t copied = 0;
  size_t i = starts.Next(0);
  while (i != std::string_view::npos) {
    if (const std::optional<size_t> end = matcher.Match(text, i)) {
      if (out.empty())
        out.reserve(text.size() + value.size());
      out.append(text.substr(copied, i - copied));
      out.append(value);
      copied = *end;
      i = starts.Next(*end);
    } else {
      i = starts.Next(i + 1);
    }
  }
  if (copied == 0)
    return std::string(text);
  out.append(text.substr(copied));
  return out;
}

std::string LineBreakReplace(std::string_view text) {
  return runtime::Replace(text, "\n", "<BR>");
}

std::string BlankReplace(const com::Variant& value, const com::Variant& replacement) {
  if (value.IsNull())
    throw com::ComError(com::err::kInvalidUseOfNull);
  const std::string text = runtime::CStr(value);
  return text.empty() ? runtime::CStr(replacement) : text;
}

std::string StripSpellTags(std::string_view html) {
  WriteLog("StripSpellTags");
  std::string s(html);
  try {
    for (std::string_view tag : {"<span class=SpellE>", "<span\r\nclass=SpellE>",
                                 "<span \r\nclass=SpellE>", "<span\r\n class=SpellE>"}) {
      s = StripSpan(s, FoldedCodes(tag));
    }
  } catch (...) {
    WriteLog("StripSpellTags_Error", 10000);
    ReportError("basGlobals.StripSpellTags", CurrentError("StripSpellTags"));
  }
  return s;
}

bool HasXmlSpecialChars(std::string_view text) {
  // The five characters, kept as the key-word dialog shows them.
  const std::string list = std::string("& ") + kKeyWordSeparator + " ' " + kKeyWordSeparator +
                           " > " + kKeyWordSeparator + " < " + kKeyWordSeparator + " \" ";
  for (const std::string& piece : runtime::Split(runtime::Trim(list), kKeyWordSeparator)) {
    const std::string character = runtime::Trim(piece);
    if (!character.empty() && runtime::InStr(text, character) > 0)
      return true;
  }
  return false;
}

std::string GetXML_Only(const std::string& text) {
  WriteLog("GetXML_Only");
  try {
    std::string s = runtime::Trim(text);
    if (s.empty())
      return "";
    const int64_t a = runtime::InStr(s, "<xml", Compare::Text);
    const int64_t b = runtime::InStr(s, "</xml>", Compare::Text);
    if (a > 0 && a < b)
      s = runtime::Trim(runtime::Mid(s, a, b + 6 - a));
    return s;
  } catch (...) {
    WriteLog("GetXML_Only_Error", 10000);
    ReportError("basGlobals.GetXML_Only", CurrentError("GetXML_Only"));
    return text;
  }
}

int16_t GetBodyFormatOfHtml(std::string_view html) {
  if (runtime::Trim(html).empty())
    return 0;
  if (runtime::InStr(html, "<!-- Converted from text/plain format -->", Compare::Text) > 1)
    return 1;
  if (runtime::InStr(html, "<!-- Converted from text/rtf format -->", Compare::Text) > 1)
    return 3;
  return 2;
}

}  // namespace corvane::common
