// Excel's Application and Workbooks: the entry to the spreadsheet stand-in.
//
// Workbooks.Open reads the file at once and read-only with the readers of
// this folder; no macro, formula, external link or add-in of the workbook is
// ever run. It raises Excel's error 1004 (as 0x800A03EC) with a description
// that says why: the file is missing, password protected, not the format its
// name says, damaged or cut off, or larger than a worksheet holds.
// IsPasswordProtectedError tells the protected case apart for the caller
// that must refuse it with its own message.
//
// Failure injection: Faults() of the application governs "Workbooks.Open"
// and "Workbook.Close" (and every workbook it opened shares it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/object.h"
#include "platform/excel/fault_plan.h"
#include "platform/excel/file_error.h"
#include "platform/excel/workbook.h"

namespace corvane::excel {

class Workbooks : public com::Object {
 public:
  explicit Workbooks(FaultPlanPtr faults) : faults_(std::move(faults)) {}
  std::string TypeName() const override { return "Workbooks"; }

  WorkbookPtr Open(std::string_view fileName);
  // Open workbooks (closed ones leave the collection), 1-based.
  int32_t Count() const;
  WorkbookPtr Item(int32_t index) const;

 private:
  void Prune() const;
  FaultPlanPtr faults_;
  mutable std::vector<WorkbookPtr> open_;
};

class Application : public com::Object {
 public:
  Application();
  std::string TypeName() const override { return "Application"; }

  std::shared_ptr<excel::Workbooks> Workbooks() const { return workbooks_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool DisplayAlerts() const { return displayAlerts_; }
  void SetDisplayAlerts(bool value) { displayAlerts_ = value; }
  // Closes every open workbook.
  void Quit();

  FaultPlan& Faults() { return *faults_; }

 private:
  FaultPlanPtr faults_;
  std::shared_ptr<excel::Workbooks> workbooks_;
  bool visible_ = false;
  bool displayAlerts_ = true;
};

using ApplicationPtr = std::shared_ptr<Application>;

// What CreateObject("Excel.Application") gives: a new, invisible instance.
ApplicationPtr CreateExcelApplication();

// The error Workbooks.Open raises for a file problem.
com::ComError OpenError(const FileError& error, std::string_view fileName);
bool IsPasswordProtectedError(const com::ComError& error);

}  // namespace corvane::excel
