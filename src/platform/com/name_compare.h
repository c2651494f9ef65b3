// Name comparison for the platform's by-name lookups: member names of a call
// by name, ProgIDs, collection keys and server names compare without regard
// to case, as COM and VB compare them. Only ASCII letters fold; the names
// these lookups see are ASCII (identifiers, ProgIDs, counters), and any other
// byte compares exactly.
#pragma once

#include <string>
#include <string_view>

namespace corvane::com {

constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name with ASCII letters in lower case: the key of a case-insensitive map.
inline std::string FoldName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    c = FoldAscii(c);
  return out;
}

constexpr bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i]))
      return false;
  }
  return true;
}

}  // namespace corvane::com
