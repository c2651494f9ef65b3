// The fixed preview pages: the blank e-mail's preview template and the two
// notice pages (blank e-mail, distribution group).
#include "common/preview_page_files.h"

#include <filesystem>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/trace.h"
#include "preview/temp_files.h"

namespace corvane::common {

namespace {

namespace fs = std::filesystem;

// The page's path in the working folder, or "" when that folder is missing.
std::string WorkingFolderFile(const std::string& fileName) {
  const std::string temp = preview::GetTempFolder();
  if (temp.empty())
    return "";
  const fs::path folder = fs::path(temp) / "Orvath" / "Corvane";
  // The error_code overload makes an unreadable or missing path answer false instead of throwing,
  // so it ends in the same "" as a missing folder.
  std::error_code ec;
  // The folder is only tested here, never created. A caller that cannot count on its existence has
  // to create it first, as Create_GALAddrBk_DL_Preview does.
  if (!fs::is_directory(folder, ec))
    return "";
  return (folder / fileName).string();
}

// Writes the page; its path when the write succeeded, else "".
std::string WritePage(const std::string& fileName, const std::string& page) {
  const std::string path = WorkingFolderFile(fileName);
  if (path.empty())
    return "";
  return preview::TextFileWrite(path, page) ? path : "";
}

}  // namespace

// Builds the text only, without touching a file. The To row is unconditional and each other row
// depends on its flag, so a token for an unused field never enters the page: with only withCc
// true, the page holds the To and CC tokens and no others.
std::string BlankEmailPreviewTemplateText(bool withCc, bool withBcc, bool withAttachments) {
  std::string page;
  page += "<html>";
  page += "<head>";
  page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
  page += "<title>Blank Email Preview Template</title>";
  page += "</head>";
  page += "<body>";
  page += "<p style=\"margin-bottom: 10px\">";
  page += "<font style=\"font-size: 10pt\"><font face=\"Verdana\"><B>BLANK EMAIL</B></font></font>";
  page += "</p>";
  page += "<p style=\"margin-top: 0px\">";
  page += "<font face=\"Arial\" style=\"font-size: 8pt\">";
  page += "<font color=\"#6F9DD9\">To:</font> ORVATH_TO_ORVATH<BR>";
  if (withCc)
    page += "<font color=\"#6F9DD9\">CC:</font> ORVATH_CC_ORVATH<BR>";
  if (withBcc)
    page += "<font color=\"#6F9DD9\">BCC:</font> ORVATH_BCC_ORVATH<BR/>";
  if (withAttachments)
    page += "<font color=\"#6F9DD9\">Attachments:</font> ORVATH_ATTACHMENTS_ORVATH.txt<BR>";
  page += "<HR color=\"#6F9DD9\" size=\"1\">";
  page += "</font>";
  page += "</p>";
  page += "<p><font face=\"Arial\" size=\"2\">The email body is currently empty.<br>";
  page += "Select Goto Email to Edit below and click Next.</font></p>";
  page += "</body>";
  page += "</html>";
  return page;
}

// Both notices share the opening lines and differ from the title onwards. The page is kept as a
// list of lines because the two output formats join them differently.
std::string GALAddrBkDLPreviewText(bool blankEmail, bool mimeHtml) {
  std::vector<std::string> lines = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
      "<HTML>",
      "<HEAD>",
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=us-ascii\">",
      "<META NAME=\"Generator\" CONTENT=\"MS Exchange Server version 08.00.0681.000\">",
  };
  if (blankEmail) {
    // Neighbouring literals without a comma between them form one element, so a sentence split
    // over several source lines stays one line of the page. A comma added at such a break would
    // put a line break there in the MIME form.
    lines.insert(lines.end(),
                 {
                     "<TITLE>Blank Email</TITLE>",
                     "</HEAD>",
                     "<BODY>",
                     "<P style=\"margin-top: 0px\"><FONT face=\"Verdana\" SIZE=\"1\"><B>Start "
                     "with a BLANK EMAIL</B></FONT></P>",
                     "<P><FONT face=\"Verdana\" SIZE=\"1\"> </FONT></P>",
                     "<P><FONT color=\"#FF0000\" face=\"Verdana\" SIZE=\"1\">You will be able to "
                     "edit the email later in the Wizard.</FONT>",
                     "<BR/><BR/><FONT face=\"Verdana\" SIZE=\"1\">Select this option to start "
                     "with an empty email or you can create a new email using a template from "
                     "the list on the left.</FONT>",
                     "</P>",
                     "</BODY>",
                     "</HTML>",
                 });
  } else {
    // Only the title varies with the format here; the visible notice is the same in both.
    lines.insert(lines.end(),
                 {
                     mimeHtml ? "<TITLE>Distribution Groups</TITLE>"
                              : "<TITLE>Distribution Groups/Lists</TITLE>",
                     "</HEAD>",
                     "<BODY>",
                     "<BR>",
                     "",
                     "<!-- Converted from text/plain format -->",
                     "",
                     "<P><FONT face=\"Verdana\" SIZE=\"2\">Email Preview is not available for "
                     "Distribution Groups/Lists!</FONT>",
                     "</P>",
                     "</BODY>",
                     "</HTML>",
                 });
  }

