// An e-mail as an HTML page for the preview browsers (module basPreview):
// GetHTMLFile saves the e-mail as HTML into the working folder, with its
// embedded pictures beside the page and the page's "cid:" links pointing at
// them, and rewrites the header block Outlook writes at the top of the page
// (the subject on top, a BCC line, no From line, a coloured rule, header
// fonts). RemoveEmptyFieldInEmail drops the CC, BCC and Attachments lines a
// recipient's values left empty.
//
// The header helpers work on the first copy of a header line, inside the
// body, so a quoted header further down the e-mail stays as it is. Values
// from the e-mail (its subject and BCC) enter the page markup-escaped.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/object.h"

namespace corvane::safeitems {
class SafeMailItem;
}

namespace corvane::preview {

// The markup the header rewrite writes and finds.
inline constexpr std::string_view kHeaderRule = "<HR color=\"#6F9DD9\" size=\"1\">";
inline constexpr std::string_view kLabelColourOpen = "<font color=\"#6F9DD9\">";
inline constexpr std::string_view kLabelColourClose = "</font>";

// Saves the mail item as "<name>.html" (without a name "temp_html.html",
// after emptying the working folder of its files) and returns the file's
// full path; "" when the working folder is missing or the page could not be
// written. Errors show their message and give "".
std::string GetHTMLFile(const com::ObjectPtr& mailItem, const std::string& name = "");

// The header rewrite of a page saved by GetHTMLFile (the page must hold the
// label "Subject:" after "<B>" or "<b>"), for the safe item it was saved from.
std::string AddBCCAddressToFile(std::string page, safeitems::SafeMailItem& safe);

// The header rewrite of a page that holds Outlook's header block (the
// label "Subject:" after "<B>" or "<b>"); any other page (an Outlook in
// another language, say) stays as it is.
std::string HeaderRewrite(const std::string& page, safeitems::SafeMailItem& safe);

// With `apply`, removes the Attachments, CC and BCC lines of a rewritten
// header whose value is empty (blanks only); returns the page.
std::string RemoveEmptyFieldInEmail(std::string& page, bool apply);

// The formatted header: the subject line (with `hasSubject`, the header up
// to its first line break) in 12 points, the rest in 8-point Arial with its
// labels coloured.
std::string SetUpFormatofHeader(const std::string& header, bool hasSubject);

// The page without its first base tag ("<base" in any letter case up to ">").
std::string RemoveBaseTag(const std::string& page);

// True when the item has an attachment without a content id and without a
// content location. Errors show their message and give False.
bool AtLeast1PhysicalAttachment(safeitems::SafeMailItem& safe);

// The page declaring the character set its bytes are in (UTF-8): a
// declared charset is rewritten, a page without one gains a meta tag.
std::string DeclareUtf8(std::string page);

// The name a picture is saved under for its content id: the id with every
// character outside A-Z, a-z, 0-9, ".", "_" and "-" written "_" (never "."
// or ".." alone), then the extension of its file name.
std::string PictureFileName(const std::string& contentId, const std::string& fileName);

}  // namespace corvane::preview
