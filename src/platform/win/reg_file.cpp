// Reading and writing .reg text: decoding the file (UTF-16LE, UTF-8 or
// Windows-1252), the line grammar, and the version 5 writer.
#include "platform/win/reg_file.h"

#include <cstdio>

#include "platform/win/registry_hive.h"
#include "platform/win/text_encoding.h"

namespace corvane::win {
namespace {

constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRegedit4Header = "REGEDIT4";
constexpr size_t kHexLineWidth = 77;  // regedit: at most 77 characters before the "\\"

[[noreturn]] void Fail(std::string_view source, size_t line, const std::string& what) {
  throw RegistryError(std::string(source) + ", line " + std::to_string(line) + ": " + what,
                      std::string(source), line);
}

// Line breaks are not counted as blank, because SplitLines has already taken them out before lines
// are trimmed.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  return TrimRight(TrimLeft(s));
}

// Only s is lowered, and only for ASCII letters, so prefix must be given in lower case: "DWORD:1"
// matches "dword:", but nothing would match "DWORD:".
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size())
    return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i];
    if (a >= 'A' && a <= 'Z')
      a = static_cast<char>(a - 'A' + 'a');
    if (a != prefix[i])
      return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// 1 to 8 hex digits.
bool ParseHexNumber(std::string_view digits, uint32_t& number) {
  // Eight digits of four bits fill number exactly, so the shift below cannot push a digit out of
  // it. After a failure further down, number holds a partial value and must not be used.
  if (digits.empty() || digits.size() > 8)
    return false;
  number = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0)
      return false;
    number = (number << 4) | static_cast<uint32_t>(d);
  }
  return true;
}

// The 1-based line of the first invalid UTF-8 byte, or 0 when all is valid.
size_t FirstBadUtf8Line(std::string_view text) {
  // The whole text is tested first, and the search by line runs only to place an error. Cutting at
  // '\n' is sound because that byte is never part of a multi-byte UTF-8 character; "a\n\xFF"
  // passes its first piece, fails its second and gives 2.
  if (IsValidUtf8(text))
    return 0;
  size_t line = 1;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!IsValidUtf8(piece))
      return line;
    if (end == std::string_view::npos)
      break;
    start = end + 1;
    ++line;
  }
  return line;
}

// The file's text as UTF-8, by its byte-order mark or its header.
std::string Decode(std::string_view bytes, std::string_view source) {
  // The byte-order marks are tested before the header, since the header can be compared as plain
  // bytes only once UTF-16 is ruled out.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    std::string_view units = bytes.substr(2);
    if (auto text = Utf16LeToUtf8(units))
      return *text;
    // Find the line of the broken character for the message.
    auto unit = [&](size_t i) {
      return static_cast<unsigned>(static_cast<unsigned char>(units[i]) |
                                   (static_cast<unsigned char>(units[i + 1]) << 8));
    };
    size_t line = 1;
    // i counts bytes and moves one 16-bit unit at a time. An odd byte at the end is never read as
    // a unit, so a file whose only damage is its odd length is reported at its last line.
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
      unsigned u = unit(i);
      if (u == '\n')
        ++line;
      if (u >= 0xDC00 && u <= 0xDFFF)
        break;  // a low surrogate alone
      if (u >= 0xD800 && u <= 0xDBFF) {
        // A high surrogate needs a low one in the next two bytes, i + 2 and i + 3; the size test
        // comes first so that unit() stays inside the text.
        if (i + 3 >= units.size() || unit(i + 2) < 0xDC00 || unit(i + 2) > 0xDFFF)
          break;
        // Steps over the low half of a good pair, which the next round would otherwise take for a
        // low surrogate alone.
        i += 2;
      }
    }
    Fail(source, line, "the file is not valid UTF-16 text");
  }
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    Fail(source, 1, "UTF-16 big-endian files are not supported");
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
    bytes.remove_prefix(3);
  // Without a line break find_first_of gives npos, and the whole text counts as the first line.
  std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
  if (Trim(first) == kRegedit4Header)
    return Cp1252ToUtf8(bytes);
  if (size_t bad = FirstBadUtf8Line(bytes))
    Fail(source, bad, "the file is not valid UTF-8 text");
  return std::string(bytes);
}

