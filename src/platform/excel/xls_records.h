// What freexl leaves out of a BIFF8 workbook, read from its record stream:
// the file-password record, the sheet list with each sheet's kind, and the
// cells freexl does not report: formula results as the file caches them
// (numbers, texts, booleans, errors) and boolean and error constants.
// Every record is bounds-checked; a damaged stream ends the scan early.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"
#include "platform/excel/sheet_data.h"

namespace corvane::excel {

struct XlsExtraCell {
  int32_t row;  // 1-based
  int32_t column;
  com::Variant value;
};

struct XlsSheetFacts {
  std::string name;
  SheetKind kind = SheetKind::Worksheet;
  std::vector<XlsExtraCell> cells;
};

struct XlsRecordFacts {
  bool filePassword = false;          // a FILEPASS record: the workbook is encrypted
  std::vector<XlsSheetFacts> sheets;  // every sheet in workbook order
};

// Scans a workbook stream (the "Workbook" stream of the compound file).
XlsRecordFacts ScanXlsRecords(std::string_view stream);

}  // namespace corvane::excel
