// frmAddUnsubcribeWords: the unsubscribe key-word editor, opened modally by
// the collecting wizard's "Maintain Word List" link. It lists the words the
// collector looks for in subjects, in their stored order, and saves the
// list into the setting UnsubscribeKeyWords after every Add, Delete and
// Reset (an Add that was cancelled saves the unchanged list). New words are
// typed in frmEnterUnsbscrbWrd, which appends the accepted word to this
// form's list.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::donotsend {

// The words Reset restores, in their order.
inline constexpr const char* kDefaultKeyWords[] = {"unsubscribe", "undeliver"};

// The entries joined by the separator, in order; an entry met while the
// text built is still empty is taken without a separator, so empty entries
// at the front vanish.
std::string JoinKeyWords(const forms::ListBox& list);

class frmAddUnsubcribeWords : public forms::Form {
 public:
  frmAddUnsubcribeWords();

  forms::PictureBox pctAccountList{*this, "pctAccountList"};
  forms::Label Label1{*this, "Label1"};
  forms::ListBox lstUnsubscwrds{*this, "lstUnsubscwrds"};
  forms::CommandButton cmdAdd{*this, "cmdAdd"};
  forms::CommandButton cmdDelete{*this, "cmdDelete"};
  forms::CommandButton cmdReset{*this, "cmdReset"};
  forms::CommandButton cmdClose{*this, "cmdClose"};

 protected:
  void Form_Load() override;

 private:
  void AddClick();
  void DeleteClick();
  void ResetClick();
  // Delete is enabled while the list has an entry.
  void SetDeleteState();
  // Refreshes the list, sets the Delete state and stores the list.
  void SaveList();
};

}  // namespace corvane::donotsend
