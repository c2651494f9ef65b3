// SavedTable: the row buffer and row operations of the case and filter
// tables (see saved_table.h).
#include "savedata/saved_table.h"

#include <span>

#include "common/error_report.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::savedata {
namespace {

// m_Mode starts out empty, so Update is refused until AddNew or a successful Edit has stored one
// of these two texts in it.
constexpr const char* kAddMode = "Add";
constexpr const char* kEditMode = "Edit";

// An empty recordset is at both ends at once, while one moved past either end sets a single flag,
// so both flags must be clear.
bool HasCurrentRow(const ado::Recordset& rs) {
  return !rs.IsBOF() && !rs.IsEOF();
}

}  // namespace

SavedTable::SavedTable(bool withField2) : withField2_(withField2) {}

// The table variable can be replaced by name from outside (see RegisterSharedMembers), so its type
// is checked at each use instead of once.
ado::RecordsetPtr SavedTable::Recordset() const {
  auto rs = std::dynamic_pointer_cast<ado::Recordset>(m_Table.AsObject());
  if (!rs)
    throw com::ComError(com::err::kObjectRequired);
  return rs;
}

// Since this and the other buffer accessors clear the error report, a caller must read ErrorReport
// before touching a field.
std::string SavedTable::strField() {
  ClearErrorReport();
  return m_strField;
}
void SavedTable::SetstrField(const std::string& value) {
  ClearErrorReport();
  m_strField = value;
}
std::string SavedTable::strCondition() {
  ClearErrorReport();
  return m_strCondition;
}
void SavedTable::SetstrCondition(const std::string& value) {
  ClearErrorReport();
  m_strCondition = value;
}
std::string SavedTable::strValue() {
  ClearErrorReport();
  return m_strValue;
}
void SavedTable::SetstrValue(const std::string& value) {
  ClearErrorReport();
  m_strValue = value;
}
bool SavedTable::blnChecked() {
  ClearErrorReport();
  return m_blnChecked;
}
void SavedTable::SetblnChecked(bool value) {
  ClearErrorReport();
  m_blnChecked = value;
}

// Touches only the buffer and the mode. The recordset gets its row in Update, so an abandoned
// AddNew leaves no blank row behind.
void SavedTable::AddNew() {
  ClearErrorReport();
  m_Mode = kAddMode;
  m_strField.clear();
  m_strField2.clear();
  m_strCondition.clear();
  m_strValue.clear();
  m_blnChecked = false;
}

// Does not load the row into the buffer; SetAbsolutePosition does that. After a move made any
// other way, Update would write whatever the buffer still holds. A refusal leaves the earlier mode
// in place.
bool SavedTable::Edit() {
  ClearErrorReport();
  if (HasCurrentRow(*Recordset())) {
    m_Mode = kEditMode;
    return true;
  }
  m_ErrorReport = kNoCurrentRecordToEdit;
  return false;
}

bool SavedTable::Update() {
  ClearErrorReport();
  // The trimmed text goes back into the buffer, so " abc " reads as "abc" afterwards, even when
  // the update is then refused.
  m_strValue = runtime::Trim(m_strValue);
  ado::RecordsetPtr rs = Recordset();
  // As the mode outlives the update, a second Update without a new AddNew adds another row from
  // the same buffer.
  if (m_Mode == kAddMode) {
    rs->AddNew();
  } else if (m_Mode != kEditMode) {
    m_ErrorReport = kUpdateWithoutMode;
    return false;
  }
  rs->Fields("strField").SetValue(com::Variant(m_strField));
  if (withField2_)
    rs->Fields("strField2").SetValue(com::Variant(m_strField2));
  rs->Fields("strCondition").SetValue(com::Variant(m_strCondition));
  rs->Fields("strValue").SetValue(com::Variant(m_strValue));
  rs->Fields("blnChecked").SetValue(com::Variant(m_blnChecked));
  // Commits the pending field values to the recordset, which must come before SaveTable writes the
  // table out.
  rs->Update();
  return SaveTable();
}

// The buffer and the mode are left alone, so the deleted row's values can still be read from the
// fields.
bool SavedTable::Delete() {
  ClearErrorReport();
  ado::RecordsetPtr rs = Recordset();
  if (!HasCurrentRow(*rs)) {
    m_ErrorReport = kNoRecordToDelete;
    return false;
  }
  rs->Delete();
  return SaveTable();
}

void SavedTable::DeleteAll() {
  // Going backwards keeps the remaining positions valid: with three rows it visits 3, 2 and 1, and
  // removing row 3 does not shift rows 1 and 2. The recordset is moved directly, which leaves the
  // buffer unfilled.
  for (int32_t n = Count(); n > 0; --n) {
    Recordset()->SetAbsolutePosition(n);
    Delete();
  }
}

