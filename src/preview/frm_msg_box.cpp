// frmMsgBox: its design, its activation texts and its help link.
#include "preview/frm_msg_box.h"

#include "common/app_globals.h"
#include "common/help.h"

namespace corvane::preview {

namespace {

// Explains why no contacts were loaded and links to a help topic. The constructor sets complete
// default texts, and activation rewrites those that depend on strSource, which the caller can set
// only once the object exists. Mouse moves over the link, its neighbouring label and the form
// recolour the link between them.
constexpr const char* kDesignCaption = "Unable to load contacts";
constexpr uint32_t kLinkRed = 0xFF;
constexpr uint32_t kLinkBlue = 0xFF0000;

}  // namespace

frmMsgBox::frmMsgBox() : forms::Form("frmMsgBox") {
  SetCaption(kDesignCaption);
  lblLabel1.SetCaption("No contacts were loaded from the selected worksheet.");
  Label2.SetCaption("The most likely reasons for this are:");
  lblLabel2.SetCaption("1. There are no contacts on the selected worksheet");
  Label4.SetCaption("2. The first row does not contain valid field/column names");
  Label5.SetCaption(
      "3. It is not clear which field has the email address                      (the "
      "field/column name for this must be Email1Address)");
  Label6.SetCaption(
      "For  more information on formatting your data so that it will be loaded by Corvane, "
      "please ");
  lblUrl.SetCaption("click here");
  lblUrl.SetForeColor(kLinkBlue);
  cmdOK.SetCaption("&OK");
  cmdOK.SetDefault(true);

  // strURL is read at the click, not when the handler is set, so a value assigned after
  // construction is the one used.
  lblUrl.OnClick = [this] { common::HelpTopicShow(strURL); };
  lblUrl.OnMouseMove = [this](int32_t, int32_t, float, float) { lblUrl.SetForeColor(kLinkRed); };
  Label6.OnMouseMove = [this](int32_t, int32_t, float, float) { lblUrl.SetForeColor(kLinkBlue); };
  cmdOK.OnClick = [this] { Unload(); };
}

void frmMsgBox::Form_Load() {
  blnActivated = false;
}

void frmMsgBox::Form_Activate() {
  if (!blnActivated) {
    blnActivated = true;
    SetCaption(std::string(kDesignCaption) + " - " + common::AppTitle());
  }
  // Runs on each activation, outside the once-per-load guard, so a changed strSource shows up.
  lblLabel1.SetCaption("No contacts were loaded from the selected " + strSource + ".");
  lblLabel2.SetCaption("1. There are no contacts on the selected " + strSource);
}

void frmMsgBox::Form_MouseMove(int32_t, int32_t, float, float) {
  lblUrl.SetForeColor(kLinkBlue);
}

}  // namespace corvane::preview
