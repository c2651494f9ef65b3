// The line of every value in a JSON text, by JSON pointer ("/stores/0/name"),
// so that a fault found after parsing can be reported at its line.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corvane::sim {

// Lines are 1-based. A text that is not well-formed gives the lines of what
// came before the fault (the parser reports the fault itself).
std::map<std::string, int> JsonValueLines(std::string_view text);
// The 1-based line of a byte offset.
int LineOfOffset(std::string_view text, size_t offset);

}  // namespace corvane::sim
