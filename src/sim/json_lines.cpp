// Lines of JSON values by pointer.
#include "sim/json_lines.h"

#include <cctype>
#include <vector>

namespace corvane::sim {

namespace {

class Scanner {
 public:
  Scanner(std::string_view t, std::map<std::string, int>& out) : t_(t), out_(out) {}

  void Value(const std::string& pointer, int depth = 0) {
    Blank();
    if (i_ >= t_.size())
      return;
    if (depth > kMaxDepth) {
      Skip();
      return;
    }
    // Stored after Blank(), so the line is that of the value's first character and not of the
    // colon or comma before it. A repeated key overwrites the earlier line.
    out_[pointer] = line_;
    char c = t_[i_];
    if (c == '{') {
      ++i_;
      Blank();
      if (Peek('}')) {
        ++i_;
        return;
      }
      while (i_ < t_.size()) {
        Blank();
        std::string key = String();
        Blank();
        // Without a colon the position within the object is unknown, so the scan stops here and
        // keeps the lines already found.
        if (!Peek(':'))
          return;
        ++i_;
        Value(pointer + "/" + Escape(key), depth + 1);
        Blank();
        if (Peek(',')) {
          ++i_;
          continue;
        }
        if (Peek('}'))
          ++i_;
        return;
      }
    } else if (c == '[') {
      ++i_;
      Blank();
      if (Peek(']')) {
        ++i_;
        return;
      }
      for (int n = 0; i_ < t_.size(); ++n) {
        Value(pointer + "/" + std::to_string(n), depth + 1);
        Blank();
        if (Peek(',')) {
          ++i_;
          continue;
        }
        if (Peek(']'))
          ++i_;
        return;
      }
    } else if (c == '"') {
      String();
    } else {
      while (i_ < t_.size() && !std::isspace(static_cast<unsigned char>(t_[i_])) && t_[i_] != ',' &&
             t_[i_] != '}' && t_[i_] != ']')
        ++i_;
    }
  }

 private:
  // Values nested deeper get no line of their own (a deeper fault is
  // reported at line 1): the scan stays shallow whatever the text holds.
  static constexpr int kMaxDepth = 512;

  // Passes over one value without recursing, counting its lines.
  void Skip() {
    // Counts open brackets in place of recursion. Strings are passed over whole, so brackets
    // inside them do not count; the continue after a string goes to the loop test, which ends the
    // scan if the string was the whole value.
    int open = 0;
    do {
      Blank();
      if (i_ >= t_.size())
        return;
      const char c = t_[i_];
      if (c == '"') {
        String();
        continue;
      }
      if (c == '{' || c == '[')
        ++open;
      else if (c == '}' || c == ']')
        --open;
      else if (c != ',' && c != ':' && open == 0) {
        while (i_ < t_.size() && !std::isspace(static_cast<unsigned char>(t_[i_])) &&
               t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']')
          ++i_;
        return;
      }
      ++i_;
    } while (open > 0);
  }

  bool Peek(char c) const { return i_ < t_.size() && t_[i_] == c; }
  void Blank() {
    while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) {
      if (t_[i_] == '\n')
        ++line_;
      ++i_;
    }
  }
  // The raw text of a string, escapes resolved for \" and \\ only (keys
  // with other escapes are rare in a profile and still get a pointer).
  std::string String() {
    std::string out;
    if (!Peek('"'))
      return out;
    ++i_;
    while (i_ < t_.size() && t_[i_] != '"') {
      if (t_[i_] == '\\' && i_ + 1 < t_.size()) {
        out += t_[i_ + 1];
        i_ += 2;
        continue;
      }
      if (t_[i_] == '\n')
        ++line_;
      out += t_[i_++];
    }
    // Steps over the closing quote. In an unclosed string this leaves i_ one past the end, which
    // is why every read of the text is guarded by a comparison with its size and not by equality.
    ++i_;
    return out;
  }
  // The tilde and the slash are special in a pointer, so the key "a/b~c" becomes "a~1b~0c" and
  // cannot be taken for two levels.
  static std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~')
        out += "~0";
      else if (c == '/')
        out += "~1";
      else
        out += c;
    }
    return out;
  }

  std::string_view t_;
  std::map<std::string, int>& out_;
  size_t i_ = 0;
  int line_ = 1;
};

}  // namespace

std::map<std::string, int> JsonValueLines(std::string_view text) {
  std::map<std::string, int> out;
  Scanner(text, out).Value("");
  return out;
}

int LineOfOffset(std::string_view text, size_t offset) {
  int line = 1;
  // Only line breaks before the offset count, so an offset on a line break belongs to the line it
  // ends. An offset beyond the text gives the last line.
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n')
      ++line;
  return line;
}

}  // namespace corvane::sim
