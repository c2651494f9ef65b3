// The error a .msg file that cannot be read gives: what is wrong and where,
// in words a person can act on ("the file is truncated", "property
// 0x0037001F claims 4000 bytes but its stream holds 12"). Nothing is made
// from such a file.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane::sim::msg {

class MsgFormatError : public std::runtime_error {
 public:
  explicit MsgFormatError(const std::string& what)
      : std::runtime_error("Not a valid Outlook message file: " + what) {}
};

}  // namespace corvane::sim::msg
