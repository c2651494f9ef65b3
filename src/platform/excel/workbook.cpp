// Workbook, Sheets and Worksheets.
#include "platform/excel/workbook.h"

#include <filesystem>

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/runtime/text.h"

namespace corvane::excel {
namespace {

// Gives out the sheets of an open workbook by position or name, and closes it. The collections
// hold the shared book state rather than a copy of the sheet list, and Indices filters that list
// afresh on each look-up. Worksheets passes its work to a Sheets limited to worksheets and narrows
// the results. Close sets a flag in the shared state, so objects already handed out see it too at
// their next CheckOpen.
[[noreturn]] void OutOfRange() {
  throw com::ComError(com::err::kSubscriptOutOfRange, "Microsoft Excel");
}

}  // namespace

Sheets::Sheets(BookStatePtr book, bool worksheetsOnly)
    : book_(std::move(book)), worksheetsOnly_(worksheetsOnly) {}

std::vector<size_t> Sheets::Indices() const {
  book_->CheckOpen();
  std::vector<size_t> indices;
  for (size_t i = 0; i < book_->data.sheets.size(); ++i) {
    if (!worksheetsOnly_ || book_->data.sheets[i].Kind() == SheetKind::Worksheet) {
      // Positions in the full sheet list are kept, not positions among the matches, because
      // MakeSheet expects the former.
      indices.push_back(i);
    }
  }
  return indices;
}

int32_t Sheets::Count() const {
  return static_cast<int32_t>(Indices().size());
}

SheetPtr Sheets::Item(int32_t index) const {
  const auto indices = Indices();
  if (index < 1 || index > static_cast<int32_t>(indices.size())) {
    OutOfRange();
  }
  // With a worksheet, a chart and a worksheet, a worksheets-only collection has indices {0, 2}, so
  // Item(2) gives the sheet at 2.
  return MakeSheet(book_, indices[static_cast<size_t>(index - 1)]);
}

SheetPtr Sheets::Item(std::string_view name) const {
  for (size_t i : Indices()) {
    if (runtime::EqualsText(book_->data.sheets[i].Name(), name)) {
      return MakeSheet(book_, i);
    }
  }
  // OutOfRange is [[noreturn]], so no return is needed here.
  OutOfRange();
}

std::vector<SheetPtr> Sheets::All() const {
  std::vector<SheetPtr> all;
  for (size_t i : Indices()) {
    all.push_back(MakeSheet(book_, i));
  }
  return all;
}

WorksheetPtr Worksheets::Item(int32_t index) const {
  // The static cast holds because sheets_ is built with worksheetsOnly true and MakeSheet creates
  // a Chart only for chart sheets.
  return std::static_pointer_cast<Worksheet>(sheets_.Item(index));
}

WorksheetPtr Worksheets::Item(std::string_view name) const {
  return std::static_pointer_cast<Worksheet>(sheets_.Item(name));
}

std::vector<WorksheetPtr> Worksheets::All() const {
  std::vector<WorksheetPtr> all;
  for (const auto& s : sheets_.All()) {
    all.push_back(std::static_pointer_cast<Worksheet>(s));
  }
  return all;
}

std::string Workbook::Name() const {
  book_->CheckOpen();
  return std::filesystem::path(book_->fullName).filename().string();
}

std::string Workbook::FullName() const {
  book_->CheckOpen();
  return book_->fullName;
}

std::shared_ptr<Sheets> Workbook::Sheets() const {
  book_->CheckOpen();
  // Qualified with excel:: because inside the class the plain name means this method.
  return std::make_shared<excel::Sheets>(book_, false);
}

std::shared_ptr<Worksheets> Workbook::Worksheets() const {
  book_->CheckOpen();
  return std::make_shared<excel::Worksheets>(book_);
}

SheetPtr Workbook::ActiveSheet() const {
  book_->CheckOpen();
  // activeSheet counts chart sheets too, so it goes to MakeSheet directly and not through a
  // filtered list.
  return MakeSheet(book_, static_cast<size_t>(book_->data.activeSheet));
}

com::Variant Workbook::Invoke(std::string_view name, com::CallKind kind,
                              std::span<com::Variant> args) {
  if (kind == com::CallKind::Method && com::NamesEqual(name, "Close")) {
    Close();
    return {};
  }
  if (kind == com::CallKind::PropertyGet && com::NamesEqual(name, "Name"))
    return com::Variant(Name());
  if (kind == com::CallKind::PropertyGet && com::NamesEqual(name, "FullName"))
    return com::Variant(FullName());
  return com::Object::Invoke(name, kind, args);
}

void Workbook::Close() {
  if (book_->closed) {
    return;
  }
  // Runs before anything changes, so an exception here leaves the workbook open with its data
  // intact.
  book_->faults->Check("Workbook.Close");
  book_->closed = true;
  // Frees the sheets even while other objects still share the book state; the flag set above makes
  // their CheckOpen calls refuse first.
  book_->data = WorkbookData{};
}

}  // namespace corvane::excel