  // Plain HTML is returned as one run of text with no line breaks and no header block.
  if (!mimeHtml) {
    std::string page;
    for (const std::string& line : lines)
      page += line;  // empty lines add nothing
    return page;
  }
  // The last, empty entry produces the blank line that MIME requires between header and body;
  // without it the HTML would be read as further header lines. The header declares us-ascii and
  // 7bit, so text added to the notices must stay within ASCII.
  std::vector<std::string> header = {
      "From:",
      blankEmail ? "Subject: =?us-ascii?Q?Untitled?="
                 : "Subject: =?us-ascii?Q?Distribution Groups?=",
      "Date: Mon, 29 Mar 2010 03:07:41 +1200",
      "MIME-Version: 1.0",
      "Content-type: text/html; charset=us-ascii",
      "Content-Description: =?us-ascii?Q?HTML=20text?=",
      "Content-Disposition: inline",
      "Content-Transfer-Encoding: 7bit",
      "",
  };
  std::string page;
  for (const std::string& line : header)
    page += line + "\r\n";
  // The line break goes between lines only: three lines get two breaks, and the text ends right
  // after the closing tag.
  for (size_t i = 0; i < lines.size(); ++i) {
    page += lines[i];
    if (i + 1 < lines.size())
      page += "\r\n";  // the file write ends the last line
  }
  return page;
}

std::string Create_BlankEmailPreviewTemplate(std::string& ccField, std::string& bccField,
                                             bool& withAttachments) {
  WriteLog("Create_BlankEmailPreviewTemplate");
  std::string path;
  // The path is captured by reference and set last, so an error reported from inside leaves it
  // empty and the caller gets "".
  ReportErrors("basGlobals.Create_BlankEmailPreviewTemplate", [&] {
    // The two fields are only tested for being empty; their contents do not appear in the page,
    // which carries tokens instead.
    const std::string page =
        BlankEmailPreviewTemplateText(!ccField.empty(), !bccField.empty(), withAttachments);
    path = WritePage("EmailPreviewTemplate.html", page);
  });
  return path;
}

std::string Create_GALAddrBk_DL_Preview(bool& blankEmail) {
  WriteLog("Create_GALAddrBk_DL_Preview");
  std::string path;
  ReportErrors("basGlobals.Create_GALAddrBk_DL_Preview", [&] {
    // This has to come before WritePage, which gives "" when the working folder does not exist
    // yet.
    if (preview::CreateTempFolders().empty())
      return;
    // One flag decides both the file extension and the page format, so the two always match: major
    // version 14 gives a .mht file with a MIME header, 11 a plain .html file. A version text that
    // cannot be converted raises inside this block and so ends in "".
    const bool mimeHtml = GetOutlookVersionNumber() >= 12;
    // The names are fixed for each kind of notice and format, so the blank e-mail notice and the
    // group notice never share a file.
    const char* fileName = blankEmail ? (mimeHtml ? "temp_mht.mht" : "temp_html.html")
                                      : (mimeHtml ? "EmailPreview.mht" : "EmailPreview.html");
    path = WritePage(fileName, GALAddrBkDLPreviewText(blankEmail, mimeHtml));
  });
  return path;
}

}  // namespace corvane::common
