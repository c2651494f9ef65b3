// VB's SendKeys: the key notation read whole first (so a text that cannot
// be read types nothing), then typed as key events on the current keyboard.
#include "platform/win/keyboard.h"

#include <cctype>
#include <optional>

#include "platform/com/com_error.h"
#include "platform/runtime/utf8.h"

namespace corvane::win {

namespace {

constexpr int32_t kPermissionDenied = 70;

// One key to type: a named key, or a character, with the modifiers held around it.
struct Stroke {
  bool shift = false, ctrl = false, alt = false;
  uint8_t vk = 0;          // a named key, or 0
  char32_t character = 0;  // else this character
};

struct NamedKey {
  const char* name;
  uint8_t vk;
};
constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", VK_BACK},    {"BS", VK_BACK},           {"BKSP", VK_BACK},
    {"BREAK", 0x03},           {"CAPSLOCK", VK_CAPITAL},  {"DELETE", VK_DELETE},
    {"DEL", VK_DELETE},        {"DOWN", VK_DOWN},         {"END", VK_END},
    {"ENTER", VK_RETURN},      {"ESC", VK_ESCAPE},        {"HELP", VK_HELP},
    {"HOME", VK_HOME},         {"INSERT", VK_INSERT},     {"INS", VK_INSERT},
    {"LEFT", VK_LEFT},         {"NUMLOCK", VK_NUMLOCK},   {"PGDN", VK_NEXT},
    {"PGUP", VK_PRIOR},        {"PRTSC", VK_SNAPSHOT},    {"RIGHT", VK_RIGHT},
    {"SCROLLLOCK", VK_SCROLL}, {"TAB", VK_TAB},           {"UP", VK_UP},
    {"ADD", VK_ADD},           {"SUBTRACT", VK_SUBTRACT}, {"MULTIPLY", VK_MULTIPLY},
    {"DIVIDE", VK_DIVIDE},
};

[[noreturn]] void InvalidKeys() {
  throw com::ComError(com::err::kInvalidProcedureCall, "SendKeys");
}

std::optional<uint8_t> KeyOfName(std::string_view name) {
  std::string upper;
  for (char c : name)
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const NamedKey& k : kNamedKeys) {
    if (upper == k.name)
      return k.vk;
  }
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < upper.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(upper[i])))
        return std::nullopt;
      n = n * 10 + (upper[i] - '0');
      if (n > 16)
        return std::nullopt;
    }
    if (n >= 1)
      return static_cast<uint8_t>(VK_F1 + n - 1);
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : chars_(runtime::utf8::Decode(text)) {}

  std::vector<Stroke> Parse() {
    std::vector<Stroke> out;
    Sequence(out, {}, false);
    return out;
  }

 private:
  bool AtEnd() const { return i_ >= chars_.codes.size(); }
  char32_t Peek() const { return chars_.codes[i_]; }

  // Reads keys up to the end (or, in a group, up to its ")").
  void Sequence(std::vector<Stroke>& out, Stroke held, bool inGroup) {
    while (!AtEnd()) {
      if (Peek() == ')') {
        if (!inGroup)
          InvalidKeys();
        ++i_;
        return;
      }
      Unit(out, held);
    }
    if (inGroup)
      InvalidKeys();  // a group left open
  }

  // One key, a braced key or a group, with any modifiers before it.
  void Unit(std::vector<Stroke>& out, Stroke held) {
    while (!AtEnd() && (Peek() == '+' || Peek() == '^' || Peek() == '%')) {
      (Peek() == '+' ? held.shift : Peek() == '^' ? held.ctrl : held.alt) = true;
      ++i_;
    }
    if (AtEnd())
      InvalidKeys();  // a modifier with nothing after it
    const char32_t c = Peek();
    ++i_;
    if (c == '(') {
      Sequence(out, held, true);
      return;
    }
    if (c == '}')
      InvalidKeys();
    if (c == '~') {
      Add(out, held, VK_RETURN, 0, 1);
      return;
    }
    if (c != '{') {
      Add(out, held, 0, c, 1);
      return;
    }
    Braced(out, held);
  }

  // After "{": a key name or a quoted character, with an optional count.
  void Braced(std::vector<Stroke>& out, Stroke held) {
    const size_t start = i_;
    // "{}}" quotes the closing brace: the name may begin with "}".
    size_t end = start + (start < chars_.codes.size() && chars_.codes[start] == '}' ? 1 : 0);
    while (end < chars_.codes.size() && chars_.codes[end] != '}')
      ++end;
    if (end >= chars_.codes.size() || end == start)
      InvalidKeys();
    std::vector<char32_t> inner(chars_.codes.begin() + static_cast<std::ptrdiff_t>(start),
                                chars_.codes.begin() + static_cast<std::ptrdiff_t>(end));
    i_ = end + 1;
    int count = 1;
    // "{LEFT 3}": a count after the last blank (not for "{ }" itself).
    for (size_t k = inner.size(); k-- > 1;) {
      if (inner[k] != ' ')
        continue;
      count = 0;
      if (k + 1 == inner.size())
        InvalidKeys();
      for (size_t d = k + 1; d < inner.size(); ++d) {
        if (inner[d] < '0' || inner[d] > '9')
          InvalidKeys();
        count = count * 10 + static_cast<int>(inner[d] - '0');
        if (count > 10000)
          InvalidKeys();
      }
      inner.resize(k);
      break;
    }
    if (inner.size() == 1) {
      Add(out, held, 0, inner[0], count);
      return;
    }
    std::string name;
    for (char32_t c : inner) {
      if (c > 0x7F)
        InvalidKeys();
      name += static_cast<char>(c);
    }
    const std::optional<uint8_t> vk = KeyOfName(name);
    if (!vk)
      InvalidKeys();
    Add(out, held, *vk, 0, count);
  }

  static void Add(std::vector<Stroke>& out, Stroke held, uint8_t vk, char32_t c, int count) {
    held.vk = vk;
    held.character = c;
    for (int n = 0; n < count; ++n)
      out.push_back(held);
  }

  runtime::utf8::Characters chars_;
  size_t i_ = 0;
};

