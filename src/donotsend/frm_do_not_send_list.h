// frmDoNotSendList: the do-not-send list editor, the modal dialog in which
// the user sees the addresses the wizard leaves out and adds to them.
//
// The list shows the stored table, one entry per address as stored
// (apostrophes doubled), padded with blanks to 500 characters, sorted and
// with extended selection; a blank address shows as "[No Email address
// given]". Add opens the collecting wizard: over Outlook's main window
// (checked first) when the editor was opened from there, straight on its
// typing page when the merge wizard opened the editor. The wizard adds the
// entries for the addresses it stored (AddToList, DisableEnableAddEdit).
// Edit (or a double-click) opens frmGetUserInput on the current entry and
// replaces the selected entries by the dialog's lines in one load and save;
// Delete removes the selected entries after a question.
//
// Every operation loads the table anew and saves it at once; a table that
// fails to load (its message shown) is never saved, so a damaged data
// e-mail stays as it is. An entry is matched to its row by its address
// (trimmed; "" for the placeholder), never by its position: the list sorts
// the padded entries and the table its addresses, and the two orders can
// differ.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::donotsend {

class clsDoNotSendList;

inline constexpr const char* kNoEmailGiven = "[No Email address given]";
// The width an entry is padded to with blanks.
inline constexpr size_t kEntryWidth = 500;

// The entry for an address: the address followed by blanks up to 500
// characters (a longer address is listed whole).
std::string PaddedEntry(const std::string& address);
// The width of the text in pixels, measured with the form's font, plus 10.
int32_t EntryExtent(const forms::Form& form, const std::string& text);

class frmDoNotSendList : public forms::Form {
 public:
  frmDoNotSendList();

  forms::PictureBox pctAccountList{*this, "pctAccountList"};
  forms::Label lblStatus{*this, "lblStatus"};
  forms::Label Label{*this, "Label"};
  forms::ListBox lstDoNotSendEmailAddress{*this, "lstDoNotSendEmailAddress"};
  forms::CommandButton cmdAdd{*this, "cmdAdd"};
  forms::CommandButton cmdEdit{*this, "cmdEdit"};
  forms::CommandButton cmdDelete{*this, "cmdDelete"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // True when the wizard opened the list, False from Outlook's main window;
  // Load clears it, so only a value set after loading counts.
  bool blnOpenedFromWizard = false;

  // Fills the list from the stored table.
  void PopulateList();
  // Adds the entry for the address and selects it.
  void AddToList(std::string& strEmail);
  // Add always; Edit with exactly one entry selected; Delete with one or more.
  void DisableEnableAddEdit();
  // Deletes the selected entries from the table and the list and saves.
  void deleteEmail();
  // Adds the lines of the input dialog (unless it was cancelled) to the
  // table and the list and saves.
  void AddEmail();

 protected:
  void Form_Load() override;

 private:
  void AddClick();
  void EditClick();
  void DeleteClick();
  // Opens the input dialog on the current entry; on OK replaces the
  // selected entries by its lines.
  void EditCurrent();
  // Removes the selected entries' rows from the loaded table, and the
  // entries whose row went; then the button states and a first selection.
  void RemoveSelected(clsDoNotSendList& table);
  // Adds the non-empty lines (tabs removed, trimmed) to the loaded table,
  // and an entry for each address added.
  void AddLines(clsDoNotSendList& table, const std::string& text);
  // Selects the first entry when the table has rows and none is selected.
  void SelectFirstIfNone(clsDoNotSendList& table);
};

}  // namespace corvane::donotsend
