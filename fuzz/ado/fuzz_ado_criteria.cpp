// Fuzzes the Filter, Find and Sort string parser and the evaluation of the
// criteria on a small recordset: every input must parse or be refused with a
// clear error, never crash. Seeds: fuzz/ado/seeds/fuzz_ado_criteria/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ado/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096)
    return 0;
  corvane::ado::fuzz::CheckCriteria(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
