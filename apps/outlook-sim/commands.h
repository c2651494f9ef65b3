// The commands of outlook-sim, each returning the program's exit status:
// 0 done, 1 it failed (the reason written to `err`), 2 a usage error.
//
//   outlook-sim --profile DIR init [DESCRIPTION]   make a profile (the
//                                                  built-in sample without one)
//   outlook-sim --profile DIR register LIBRARY     as regsvr32 LIBRARY
//   outlook-sim --profile DIR unregister LIBRARY   as regsvr32 /u LIBRARY
//   outlook-sim --profile DIR run SCENARIO         start Outlook, load the
//                                                  add-ins, run, shut down
//   outlook-sim --profile DIR ls FOLDER            list a folder's items
//   outlook-sim --profile DIR export FOLDER DIR    its messages as .eml files
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace corvane::outlooksim {

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace corvane::outlooksim
