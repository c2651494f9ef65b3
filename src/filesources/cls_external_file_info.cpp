// clsExternalFileInfo: the column map's recordsets and members (see the
// header).
#include "filesources/cls_external_file_info.h"

#include <span>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/recordset_filter.h"
#include "common/trace.h"
#include "filesources/merge_field_lists.h"
#include "platform/ado/criteria.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/conversions.h"

namespace corvane::filesources {

namespace {

// Records which column of which sheet holds each field, in three in-memory recordsets with the
// same four text fields. AddToRS writes a column to the first sheet's set if it belongs there, to
// the set of distinct names if the name is new, and to the set of all sheets. The list positions
// stored there are looked up in the first sheet's set, so that sheet's columns have to be added
// before those of other sheets. Readers pick a row with an AbsolutePosition method, which copies
// it into the cache that the index getters read.
constexpr int32_t kColumnSize = 1000;
constexpr const char* kFieldName = "FieldName";
constexpr const char* kWorkSheetName = "WorkSheetName";
constexpr const char* kColumnIndex = "ColumnIndex";
constexpr const char* kFieldListIndex = "FieldListIndex";

// ADO takes new fields only while a recordset is closed, so they are appended before Open. Numbers
// are stored as text as well and converted back by the getters.
std::shared_ptr<ado::Recordset> NewMapRecordset() {
  auto rs = ado::Recordset::Create();
  for (const char* name : {kFieldName, kWorkSheetName, kColumnIndex, kFieldListIndex})
    rs->Fields().Append(name, ado::DataType::adVarChar, kColumnSize);
  rs->Open();
  return rs;
}

void AddRecord(ado::Recordset& rs, const std::string& fieldName, const std::string& sheetName,
               const std::string& columnIndex, const std::string& fieldListIndex) {
  // Names and values are paired by position, so both lists must keep the same order. AddNew with
  // values stores the record at once, without a separate Update.
  rs.AddNew(std::vector<std::string>{kFieldName, kWorkSheetName, kColumnIndex, kFieldListIndex},
            std::vector<com::Variant>{com::Variant(fieldName), com::Variant(sheetName),
                                      com::Variant(columnIndex), com::Variant(fieldListIndex)});
}

// Null is turned into empty text first, since it has no string form to convert to.
std::string Text(ado::Recordset& rs, const char* field) {
  const com::Variant value = rs.Fields(field).Value();
  return value.IsNull() ? std::string() : runtime::CStr(value);
}

ado::Condition NameIs(const std::string& name) {
  return ado::Condition{kFieldName, ado::CompareOp::Equal, ado::Literal::Of(name)};
}

}  // namespace

// All three recordsets are open from the start, so counts and filters work before the first
// AddToRS.
clsExternalFileInfo::clsExternalFileInfo()
    : mRS_FirstSheet(NewMapRecordset()),
      mRS_AllSheets(NewMapRecordset()),
      mRS_Temp(NewMapRecordset()) {
  RegisterMembers();
}

// Makes the members callable by name with Variant arguments; the number after a method's name is
// its argument count. The lambdas hold this, so they are valid only as long as the object is.
void clsExternalFileInfo::RegisterMembers() {
  using com::Variant;
  using Args = std::span<Variant>;
  auto text = [](const Variant& v) { return v.IsNull() ? std::string() : runtime::CStr(v); };
  Members()
      .Property("strFieldName", [this] { return Variant(strFieldName()); })
      .Property("strWorkSheetName", [this] { return Variant(strWorkSheetName()); })
      .Property("lngColumnIndex", [this] { return Variant(lngColumnIndex()); })
      .Property("lngFieldListIndex", [this] { return Variant(lngFieldListIndex()); })
      .Method("AddToRS", 4,
              [this, text](Args a) {
                std::string name = text(a[0]);
                AddToRS(name, text(a[1]), runtime::CLng(a[2]), runtime::CBool(a[3]));
                // AddToRS may change the name, so it is written back to the argument and a caller
                // by name sees the corrected one, as a direct caller does.
                a[0] = Variant(name);
                return Variant();
              })
      .Method("AllSheets_AbsolutePosition", 1,
              [this](Args a) {
                AllSheets_AbsolutePosition(runtime::CLng(a[0]));
                return Variant();
              })
      .Property("AllSheets_WorkSheetName", [this] { return Variant(AllSheets_WorkSheetName()); })
      .Method("FirstSheet_AbsolutePosition", 1,
              [this](Args a) {
                FirstSheet_AbsolutePosition(runtime::CLng(a[0]));
                return Variant();
              })
      .Property("AllSheets_Count", [this] { return Variant(AllSheets_Count()); })
      .Property("TempRS_Count", [this] { return Variant(TempRS_Count()); })
      .Property("FirstSheet_Count", [this] { return Variant(FirstSheet_Count()); })
      .Method("Reset_mRS_Temp", 0,
              [this](Args) {
                Reset_mRS_Temp();
                return Variant();
              })
      .Method("GetFieldListPosition", 2,
              [this, text](Args a) {
                return Variant(GetFieldListPosition(text(a[0]), runtime::CBool(a[1])));
              })
      .Method("LoadFieldNamesIntoArray", 2,
              [this](Args a) {
                // The array elements are passed on directly, so the lists filled in by the method
                // reach the caller.
                LoadFieldNamesIntoArray(a[0], a[1]);
                return Variant();
              })
      .Method("CheckAndCorrectFieldName", 3,
              [this, text](Args a) {
                auto rs = a[0].IsObject()
                              ? std::dynamic_pointer_cast<ado::Recordset>(a[0].AsObject())
                              : nullptr;
                return Variant(CheckAndCorrectFieldName(rs, text(a[1]), text(a[2])));
              })
      .Method("Filter_mRS_AllSheets", 1,
              [this, text](Args a) {
                Filter_mRS_AllSheets(text(a[0]));
                return Variant();
              })
      .Method("Filter_mRS_AllSheets_Clear", 0, [this](Args) {
        Filter_mRS_AllSheets_Clear();
        return Variant();
      });
}

clsExternalFileInfo::~clsExternalFileInfo() = default;

// Refers to the row last chosen through either AbsolutePosition method, as both fill the same
// cache.
int32_t clsExternalFileInfo::lngColumnIndex() const {
  return runtime::CLng(com::Variant(cacheColumnIndex_));
}

int32_t clsExternalFileInfo::lngFieldListIndex() const {
  return runtime::CLng(com::Variant(cacheFieldListIndex_));
}

// Adds one column to the recordsets. strFieldName is changed in place: each correction is carried
// into the next step, and the caller ends up with the name stored last.
void clsExternalFileInfo::AddToRS(std::string& strFieldName, const std::string& strWorkSheetName,
                                  int32_t lngColIndx, bool blnFirstSheet) {
  common::WriteLog("clsExternalFileInfo.AddToRS");
  const std::string column = std::to_string(lngColIndx);
  // 1. The first sheet's own record, at the next position.
  if (blnFirstSheet) {
    strFieldName = CheckAndCorrectFieldName(mRS_FirstSheet, strFieldName, "");
    // The count is taken before the record is added, so positions start at 0: the third field
    // finds two records and gets 2.
    AddRecord(*mRS_FirstSheet, strFieldName, strWorkSheetName, column,
              std::to_string(mRS_FirstSheet->RecordCount()));
  }
  // 2-3. A name not met yet joins the distinct names.
  strFieldName = CheckAndCorrectFieldName(mRS_Temp, strFieldName, strWorkSheetName);
  mRS_Temp->SetFilter(ado::Criteria::Where(NameIs(strFieldName)));
  const bool known = mRS_Temp->RecordCount() > 0;
  // The count has to be read before this and the filter removed after it; left on, it would limit
  // TempRS_Count and later searches to this one name.
  mRS_Temp->SetFilter("");
  if (!known)
    AddRecord(*mRS_Temp, strFieldName, strWorkSheetName, column, kNotNeeded);
  // 4-5. Every sheet's record, with the list position of its name.
  strFieldName = CheckAndCorrectFieldName(mRS_AllSheets, strFieldName, strWorkSheetName);
  // Looked up after step 1, so a first-sheet field can find its own record. A name the first sheet
  // does not have is stored with -1.
  AddRecord(*mRS_AllSheets, strFieldName, strWorkSheetName, column,
            std::to_string(GetFieldListPosition(strFieldName, blnFirstSheet)));
}

std::string clsExternalFileInfo::CheckAndCorrectFieldName(
    const std::shared_ptr<ado::Recordset>& rsFields, const std::string& strValue,
    const std::string& strWSName) const {
  common::WriteLog("clsExternalFileInfo.CheckAndCorrectFieldName");
  try {
    std::string candidate = strValue;
    // Tries the name as given, then with the suffix and 1, 2 and so on, until the filter finds no
    // record. The loop has no upper limit; a free name or an error ends it.
    for (int64_t i = 1;; ++i) {
      const com::Variant filtered = common::FilterField(rsFields, kFieldName, candidate, strWSName);
      const auto clone = filtered.IsObject()
                             ? std::dynamic_pointer_cast<ado::Recordset>(filtered.AsObject())
                             : nullptr;
      if (!clone)
        throw com::ComError(com::err::kObjectVariableNotSet);
      // Taken when the sheet already holds the name in any letter case.
      if (clone->RecordCount() == 0)
        return candidate;
      // Built from strValue each time, not from the last candidate, so the suffix appears once:
      // after a taken name come name, suffix, 1 and then name, suffix, 2.
      candidate = strValue + kCopySuffix + std::to_string(i);
    }
  } catch (...) {
    const com::ComError error = common::CurrentError("clsExternalFileInfo");
    // Errors end here: the user sees the message and the caller gets an empty name instead of an
    // exception.
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      "clsExternalFileInfo.CheckAndCorrectFieldName - " + common::AppTitle());
    return std::string();
  }
}

