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
#include "common/cls_resource.h"
#include "common/registry_access.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "platform/win/system_info.h"
#include "settings/tips.h"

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

// What the add-in's start-up leaves for a wizard that a test loads without
// testing its start: tip 2 switched off, and a resource reader so that the
// settings folder and the data e-mails the wizard's load reads are found
// or made without a message. Call it once Outlook runs (it brings its own
// registry).
inline void WizardStartSettled() {
  SaveSettingValue("Disabled Tips", "2;");
  if (!Globals().clsRes)
    Globals().clsRes = std::make_shared<clsResource>();
}

class CommonTest : public ::testing::Test {
 protected:
  CommonTest()
      : roots_(win::FileSystemRoots{scratch_.path() / "temp", scratch_.path() / "addin"}),
        uiHost_(ui_) {
    std::filesystem::create_directories(scratch_.path() / "temp");
    std::filesystem::create_directories(AddinFolder());
    Globals() = AppGlobals{};
    // The person closes the wizard's start-up tip (tip 2) whenever it
    // comes, so that tests of other work that loads the wizard need not
    // answer it.
    ui_->OnFormWhere<settings::frmTips>(
           "showing tip 2", [](const settings::frmTips& tips) { return tips.mnCurTip == 2; },
           [](settings::frmTips& tips) { tips.CloseBox(); })
        .Always();
    // Without a settings folder the wizard's load cannot read its cases
    // and filter; the person acknowledges what it says about them.
    for (const char* text : {"as the folder could not be found!", "appears to be corrupted"})
      ui_->OnMessage(forms::TextMatch::Contains(text), forms::vbOK).Always();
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
