// The two fixed preview pages (module basGlobals): the preview template of a
// blank e-mail, and the notice pages shown instead of a preview (the blank
// e-mail while a template is being chosen; a recipient of the Outlook
// address book that is a distribution group). Each writes its page into the
// preview's working folder and returns the page's path for the browser
// control.
//
// Both give "" (nothing to show) when the working folder is missing or the
// page could not be written, so a caller never shows a stale or misplaced
// file. Errors show their message box and give "".
#pragma once

#include <string>

namespace corvane::common {

// The preview template of a blank e-mail: the To token always, the CC and
// BCC tokens when a CC or BCC field is chosen, the attachments token when
// withAttachments. Writes "EmailPreviewTemplate.html".
std::string Create_BlankEmailPreviewTemplate(std::string& ccField, std::string& bccField,
                                             bool& withAttachments);

// The blank e-mail notice (blankEmail True) or the distribution-group notice
// (False), as a MIME HTML file on Outlook 2007 and later, a plain HTML file
// before.
std::string Create_GALAddrBk_DL_Preview(bool& blankEmail);

// The pages' texts, as they are written (for the writers above and tests).
std::string BlankEmailPreviewTemplateText(bool withCc, bool withBcc, bool withAttachments);
std::string GALAddrBkDLPreviewText(bool blankEmail, bool mimeHtml);

}  // namespace corvane::common
