// The .xls reader: an Excel 97-2003 (BIFF) workbook through freexl.
//
// Read: the worksheets in workbook order with their names, text, numbers and
// dates (freexl tells date cells by their format) and each sheet's dimension
// record for UsedRange; what freexl leaves out (booleans, error cells, the
// cached results of formula cells, chart sheets) comes from our own scan of
// the workbook's records (xls_records.h). A formula's cached number is a
// number even when its cell has a date format. A workbook with a file
// password (a FILEPASS record) is PasswordProtected; a file that is no
// compound file, or holds no workbook, is WrongFormat; a compound file cut
// short is Truncated.
#pragma once

#include <filesystem>

#include "platform/excel/sheet_data.h"

namespace corvane::excel {

WorkbookData ReadXlsFile(const std::filesystem::path& path);

// Whether the .xls at path has a file password; false for any other failure.
bool XlsHasFilePassword(const std::filesystem::path& path);

}  // namespace corvane::excel
