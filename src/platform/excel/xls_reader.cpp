// The .xls reader over freexl.
#include "platform/excel/xls_reader.h"

#include <freexl.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/excel/compound_file.h"
#include "platform/excel/file_error.h"
#include "platform/excel/xls_records.h"
#include "platform/runtime/dates.h"

namespace corvane::excel {
namespace {

// Reads an .xls file by combining freexl with a separate scan of the workbook's records.
// ReadXlsFile scans first, refuses password-protected files, then opens the file with freexl and
// copies each sheet cell by cell. Merge finally adds the cells and chart sheets that the scan
// found. XlsHandle closes the freexl handle on every way out, exceptions included, and RefuseOpen
// turns a failed open into a FileError.
class XlsHandle {
 public:
  XlsHandle() = default;
  ~XlsHandle() {
    if (handle_ != nullptr) {
      freexl_close(handle_);
    }
  }
  // A copy would close the same freexl handle a second time.
  XlsHandle(const XlsHandle&) = delete;
  XlsHandle& operator=(const XlsHandle&) = delete;
  // For freexl_open to fill in. Use it once per object, as a second open would overwrite the first
  // handle without closing it.
  const void** Out() { return &handle_; }
  const void* Get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

std::string FirstBytes(const std::filesystem::path& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

std::string WholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

[[noreturn]] void RefuseOpen(const std::filesystem::path& path, int code) {
  std::error_code ec;
  // freexl's code alone is not enough: if the file does exist, the tests below look for another
  // reason.
  if (code == FREEXL_FILE_NOT_FOUND && !std::filesystem::exists(path, ec)) {
    throw FileError(FileProblem::NotFound, "cannot open " + path.string());
  }
  // The content is tested before the error code, so a renamed text file is reported as the wrong
  // format and an encrypted package as password protected, whatever code freexl gave.
  const std::string head = FirstBytes(path, 8);
  if (!HasCompoundFileSignature(head)) {
    throw FileError(FileProblem::WrongFormat, "the file is not an Excel 97-2003 workbook (.xls)");
  }
  if (IsEncryptedOfficePackage(WholeFile(path))) {
    throw FileError(FileProblem::PasswordProtected, "the workbook is password protected");
  }
  switch (code) {
    // These codes mean a broken container and are reported as damage; the rest mean that no usable
    // workbook was found.
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
    case FREEXL_CRAFTED_FILE:
      throw FileError(
          FileProblem::Truncated,
          "the workbook is damaged or incomplete (freexl error " + std::to_string(code) + ")");
    default:
      throw FileError(
          FileProblem::WrongFormat,
          "the file holds no Excel 97-2003 workbook (freexl error " + std::to_string(code) + ")");
  }
}

// freexl's date texts: "2024-03-05", "2024-03-05 14:30:00", "14:30:00".
com::Variant DateCell(const char* text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Three fields are enough, so "2024-03-05" passes with the time left at zero. "14:30:00" stops
  // after its first number and goes on to the time form. A month of 13 fails the range test and
  // the text is kept as it is.
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) >= 3 && y >= 100 &&
      y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31) {
    return com::Variant(
        CellDate(runtime::DateSerial(y, mo, d).serial + (h * 3600.0 + mi * 60.0 + s) / 86400.0));
  }
  // A time alone becomes a fraction of a day: 14:30:00 is 52200 / 86400, about 0.604.
  if (std::sscanf(text, "%d:%d:%d", &h, &mi, &s) == 3) {
    return com::Variant(CellDate((h * 3600.0 + mi * 60.0 + s) / 86400.0));
  }
  return com::Variant(std::string(text));
}

void OpenXls(const std::filesystem::path& path, XlsHandle& handle) {
  const int rc = freexl_open(path.c_str(), handle.Out());
  if (rc != FREEXL_OK) {
    RefuseOpen(path, rc);
  }
}

bool Obfuscated(const XlsHandle& handle) {
  unsigned int password = 0;
  return freexl_get_info(handle.Get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
         password == FREEXL_BIFF_OBFUSCATED;
}

// Declared here because XlsHasFilePassword calls it before its definition further down.
XlsRecordFacts RecordFacts(const std::filesystem::path& path);

}  // namespace

bool XlsHasFilePassword(const std::filesystem::path& path) {
  // The record scan can settle the question without opening the file in freexl.
  if (RecordFacts(path).filePassword) {
    return true;
  }
  try {
    XlsHandle handle;
    OpenXls(path, handle);
    return Obfuscated(handle);
  } catch (const FileError& e) {
    // A file that cannot be opened for another reason, such as a wrong format, gives false instead
    // of an exception.
    return e.Problem() == FileProblem::PasswordProtected;
  }
}

namespace {

// The record facts of the file's workbook stream; empty when it has none.
XlsRecordFacts RecordFacts(const std::filesystem::path& path) {
  const std::string bytes = WholeFile(path);
  // Excel 97 and later name the stream "Workbook"; older BIFF files use "Book".
  auto stream = ReadCompoundStream(bytes, "Workbook");
  if (!stream) {
    stream = ReadCompoundStream(bytes, "Book");
  }
  return stream ? ScanXlsRecords(*stream) : XlsRecordFacts{};
}

// Adds what the record scan found to freexl's sheets, and the chart sheets
// freexl leaves out, so Sheets keeps the workbook's order.
void Merge(WorkbookData& book, XlsRecordFacts facts) {
  size_t worksheets = 0;
  for (const auto& s : facts.sheets) {
    worksheets += s.kind == SheetKind::Worksheet ? 1 : 0;
  }
  // freexl's list may hold the worksheets alone or every sheet. With two worksheets and a chart in
  // the scan, two or three freexl sheets can be paired up, but one cannot.
  if (worksheets != book.sheets.size() && facts.sheets.size() != book.sheets.size()) {
    return;  // the two readings disagree; keep freexl's alone
  }
  std::vector<SheetData> merged;
  size_t next = 0;
  for (auto& facts_sheet : facts.sheets) {
    // When freexl lists worksheets only, a chart has no partner there, so it is added without
    // advancing next.
    if (facts_sheet.kind == SheetKind::Chart && worksheets == book.sheets.size()) {
      merged.emplace_back(facts_sheet.name, SheetKind::Chart, kMaxRowsXls, kMaxColumnsXls);
      merged.back().Finish();
      continue;
    }
    // Pairs sheets by order, not by name. The count check above keeps next within book.sheets.
    SheetData& sheet = book.sheets[next++];
    if (!facts_sheet.cells.empty()) {
      SheetData rebuilt(sheet.Name(), facts_sheet.kind, kMaxRowsXls, kMaxColumnsXls);
      for (const auto& e : sheet.Cells()) {
        // freexl's cells go in first and the scan's after them, so Finish keeps the scan's value
        // where both have the same cell.
        rebuilt.Set(e.row, e.column, e.value);
      }
      for (auto& e : facts_sheet.cells) {
        // Cells beyond the 65536 by 256 grid are dropped.
        if (e.row <= kMaxRowsXls && e.column <= kMaxColumnsXls) {
          rebuilt.Set(e.row, e.column, std::move(e.value));
        }
      }
      // Set widens the area only to cells with a value, so the wider area of the old sheet has to
      // be carried over.
      rebuilt.IncludeInUsedArea(sheet.UsedBox());
      rebuilt.Finish();
      sheet = std::move(rebuilt);
    }
    merged.push_back(std::move(sheet));
  }
  book.sheets = std::move(merged);
}

}  // namespace

WorkbookData ReadXlsFile(const std::filesystem::path& path) {
  // Done before freexl opens the file, so a password found in the records is reported as such and
  // not as an open error.
  XlsRecordFacts facts = RecordFacts(path);
  if (facts.filePassword) {
    throw FileError(FileProblem::PasswordProtected, "the workbook is password protected");
  }
  XlsHandle handle;
  OpenXls(path, handle);
  if (Obfuscated(handle)) {
    throw FileError(FileProblem::PasswordProtected, "the workbook is password protected");
  }
  unsigned int count = 0;
  if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
    throw FileError(FileProblem::WrongFormat, "the workbook lists no sheet");
  }
  WorkbookData book;
  book.format = FileFormat::Xls;
  for (unsigned int index = 0; index < count; ++index) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.Get(), static_cast<unsigned short>(index), &name) !=
            FREEXL_OK ||
        freexl_select_active_worksheet(handle.Get(), static_cast<unsigned short>(index)) !=
            FREEXL_OK) {
      throw FileError(FileProblem::Truncated,
                      "sheet " + std::to_string(index + 1) + " cannot be read");
    }
    SheetData sheet(name != nullptr ? name : "", SheetKind::Worksheet, kMaxRowsXls, kMaxColumnsXls);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rows, &columns) != FREEXL_OK) {
      throw FileError(FileProblem::Truncated, "sheet \"" + sheet.Name() + "\" cannot be read");
    }
    // Clamped to the .xls grid, which bounds the loops and the used area set further down.
    rows = std::min<unsigned int>(rows, kMaxRowsXls);
    columns = std::min<unsigned short>(columns, kMaxColumnsXls);
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue cell;
        // One unreadable cell abandons the whole workbook, so a partly read sheet is not returned.
        if (freexl_get_cell_value(handle.Get(), r, c, &cell) != FREEXL_OK) {
          throw FileError(FileProblem::Truncated,
                          "a cell of sheet \"" + sheet.Name() + "\" cannot be read");
        }
        // freexl counts from 0 and SheetData from 1: r = 0, c = 2 is stored as row 1, column 3.
        const auto row = static_cast<int32_t>(r + 1);
        const auto column = static_cast<int32_t>(c + 1);
        switch (cell.type) {
          case FREEXL_CELL_INT:
            // Whole numbers become Double, the one numeric kind a cell holds.
            sheet.Set(row, column, com::Variant(static_cast<double>(cell.value.int_value)));
            break;
          case FREEXL_CELL_DOUBLE:
            sheet.Set(row, column, com::Variant(cell.value.double_value));
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
            sheet.Set(row, column, com::Variant(std::string(cell.value.text_value)));
            break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            // freexl hands dates over as text; DateCell turns them back into serials.
            sheet.Set(row, column, DateCell(cell.value.text_value));
            break;
          default:
            break;
        }
      }
    }
    // Must run before ValueBox is read below, as Finish is what computes it.
    sheet.Finish();
    // The dimension record's far corner widens UsedRange (formatted blanks);
    // freexl does not give its near corner, so the values' corner stands in.
    if (rows > 0 && columns > 0 && !sheet.ValueBox().IsEmpty()) {
      // With values in B2:C5 and dimensions of 10 rows by 4 columns, the used area becomes B2:D10.
      sheet.IncludeInUsedArea(CellBox{sheet.ValueBox().top, sheet.ValueBox().left,
                                      static_cast<int32_t>(rows), static_cast<int32_t>(columns)});
    }
    book.sheets.push_back(std::move(sheet));
  }
  // Runs last because it needs the full list of freexl's sheets to compare counts.
  Merge(book, std::move(facts));
  return book;
}

}  // namespace corvane::excel
