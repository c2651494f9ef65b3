// Choosing the reader for a workbook file.
#include "platform/excel/workbook_file.h"

#include <algorithm>
#include <fstream>

#include "platform/excel/compound_file.h"
#include "platform/excel/csv_reader.h"
#include "platform/excel/file_error.h"
#include "platform/excel/xls_reader.h"
#include "platform/excel/xlsx_reader.h"

namespace corvane::excel {
namespace {

// Chooses the CSV, XLSX or XLS reader for a path and returns what it reads. The lower-cased
// extension decides first; the file's first eight bytes matter only for .xls and .xlt names and
// for extensions it does not know.
std::string LowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

std::string Head(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(8, '\0');
  in.read(bytes.data(), 8);
  // A file shorter than eight bytes gives a shorter head, not one padded with zeros.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

WorkbookData ReadWorkbookFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload does not throw on a file system error; such a path is reported as
  // NotFound, as is a directory.
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw FileError(FileProblem::NotFound, "no file at " + path.string());
  }
  const std::string ext = LowerExtension(path);
  const std::string head = Head(path);
  // rfind with position 0 tests only the start of the string.
  const bool zip = head.rfind("PK", 0) == 0;
  if (ext == ".csv") {
    return ReadCsvFile(path);
  }
  if (ext == ".xlsx" || ext == ".xlsm" || ext == ".xltx" || ext == ".xltm") {
    return ReadXlsxFile(path);
  }
  if (ext == ".xls" || ext == ".xlt") {
    if (zip) {
      throw FileError(FileProblem::WrongFormat,
                      "the file is an Excel workbook (.xlsx) named as an Excel 97-2003 one");
    }
    return ReadXlsFile(path);
  }
  if (zip) {
    return ReadXlsxFile(path);
  }
  // Reached only for other extensions: a file starting with neither signature is read as CSV text.
  if (HasCompoundFileSignature(head)) {
    return ReadXlsFile(path);
  }
  return ReadCsvFile(path);
}

}  // namespace corvane::excel
