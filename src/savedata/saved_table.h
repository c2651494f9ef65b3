// SavedTable: what the case table (clsCASE) and the filter table
// (clsAdvFilter) share: a recordset kept in a data e-mail, a current-row
// buffer between the caller and the recordset, a pending mode ("Add" after
// AddNew, "Edit" after a successful Edit, kept by Update) and the text of
// the last refusal (ErrorReport).
//
// Reading or setting a buffer field, Count, AbsolutePosition, AddNew, Edit,
// Update, Delete and LoadList first clear the error report. Every change
// (Update, Delete) rewrites the whole data e-mail at once through the
// table's own save.
//
// Errors: AbsolutePosition's assignment reports its own failures; the
// refusals of Edit, Update and Delete are told through ErrorReport and a
// False result; any other error (a table that is not open after a failed
// load, for one) raises com::ComError to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace corvane::savedata {

inline constexpr const char* kNoCurrentRecordToEdit =
    "Cannot go to Edit mode as there is no current record";
inline constexpr const char* kUpdateWithoutMode =
    "AddNew or Edit method must be done before the Update";
inline constexpr const char* kNoRecordToDelete = "No active record to delete";
inline constexpr const char* kAbsolutePositionTitle = "AbsolutePosition Get Error - Corvane";

// One row of a whole-table rewrite (strField2 is kept by cases only).
struct SavedRow {
  std::string strField;
  std::string strField2;
  std::string strCondition;
  std::string strValue;
  bool blnChecked = false;
};

class SavedTable : public com::DispatchObject {
 public:
  // The current-row buffer.
  std::string strField();
  void SetstrField(const std::string& value);
  std::string strCondition();
  void SetstrCondition(const std::string& value);
  std::string strValue();
  void SetstrValue(const std::string& value);
  bool blnChecked();
  void SetblnChecked(bool value);

  // Enters the "Add" mode and empties the buffer.
  void AddNew();
  // Enters the "Edit" mode when there is a current row; else False.
  bool Edit();
  // Writes the buffer (strValue trimmed) into a new row ("Add") or the
  // current row ("Edit") and saves; False without a mode. The mode stays.
  bool Update();
  // Deletes the current row and saves; False without one.
  bool Delete();
  // Deletes every row, last to first, saving after each.
  void DeleteAll();
  // Replaces every row by `rows`, in their order (strValue trimmed), and
  // saves the table once. False when the save failed (after its message):
  // the table then holds its old rows, and the data e-mail its old body.
  bool RowsReplace(const std::vector<SavedRow>& rows);
  // The number of rows; 0 while the table variable holds no object.
  int32_t Count();
  void SetCount(int32_t) {}
  // The last refusal text.
  const std::string& ErrorReport() const { return m_ErrorReport; }
  void SetErrorReport(const std::string& text) { m_ErrorReport = text; }
  // Read: the recordset's position as text ("-1", "-2", "-3" without a
  // current row). Set: moves to the 1-based row and fills the buffer; a
  // failure shows its description (exclamation, "AbsolutePosition Get
  // Error - Corvane") and keeps it as the error report.
  std::string AbsolutePosition();
  void SetAbsolutePosition(const std::string& position);

 protected:
  // withField2: the table has the strField2 column (cases).
  explicit SavedTable(bool withField2);

  // The variable holding the table's recordset (m_RsCASE, m_RsAdvSettings).
  com::Variant& TableVariable() { return m_Table; }
  // The table's recordset; error 424 when the variable holds none.
  ado::RecordsetPtr Recordset() const;
  // Saves the table variable through the class's own save.
  virtual bool SaveTable() = 0;
  void ClearErrorReport() { m_ErrorReport.clear(); }

  // The buffer field only cases have.
  std::string m_strField2;

  // Lists the shared members for calls by name; `tableName` is the name of
  // the table variable.
  void RegisterSharedMembers(const char* tableName);

 private:
  com::Variant m_Table;
  bool withField2_;
  std::string m_strField;
  std::string m_strCondition;
  std::string m_strValue;
  bool m_blnChecked = false;
  std::string m_Mode;
  std::string m_ErrorReport;
};

}  // namespace corvane::savedata
