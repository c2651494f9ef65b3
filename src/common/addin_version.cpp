// The add-in's version text.
#include "common/addin_version.h"

namespace corvane::common {

std::string AddinVersionText() {
  return std::to_string(kAddinVersionMajor) + "." + std::to_string(kAddinVersionMinor) + "." +
         std::to_string(kAddinVersionRevision);
}

}  // namespace corvane::common