bool SavedTable::RowsReplace(const std::vector<SavedRow>& rows) {
  ClearErrorReport();
  // The new table is built beside the old one, with its schema: the old
  // one stays the table's until the new one is saved.
  ado::RecordsetPtr old = Recordset();
  ado::RecordsetPtr table = ado::Recordset::Create();
  // The XML round trip copies the rows along with the schema, so the copy is emptied before the
  // new rows go in.
  table->OpenXml(old->SaveXml());
  while (table->RecordCount() > 0) {
    // A deleted row stays the current one until the cursor moves, hence the move before each
    // deletion.
    table->MoveFirst();
    table->Delete();
  }
  for (const SavedRow& row : rows) {
    table->AddNew();
    table->Fields("strField").SetValue(com::Variant(row.strField));
    if (withField2_)
      table->Fields("strField2").SetValue(com::Variant(row.strField2));
    table->Fields("strCondition").SetValue(com::Variant(row.strCondition));
    table->Fields("strValue").SetValue(com::Variant(runtime::Trim(row.strValue)));
    table->Fields("blnChecked").SetValue(com::Variant(row.blnChecked));
    table->Update();
  }
  // SaveTable writes whatever the table variable holds, so the new table must be in place before
  // the call. This copy keeps the old recordset alive for putting back when the save returns
  // false.
  const com::Variant previous = m_Table;
  m_Table = com::Variant(com::ObjectPtr(table));
  if (SaveTable())
    return true;
  m_Table = previous;
  return false;
}

int32_t SavedTable::Count() {
  ClearErrorReport();
  // Recordset() would raise here. Returning 0 also makes DeleteAll do nothing on a table that
  // holds no object.
  if (!m_Table.IsObject() || m_Table.IsNothing())
    return 0;
  return Recordset()->RecordCount();
}

std::string SavedTable::AbsolutePosition() {
  ClearErrorReport();
  return std::to_string(Recordset()->AbsolutePosition());
}

void SavedTable::SetAbsolutePosition(const std::string& position) {
  ClearErrorReport();
  try {
    ado::RecordsetPtr rs = Recordset();
    // The move comes before any buffer assignment, so when it raises, the fields keep their
    // earlier values.
    rs->SetAbsolutePosition(com::Variant(position));
    m_strField = runtime::CStr(rs->Fields("strField").Value());
    if (withField2_)
      m_strField2 = runtime::CStr(rs->Fields("strField2").Value());
    m_strCondition = runtime::CStr(rs->Fields("strCondition").Value());
    m_strValue = runtime::CStr(rs->Fields("strValue").Value());
    m_blnChecked = runtime::CBool(rs->Fields("blnChecked").Value());
  } catch (...) {
    const com::ComError error = common::CurrentError("AbsolutePosition");
    forms::MsgBox(error.Description(), forms::vbExclamation, kAbsolutePositionTitle);
    m_ErrorReport = error.Description();
  }
}

// Calls by name run through the same accessors as C++ callers, so they clear the error report too,
// with values converted by CStr or CBool. The table variable is the exception: it is read and
// replaced directly. Assigning Count is accepted and ignored. strField2 is not listed here.
void SavedTable::RegisterSharedMembers(const char* tableName) {
  using Args = std::span<com::Variant>;
  Members()
      .Property(
          tableName, [this] { return m_Table; }, [this](const com::Variant& v) { m_Table = v; })
      .Property(
          "strField", [this] { return com::Variant(strField()); },
          [this](const com::Variant& v) { SetstrField(runtime::CStr(v)); })
      .Property(
          "strCondition", [this] { return com::Variant(strCondition()); },
          [this](const com::Variant& v) { SetstrCondition(runtime::CStr(v)); })
      .Property(
          "strValue", [this] { return com::Variant(strValue()); },
          [this](const com::Variant& v) { SetstrValue(runtime::CStr(v)); })
      .Property(
          "blnChecked", [this] { return com::Variant(blnChecked()); },
          [this](const com::Variant& v) { SetblnChecked(runtime::CBool(v)); })
      .Property(
          "Count", [this] { return com::Variant(Count()); }, [](const com::Variant&) {})
      .Property(
          "ErrorReport", [this] { return com::Variant(ErrorReport()); },
          [this](const com::Variant& v) { SetErrorReport(runtime::CStr(v)); })
      .Property(
          "AbsolutePosition", [this] { return com::Variant(AbsolutePosition()); },
          [this](const com::Variant& v) { SetAbsolutePosition(runtime::CStr(v)); })
      .Method("AddNew", 0,
              [this](Args) {
                AddNew();
                return com::Variant();
              })
      .Method("Edit", 0, [this](Args) { return com::Variant(Edit()); })
      .Method("Update", 0, [this](Args) { return com::Variant(Update()); })
      .Method("Delete", 0, [this](Args) { return com::Variant(Delete()); })
      .Method("DeleteAll", 0, [this](Args) {
        DeleteAll();
        return com::Variant();
      });
}

}  // namespace corvane::savedata
