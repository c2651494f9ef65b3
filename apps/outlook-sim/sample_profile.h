// The built-in sample profile: the description in sample/sample-profile.json
// and the files `init` puts into the profile's files/ folder beside it (a
// CSV list of customers for the wizard's file sources), compiled into the
// program so that `init` needs no file beside it.
#pragma once

#include <string_view>
#include <vector>

namespace corvane::outlooksim {

std::string_view SampleProfileDescription();

struct SampleFile {
  std::string_view name;  // in the profile's files/ folder
  std::string_view bytes;
};
const std::vector<SampleFile>& SampleFiles();

}  // namespace corvane::outlooksim
