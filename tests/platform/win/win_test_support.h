// Helpers for the win family's tests: a scratch folder that removes itself,
// whole-file reads, and a fresh in-memory registry per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/win/machine_registry.h"
#include "platform/win/registry.h"
#include "platform/win/system_info.h"

namespace corvane::win::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("corvane-win-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "registry" / name;
}

// Each test gets an empty in-memory registry and a user of its choosing.
class RegistryTest : public ::testing::Test {
 protected:
  ScopedRegistry registry_;
  ScopedSystemInfo admin_{AdminInfo(true)};

  static SystemInfo AdminInfo(bool admin) {
    SystemInfo info;
    info.userIsAdministrator = admin;
    return info;
  }

  // Sets a value, creating the key (test set-up through the API).
  static void Put(const HKEY& root, std::string_view path, std::string_view name,
                  const RegValue& value) {
    HKEY h;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(root, path, 0, KEY_ALL_ACCESS, h));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, name, value));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(h));
  }
};

}  // namespace corvane::win::testing
