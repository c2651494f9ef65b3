// The merge-field scanner and replacer, and the HTML and XML text helpers.
#include "common/merge_fields.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "common/error_report.h"
#include "common/merge_fields_matching.h"
#include "common/merge_fields_template.h"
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

using matching::FoldedCodes;
using matching::MatchLiteral;

// The marker "[" + name + "]" occurs in the folded text.
bool HasPlainMarker(const std::u32string& foldedText, std::string_view name) {
  if (name.empty())
    return false;
  // Only the name is folded here. The caller must pass text that is already folded, or markers
  // that differ in case are missed.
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
  // Counts removed opening tags that still wait for their closing tag. A "</span>" met while this
  // is zero is kept: "<span class=SpellE>b</span>c</span>" becomes "bc</span>".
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
      // Neither tag starts at this "<", so it stays in the uncopied stretch and is written with
      // the next append.
      i = s.find('<', i + 1);
      continue;
    }
    // Writes the text before the tag, then moves `copied` past the tag, so the tag itself never
    // reaches the output.
    out.append(s.substr(copied, i - copied));
    copied = *end;
    i = s.find('<', *end);
  }
  out.append(s.substr(copied));
  return out;
}

}  // namespace

// Brings both sources of names down to one index range, folds the text once and looks for each
// name's marker in it. Without a usable source the range stays 0 to -1 and the loop does not run.
// After an error is reported, the indexes found so far are still returned.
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
    // Applies to either source of names. A last index of 9 becomes 6; with fewer than three names
    // the range turns empty and nothing is examined.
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
      // The index written is the source's own, so it is not shifted when the lower bound is other
      // than 0.
      if (HasPlainMarker(folded, name))
        AppendIndex(result, i);
    }
  } catch (...) {
    WriteLog("GetFieldNamesToMerge_Error", 10000);
    ReportError("basGlobals.GetFieldNamesToMerge", CurrentError("GetFieldNamesToMerge"));
  }
  return result;
}

// Compiles the text as a template with this single field and renders it with one value.
std::string MergeFieldReplace(std::string_view text, std::string_view fieldName,
                              std::string_view value, bool spellForms) {
  const MergeTemplate compiled(
      text, {{std::string(fieldName),
              spellForms ? MarkerRule::ReplacerWithSpelling : MarkerRule::Replacer}});
  // Without a marker there is nothing to fill in, and the text comes back unchanged.
  if (compiled.SlotCount() == 0)
    return std::string(text);
  return compiled.Render({value});
}

std::string LineBreakReplace(std::string_view text) {
  return runtime::Replace(text, "\n", "<BR>");
}

std::string BlankReplace(const com::Variant& value, const com::Variant& replacement) {
  if (value.IsNull())
    throw com::ComError(com::err::kInvalidUseOfNull);
  const std::string text = runtime::CStr(value);
  // Only the empty text is replaced. Nothing is trimmed, so a value of blanks is kept.
  return text.empty() ? runtime::CStr(replacement) : text;
}

std::string StripSpellTags(std::string_view html) {
  WriteLog("StripSpellTags");
  std::string s(html);
  try {
    // The forms differ in where a line break falls inside the tag. Each is stripped in a pass of
    // its own over the result of the one before, so after an error the text returned is what the
    // finished passes left.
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
    // The padding must go before the search: looking for "&" with its blanks would miss the one in
    // "a&b".
    const std::string character = runtime::Trim(piece);
    if (!character.empty() && runtime::InStr(text, character) > 0)
      return true;
  }
  return false;
}

// On an error the text is returned as it came in, untrimmed, after the report.
std::string GetXML_Only(const std::string& text) {
  WriteLog("GetXML_Only");
  try {
    std::string s = runtime::Trim(text);
    if (s.empty())
      return "";
    const int64_t a = runtime::InStr(s, "<xml", Compare::Text);
    const int64_t b = runtime::InStr(s, "</xml>", Compare::Text);
    // The 6 is the length of "</xml>". In "ab<xml>x</xml>cd" a is 3 and b is 9, so 12 characters
    // are kept: "<xml>x</xml>". If the closing tag is missing or comes first, the trimmed text
    // stays whole.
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
  // The plain-text comment is tested first and wins if both are present.
  if (runtime::InStr(html, "<!-- Converted from text/plain format -->", Compare::Text) > 1)
    return 1;
  if (runtime::InStr(html, "<!-- Converted from text/rtf format -->", Compare::Text) > 1)
    return 3;
  return 2;
}

}  // namespace corvane::common
