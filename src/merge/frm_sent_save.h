// frmSentSave: the modal dialog that chooses where Outlook files the sent
// copy of each message: the default Sent Items folder, the Deleted Items
// folder ("Do not file"), or a mail or post folder the user picks and may
// file into. It is opened by the sent-copy links of the wizard's last page
// and of the drafts dialog (SentFolderLinkClick), which put the choice into
// the link: its caption, its tooltip and its Tag, the folder's EntryID +
// "," + StoreID (empty: Outlook's default place).
//
// blnCancel is True after Cancel (Esc, Enter) and after the title bar's
// close box, False after OK; the link then changes only after OK.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/outlook/folder.h"

namespace corvane::merge {

// The link colours (Windows colours are blue-green-red): blue normally, red
// under the mouse.
inline constexpr uint32_t kLinkBlue = 0xFF0000;
inline constexpr uint32_t kLinkRed = 0x0000FF;

// The design state of a sent-copy link.
inline constexpr const char* kSentItemsCaption = "Sent Items";
inline constexpr const char* kSentItemsToolTip = "Default Sent Items Folder";
inline constexpr const char* kDeletedItemsCaption = "Deleted Items (Do Not Save)";
// A folder name longer than this is cut to it and followed by "...".
inline constexpr int64_t kFolderCaptionLength = 20;

// The folder's EntryID + "," + StoreID, as a link's Tag holds it.
std::string SentFolderTag(const outlook::Folder& folder);
// The caption a picked folder gives a link.
std::string SentFolderCaption(const std::string& folderName);
// Gives a link the design state of a sent-copy link.
void SentFolderLinkDesign(forms::Label& link);

// The click of a sent-copy link: opens frmSentSave preselected from the
// link's Tag and, after OK, puts the choice into the link. An error is
// reported as "<form>.lblSaveSentFolder_Click" and leaves the link as it was.
void SentFolderLinkClick(forms::Label& link);

class frmSentSave : public forms::Form {
 public:
  frmSentSave();

  forms::Label Label1{*this, "Label1"};
  forms::OptionButton optDefaultSentItems{*this, "optDefaultSentItems"};
  forms::OptionButton optSentItemsSaveToFolder{*this, "optSentItemsSaveToFolder"};
  forms::Label lblSentItemsFolder{*this, "lblSentItemsFolder"};
  forms::OptionButton optSentItemsDelete{*this, "optSentItemsDelete"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  bool blnCancel = false;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int32_t unloadMode) override;
  void Form_MouseMove(int32_t button, int32_t shift, float x, float y) override;

 private:
  // Outlook's folder picker until a usable folder is picked or it is cancelled.
  void lblSentItemsFolder_Click();
};

}  // namespace corvane::merge
