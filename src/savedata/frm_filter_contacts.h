// frmFilterContacts: the recipient-filter editor, the modal dialog the
// wizard's filter link opens. Its list holds the rows of the wizard's
// gclsAdvFilter ("WHERE", [field], condition, value; ticked = active); the
// person adds rows from the field and condition pickers (the Outlook
// contact fields, or a file source's fields the wizard puts in after the
// load), removes, ticks and sorts them. OK stores the whole list at once in
// the filter data e-mail and sets the wizard's two filter labels; a save
// that fails keeps the stored filter as it was and the dialog open. Cancel
// stores nothing. It returns nothing to its opener.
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

  // Asks about a half-entered row, stores the list's rows in their shown
  // order, sets the wizard's filter labels from them and unloads; stays
  // open when the person cancels the question or the save fails.
  void cmdFOk_Click();
  void cmdFCancel_Click();
  // Appends the entered row, ticked, after the checks of its entries;
  // false when one refused it.
  bool cmdFAddToList_Click();
  void cmdRemoveFilter_Click();
  void cboFields_Click();
  void cboCondition_Click();
  // A person's tick: refused for a field the field picker does not offer.
  void lstVFilter_ItemCheck(forms::ListItem& Item);
  void lstVFilter_DblClick();
  void lstVFilter_ColumnClick(forms::ColumnHeader& ColumnHeader);

 protected:
  // The columns, the stored rows, the separator and the further Outlook
  // fields after the design's twelve.
  void Form_Load() override;

 private:
  // The first failing check of the entry, after its message when `tell`.
  bool EntryRefused(bool tell);
  // The field picker's entries, read at the first tick after the load (the
  // wizard puts a file source's fields in after it).
  std::vector<std::string> m_FieldEntries;
};

}  // namespace corvane::savedata
