// Whole text files for scenario tests: a file read as it is, and a text
// with every marker replaced (a path written into a scenario or a fixture).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace corvane::test_support {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every `marker` in text replaced by `value`.
inline std::string Substituted(std::string text, const std::string& marker,
                               const std::string& value) {
  for (size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

}  // namespace corvane::test_support