// Splits at CR LF, a lone CR or a lone LF. The pieces are views into text, which must outlive
// them. Empty text gives one empty line, so the result is never empty.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is skipped as one break; counted as two it would add an empty line and shift each
    // later line number.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    // A break at the very end opens no further line: "a\r\nb\n" gives "a" and "b" only.
    if (start == text.size())
      break;
  }
  return lines;
}

// Walks the lines once with index_ and collects entries in file_. A key line sets the current key,
// which the value lines after it use until the next key line. The first error throws, so a partial
// result never leaves the parser.
class Parser {
 public:
  Parser(std::string_view source, std::vector<std::string_view> lines, RegFileVersion version)
      : source_(source), lines_(std::move(lines)) {
    file_.version = version;
  }

  RegFile Run() {
    for (index_ = 1; index_ < lines_.size(); ++index_)
      ParseLine(Trim(lines_[index_]));
    // file_ is a member and would be copied without the move; Run can therefore be called only
    // once on a parser.
    return std::move(file_);
  }

 private:
  size_t LineNo() const { return index_ + 1; }
  [[noreturn]] void Error(const std::string& what) const { Fail(source_, LineNo(), what); }

  // The first character alone picks the kind of line. The line arrives trimmed, so indentation
  // does not matter and the line's last character is never a blank.
  void ParseLine(std::string_view line) {
    if (line.empty() || line.front() == ';')
      return;
    if (line.front() == '[')
      return ParseKey(line);
    if (line.front() == '"' || line.front() == '@')
      return ParseValue(line);
    Error("not a key, a value or a comment: \"" + Excerpt(line) + "\"");
  }

  static std::string Excerpt(std::string_view line) {
    return line.size() > 60 ? std::string(line.substr(0, 60)) + "..." : std::string(line);
  }

  void ParseKey(std::string_view line) {
    // A lone "[" fails here too, so the line has at least two characters and size() - 2 below
    // cannot wrap around. A comment after the bracket is also refused.
    if (line.back() != ']')
      Error("a key line must end with \"]\"");
    std::string_view inner = line.substr(1, line.size() - 2);
    bool remove = !inner.empty() && inner.front() == '-';
    if (remove)
      inner.remove_prefix(1);
    size_t slash = inner.find('\\');
    std::string_view rootName = inner.substr(0, slash);
    std::string_view below = slash == std::string_view::npos ? "" : inner.substr(slash + 1);
    HKEY::Root root = RootFromName(rootName);
    if (root == HKEY::Root::None)
      Error("unknown root key \"" + std::string(rootName) + "\"");
    // A root name alone has no backslash and may have an empty path. With a backslash but nothing
    // after it, the path is just as empty, and the slash test is what turns it into an error.
    auto segments = SplitKeyPath(below);
    if (!segments || (slash != std::string_view::npos && segments->empty())) {
      Error("the key \"" + std::string(inner) + "\" has an empty key name in its path");
    }
    std::string path;
    for (std::string_view segment : *segments) {
      // The limit is on characters as CharCount counts them, not on the bytes of the UTF-8 text.
      if (CharCount(segment) > kMaxKeyNameChars) {
        Error("the key name \"" + Excerpt(segment) + "\" is longer than 255 characters");
      }
      if (!path.empty())
        path += '\\';
      path += segment;
    }
    if (remove && path.empty())
      Error("a root key cannot be deleted");
    RegFileEntry entry;
    entry.kind = remove ? RegFileEntry::Kind::DeleteKey : RegFileEntry::Kind::Key;
    entry.root = root;
    entry.keyPath = path;
    entry.line = LineNo();
    file_.entries.push_back(entry);
    // After a [-Key] line there is no current key, so a value line fails until the next key line
    // opens one.
    inKey_ = !remove;
    root_ = root;
    keyPath_ = path;
  }

  // A quoted string at pos with \\ and \" escapes; pos ends after the quote.
  std::string ParseQuoted(std::string_view line, size_t& pos) const {
    // For the text "a\"b"= with pos at 0, the result is a"b and pos ends at 6, on the equals sign.
    std::string text;
    ++pos;  // the opening quote
    while (pos < line.size()) {
      char c = line[pos++];
      if (c == '"')
        return text;
      if (c != '\\') {
        text += c;
        continue;
      }
      // A backslash as the last character has nothing to escape and ends in the missing quote
      // error below.
      if (pos >= line.size())
        break;
      char escaped = line[pos++];
      if (escaped != '\\' && escaped != '"') {
        Error(std::string("unknown escape \"\\") + escaped + "\" in a quoted string");
      }
      text += escaped;
    }
    Error("a quoted string has no closing quote");
  }

