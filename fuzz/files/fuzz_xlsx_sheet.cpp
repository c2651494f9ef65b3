// Fuzzes the .xlsx worksheet reader: any bytes as a worksheet part, against
// a package context with a few shared strings and a date style; the only
// acceptable failure is a FileError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/excel/file_error.h"
#include "platform/excel/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const corvane::excel::XlsxSheetContext context{
      {"Name", "Email", ""}, {false, true}, false};
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  try {
    const auto sheet = corvane::excel::ParseXlsxSheet(xml, context, "fuzz");
    (void)sheet.UsedBox();
  } catch (const corvane::excel::FileError&) {
  }
  return 0;
}
