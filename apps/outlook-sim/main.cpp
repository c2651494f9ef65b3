// outlook-sim: the stand-in Outlook program (see commands.h).
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return corvane::outlooksim::RunCommandLine(args, std::cout, std::cerr);
}
