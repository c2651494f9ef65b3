// clsExternalFileInfo: the column map of a file source, in the least form
// the recipient recordset needs so far: the fields of the first chosen
// sheet or table, in column order, and a position on them. The fields
// page's reading of the columns (names made unique, the other sheets'
// columns and their places in the field list) comes with that page.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/com_error.h"

namespace corvane::filesources {

class clsExternalFileInfo {
 public:
  // Records a field of the first sheet (the other sheets are not kept yet).
  void AddToRS(std::string& strFieldName, const std::string& /*strWorkSheetName*/,
               int32_t /*lngColIndx*/, bool blnFirstSheet) {
    if (blnFirstSheet)
      firstSheet_.push_back(strFieldName);
  }
  // The number of fields of the first sheet.
  int32_t FirstSheet_Count() const { return static_cast<int32_t>(firstSheet_.size()); }
  // Moves to the first sheet's field at 1-based `lngpos`; outside 1 .. the
  // count raises 3021, as the record set behind it does.
  void FirstSheet_AbsolutePosition(int32_t lngpos) {
    if (lngpos < 1 || lngpos > FirstSheet_Count())
      throw com::ComError(3021,
                          "Either BOF or EOF is True, or the current record has been deleted. "
                          "Requested operation requires a current record.",
                          "clsExternalFileInfo");
    current_ = firstSheet_[static_cast<size_t>(lngpos - 1)];
  }
  // The field name at the current position.
  const std::string& strFieldName() const { return current_; }

 private:
  std::vector<std::string> firstSheet_;
  std::string current_;
};

}  // namespace corvane::filesources
