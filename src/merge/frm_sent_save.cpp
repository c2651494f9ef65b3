// frmSentSave and the click of the sent-copy links.
#include "merge/frm_sent_save.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/mailbox_folders.h"
#include "merge/mapi_namespace.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/constants.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

namespace {

using outlook::OlDefaultFolders;

// Lets the person choose where sent copies are filed, and keeps that choice in a link label: the
// caption and tooltip are for reading, the tag identifies the folder. A click on such a link runs
// SentFolderLinkClick, which loads the shared dialog, preselects from the tag, shows it modally
// and copies the choice back unless it was cancelled. Inside the dialog a second label of the same
// design holds the folder being picked, so the caller's link stays untouched until the end.
void CopyLink(const forms::Label& from, forms::Label& to) {
  to.SetCaption(from.Caption());
  to.SetToolTipText(from.ToolTipText());
  to.SetTag(from.Tag());
}

void TellAboutFolder(const std::string& text, const std::string& title) {
  forms::MsgBox(text, forms::vbInformation | forms::vbOKOnly, title + " - " + common::AppTitle());
}

// Preselects the dialog from the link's tag.
void Preselect(frmSentSave& dialog, const forms::Label& link, const outlook::Folder& deleted,
               const outlook::Folder& sent) {
  // A blank tag means no folder was recorded, so the dialog keeps its designed choice, the default
  // Sent Items folder.
  const std::string tag = runtime::Trim(link.Tag());
  if (tag.empty())
    return;
  if (tag == SentFolderTag(deleted)) {
    dialog.optSentItemsDelete.SetValue(true);
  } else if (tag == SentFolderTag(sent)) {
    dialog.optDefaultSentItems.SetValue(true);
    dialog.lblSentItemsFolder.SetToolTipText(sent.FolderPath());
  } else {
    // A tag matching neither default folder is taken as a folder picked earlier, and its label is
    // copied whole so that OK without a new pick hands the same folder back.
    dialog.optSentItemsSaveToFolder.SetValue(true);
    CopyLink(link, dialog.lblSentItemsFolder);
  }
}

// Puts the dialog's choice into the link.
void TakeChoice(const frmSentSave& dialog, forms::Label& link, const outlook::FolderPtr& deleted,
                const outlook::FolderPtr& sent) {
  if (dialog.optSentItemsDelete.Value()) {
    link.SetCaption(kDeletedItemsCaption);
    link.SetToolTipText(common::FolderPathGet(deleted));
    link.SetTag(SentFolderTag(*deleted));
  } else if (dialog.optDefaultSentItems.Value()) {
    link.SetCaption(kSentItemsCaption);
    link.SetToolTipText(kSentItemsToolTip);
    link.SetTag(SentFolderTag(*sent));
  } else {
    // If no folder was picked, the dialog's label still has its design, so the link gets the Sent
    // Items caption and a blank tag.
    CopyLink(dialog.lblSentItemsFolder, link);
  }
}

}  // namespace

// Entry ID first, then store ID. Preselect compares these strings whole, so the order and the
// comma must stay the same wherever a tag is built.
std::string SentFolderTag(const outlook::Folder& folder) {
  return folder.EntryID() + "," + folder.StoreID();
}

std::string SentFolderCaption(const std::string& folderName) {
  // A name of exactly kFolderCaptionLength characters is kept whole; a longer one is cut to that
  // length and gains three dots.
  if (runtime::Len(folderName) > kFolderCaptionLength)
    return runtime::Left(folderName, kFolderCaptionLength) + "...";
  return folderName;
}

void SentFolderLinkDesign(forms::Label& link) {
  link.SetCaption(kSentItemsCaption);
  link.SetToolTipText(kSentItemsToolTip);
  link.SetTag("");
  link.SetForeColor(kLinkBlue);
  link.SetMousePointer(forms::vbCustom);
}

void SentFolderLinkClick(forms::Label& link) {
  common::ReportErrors(link.Parent().Name() + ".lblSaveSentFolder_Click", [&] {
    frmSentSave& dialog = forms::Default<frmSentSave>();
    // Loaded before Preselect so that the options are set on a loaded form, ahead of the modal
    // show.
    dialog.Load();
    outlook::NameSpacePtr ns = MapiNamespace();
    const outlook::FolderPtr deleted = ns->GetDefaultFolder(OlDefaultFolders::olFolderDeletedItems);
    const outlook::FolderPtr sent = ns->GetDefaultFolder(OlDefaultFolders::olFolderSentMail);
    Preselect(dialog, link, *deleted, *sent);
    dialog.Show(forms::vbModal);
    // The choice is read from the dialog's controls, so this has to come before Unload. An error
    // earlier on is reported and leaves the link as it was.
    if (!dialog.blnCancel)
      TakeChoice(dialog, link, deleted, sent);
    dialog.Unload();
  });
}

