// The m-Field menu end to end: outlook-sim on the sample profile with the
// Outlook 2007 library registered runs a scenario in which a person opens
// the compose window's menu and inserts a field into the body.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(CORVANE_BINARY_DIR) / "bin" / "outlook-sim";
const fs::path kLib2007 = fs::path(CORVANE_BINARY_DIR) / "lib" / "Corvane_2007.so";
const fs::path kScenario =
    fs::path(CORVANE_SOURCE_DIR) / "tests/host/ribbon/scenarios/insert_mfield.txt";

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome Sim(const fs::path& profile, const std::string& args) {
  const std::string command =
      Quote(kProgram.string()) + " --profile " + Quote(profile.string()) + " " + args + " 2>&1";
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return o;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    o.output.append(buffer, n);
  const int raw = pclose(pipe);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

TEST(RibbonScenario, APersonInsertsAFieldFromTheMenuIntoTheBody) {
  if (!fs::exists(kProgram) || !fs::exists(kLib2007))
    GTEST_SKIP() << "outlook-sim or Corvane_2007 is not built";
  const fs::path profile =
      fs::temp_directory_path() / ("corvane-ribbon-scenario-" + std::to_string(::getpid()));
  fs::remove_all(profile);
  ASSERT_EQ(Sim(profile, "init").status, 0);
  Outcome reg = Sim(profile, "register " + Quote(kLib2007.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  Outcome run = Sim(profile, "run " + Quote(kScenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("all 15 steps passed"), std::string::npos) << run.output;
  std::error_code ec;
  fs::remove_all(profile, ec);
}

}  // namespace
