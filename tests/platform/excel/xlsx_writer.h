// A minimal .xlsx writer for tests and benchmarks that need workbooks too
// large to commit (more than 65,536 rows): one worksheet of inline strings
// and numbers, in the package layout Excel writes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace corvane::excel::testing {

// cell(row, column) gives the text of a cell (1-based); a text that is a
// plain number is written as a number, "" leaves the cell out.
void WriteXlsx(const std::filesystem::path& path, const std::string& sheetName, int rows,
               int columns, const std::function<std::string(int, int)>& cell);

}  // namespace corvane::excel::testing