  void ParseValue(std::string_view line) {
    // inKey_ is false before the first key line and after a deleted key.
    if (!inKey_)
      Error("a value line must follow a key line");
    size_t pos = 0;
    std::string name;
    if (line.front() == '@') {
      pos = 1;
    } else {
      name = ParseQuoted(line, pos);  // "" names the default value, as @ does
      if (CharCount(name) > kMaxValueNameChars)
        Error("the value name is too long");
    }
    std::string_view rest = TrimLeft(line.substr(pos));
    if (rest.empty() || rest.front() != '=')
      Error("expected \"=\" after the value name");
    rest = TrimLeft(rest.substr(1));

    RegFileEntry entry;
    entry.root = root_;
    entry.keyPath = keyPath_;
    entry.valueName = name;
    // Taken before ParseHex can move index_, so an entry with continued hex data keeps the line
    // its value starts on.
    entry.line = LineNo();
    entry.kind = RegFileEntry::Kind::SetValue;
    // Only a bare - deletes. A quoted "-" starts with a quote and goes to the next branch as
    // ordinary text.
    if (rest == "-") {
      entry.kind = RegFileEntry::Kind::DeleteValue;
    } else if (!rest.empty() && rest.front() == '"') {
      size_t at = 0;
      std::string text = ParseQuoted(rest, at);
      // Nothing but blanks may follow the text, so even a comment after the closing quote is an
      // error.
      if (!Trim(rest.substr(at)).empty())
        Error("unexpected text after the closing quote");
      entry.value = RegValue::String(text);
    } else if (StartsWithNoCase(rest, "dword:")) {
      uint32_t number = 0;
      if (!ParseHexNumber(Trim(rest.substr(6)), number)) {
        Error("dword: needs 1 to 8 hexadecimal digits");
      }
      entry.value = RegValue::Dword(number);
    } else if (StartsWithNoCase(rest, "hex")) {
      // Passes on what follows the three letters: ":01,02" for binary data or "(7):..." with a
      // type number.
      entry.value = ParseHex(rest.substr(3));
    } else {
      Error("unknown value data \"" + Excerpt(rest) + "\"");
    }
    file_.entries.push_back(std::move(entry));
  }

  // "hex:..." or "hex(n):...", from just after "hex", with continuation lines.
  RegValue ParseHex(std::string_view rest) {
    // Kept because index_ moves on with each continuation line: errors in the joined data are
    // reported at the line where the value starts.
    size_t startLine = LineNo();
    uint32_t type = REG_BINARY;
    if (!rest.empty() && rest.front() == '(') {
      size_t close = rest.find(')');
      // The type number is itself hexadecimal, so hex(a) is type 10, not an error.
      if (close == std::string_view::npos || !ParseHexNumber(rest.substr(1, close - 1), type)) {
        Error("hex(n): needs a hexadecimal type number");
      }
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != ':')
      Error("expected \":\" after hex");
    // A copy of its own rather than a view, because the continuation lines are appended to it.
    std::string list(TrimRight(rest.substr(1)));
    // Blanks are trimmed from each part before this test, so a backslash is found even with spaces
    // after it. "01,\" followed by "  02" becomes "01,02".
    while (!list.empty() && list.back() == '\\') {
      list.pop_back();
      if (index_ + 1 >= lines_.size())
        Error("the hex data continues past the end of the file");
      ++index_;
      list += Trim(lines_[index_]);
    }
    std::vector<uint8_t> bytes;
    std::string_view items = Trim(list);
    size_t start = 0;
    // An empty list is accepted and gives a value with no bytes. The <= lets a trailing comma
    // produce one more, empty item, which is then refused: after "01," start is 3, equal to the
    // size.
    while (!items.empty() && start <= items.size()) {
      size_t comma = items.find(',', start);
      std::string_view item =
          Trim(items.substr(start, comma == std::string_view::npos ? comma : comma - start));
      uint32_t byte = 0;
      // At most two digits keep the number within 0 to 255, so the cast below loses nothing. A
      // single digit is accepted.
      if (item.size() > 2 || !ParseHexNumber(item, byte)) {
        Fail(source_, startLine, "\"" + Excerpt(item) + "\" is not a hexadecimal byte");
      }
      bytes.push_back(static_cast<uint8_t>(byte));
      if (comma == std::string_view::npos)
        break;
      start = comma + 1;
    }
    RegValue value{static_cast<RegType>(type), std::move(bytes)};
    // Text types are held in memory as UTF-8, so their bytes are converted from the file's
    // encoding here; WriteValue converts them back to UTF-16LE. In a version 5 file 41,00 becomes
    // the single byte 41. Other types keep their bytes as read.
    if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
      std::string_view raw(reinterpret_cast<const char*>(value.data.data()), value.data.size());
      std::string text;
      if (file_.version == RegFileVersion::Regedit4) {
        text = Cp1252ToUtf8(raw);
      } else if (auto decoded = Utf16LeToUtf8(raw)) {
        text = std::move(*decoded);
      } else {
        Fail(source_, startLine,
             "the hex(" + std::to_string(type) +
                 ") data is not UTF-16 text (odd length or broken character)");
      }
      // raw is a view into value.data, so the data may be replaced only now that text holds the
      // converted copy.
      value.data.assign(text.begin(), text.end());
    }
    return value;
  }

  std::string_view source_;
  // Views into the text decoded by ParseRegFile, which must stay alive while the parser runs.
  std::vector<std::string_view> lines_;
  size_t index_ = 0;
  RegFile file_;
  bool inKey_ = false;
  HKEY::Root root_ = HKEY::Root::None;
  std::string keyPath_;
};

