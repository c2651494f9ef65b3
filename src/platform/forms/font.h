// Font: the font of a form or control (name, size in points, styles).
#pragma once

#include <string>

namespace corvane::forms {

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace corvane::forms
