// frmAttachments: its design and its two buttons.
#include "preview/frm_attachments.h"

namespace corvane::preview {

// Fills a tick-box list with twelve contact field names and wires the two buttons. Each button
// records its answer in blnCancel and hides the window.
frmAttachments::frmAttachments() : forms::Form("frmAttachments") {
  SetCaption("Set the Attachment fields");
  lblMsg.SetCaption("Some text goes here regarding the selection of the Attachments fields.");
  lstAttachments.SetStyle(forms::vbListBoxCheckbox);
  for (const char* field :
       {"LastName", "FirstName", "FullName", "CompanyName", "JobTitle", "NickName", "EMail1Address",
        "Title", "Department", "BusinessAddress", "MailingAddress", "HomeAddress"})
    lstAttachments.AddItem(field);
  cmdOk.SetCaption("&OK");
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetDefault(true);
  cmdCancel.SetCancel(true);
  // Hides rather than unloads, so the ticks in lstAttachments stay readable for whoever showed the
  // window.
  cmdOk.OnClick = [this] {
    blnCancel = false;
    Hide();
  };
  cmdCancel.OnClick = [this] {
    blnCancel = true;
    Hide();
  };
}

}  // namespace corvane::preview
