// Helpers for the DAO and Access tests: the shared Jet 3 fixture, scratch
// copies with a password or cut off.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::dao::testing {

inline std::filesystem::path Nwind() {
  return std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "nwind.mdb";
}

#define CORVANE_REQUIRE_NWIND()                                           \
  if (!std::filesystem::exists(::corvane::dao::testing::Nwind())) {       \
    GTEST_SKIP() << "shared fixture " << ::corvane::dao::testing::Nwind() \
                 << " is absent (../shared/fixtures/nwind.mdb)";          \
  }

inline std::filesystem::path FilesFixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "files" / name;
}

class Scratch {
 public:
  Scratch()
      : dir_(std::filesystem::temp_directory_path() /
             ("corvane-dao-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const auto p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// nwind.mdb with a database password, stored as Jet 3 stores it: the 20
// bytes at 0x42 are the password XOR the header's RC4 stream, which an
// unprotected file holds as is (password all zero).
inline std::string WithJet3Password(std::string bytes, const std::string& password) {
  for (size_t i = 0; i < password.size() && i < 20; ++i) {
    bytes[0x42 + i] = static_cast<char>(bytes[0x42 + i] ^ password[i]);
  }
  return bytes;
}

}  // namespace corvane::dao::testing
