// frmAdditionalFields: its design, the tab strip and the two buttons.
#include "preview/frm_additional_fields.h"

#include <initializer_list>

namespace corvane::preview {

namespace {

// Puts each control into the frame.
void Place(forms::Frame& frame, std::initializer_list<forms::Control*> controls) {
  for (forms::Control* control : controls)
    control->SetContainer(&frame);
}

void Fill(forms::ComboBox& list, std::initializer_list<const char*> entries) {
  // A drop-down list lets the user pick an entry but not type one, so the choice is limited to the
  // entries added here.
  list.SetStyle(forms::vbComboDropDownList);
  for (const char* entry : entries)
    list.AddItem(entry);
}

}  // namespace

// Lays out three frames on the same spot, one for each tab, with only the Basic one in view, then
// fills them and connects the events. The handlers capture this, so they are good only as long as
// the form lives.
frmAdditionalFields::frmAdditionalFields() : forms::Form("frmAdditionalFields") {
  SetCaption("Corvane - Configure additional data fields");
  SetWidth(8400);
  SetHeight(6600);
  tsAttachCCBCC.Move(120, 120, 8040, 5160);
  // The order of the tabs must match the order of the frames, because tsAttachCCBCC_Click works
  // out the frame from the tab's index.
  for (const char* tab : {"Basic", "Attachments", "CC/BCC"})
    tsAttachCCBCC.Tabs().Add(0, "", tab);
  for (int32_t i = kFrameBasic; i <= kFrameCCBCC; ++i) {
    fraAttachCCBCC(i).SetLeft(i == kFrameBasic ? kAdditionalFieldsFrameShown
                                               : kAdditionalFieldsFrameParked);
    // Move is given the Left just set, so it sets the top and size without undoing which frame is
    // shown and which are parked.
    fraAttachCCBCC(i).Move(fraAttachCCBCC(i).Left(), 480, 7560, 4680);
    fraAttachCCBCC(i).SetCaption("");
    imgTab(i).SetContainer(&fraAttachCCBCC(i));
  }

  forms::Frame& basic = fraAttachCCBCC(kFrameBasic);
  Label1(0).SetCaption(
      "Which field in your data list contains the following basic information that will be used "
      "to Corvane?");
  Label1(0).SetFontBold(true);
  Label2.SetCaption("Recipient's Email Address:");
  Fill(cboEmail, {"Email1Address", "Email2Address", "Email3Address"});
  Label5.SetCaption("Recipient's Name:");
  Fill(cboName, {" < No Name >", "FirstName \" \" LastName", "FullName", "Default"});
  Label6.SetCaption("Recipient's Company:");
  Fill(cboCompany, {"CompanyName"});
  Label8.SetCaption("TIPS:");
  Label7.SetCaption("1. The EmailAddress field is compulsory.");
  Label9.SetCaption(
      "2. The field that you select for Name will be used as the display name in the To field of "
      "the email to each recipient.");
  Place(basic, {&Label1(0), &Label2, &cboEmail, &Label5, &cboName, &Label6, &cboCompany, &Label8,
                &Label7, &Label9});

  forms::Frame& attachments = fraAttachCCBCC(kFrameAttachments);
  Label14.SetCaption(
      "Will you be sending a different attachment to each person in your list? If yes, which "
      "field contains the filename (with path) of the attachments?");
  Label14.SetFontBold(true);
  // Checkboxes allow more than one field to be ticked. Unlike the drop-down lists, this list gets
  // no entries in the constructor.
  lstAttachments.SetStyle(forms::vbListBoxCheckbox);
  Label12.SetCaption(
      "TIPS: You only need to set this field if you will be sending DIFFERENT attachments to "
      "different people.");
  Label11.SetCaption(
      "If you need to send the SAME attachment(s) to all recipients, then do not tick any field "
      "in the list above. Instead attach the files to the email before carrying out the merge.");
  Place(attachments, {&Label14, &lstAttachments, &Label12, &Label11});

  forms::Frame& ccbcc = fraAttachCCBCC(kFrameCCBCC);
  Label16.SetCaption("Will emails be CCed or BCCed to different people based on your data?");
  Label16.SetFontBold(true);
  // Label1 is indexed across frames: 0 is the heading on the Basic frame, 2 the CC label and 1 the
  // BCC label here.
  Label1(2).SetCaption("CC Email To:");
  Fill(cboCC, {kNoCCEntry, "EMail1Address", "Email2Address", "Email3Address"});
  Label1(1).SetCaption("BCC Email To:");
  Fill(cboBCC, {kNoBCCEntry, "EMail1Address", "Email2Address", "Email3Address"});
  Label18.SetCaption(
      "TIPS: You need to set these fields if you want to CC or BCC to different people depending "
      "on who the email is being sent to.");
  Label19.SetCaption(
      "If all emails will be CCed or BCCed to the SAME email addresses then leave the above "
      "fields empty. Instead add the CC or BCC email address(es) to the email before carrying out "
      "the merge.");
  // Being contained in the frame is what makes these controls come and go with it when a tab click
  // changes only the frame's Left.
  Place(ccbcc, {&Label16, &Label1(2), &cboCC, &Label1(1), &cboBCC, &Label18, &Label19});

  cmdOk.SetCaption("&OK");
  cmdOk.Move(5640, 5400);
  cmdCancel.Move(6960, 5400);
  cmdCancel.SetCaption("&Cancel");
  // Cancel is both the default and the cancel button, so Enter, unless another button has the
  // focus, gives up the choices just as Esc does.
  cmdCancel.SetDefault(true);
  cmdCancel.SetCancel(true);

  tsAttachCCBCC.OnClick = [this] { tsAttachCCBCC_Click(); };
  // blnCancel is set before Hide, so code that goes on once the form is hidden finds the answer
  // ready. Hiding does not unload the form, and the chosen entries can still be read.
  cmdOk.OnClick = [this] {
    blnCancel = false;
    Hide();
  };
  cmdCancel.OnClick = [this] {
    blnCancel = true;
    Hide();
  };
}

// Starts from cancelled, and a click on OK turns it round.
void frmAdditionalFields::Form_Load() {
  // A close by the title bar abandons the choices, as Cancel does.
  blnCancel = true;
}

void frmAdditionalFields::tsAttachCCBCC_Click() {
  const std::shared_ptr<forms::Tab> tab = tsAttachCCBCC.SelectedItem();
  // With no tab selected the frames stay as they are.
  if (!tab)
    return;
  const int32_t n = tab->Index();
  // Tabs count from 1 and frames from 0, and the remainders pick the other two frames. Tab 1 shows
  // frame 0 and parks 1 and 2; tab 2 shows 1 and parks 2 and 0; tab 3 shows 2 and parks 0 and 1.
  fraAttachCCBCC(n - 1).SetLeft(kAdditionalFieldsFrameShown);
  fraAttachCCBCC(n % 3).SetLeft(kAdditionalFieldsFrameParked);
  fraAttachCCBCC((n + 1) % 3).SetLeft(kAdditionalFieldsFrameParked);
}

}  // namespace corvane::preview
