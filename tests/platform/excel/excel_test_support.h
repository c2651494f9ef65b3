// Helpers for the Excel stand-in's tests: fixture paths and a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace corvane::excel::testing {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "files" / name;
}

// A folder of its own per test binary run, removed at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("corvane-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path File(const std::string& name, const std::string& bytes) const {
    const auto p = path_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace corvane::excel::testing
