// clsExternalFileInfo: the column map of a file source. For the sheets or
// tables the user chose it records which fields each has, in which column
// each field stands, and at which position of the wizard's field lists each
// field's values belong.
//
// It holds three in-memory recordsets of the same four text fields
// (FieldName, WorkSheetName, ColumnIndex, FieldListIndex, each adVarChar of
// 1,000 characters):
// - mRS_FirstSheet: the fields of the first sheet read, in column order;
//   the file layout of the field lists is made from it;
// - mRS_AllSheets: the fields of every sheet read, in the order added; the
//   row loaders walk it;
// - mRS_Temp: the distinct names met so far (while a later sheet is read:
//   the first sheet's names and the new names that sheet brings).
// A cache of four texts holds the record the positioning members last
// moved to.
//
// Names that repeat within one sheet are recorded with "_Copy_" + 1, 2, ...
// Repeats are found without regard to letter case, as every later lookup
// (the recipient recordset's columns, the list position) ignores it: a
// sheet with "Email" and "EMAIL" records "Email" and "EMAIL_Copy_1", so
// neither column takes the other's place. A later sheet's "email" still
// maps onto the first sheet's "Email", because the repeat checks are
// restricted to the sheet being read.
//
// Sheet names and header texts come from users' files; every lookup gives
// them to the recordsets as structured conditions, so no apostrophe or
// keyword in them can change what a lookup means.
//
// Two wizard instances may share one map (the hand-over to the editor's
// apartment), so it is held by shared_ptr; its members also answer calls by
// name, as a public class of the add-in does across apartments. Errors: only
// CheckAndCorrectFieldName reports its own (and gives ""); Reset_mRS_Temp
// ignores them; every other member lets the recordsets' ComError through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace corvane::ado {
class Recordset;
}

namespace corvane::filesources {

// The text FieldListIndex holds in mRS_Temp.
inline constexpr const char* kNotNeeded = "not needed";
// The suffix of a repeated name, before its number.
inline constexpr const char* kCopySuffix = "_Copy_";

class clsExternalFileInfo : public com::DispatchObject {
 public:
  clsExternalFileInfo();
  ~clsExternalFileInfo() override;
  std::string TypeName() const override { return "clsExternalFileInfo"; }

  // 1-4. The cache: the record last moved to.
  const std::string& strFieldName() const { return cacheFieldName_; }
  const std::string& strWorkSheetName() const { return cacheWorkSheetName_; }
  int32_t lngColumnIndex() const;
  int32_t lngFieldListIndex() const;
  // 5. Records one field of a sheet; strFieldName comes back as the name
  // recorded (with its "_Copy_" suffix when it repeats).
  void AddToRS(std::string& strFieldName, const std::string& strWorkSheetName, int32_t lngColIndx,
               bool blnFirstSheet);
  // 6-8. Moves to the 1-based record (within the current filter of
  // mRS_AllSheets) and fills the cache; 3021 outside the records.
  void AllSheets_AbsolutePosition(int32_t lngpos);
  const std::string& AllSheets_WorkSheetName() const { return cacheWorkSheetName_; }
  void FirstSheet_AbsolutePosition(int32_t lngpos);
  // 9-11. Record counts (mRS_AllSheets within its filter).
  int32_t AllSheets_Count() const;
  int32_t TempRS_Count() const;
  int32_t FirstSheet_Count() const;
  // 12. mRS_Temp becomes an independent copy of mRS_FirstSheet.
  void Reset_mRS_Temp();
  // 13. The 0-based position of the name (without regard to case) among
  // the first sheet's fields; -1 when absent. blnFirstSheet changes nothing.
  int32_t GetFieldListPosition(const std::string& strFieldName, bool blnFirstSheet) const;
  // 14. The file layout: the first sheet's n names, then the three flag
  // names; n + 3 Empty values. Raises 9 when the first sheet has no field.
  void LoadFieldNamesIntoArray(com::Variant& varFieldList, com::Variant& varFieldValues) const;
  // 15. The name under which strValue may be recorded in rsFields (within
  // the sheet strWSName when it is not ""); "" after a reported error.
  std::string CheckAndCorrectFieldName(const std::shared_ptr<ado::Recordset>& rsFields,
                                       const std::string& strValue,
                                       const std::string& strWSName) const;
  // 16-17. Restricts mRS_AllSheets to one sheet's records, or lifts that.
  void Filter_mRS_AllSheets(const std::string& strFilterBy_WsName);
  void Filter_mRS_AllSheets_Clear();

 private:
  void Cache(ado::Recordset& rs);
  void RegisterMembers();

  std::shared_ptr<ado::Recordset> mRS_FirstSheet;
  std::shared_ptr<ado::Recordset> mRS_AllSheets;
  std::shared_ptr<ado::Recordset> mRS_Temp;
  std::string cacheFieldName_;
  std::string cacheWorkSheetName_;
  std::string cacheColumnIndex_;
  std::string cacheFieldListIndex_;
};

}  // namespace corvane::filesources
