// Fuzzes the CSV reader: any bytes are decoded and parsed; the only
// acceptable failure is a FileError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/excel/csv_reader.h"
#include "platform/excel/file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto decoded = corvane::excel::DecodeCsvBytes(bytes);
    const auto sheet = corvane::excel::ParseCsv(decoded.utf8, "fuzz");
    (void)sheet.ValueBox();
  } catch (const corvane::excel::FileError&) {
  }
  return 0;
}