void Press(Keyboard& kb, uint8_t vk) {
  kb.SendEvent(vk, static_cast<uint8_t>(MapVirtualKey(vk, MAPVK_VK_TO_VSC)), 0, 0);
}
void Release(Keyboard& kb, uint8_t vk) {
  kb.SendEvent(vk, static_cast<uint8_t>(MapVirtualKey(vk, MAPVK_VK_TO_VSC)), KEYEVENTF_KEYUP, 0);
}

void Type(Keyboard& kb, const Stroke& s) {
  bool shift = s.shift, ctrl = s.ctrl, alt = s.alt;
  uint8_t vk = s.vk;
  if (vk == 0) {
    const int16_t key = VkKeyScan(s.character);
    if (key == -1) {
      kb.SendCharacter(s.character);  // no key types it: it goes as itself
      return;
    }
    vk = static_cast<uint8_t>(key & 0xFF);
    shift = shift || (key & kShiftStateShift) != 0;
    ctrl = ctrl || (key & kShiftStateCtrl) != 0;
    alt = alt || (key & kShiftStateAlt) != 0;
  }
  if (shift)
    Press(kb, VK_SHIFT);
  if (ctrl)
    Press(kb, VK_CONTROL);
  if (alt)
    Press(kb, VK_MENU);
  Press(kb, vk);
  Release(kb, vk);
  if (alt)
    Release(kb, VK_MENU);
  if (ctrl)
    Release(kb, VK_CONTROL);
  if (shift)
    Release(kb, VK_SHIFT);
}

}  // namespace

void SendKeys(std::string_view keys, bool wait) {
  Keyboard& kb = CurrentKeyboard();
  kb.sentKeys_.push_back({std::string(keys), wait});
  const std::vector<Stroke> strokes = Parser(keys).Parse();
  if (kb.sendKeysFailure_.ShouldFail())
    throw com::ComError(kPermissionDenied, "Permission denied", "SendKeys");
  for (const Stroke& s : strokes)
    Type(kb, s);
}

}  // namespace corvane::win
