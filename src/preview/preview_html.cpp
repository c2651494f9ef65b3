// An e-mail as an HTML page: the save, its pictures and the header rewrite.
#include "preview/preview_html.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/markup_escape.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "platform/com/activation.h"
#include "platform/outlook/constants.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "preview/temp_files.h"

namespace corvane::preview {

namespace fs = std::filesystem;

namespace {

// Turns a mail item into an HTML page in a temporary folder and returns the page's path.
// GetHTMLFile has the item saved as HTML, reads the page back as a string, stores linked
// attachments beside it and redirects their links, then passes the string through the header
// rewrite and the charset declaration before writing it again. The header steps edit text by
// searching for bold labels, so their order matters: one step's insertion is the next one's
// anchor. RemoveEmptyFieldInEmail works on a page whose labels are already coloured by
// SetUpFormatofHeader.
constexpr size_t npos = std::string::npos;
constexpr const char* kModule = "basPreview.";

// A line break tag from `from` on: the first "<BR" (else "<br") through the
// next ">"; [start, end) of the tag, or npos.
std::pair<size_t, size_t> LineBreakTag(const std::string& page, size_t from) {
  // Only the start of the tag is matched, so "<BR>" and "<BR/>" both count. The lower-case form is
  // tried only when no upper-case one follows anywhere in the page.
  size_t start = page.find("<BR", from);
  if (start == npos)
    start = page.find("<br", from);
  if (start == npos)
    return {npos, npos};
  const size_t close = page.find('>', start);
  if (close == npos)
    return {npos, npos};
  return {start, close + 1};
}

// Where the body's content starts: just after the ">" of "<BODY" (else
// "<body"); 0 for a page without a body tag.
size_t BodyContentStart(const std::string& page) {
  size_t body = page.find("<BODY");
  if (body == npos)
    body = page.find("<body");
  if (body == npos)
    return 0;
  const size_t close = page.find('>', body);
  return close == npos ? 0 : close + 1;
}

// The first "<B>" + label (else "<b>" + label) in the body.
size_t FindLabel(const std::string& page, std::string_view label) {
  // Starting at the body keeps text in the page's head from being taken for a header line.
  const size_t from = BodyContentStart(page);
  size_t at = page.find("<B>" + std::string(label), from);
  if (at == npos)
    at = page.find("<b>" + std::string(label), from);
  return at;
}

bool CheckIfFieldPresent(std::string_view label, const std::string& page) {
  return FindLabel(page, label) != npos;
}

// Removes the header line of the label, from "<B>" through its line break
// tag (the first such line of the body only).
void ReplaceFieldInHTML(std::string_view label, std::string& page) {
  const size_t at = FindLabel(page, label);
  if (at == npos)
    return;
  const auto [brStart, brEnd] = LineBreakTag(page, at);
  if (brStart == npos)
    return;
  page.erase(at, brEnd - at);
}

// Inserts `text` after the line break tag that follows the first `label`
// of the body (before the label with `before`).
void AddFieldAddressToFile(std::string& page, std::string_view text, std::string_view label,
                           bool before) {
  // The label is sought without "<B>" because AddBCCAddressToFile may pass the whole bold subject
  // line as the label.
  const size_t at = page.find(label, BodyContentStart(page));
  if (at == npos)
    return;
  if (before) {
    page.insert(at, text);
    return;
  }
  const auto [brStart, brEnd] = LineBreakTag(page, at);
  if (brStart == npos)
    return;
  page.insert(brEnd, text);
}

// Cuts everything from the start of the body through kHeaderRule and puts it, reformatted, in
// front of the entire page, ahead of any html or head tag. Without a body tag or the rule the page
// comes back unchanged, so the rule must have been inserted first.
std::string PlaceHeaderRightOnTop(std::string page, bool hasSubject) {
  size_t body = page.find("<BODY");
  if (body == npos)
    body = page.find("<body");
  if (body == npos)
    return page;
  const size_t close = page.find('>', body);
  if (close == npos)
    return page;
  const size_t start = close + 1;
  const size_t rule = page.find(kHeaderRule, start);
  if (rule == npos)
    return page;
  const size_t end = rule + kHeaderRule.size();
  const std::string header = page.substr(start, end - start);
  page.erase(start, end - start);
  // A line break left alone at the top of the body goes with the header.
  size_t next = start;
  while (next < page.size() && (page[next] == ' ' || page[next] == '\r' || page[next] == '\n'))
    ++next;
  // The search starts at the cut, but the tag goes only if it sits at `next`, with nothing but
  // blanks and line ends before it; a break after real text stays.
  const auto [brStart, brEnd] = LineBreakTag(page, start);
  if (brStart == next)
    page.erase(brStart, brEnd - brStart);
  return SetUpFormatofHeader(header, hasSubject) + page;
}

// The first `what` (ASCII, lower case) in any letter case; npos when none.
size_t FindNoCase(const std::string& text, std::string_view what) {
  // Only the page's characters are lowered, so an upper-case letter in `what` would never match.
  // The cast matters because tolower is undefined for negative char values.
  const auto it =
      std::search(text.begin(), text.end(), what.begin(), what.end(),
                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it == text.end() ? npos : static_cast<size_t>(it - text.begin());
}

std::string SafeText(const std::string& text) {
  return common::MarkupEscape(text);
}

}  // namespace

// With hasSubject, the first line through its break becomes a 12pt paragraph and keeps its bold;
// the rest becomes 8pt with its bold tags turned into the label colour. "<B>Hi</B><BR><B>To:</B>
// Ann<BR>" is split after the first "<BR>". A header without a break counts wholly as the subject.
std::string SetUpFormatofHeader(const std::string& header, bool hasSubject) {
  std::string subjectLine;
  std::string rest = header;
  if (hasSubject) {
    const auto [brStart, brEnd] = LineBreakTag(header, 0);
    const size_t cut = brStart == npos ? header.size() : brEnd;
    subjectLine = header.substr(0, cut);
    rest = header.substr(cut);
  }
  for (const char* bold : {"<b>", "<B>"})
    rest = runtime::Replace(rest, bold, kLabelColourOpen);
  for (const char* bold : {"</b>", "</B>"})
    rest = runtime::Replace(rest, bold, kLabelColourClose);
  return "<p style=\"margin-bottom: 10px\"><font style=\"font-size: 12pt\">" + subjectLine +
         "</font></p><p style=\"margin-top: 0px\"><font face=\"Arial\" style=\"font-size: 8pt\">" +
         rest + "</font></p>";
}

// Removes the first base tag, since a browser would resolve the pictures' bare file names against
// its address instead of the page's own folder.
std::string RemoveBaseTag(const std::string& page) {
  const size_t start = FindNoCase(page, "<base");
  if (start == npos)
    return page;
  const size_t close = page.find('>', start);
  if (close == npos)
    return page;
  return page.substr(0, start) + page.substr(close + 1);
}

// An attachment counts as physical when it has neither a content id nor a content location, the
// same test by which GetHTMLFile passes over attachments. Items are numbered from 1, and the loop
// stops at the first hit.
bool AtLeast1PhysicalAttachment(safeitems::SafeMailItem& safe) {
  bool physical = false;
  common::ReportErrors("ModAttachment.AtLeast1PhysicalAttachment", [&] {
    auto attachments = safe.Attachments();
    for (int32_t i = 1; i <= attachments->Count() && !physical; ++i) {
      auto a = attachments->Item(i);
      const std::string id = runtime::CStr(a->Fields(com::Variant(safeitems::kAttachContentId)));
      const std::string location =
          runtime::CStr(a->Fields(com::Variant(safeitems::kAttachContentLocation)));
      physical = id.empty() && location.empty();
    }
  });
  return physical;
}

std::string AddBCCAddressToFile(std::string page, safeitems::SafeMailItem& safe) {
  common::ReportErrors(std::string(kModule) + "AddBCCAddressToFile", [&] {
    // Becomes the text of the last header line kept: the checks below run from the top of the
    // header downwards, and each later hit overwrites the earlier one. The rule is then placed
    // after that line.
    std::string lastLabel;
    bool hasSubject = false;
    if (common::GetOutlookVersionNumber() < 12)
      page = RemoveBaseTag(page);
    const std::string bcc = safe.BCC();
    if (!bcc.empty()) {
      const size_t subject = page.find("Subject:", BodyContentStart(page));
      // The insertion lands inside the subject's bold tag and borrows it: "<B>Subject:</B> Hi"
      // becomes "<B>BCC:</B> Ann<BR/><B>Subject:</B> Hi". It must precede the removal of the
      // subject line, which takes this anchor away.
      if (subject != npos)
        page.insert(subject, "BCC:</B> " + SafeText(bcc) + "<BR/><B>");
    }
    ReplaceFieldInHTML("Subject:", page);
    const std::string subject = safe.Subject();
    if (!subject.empty()) {
      const std::string line = "<B>" + SafeText(subject) + "</B>";
      // The subject returns without its label as the first line of the body, where
      // SetUpFormatofHeader expects it when hasSubject is true.
      page.insert(BodyContentStart(page), line + "<BR>");
      lastLabel = line;
      hasSubject = true;
    }
    if (!safe.To().empty() && CheckIfFieldPresent("To:", page))
      lastLabel = "To:";
    ReplaceFieldInHTML("From:", page);
    if (safe.CC().empty())
      ReplaceFieldInHTML("CC:", page);
    else
      lastLabel = "CC:";
    if (!bcc.empty())
      lastLabel = "BCC:";
    if (AtLeast1PhysicalAttachment(safe)) {
      if (CheckIfFieldPresent("Attachments:", page))
        lastLabel = "Attachments:";
    } else {
      ReplaceFieldInHTML("Attachments:", page);
    }
    if (!lastLabel.empty()) {
      // The rule marks the end of the header for PlaceHeaderRightOnTop, so these two calls cannot
      // change places.
      AddFieldAddressToFile(page, kHeaderRule, lastLabel, false);
      page = PlaceHeaderRightOnTop(page, hasSubject);
    }
  });
  return page;
}

// A page without a bold "Subject:" in its body lacks the header form the rewrite relies on and is
// returned as it is.
std::string HeaderRewrite(const std::string& page, safeitems::SafeMailItem& safe) {
  return CheckIfFieldPresent("Subject:", page) ? AddBCCAddressToFile(page, safe) : page;
}

// Drops header lines that have a label but no value. The caller's page is edited in place and a
// copy is returned as well; with `apply` false nothing changes.
std::string RemoveEmptyFieldInEmail(std::string& page, bool apply) {
  if (!apply)
    return page;
  for (const char* label : {"Attachments:", "CC:", "BCC:"}) {
    // The colour markup directly before the label keeps "CC:" from matching inside "BCC:".
    const std::string formatted =
        std::string(kLabelColourOpen) + label + std::string(kLabelColourClose);
    const size_t at = page.find(formatted);
    if (at == npos)
      continue;
    const size_t valueStart = at + formatted.size();
    const auto [brStart, brEnd] = LineBreakTag(page, valueStart);
    if (brStart == npos)
      continue;
    if (runtime::Trim(page.substr(valueStart, brStart - valueStart)).empty())
      page.erase(at, brEnd - at);
  }
  return page;
}

std::string DeclareUtf8(std::string page) {
  // The declaration is a meta tag's charset before the body; the page's
  // text is left alone.
  std::string lower = page.substr(0, std::min(page.size(), FindNoCase(page, "<body")));
  // Lowering goes byte by byte and keeps the length, so positions found in `lower` are valid in
  // `page` too.
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool found = false;
  // Replaced from the end, so the positions found stay valid.
  std::vector<std::pair<size_t, size_t>> values;
  for (size_t tag = lower.find("<meta"); tag != npos; tag = lower.find("<meta", tag + 1)) {
    const size_t close = lower.find('>', tag);
    if (close == npos)
      break;
    const size_t charset = lower.find("charset", tag);
    // A "charset" beyond this tag's ">" belongs to later text, so this tag is skipped.
    if (charset == npos || charset > close)
      continue;
    // Steps over the 7 letters of "charset", then the equals sign, blanks and one opening quote.
    // In "charset=windows-1252" the range from `at` to `end` covers just "windows-1252".
    size_t at = charset + 7;
    while (at < close && (lower[at] == ' ' || lower[at] == '='))
      ++at;
    if (at < close && (lower[at] == '"' || lower[at] == '\''))
      ++at;
    size_t end = at;
    while (end < close &&
           (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' ||
            lower[end] == '_' || lower[end] == ':' || lower[end] == '.'))
      ++end;
    if (end == at)
      continue;
    found = true;
    values.emplace_back(at, end);
  }
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    page.replace(it->first, it->second - it->first, "utf-8");
  if (found)
    return page;
  const std::string utf8 =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
  // The 6 is the length of "<head>", so the tag lands just inside the head; without a plain
  // "<head>" it goes to the very front of the page.
  const size_t head = FindNoCase(page, "<head>");
  page.insert(head == npos ? 0 : head + 6, utf8);
  return page;
}

// Builds a file name from the content id plus the extension of the attachment's name, with "_" for
// each byte other than ASCII letters, digits, dot, underscore and hyphen. Id "logo@1" with file
// "photo.png" gives "logo_1.png".
std::string PictureFileName(const std::string& contentId, const std::string& fileName) {
  std::string name = contentId;
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) && u < 128) && c != '.' && c != '_' && c != '-')
      c = '_';
  }
  const size_t dot = fileName.rfind('.');
  std::string extension = dot == npos ? "" : fileName.substr(dot);
  for (char& c : extension) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) && u < 128) && c != '.' && c != '_' && c != '-')
      c = '_';
  }
  name += extension;
  // An empty name names no file, and "." and ".." name directories, so these get a leading
  // underscore.
  if (name.empty() || name == "." || name == "..")
    name = "_" + name;
  return name;
}

