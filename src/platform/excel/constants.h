// Excel's enumerations and error numbers as the add-in passes and tests them.
#pragma once

#include <cstdint>

namespace corvane::excel {

// Application-defined error 1004 as Err.Number shows it for Excel's own errors.
inline constexpr int32_t kExcelError = static_cast<int32_t>(0x800A03EC);
// A call on an object of a workbook that has been closed.
inline constexpr int32_t kObjectDisconnected = static_cast<int32_t>(0x80010108);

enum XlFindLookIn : int32_t { xlFormulas = -4123, xlComments = -4144, xlValues = -4163 };
enum XlLookAt : int32_t { xlWhole = 1, xlPart = 2 };
enum XlSearchOrder : int32_t { xlByRows = 1, xlByColumns = 2 };
enum XlSearchDirection : int32_t { xlNext = 1, xlPrevious = 2 };
enum XlSheetType : int32_t { xlWorksheet = -4167, xlChart = -4109 };

}  // namespace corvane::excel
