// Test support: a profile whose directory holds one distribution list of N
// members, and the add-in's quick merge of an HTML e-mail to that list, run
// in this process with everything the add-in needs around it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/scripted_ui_host.h"
#include "platform/safeitems/registration.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "sim/application_impl.h"

namespace corvane::sim::testing {

// A profile description: the list "Big List" of `members` directory users,
// member i at memberi@example.com.
std::string ListProfileText(int members);

// The machine around a merge: registry, desktop, file-system roots under
// root, a UI host that answers every message box with OK.
class MergeHost {
 public:
  explicit MergeHost(const std::filesystem::path& root);
  ~MergeHost();
  MergeHost(const MergeHost&) = delete;
  MergeHost& operator=(const MergeHost&) = delete;

  // Starts the stand-in Outlook on the profile and hands it to the add-in.
  std::shared_ptr<SimApplication> Start(const std::filesystem::path& profileFolder);
  // The quick merge of an HTML e-mail of about bodyBytes to "Big List".
  void QuickMergeToTheList(size_t bodyBytes);

 private:
  win::ScopedRegistry registry_;
  win::ScopedDesktop desktop_;
  win::ScopedFileSystemRoots roots_;
  std::shared_ptr<forms::ScriptedUiHost> ui_;
  forms::ScopedUiHost uiHost_;
  std::shared_ptr<SimApplication> app_;
  std::optional<safeitems::Registration> library_;
};

}  // namespace corvane::sim::testing