// --- Writing ----------------------------------------------------------------

std::string Escape(std::string_view text) {
  // The reverse of ParseQuoted: C:\a is written as C:\\a. Going byte by byte is sound in UTF-8,
  // where neither character occurs inside a longer one.
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  return out;
}

// A REG_SZ that a quoted string carries exactly: one terminating 0, no 0
// inside, no line break.
bool IsQuotable(const RegValue& v) {
  if (v.data.empty() || v.data.back() != 0)
    return false;
  // Stops before the last byte, the terminating 0 already checked. A line break inside would make
  // SplitLines cut the quoted string in two when the file is read.
  for (size_t i = 0; i + 1 < v.data.size(); ++i) {
    uint8_t b = v.data[i];
    if (b == 0 || b == '\r' || b == '\n')
      return false;
  }
  return true;
}

std::string HexType(uint32_t type) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", type);
  return buf;
}

// line comes in with the value name and the hex prefix already on it, so both count towards the
// width of the first line.
void AppendHexData(std::string& out, std::string line, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    char piece[4];
    std::snprintf(piece, sizeof piece, i + 1 < bytes.size() ? "%02x," : "%02x",
                  static_cast<unsigned char>(bytes[i]));
    // Leave room for the continuation "\".
    if (line.size() + 3 > kHexLineWidth && i + 1 < bytes.size()) {
      out += line + "\\\r\n";
      line = "  ";
    }
    line += piece;
  }
  out += line + "\r\n";
}

void WriteValue(std::string& out, const RegistryKey& key, const RegistryKey::NamedValue& nv) {
  std::string line = nv.name.empty() ? "@=" : "\"" + Escape(nv.name) + "\"=";
  const RegValue& v = nv.value;
  std::string_view raw(reinterpret_cast<const char*>(v.data.data()), v.data.size());
  // Tries the most readable form first. Text that cannot be quoted falls through to the hex form
  // below.
  if (v.type == REG_SZ && IsQuotable(v) && IsValidUtf8(raw)) {
    out += line + "\"" + Escape(raw.substr(0, raw.size() - 1)) + "\"\r\n";
    return;
  }
  // A REG_DWORD of any other length cannot be given as one number and is written as hex(4): with
  // its bytes as they are.
  if (v.type == REG_DWORD && v.data.size() == 4) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", v.Number());
    out += line + buf + "\r\n";
    return;
  }
  std::string bytes(raw);
  if (v.type == REG_SZ || v.type == REG_EXPAND_SZ || v.type == REG_MULTI_SZ) {
    if (!IsValidUtf8(raw)) {
      // No file or line is passed, so Line() is 0; the message names the value and its key
      // instead.
      throw RegistryError("the value \"" + nv.name + "\" of the key \"" + key.Path() +
                          "\" holds text that is not UTF-8 and cannot be written");
    }
    bytes = Utf8ToUtf16Le(raw);
  }
  line += v.type == REG_BINARY ? "hex:" : "hex(" + HexType(v.type) + "):";
  AppendHexData(out, std::move(line), bytes);
}

