// FileError: why a spreadsheet file could not be read, before it becomes the
// error of whichever automation surface opened it.
//
// The readers (.xlsx, .xls, .csv) throw FileError and nothing else; Excel's
// Workbooks.Open turns it into error 1004 and DAO's Excel connect into its own
// numbers (3161 for a protected workbook), each with its own text.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane::excel {

enum class FileProblem {
  NotFound,           // no file at that path
  PasswordProtected,  // encrypted package or a workbook with a file password
  WrongFormat,        // the bytes are not the format the extension names
  Truncated,          // the format starts right but the file ends too soon
  TooLarge,           // more rows or columns than a worksheet holds
};

class FileError : public std::runtime_error {
 public:
  FileError(FileProblem problem, const std::string& detail)
      : std::runtime_error(detail), problem_(problem) {}
  FileProblem Problem() const noexcept { return problem_; }

 private:
  FileProblem problem_;
};

}  // namespace corvane::excel
