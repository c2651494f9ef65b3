// frmWizard: the merge wizard form, one default instance per apartment
// (forms::Default<frmWizard>()).
//
// This holds what the rest of the add-in reaches on the wizard so far: the
// source options of its source page, its merge-field list varFieldList
// (the column names of the recipient list) with the three accessors by
// which other code and other apartments read it, and the form's mouse
// pointer (the form's own). The pages, the step engine and the form's load
// and unload procedures are the wizard's own work and come with it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/variant.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::wizard {

// The names of the recipient list's flag columns, the last three entries of
// a file source's field list.
inline constexpr const char* kDuplicatesColumn = "Orvath_CRV_Duplicates";
inline constexpr const char* kDoNotSendToColumn = "Orvath_CRV_DoNotSendTo";
inline constexpr const char* kTickedColumn = "Orvath_CRV_Ticked";

class frmWizard : public forms::Form {
 public:
  frmWizard();

  // Source options of the source page: exactly one is selected. Reading one
  // loads the form (hidden), as touching any control does.
  forms::OptionButton optOutlookContacts{*this, "optOutlookContacts"};
  forms::OptionButton optDistList{*this, "optDistList"};
  forms::OptionButton optGAL{*this, "optGAL"};
  forms::OptionButton optGALAddrBk{*this, "optGALAddrBk"};
  forms::OptionButton optExcelFile{*this, "optExcelFile"};
  forms::OptionButton optCSV{*this, "optCSV"};
  forms::OptionButton optAccessFile{*this, "optAccessFile"};

  // True when an Excel, CSV or Access source is chosen: its field list ends
  // with the three flag columns.
  bool IsFileSourceSelected() const;

  // The merge-field names: Empty until the list is made, then an array of
  // texts (for a file source the file's fields, then the flag columns).
  com::Variant varFieldList;

  // The lower bound of varFieldList; 0 when the list has not been made.
  int32_t varFieldList_GetLBound() const;
  // The upper bound of varFieldList (the index of its last entry, not the
  // number of entries); 0 when the list has not been made.
  int32_t varFieldList_GetCount() const;
  // The entry at `index` as text; "" when the list has not been made; an
  // index outside the bounds raises 9, "Subscript out of range".
  std::string varFieldList_GetItem(int32_t& index) const;
};

}  // namespace corvane::wizard
