// The trace hook, empty by design.
#include "common/trace.h"

namespace corvane::common {

com::Variant WriteLog(std::string_view /*text*/, int16_t /*step*/) {
  return {};
}

}  // namespace corvane::common
