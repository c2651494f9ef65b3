// Fuzzes the reader of ADO's XML form (and the charset detection before it):
// every input must open or be refused with a ComError, and what opens must
// save and reopen unchanged. Seeds: fuzz/ado/seeds/fuzz_ado_xml/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ado/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  corvane::ado::fuzz::CheckXml(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
