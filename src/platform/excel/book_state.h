// BookState: what the objects of one open workbook share: the data read from
// the file, whether the workbook is still open, and the application's fault
// plan. Internal to the Excel stand-in.
#pragma once

#include <memory>
#include <string>

#include "platform/excel/fault_plan.h"
#include "platform/excel/sheet_data.h"

namespace corvane::excel {

struct BookState {
  WorkbookData data;
  std::string fullName;
  bool closed = false;
  FaultPlanPtr faults;

  // Raises "object disconnected" once the workbook is closed.
  void CheckOpen() const;
};

using BookStatePtr = std::shared_ptr<BookState>;

}  // namespace corvane::excel
