// frmFilterContacts: the recipient-filter editor, the modal dialog the
// wizard's filter link opens. Its rows, their list and their storing come
// with the editor itself; so far the dialog holds its controls, offers the
// Outlook contact fields (the wizard replaces them with a file source's
// fields after loading it) and the four filter conditions, and on OK sets
// the wizard's two filter labels from the rows of gclsAdvFilter in effect
// and unloads itself. Cancel unloads it. It returns nothing to its opener.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

namespace corvane::savedata {

// The line between the twelve common contact fields and the others.
inline constexpr const char* kFilterFieldSeparator = "-------------------------------------";

// The entries the field picker offers for an Outlook source: the twelve
// common fields, the separator line, then the 47 others.
const std::vector<std::string>& FilterOutlookFields();
// The conditions, in the order the condition picker offers them.
const std::vector<std::string>& FilterConditions();

class frmFilterContacts : public forms::Form {
 public:
  frmFilterContacts();

  forms::Label Label1{*this, "Label1"};
  forms::ListView lstVFilter{*this, "lstVFilter"};
  forms::CommandButton cmdRemoveFilter{*this, "cmdRemoveFilter"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::Label Label6{*this, "Label6"};
  // Pick-only: the field tested and the condition.
  forms::ComboBox cboFields{*this, "cboFields"};
  forms::ComboBox cboCondition{*this, "cboCondition"};
  forms::TextBox txtValue{*this, "txtValue"};
  forms::CommandButton cmdFAddToList{*this, "cmdFAddToList"};
  forms::CommandButton cmdFOk{*this, "cmdFOk"};
  forms::CommandButton cmdFCancel{*this, "cmdFCancel"};

  // Sets the wizard's filter labels from the stored rows in effect, then
  // unloads the dialog.
  void cmdFOk_Click();
  void cmdFCancel_Click();

 protected:
  // Appends the separator and the further Outlook fields to the design's
  // twelve.
  void Form_Load() override;
};

}  // namespace corvane::savedata
