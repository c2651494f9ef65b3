// The file version, made at build time from the release's numbers.
#include "addin/file_version.h"

#include <array>

#include "common/addin_version.h"

namespace corvane::addin {
namespace {

using common::kAddinVersionMajor;
using common::kAddinVersionMinor;
using common::kAddinVersionRevision;

static_assert(kAddinVersionMajor >= 0 && kAddinVersionMajor <= 9);
static_assert(kAddinVersionMinor >= 0 && kAddinVersionMinor <= 99);
static_assert(kAddinVersionRevision >= 0 && kAddinVersionRevision <= 9999);

constexpr char Digit(int32_t n) {
  return static_cast<char>('0' + n % 10);
}

constexpr std::array<char, 10> FileVersionText() {
  return {Digit(kAddinVersionMajor),
          '.',
          Digit(kAddinVersionMinor / 10),
          Digit(kAddinVersionMinor),
          '.',
          Digit(kAddinVersionRevision / 1000),
          Digit(kAddinVersionRevision / 100),
          Digit(kAddinVersionRevision / 10),
          Digit(kAddinVersionRevision),
          '\0'};
}

// Kept in the library even though nothing in it reads the array directly.
[[gnu::used, gnu::section(".corvane_version")]] constexpr std::array<char, 10> kFileVersion =
    FileVersionText();

}  // namespace

std::string_view FileVersion() {
  return std::string_view(kFileVersion.data());
}

}  // namespace corvane::addin