// Gives the zero-based place of a name among the first sheet's fields, or -1 when that sheet is
// empty or lacks it.
int32_t clsExternalFileInfo::GetFieldListPosition(const std::string& strFieldName,
                                                  bool /*blnFirstSheet*/) const {
  common::WriteLog("clsExternalFileInfo.GetFieldListPosition");
  if (mRS_FirstSheet->RecordCount() == 0)
    return -1;
  // Starts at the first record whatever the current one is, since other methods move it. The
  // search moves the current record too, but leaves the cached values alone.
  mRS_FirstSheet->Find(NameIs(strFieldName), 0, ado::SearchDirection::adSearchForward,
                       com::Variant(ado::adBookmarkFirst));
  if (mRS_FirstSheet->IsEOF())
    return -1;
  // AbsolutePosition counts from 1, so the first field gives 0 and the fourth gives 3.
  return mRS_FirstSheet->AbsolutePosition() - 1;
}

void clsExternalFileInfo::LoadFieldNamesIntoArray(com::Variant& varFieldList,
                                                  com::Variant& varFieldValues) const {
  common::WriteLog("clsExternalFileInfo.LoadFieldNamesIntoArray");
  const int32_t n = mRS_FirstSheet->RecordCount();
  // Sizing the lists to 0 .. n - 1 fails for a first sheet without fields.
  if (n == 0)
    throw com::ComError(com::err::kSubscriptOutOfRange);
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    // Reads in record order, so the names come out in the same order as the positions given by
    // GetFieldListPosition. The cache is not refreshed on the way.
    mRS_FirstSheet->SetAbsolutePosition(i);
    names.push_back(Text(*mRS_FirstSheet, kFieldName));
  }
  SetFileFieldLayout(names, varFieldList, varFieldValues);
}

