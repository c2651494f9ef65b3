// The path of the shared library this code is linked into, as the loader
// opened it, made absolute: what registration writes as InprocServer32.
#pragma once

#include <filesystem>

namespace corvane::addin {

// Empty when the loader cannot tell.
std::filesystem::path ThisLibraryPath();

}  // namespace corvane::addin
