// frmCCandBCC: its design and its two buttons.
#include "preview/frm_cc_and_bcc.h"

#include <string>

#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview {

namespace {

// The chosen entry, trimmed; "" for the first entry (none) or no choice.
std::string Chosen(const forms::ComboBox& list) {
  // ListIndex is -1 with nothing chosen and 0 on the first entry, so one test covers both; index 1
  // gives "EMail1Address".
  if (list.ListIndex() <= 0)
    return "";
  return runtime::Trim(list.Text());
}

}  // namespace

frmCCandBCC::frmCCandBCC() : forms::Form("frmCCandBCC") {
  SetCaption("Set the CC and BCC fields");
  lblMsg.SetCaption("Some text goes here regarding the selection of the CC and BCC fields.");
  Label1(0).SetCaption("CC Email To:");
  Label1(1).SetCaption("BCC Email To:");
  for (forms::ComboBox* list : {&cboCC, &cboBCC})
    list->SetStyle(forms::vbComboDropDownList);
  // These entries must be added first, because Chosen takes index 0 as none; the address fields
  // then follow at 1 to 3.
  cboCC.AddItem(" < NO CC >");
  cboBCC.AddItem(" < NO BCC >");
  for (const char* field : {"EMail1Address", "Email2Address", "Email3Address"}) {
    cboCC.AddItem(field);
    cboBCC.AddItem(field);
  }
  cmdOk.SetCaption("&OK");
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdOk.OnClick = [this] { cmdOk_Click(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

// Reads both lists while the form is still loaded and unloads it last. Cancel goes straight to
// Unload, so the wizard keeps the fields it had.
void frmCCandBCC::cmdOk_Click() {
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  wizard.CC_BCC_Attach_SetBCC(Chosen(cboBCC));
  wizard.CC_BCC_Attach_SetCC(Chosen(cboCC));
  Unload();
}

}  // namespace corvane::preview
