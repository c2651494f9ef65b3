// Test support for subsystem 1: each test runs on a machine of its own (an
// in-memory registry, a desktop, a scripted person at the screen, the
// add-in's folder in a scratch directory) with fresh application globals.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "platform/win/system_info.h"

namespace corvane::common::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ =
        std::filesystem::temp_directory_path() /
        ("corvane-common-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "common" / name;
}

// The resource library that the build makes with windres.
inline std::filesystem::path BuiltResourceDll() {
  return std::filesystem::path(CORVANE_BINARY_DIR) / "tests/fixtures/resources/CorvaneResource.dll";
}

inline win::SystemInfo Administrator() {
  win::SystemInfo info;
  info.userIsAdministrator = true;
  return info;
}

class CommonTest : public ::testing::Test {
 protected:
  CommonTest()
      : roots_(win::FileSystemRoots{scratch_.path() / "temp", scratch_.path() / "addin"}),
        uiHost_(ui_) {
    std::filesystem::create_directories(scratch_.path() / "temp");
    std::filesystem::create_directories(AddinFolder());
    Globals() = AppGlobals{};
  }
  ~CommonTest() override { Globals() = AppGlobals{}; }

  std::filesystem::path AddinFolder() const { return scratch_.path() / "addin"; }
  win::Registry& Registry() { return registry_.Get(); }
  win::Desktop& Desktop() { return desktop_.Get(); }
  forms::ScriptedUiHost& Ui() { return *ui_; }

  // The message boxes shown so far.
  std::vector<forms::UiRecord> Messages() const { return ui_->Messages(); }

  ScratchFolder scratch_;
  win::ScopedRegistry registry_;
  win::ScopedSystemInfo system_{Administrator()};
  win::ScopedDesktop desktop_;
  win::ScopedFileSystemRoots roots_;
  std::shared_ptr<forms::ScriptedUiHost> ui_ = std::make_shared<forms::ScriptedUiHost>();
  forms::ScopedUiHost uiHost_;
};

}  // namespace corvane::common::testing
