// Running a program from a test as a shell would: a shell-quoted argument,
// the command's output (stdout and stderr together) and exit status, and
// the paths of the built outlook-sim program and the two add-in libraries.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace corvane::test_support {

inline const std::filesystem::path kOutlookSim =
    std::filesystem::path(CORVANE_BINARY_DIR) / "bin" / "outlook-sim";
inline const std::filesystem::path kCorvane2007Library =
    std::filesystem::path(CORVANE_BINARY_DIR) / "lib" / "Corvane_2007.so";
inline const std::filesystem::path kCorvaneLegacyLibrary =
    std::filesystem::path(CORVANE_BINARY_DIR) / "lib" / "Corvane.so";

// The text as one argument of a POSIX shell: in single quotes, a quote
// inside written as '\''.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct CommandOutcome {
  int status = -1;     // the exit status; -1 when it did not run or end normally
  std::string output;  // stdout and stderr together
};

// Runs the shell command line, with stderr joined to stdout.
inline CommandOutcome RunCommand(const std::string& commandLine) {
  CommandOutcome outcome;
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe)
    return outcome;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    outcome.output.append(buffer, n);
  const int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

// outlook-sim on a profile folder with the given arguments.
inline CommandOutcome RunOutlookSim(const std::filesystem::path& profile, const std::string& args) {
  return RunCommand(ShellQuote(kOutlookSim.string()) + " --profile " +
                    ShellQuote(profile.string()) + " " + args);
}

}  // namespace corvane::test_support
