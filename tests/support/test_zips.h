// The archives of the template-import tests, made at test time by Python's
// zipfile (tests/support/make_zips.py) from message files the test gives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace corvane::test_support {

inline bool HavePythonZipfile() {
  return std::filesystem::exists("/usr/bin/python3");
}

// Writes the archives into `folder`: stored.zip, deflated.zip,
// templates.zip (two at the top, one in "sub"), UPPER.ZIP, subfolder.zip,
// dotdot.zip ("../x.msg"), backslash.zip ("..\x.msg"), absolute.zip,
// drive.zip, symlink.zip (a link named link.msg), notes.zip (no .msg),
// empty.zip (22 bytes), text.zip (not an archive), x.zip.txt,
// truncated.zip, badcrc.zip, ratio.zip (an 8 MiB file of zeros) and
// many.zip (1,001 files). Empty result: done; else the script's output.
inline std::string MakeTestZips(const std::filesystem::path& folder,
                                const std::vector<std::filesystem::path>& msgs) {
  std::string command =
      "/usr/bin/python3 " +
      ShellQuote(std::string(CORVANE_SOURCE_DIR) + "/tests/support/make_zips.py") + " " +
      ShellQuote(folder.string());
  for (const auto& m : msgs)
    command += " " + ShellQuote(m.string());
  CommandOutcome outcome = RunCommand(command);
  return outcome.status == 0 ? std::string()
                             : outcome.output + " (status " + std::to_string(outcome.status) + ")";
}

}  // namespace corvane::test_support
