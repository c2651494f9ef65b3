// WriteLog: the add-in's single trace hook. Procedures call it with their
// name (and a step number at numbered points, 10000 in an error handler).
// Its body is empty: nothing is written and no file is made; a build that
// wants tracing fills this one function.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/com/variant.h"

namespace corvane::common {

com::Variant WriteLog(std::string_view text, int16_t step = 0);

}  // namespace corvane::common