void clsExternalFileInfo::AllSheets_AbsolutePosition(int32_t lngpos) {
  mRS_AllSheets->SetAbsolutePosition(lngpos);
  Cache(*mRS_AllSheets);
}

void clsExternalFileInfo::FirstSheet_AbsolutePosition(int32_t lngpos) {
  mRS_FirstSheet->SetAbsolutePosition(lngpos);
  Cache(*mRS_FirstSheet);
}

// Copies the values, so the getters go on returning this row even after a search or a loop has
// moved the recordset.
void clsExternalFileInfo::Cache(ado::Recordset& rs) {
  cacheFieldName_ = Text(rs, kFieldName);
  cacheWorkSheetName_ = Text(rs, kWorkSheetName);
  cacheColumnIndex_ = Text(rs, kColumnIndex);
  cacheFieldListIndex_ = Text(rs, kFieldListIndex);
}

int32_t clsExternalFileInfo::AllSheets_Count() const {
  return mRS_AllSheets->RecordCount();
}

int32_t clsExternalFileInfo::TempRS_Count() const {
  return mRS_Temp->RecordCount();
}

int32_t clsExternalFileInfo::FirstSheet_Count() const {
  return mRS_FirstSheet->RecordCount();
}

// Makes the distinct names equal to the first sheet's fields again, dropping those that came from
// other sheets.
void clsExternalFileInfo::Reset_mRS_Temp() {
  common::ResumeNext steps("clsExternalFileInfo.Reset_mRS_Temp");
  steps.Step([&] {
    auto copy = NewMapRecordset();
    // The clone has a current record of its own, so walking through it does not move the one in
    // mRS_FirstSheet.
    const auto rows = mRS_FirstSheet->Clone();
    // MoveFirst fails on a recordset without records, so an empty first sheet skips the loop and
    // gives an empty set.
    if (rows->RecordCount() > 0) {
      for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        AddRecord(*copy, Text(*rows, kFieldName), Text(*rows, kWorkSheetName),
                  Text(*rows, kColumnIndex), Text(*rows, kFieldListIndex));
    }
    // Replaced only once the copy is complete; if a step before fails, the old set stays in use.
    mRS_Temp = std::move(copy);
  });
}

// Stays in force until Filter_mRS_AllSheets_Clear or another filter: meanwhile AllSheets_Count
// counts the records of this sheet only.
void clsExternalFileInfo::Filter_mRS_AllSheets(const std::string& strFilterBy_WsName) {
  mRS_AllSheets->SetFilter(ado::Criteria::Where(
      ado::Condition{kWorkSheetName, ado::CompareOp::Equal, ado::Literal::Of(strFilterBy_WsName)}));
}

void clsExternalFileInfo::Filter_mRS_AllSheets_Clear() {
  mRS_AllSheets->SetFilter("");
}

}  // namespace corvane::filesources
