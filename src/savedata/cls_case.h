// clsCASE: the case table tblCase, the user's conditional-text rules, kept
// as ADO XML in the body of the data e-mail "Corvane CASES" of the settings
// folder. Each holder (start-up, the wizard) makes its own object and loads
// the table afresh, so a change made through one object is seen by another
// after its next LoadList.
//
// Columns: strField (the tested merge field in brackets), strField2 (what
// is inserted: a field in brackets, a custom text, or ""), strCondition,
// strValue (stored trimmed) and blnChecked (the case is applied).
//
// A public creatable class (Corvane.clsCASE): every member can also be
// called by name. See SavedTable for the row buffer and its operations.
#pragma once

#include <string>

#include "platform/outlook/fwd.h"
#include "savedata/saved_table.h"

namespace corvane::savedata {

struct DataEmailKind;

inline constexpr const char* kCasesSubject = "Corvane CASES";

// The body a new case data e-mail gets: the schema and six ticked
// "IS EMPTY" cases inserting nothing.
const std::string& CasesInitialBody();
const DataEmailKind& CasesDataEmail();

class clsCASE : public SavedTable {
 public:
  clsCASE();

  std::string TypeName() const override { return "clsCASE"; }

  // The table's recordset: Empty until loaded, an unopened recordset after
  // a failed load.
  com::Variant& m_RsCASE;

  std::string strField2();
  void SetstrField2(const std::string& value);

  // Writes rs as the body of the case data e-mail; True when saved.
  bool CaseSave(const com::Variant& rs);
  // A new case data e-mail with the initial body, moved into objFolder;
  // nullptr (after the folder message) when the move failed.
  outlook::MailItemPtr CaseMailMake(outlook::FolderPtr& objFolder);
  // The case data e-mail of the settings folder, made when missing; nullptr
  // without a settings folder (after its message).
  outlook::MailItemPtr CaseMailGet();
  // Loads m_RsCASE from the data e-mail; False (after the corrupted-data
  // message for a body that is no table) when it could not.
  bool CaseMailOpen();
  // Clears the error report and loads the table.
  bool LoadList();
  // Makes sure the settings folder exists (start-up); when the folder test
  // says it does not, and a settings folder can be had that holds no case
  // data e-mail, makes one there.
  void CreateCorvaneFolder();
  // True when the settings folder, or its older form, exists.
  bool GetDefaultFolder();

  // The key of the row at that 1-based position ("" outside the table),
  // the same for as long as the row lives in this object's table: rows
  // added or removed around it leave it alone. Read without moving to the
  // row. The wizard keeps it with each case row (a row added by Update is
  // the last one), so an edit or a removal reaches the saved case the row
  // shows, whatever order the list has been given since. Nothing of it is
  // stored in the data e-mail.
  std::string RowKey(int32_t position);
  // The 1-based position of the row with that key; 0 when no row of the
  // table has it (an empty key, a removed row, another object's key).
  int32_t PositionOfKey(const std::string& key);

 protected:
  bool SaveTable() override { return CaseSave(m_RsCASE); }
};

}  // namespace corvane::savedata
