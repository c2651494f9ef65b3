// clsAdvFilter: the recipient filter table tblAdvanceFilter, kept as ADO
// XML in the body of the data e-mail "Corvane AdvanceSettings" of the
// settings folder. Built like clsCASE (see cls_case.h), with four columns
// (strField, strCondition, strValue, blnChecked), the rows sorted by
// strField after a load, and every row unticked in memory by LoadList so
// that no filter row is active when the wizard opens.
//
// A public creatable class (Corvane.clsAdvFilter): every member can also be
// called by name.
#pragma once

#include <string>

#include "platform/outlook/fwd.h"
#include "savedata/saved_table.h"

namespace corvane::savedata {

struct DataEmailKind;

inline constexpr const char* kAdvanceFilterSubject = "Corvane AdvanceSettings";

// The body a new filter data e-mail gets: the schema and no rows.
const std::string& AdvanceFilterInitialBody();
const DataEmailKind& AdvanceFilterDataEmail();

class clsAdvFilter : public SavedTable {
 public:
  clsAdvFilter();

  std::string TypeName() const override { return "clsAdvFilter"; }

  // The table's recordset: Empty until loaded, an unopened recordset after
  // a failed load.
  com::Variant& m_RsAdvSettings;

  bool AdvanceFilterMailSave(const com::Variant& rs);
  outlook::MailItemPtr AdvanceFilterMailMake(outlook::FolderPtr& objFolder);
  outlook::MailItemPtr AdvanceFilterMailGet();
  // Loads the table, sorted by strField when it has rows.
  bool AdvanceFilterMailOpen();
  // Loads the table and unticks every row in memory (the data e-mail keeps
  // its ticks until the next save).
  bool LoadList();
  // When the folder test says there is none, and a settings folder can be
  // had that holds no filter data e-mail, makes one there.
  void CreateCorvaneFolder();
  // True only when the settings FolderEntryid and FolderStoreid name a
  // folder whose path is the setting FolderPath.
  bool GetDefaultFolder();

 protected:
  bool SaveTable() override { return AdvanceFilterMailSave(m_RsAdvSettings); }
};

}  // namespace corvane::savedata
