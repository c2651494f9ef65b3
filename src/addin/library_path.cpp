// The library's own path, from the dynamic loader.
#include "addin/library_path.h"

#include <dlfcn.h>

#include <system_error>

namespace corvane::addin {
namespace {

// An address inside this library for the loader to look up.
void Anchor() {}

}  // namespace

std::filesystem::path ThisLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || !info.dli_fname || !*info.dli_fname)
    return {};
  std::filesystem::path path(info.dli_fname);
  std::error_code ec;
  std::filesystem::path full = std::filesystem::canonical(path, ec);
  if (ec)
    full = std::filesystem::absolute(path, ec).lexically_normal();
  return ec ? std::filesystem::path() : full;
}

}  // namespace corvane::addin
