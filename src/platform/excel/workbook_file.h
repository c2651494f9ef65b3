// Reading a workbook file of any kind Excel opens: by extension, checked
// against the content, so a file that is not what its name says is refused
// instead of being read as garbage.
//
// ".xlsx", ".xlsm", ".xltx", ".xltm": an Office Open XML package (a password-
// protected one is an encrypted compound file and is reported as such).
// ".xls", ".xlt": a BIFF workbook in a compound file. ".csv": CSV text.
// Any other extension: by content (ZIP package, compound file, else text).
#pragma once

#include <filesystem>

#include "platform/excel/sheet_data.h"

namespace corvane::excel {

// Throws FileError.
WorkbookData ReadWorkbookFile(const std::filesystem::path& path);

}  // namespace corvane::excel
