// Test support: a profile built in a fresh temporary folder (from a fixture
// file or an inline description) and the stand-in Outlook started on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/com/com_error.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::sim::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A minimal description: one personal-folders store, a fixed clock.
inline constexpr const char* kMinimalProfile = R"({
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "clock": "2026-12-21 09:00:00",
  "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
  "stores": [{"name": "Personal Folders", "kind": "pst"}]
})";

class SimTest : public ::testing::Test {
 protected:
  // Builds and starts; inline JSON or a file under tests/fixtures/profiles.
  void StartWithText(const std::string& json);
  void StartWithFixture(const std::string& name);
  void SetUp() override { StartWithText(kMinimalProfile); }
  void TearDown() override;

  outlook::FolderPtr Default(outlook::OlDefaultFolders f) { return ns->GetDefaultFolder(f); }
  outlook::MailItemPtr NewMail();

  TempFolder temp;
  std::shared_ptr<Profile> profile;
  std::shared_ptr<SimApplication> app;
  outlook::NameSpacePtr ns;
};

// Python's email parser's reading of an .eml file (tests/sim/read_eml.py):
// its headers, parts and attachments as JSON text; "" when /usr/bin/python3
// is not there.
bool HavePython();
std::string ReadEmlWithPython(const std::filesystem::path& eml);

// Runs f and returns the error number it raised (0 when it raised none).
template <class F>
int32_t ErrorOf(F&& f) {
  try {
    f();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace corvane::sim::testing