frmSentSave::frmSentSave() : forms::Form("frmSentSave") {
  Label1.SetCaption("Where do you want to file the emails after they are sent?");
  optDefaultSentItems.SetCaption("Save in default Sent Items folder");
  optDefaultSentItems.SetValue(true);
  optSentItemsSaveToFolder.SetCaption("Save the Sent Items in this Folder:");
  SentFolderLinkDesign(lblSentItemsFolder);
  lblSentItemsFolder.SetEnabled(false);
  optSentItemsDelete.SetCaption("Do not file - Delete emails after sending.");
  cmdOk.SetCaption("&OK");
  cmdCancel.SetCaption("&Cancel");
  // Cancel is the default button as well as the Esc button, so Enter pressed away from the buttons
  // changes nothing.
  cmdCancel.SetDefault(true);
  cmdCancel.SetCancel(true);

  optDefaultSentItems.OnClick = [this] { lblSentItemsFolder.SetEnabled(false); };
  optSentItemsDelete.OnClick = [this] { lblSentItemsFolder.SetEnabled(false); };
  optSentItemsSaveToFolder.OnClick = [this] { lblSentItemsFolder.SetEnabled(true); };
  lblSentItemsFolder.OnClick = [this] { lblSentItemsFolder_Click(); };
  lblSentItemsFolder.OnMouseMove = [this](int32_t, int32_t, float, float) {
    lblSentItemsFolder.SetForeColor(kLinkRed);
  };
  // OK and Cancel hide the form instead of unloading it: hiding ends the modal show while the
  // options and the label remain readable for TakeChoice.
  cmdOk.OnClick = [this] {
    blnCancel = false;
    Hide();
  };
  cmdCancel.OnClick = [this] {
    blnCancel = true;
    Hide();
  };
}

void frmSentSave::Form_Load() {
  SetCaption("Sent Emails - " + common::AppTitle());
}

void frmSentSave::Form_QueryUnload(bool& /*cancel*/, int32_t unloadMode) {
  // The close box is a Cancel: the caller then changes nothing.
  if (unloadMode == forms::vbFormControlMenu)
    blnCancel = true;
}

// Pairs with the label's own mouse-move handler, which turns it red; moving over the bare form
// turns it blue again.
void frmSentSave::Form_MouseMove(int32_t, int32_t, float, float) {
  lblSentItemsFolder.SetForeColor(kLinkBlue);
}

void frmSentSave::lblSentItemsFolder_Click() {
  common::ReportErrors("frmSentSave.lblSentItemsFolder_Click", [&] {
    outlook::NameSpacePtr ns = MapiNamespace();
    // Asks again until a folder passes both checks or the picker returns none, in which case the
    // label keeps its earlier folder.
    for (;;) {
      outlook::FolderPtr folder = ns->PickFolder();
      if (!folder)
        return;
      const outlook::OlItemType kind = folder->DefaultItemType();
      // Folders for posts are accepted along with mail folders; any other kind brings a message
      // and another round.
      if (kind != outlook::OlItemType::olMailItem && kind != outlook::OlItemType::olPostItem) {
        TellAboutFolder("Please select a mail folder.", "Non-mail folder selected");
        continue;
      }
      // The label is written only after this last check, so its caption, tooltip and tag always
      // describe the same accepted folder.
      if (common::HavePermissionToFolder(folder)) {
        lblSentItemsFolder.SetCaption(SentFolderCaption(folder->Name()));
        lblSentItemsFolder.SetToolTipText(common::FolderPathGet(folder));
        lblSentItemsFolder.SetTag(SentFolderTag(*folder));
        lblSentItemsFolder.SetForeColor(kLinkBlue);
        return;
      }
      TellAboutFolder(
          "You do not have permission to file to the selected folder.\r\n\r\nChoose another "
          "folder.",
          "No permission");
    }
  });
}

}  // namespace corvane::merge