// Writes a key before its subkeys, and gives each one a line even when it has no values, so empty
// keys are kept too. The recursion goes as deep as the key tree.
void WriteKey(std::string& out, const RegistryKey& key, const std::string& fullPath) {
  out += "[" + fullPath + "]\r\n";
  for (const auto& nv : key.Values())
    WriteValue(out, key, nv);
  out += "\r\n";
  for (const auto& sub : key.SubKeys())
    WriteKey(out, *sub, fullPath + "\\" + sub->Name());
}

}  // namespace

RegFile ParseRegFile(std::string_view bytes, std::string_view sourceName) {
  // The lines and the parser only view this string, so it must live until Run returns; the entries
  // in the result own their strings.
  std::string text = Decode(bytes, sourceName);
  std::vector<std::string_view> lines = SplitLines(text);
  std::string_view header = lines.empty() ? "" : Trim(lines.front());
  RegFileVersion version;
  // The header must match exactly, including case, apart from blanks around it. The version it
  // gives decides how ParseHex decodes text data.
  if (header == kVersion5Header) {
    version = RegFileVersion::Version5;
  } else if (header == kRegedit4Header) {
    version = RegFileVersion::Regedit4;
  } else {
    Fail(sourceName, 1,
         "not a registry file: the first line must be \"Windows Registry Editor Version 5.00\" "
         "or \"REGEDIT4\"");
  }
  return Parser(sourceName, std::move(lines), version).Run();
}

void ApplyRegFile(const RegFile& file, RegistryHive& hive, std::string_view sourceName) {
  // This pass only reads, so a throw from it leaves the hive untouched. The changes wait for the
  // second loop, which runs in file order: a value set and later deleted ends up deleted.
  for (const RegFileEntry& e : file.entries) {
    if (e.root != hive.Root()) {
      Fail(sourceName, e.line,
           "the key \"" + std::string(RootName(e.root)) + (e.keyPath.empty() ? "" : "\\") +
               e.keyPath + "\" does not belong in the hive " + std::string(hive.RootName()));
    }
  }
  RegistryKey& root = hive.RootKey();
  // Walks down from the root one name at a time; an empty path has no names and gives the root
  // key. It runs again for each value of a key, so it relies on CreateSubKey accepting a key that
  // is already there.
  auto create = [&](const std::string& path) {
    auto key = root.shared_from_this();
    auto segments = SplitKeyPath(path);  // checked while parsing
    for (std::string_view segment : *segments)
      key = key->CreateSubKey(segment);
    return key;
  };
  for (const RegFileEntry& e : file.entries) {
    switch (e.kind) {
      case RegFileEntry::Kind::Key:
        create(e.keyPath);
        break;
      case RegFileEntry::Kind::DeleteKey: {
        // A key is deleted through its parent: "A\B\C" looks up "A\B" and deletes "C" from it,
        // while a path without a backslash is deleted from the root. When the parent does not
        // exist there is nothing to do.
        size_t slash = e.keyPath.rfind('\\');
        auto parent = slash == std::string::npos ? root.shared_from_this()
                                                 : root.Find(e.keyPath.substr(0, slash));
        if (parent)
          parent->DeleteSubKey(slash == std::string::npos ? e.keyPath
                                                          : e.keyPath.substr(slash + 1));
        break;
      }
      case RegFileEntry::Kind::SetValue:
        create(e.keyPath)->SetValue(e.valueName, e.value);
        break;
      case RegFileEntry::Kind::DeleteValue:
        // Looks the key up instead of creating it, so deleting a value never adds a key to the
        // hive.
        if (auto key = root.Find(e.keyPath))
          key->DeleteValue(e.valueName);
        break;
    }
  }
}

std::string WriteRegFile(const RegistryHive& hive) {
  std::string text(kVersion5Header);
  text += "\r\n\r\n";
  WriteKey(text, hive.RootKey(), std::string(hive.RootName()));
  // The mark is put in front after the conversion because it is already two finished bytes, the
  // same two that Decode looks for and strips.
  return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

}  // namespace corvane::win