// Returns the path of the written page, or an empty string when there is no temporary folder or
// the write fails. Without a name the page is "temp_html.html" and the folder is emptied first;
// with a name the files already there are left, so pages can stand side by side.
std::string GetHTMLFile(const com::ObjectPtr& mailItem, const std::string& name) {
  std::string result;
  common::ReportErrors(std::string(kModule) + "GetHTMLFile", [&] {
    common::RedemptionCleanup();
    if (name.empty()) {
      const std::string folder = CreateTempFolders();
      if (!folder.empty()) {
        FileDelete((fs::path(folder) / "temp_html.html").string());
        // A first pass that reports failure is repeated once; the result of the second is not
        // looked at.
        if (!DeleteFolderFiles(folder))
          DeleteFolderFiles(folder);
      }
    }
    auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
        com::CreateObject(common::kSafeMailItemProgId));
    if (!safe)
      throw com::ComError(com::err::kTypeMismatch, "Type mismatch", "GetHTMLFile");
    safe->SetItem(mailItem);
    auto attachments = safe->Attachments();
    const std::string folder = CreateTempFolders();
    if (folder.empty())
      return;
    const fs::path file =
        fs::path(folder) / ((name.empty() ? std::string("temp_html") : name) + ".html");
    safe->SaveAs(file, outlook::OlSaveAsType::olHTML);
    std::string page = TextFileRead(file.string());
    for (int32_t i = 1; i <= attachments->Count(); ++i) {
      auto a = attachments->Item(i);
      const std::string id = runtime::CStr(a->Fields(com::Variant(safeitems::kAttachContentId)));
      const std::string location =
          runtime::CStr(a->Fields(com::Variant(safeitems::kAttachContentLocation)));
      if (id.empty() && location.empty())
        continue;
      if (id.empty()) {
        // Linked by its location, not by a content id: saved under the
        // location's own name, and no "cid:" link is its.
        const std::string base = fs::path(location).filename().string();
        // The stem is passed as the id because PictureFileName adds the extension itself: location
        // "pics/logo.gif" is saved as "logo.gif", not "logo.gif.gif".
        a->SaveAsFile(fs::path(folder) / PictureFileName(fs::path(base).stem().string(), base));
        continue;
      }
      const std::string saved = PictureFileName(id, a->FileName());
      a->SaveAsFile(fs::path(folder) / saved);
      // The link becomes the bare name the picture was just saved under, which resolves because
      // page and picture share a folder.
      page = runtime::Replace(page, "cid:" + id, saved);
    }
    page = HeaderRewrite(page, *safe);
    page = DeclareUtf8(page);
    if (TextFileWrite(file.string(), page))
      result = file.string();
  });
  return result;
}

}  // namespace corvane::preview
