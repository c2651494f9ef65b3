// Benchmark support: the stand-in Outlook started on a fresh profile
// described by JSON text, with a scripted person who answers every message
// with OK, torn down with its folder afterwards; and the process's memory.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/registry_access.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::bench {

class Machine {
 public:
  // `name` names the scratch folder ("corvane-bench-NAME-...").
  explicit Machine(const std::string& profileJson, const std::string& name = "recipients") {
    static std::atomic<int> run{0};
    folder_ =
        std::filesystem::temp_directory_path() /
        ("corvane-bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "temp");
    roots_.emplace(win::FileSystemRoots{folder_ / "temp", folder_});
    ui_ = std::make_shared<forms::ScriptedUiHost>();
    uiHost_.emplace(ui_);
    ui_->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    profile_ = sim::Profile::BuildFromText(folder_ / "profile", profileJson, "bench");
    app_ = sim::SimApplication::Start(profile_);
    library_.emplace();
    common::Globals().gOutlookApp = app_;
    common::Globals().clsRes = std::make_shared<common::clsResource>();
    // The person switched the wizard's start-up tip off long ago.
    common::SaveSettingValue("Disabled Tips", "2;");
  }
  ~Machine() {
    common::Globals() = common::AppGlobals{};
    forms::ReleaseAllDefaults();
    library_.reset();
    app_.reset();
    profile_.reset();
    uiHost_.reset();
    roots_.reset();
    std::filesystem::remove_all(folder_);
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  size_t MessagesShown() const { return ui_->Messages().size(); }
  const std::shared_ptr<sim::SimApplication>& App() const { return app_; }
  const std::shared_ptr<sim::Profile>& Profile() const { return profile_; }
  forms::ScriptedUiHost& Ui() const { return *ui_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  win::ScopedRegistry registry_;
  win::ScopedDesktop desktop_;
  std::optional<win::ScopedFileSystemRoots> roots_;
  std::shared_ptr<forms::ScriptedUiHost> ui_;
  std::optional<forms::ScopedUiHost> uiHost_;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
};

// The process's resident memory now, in MB (from /proc/self/statm).
inline double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// The process's peak resident memory so far, in MB.
inline double PeakMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace corvane::bench
