// The .xlsx reader: an Office Open XML workbook through libzip and pugixml.
//
// Read: the sheet list in workbook order with chart sheets, the active tab,
// shared and inline strings, numbers, booleans, error cells, dates (a number
// whose cell style has a date or time format, or a cell of type "d"), and the
// cached result of a formula cell (the formula itself is never evaluated; a
// formula without a cached result is an empty cell). Cells that hold only a
// style widen UsedRange. Macros, external links and everything else in the
// package are not touched.
//
// Every failure is a FileError: an encrypted package is PasswordProtected, a
// file that is not a ZIP package WrongFormat, a damaged or cut-off package
// Truncated.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/sheet_data.h"

namespace corvane::excel {

WorkbookData ReadXlsxFile(const std::filesystem::path& path);
WorkbookData ReadXlsxBytes(std::string_view bytes);

// What a worksheet's cells need from the rest of the package.
struct XlsxSheetContext {
  std::vector<std::string> sharedStrings;
  std::vector<bool> dateStyles;  // by cellXfs index: the style formats a date or time
  bool date1904 = false;
};

// Reads one worksheet part (xl/worksheets/sheetN.xml); throws FileError.
SheetData ParseXlsxSheet(std::string_view xml, const XlsxSheetContext& context, std::string name);

// Whether a number format code shows a date or a time ("d/m/yyyy",
// "h:mm AM/PM", "[$-409]mmm d"); "0.00", "General", "\"d\"0" are not.
bool IsDateFormatCode(std::string_view code);

// Excel's serial day number (1900 or 1904 system) as an automation date.
double ExcelSerialToOleDate(double serial, bool date1904);

}  // namespace corvane::excel
