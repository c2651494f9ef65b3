// Profile: one stand-in Outlook profile, kept in a folder:
//   profile.json   the settings (Outlook version, editor, user, locale,
//                  clock, accounts) and the list of stores in order
//   stores/        one SQLite database per message store
//   registry/      the machine's registry hives (HKLM.reg, HKCU.reg, HKCR.reg)
//   address_book.json  the directory (Global Address List), when it has one
//   outgoing/      the messages sent, as .eml files with their envelopes
//
// A profile is built from a description file (JSON): its settings, its
// stores (a personal-folders file, an Exchange mailbox, a store that cannot
// be opened, a document-management store), their folders, and the items in
// them (contacts with any of Outlook's contact fields, distribution lists
// whose members are contacts, one-off addresses or nested lists, mail,
// posts, reports). The format is described in tests/fixtures/profiles/README.md.
// A description with a fault is refused with its path and line, and nothing
// is left behind.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/session_state.h"

namespace corvane::sim {

// A profile that cannot be built or opened: "path:line: what is wrong".
class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How deep a description may nest folders (a store's top folders are at depth 1).
inline constexpr int kMaxFolderDepth = 100;

class Profile {
 public:
  // Builds a profile in folder (absent or empty) from a description file.
  static std::shared_ptr<Profile> Build(const std::filesystem::path& folder,
                                        const std::filesystem::path& description);
  static std::shared_ptr<Profile> BuildFromText(const std::filesystem::path& folder,
                                                std::string_view json, std::string_view sourceName);
  // Opens a profile built before.
  static std::shared_ptr<Profile> Open(const std::filesystem::path& folder);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path RegistryFolder() const { return folder_ / "registry"; }
  std::filesystem::path OutgoingFolder() const { return folder_ / "outgoing"; }
  std::filesystem::path StoresFolder() const { return folder_ / "stores"; }
  const std::shared_ptr<SessionState>& State() const { return state_; }
  ProfileSettings& Settings() { return state_->settings; }
  // Writes profile.json (atomically).
  void SaveSettings() const;

 private:
  Profile() = default;
  std::filesystem::path folder_;
  std::shared_ptr<SessionState> state_;
  std::vector<std::string> storeFiles_;
};

}  // namespace corvane::sim
