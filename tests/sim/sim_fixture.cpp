// Test support for the stand-in Outlook.
#include "sim/sim_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace corvane::sim::testing {

// Sets up and clears away what a sim test runs on: a private folder, a profile built in it, the
// application started on that profile and the session taken from it. Both start methods let go of
// the earlier objects before they wipe the profile folder, so a test can start again on another
// profile. Separately, an .eml file can be run through a Python script, whose printed output comes
// back as text.
bool HavePython() {
  return std::filesystem::exists("/usr/bin/python3");
}

std::string ReadEmlWithPython(const std::filesystem::path& eml) {
  if (!HavePython())
    return {};
  const std::string command = "/usr/bin/python3 '" + std::string(CORVANE_SOURCE_DIR) +
                              "/tests/sim/read_eml.py' '" + eml.string() + "'";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p)
    return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  pclose(p);
  return out;
}

TempFolder::TempFolder() {
  // The process id keeps parallel test runs apart, and the counter keeps folders within one
  // process apart, ending in -1, -2 and so on.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("corvane-sim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  // An earlier process with the same id may have left a folder of this name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void SimTest::StartWithText(const std::string& json) {
  app.reset();
  ns.reset();
  profile.reset();
  std::filesystem::remove_all(temp.Path() / "profile");
  profile = Profile::BuildFromText(temp.Path() / "profile", json, "inline.json");
  app = SimApplication::Start(profile);
  ns = app->Session();
}

void SimTest::StartWithFixture(const std::string& name) {
  app.reset();
  ns.reset();
  profile.reset();
  std::filesystem::remove_all(temp.Path() / "profile");
  profile = Profile::Build(temp.Path() / "profile",
                           std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles" / name);
  app = SimApplication::Start(profile);
  ns = app->Session();
}

void SimTest::TearDown() {
  ns.reset();
  app.reset();
  profile.reset();
}

outlook::MailItemPtr SimTest::NewMail() {
  return outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
}

}  // namespace corvane::sim::testing
