// Workbook and its sheet collections, opened read-only from a file.
//
// Sheets and Worksheets are 1-based; an item is found by its position or by
// its name without regard to case, and a missing one raises 9 "Subscript out
// of range", as in Excel. Close releases the file's data; any object of the
// workbook used after that raises "object disconnected".
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/excel/book_state.h"
#include "platform/excel/worksheet.h"

namespace corvane::excel {

class Sheets : public com::Object {
 public:
  Sheets(BookStatePtr book, bool worksheetsOnly);
  std::string TypeName() const override { return "Sheets"; }

  int32_t Count() const;
  SheetPtr Item(int32_t index) const;
  SheetPtr Item(std::string_view name) const;
  std::vector<SheetPtr> All() const;

 private:
  std::vector<size_t> Indices() const;
  BookStatePtr book_;
  bool worksheetsOnly_;
};

class Worksheets : public com::Object {
 public:
  explicit Worksheets(BookStatePtr book) : sheets_(std::move(book), true) {}
  std::string TypeName() const override { return "Sheets"; }

  int32_t Count() const { return sheets_.Count(); }
  WorksheetPtr Item(int32_t index) const;
  WorksheetPtr Item(std::string_view name) const;
  std::vector<WorksheetPtr> All() const;

 private:
  Sheets sheets_;
};

class Workbook : public com::Object {
 public:
  explicit Workbook(BookStatePtr book) : book_(std::move(book)) {}
  std::string TypeName() const override { return "Workbook"; }

  std::string Name() const;      // the file name
  std::string FullName() const;  // the path as opened
  bool ReadOnly() const { return true; }

  std::shared_ptr<excel::Sheets> Sheets() const;
  std::shared_ptr<excel::Worksheets> Worksheets() const;
  SheetPtr ActiveSheet() const;

  // Closes without saving (nothing is ever written). A second Close does nothing.
  void Close();
  bool IsClosed() const { return book_->closed; }

  // Late-bound callers (the add-in keeps its source workbook as a plain
  // object) reach Close, Name and FullName by name.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

 private:
  BookStatePtr book_;
};

using WorkbookPtr = std::shared_ptr<Workbook>;

}  // namespace corvane::excel
