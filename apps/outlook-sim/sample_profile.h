// The built-in sample profile: the description in sample/sample-profile.json,
// compiled into the program so that `init` needs no file beside it.
#pragma once

#include <string_view>

namespace corvane::outlooksim {

std::string_view SampleProfileDescription();

}  // namespace corvane::outlooksim
