// A test on a fresh sample profile of outlook-sim with the library for
// Outlook 2007 and later registered; the profile's folder goes with the
// test. Skipped when outlook-sim or the library is not built.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/run_command.h"
#include "support/text_file.h"

namespace corvane::test_support {

class SimProfileTest : public ::testing::Test {
 protected:
  // `name` names the profile's folder ("corvane-NAME-...").
  explicit SimProfileTest(std::string name) : name_(std::move(name)) {}

  void SetUp() override {
    if (!std::filesystem::exists(kOutlookSim) || !std::filesystem::exists(kCorvane2007Library))
      GTEST_SKIP() << "outlook-sim or Corvane_2007 is not built";
    static int counter = 0;
    dir_ =
        std::filesystem::temp_directory_path() /
        ("corvane-" + name_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    ASSERT_EQ(Sim("init").status, 0);
    CommandOutcome reg = Sim("register " + ShellQuote(kCorvane2007Library.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty())
      std::filesystem::remove_all(dir_, ec);
  }

  CommandOutcome Sim(const std::string& args) { return RunOutlookSim(dir_, args); }

  // Makes the profile afresh from the description `name` of tests/fixtures/
  // profiles (in place of the built-in sample) and registers the add-in
  // library (the one for Outlook 2007 and later unless told).
  void UseProfile(const std::string& name,
                  const std::filesystem::path& library = kCorvane2007Library) {
    std::filesystem::remove_all(dir_);
    const auto description = std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles" / name;
    const CommandOutcome init = Sim("init " + ShellQuote(description.string()));
    ASSERT_EQ(init.status, 0) << init.output;
    const CommandOutcome reg = Sim("register " + ShellQuote(library.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }

  // Runs the scenario file with "@CSV@" naming a CSV file of three rows
  // (tests/fixtures/preview/scenario.csv), both written into the profile's
  // folder.
  CommandOutcome RunWithRecipientsCsv(const std::filesystem::path& scenario) {
    const auto fixtures = std::filesystem::path(CORVANE_FIXTURES_DIR);
    const auto source = dir_ / "recipients.csv";
    std::ofstream(source, std::ios::binary) << Substituted(
        FileText(fixtures / "preview" / "scenario.csv"), "@FIXTURES@", fixtures.string());
    const auto file = dir_ / scenario.filename();
    std::ofstream(file, std::ios::binary)
        << Substituted(FileText(scenario), "\"@CSV@\"", "\"" + source.string() + "\"");
    return Sim("run " + ShellQuote(file.string()));
  }

  std::filesystem::path dir_;

 private:
  std::string name_;
};

}  // namespace corvane::test_support
