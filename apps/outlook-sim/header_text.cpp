// Decoding the header lines of .eml files for listings.
#include "header_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/ado/charsets.h"
#include "platform/runtime/text.h"

namespace corvane::outlooksim {
namespace {

// Reads the header block of .eml files and turns its values into single lines of UTF-8.
// HeaderFields unfolds the lines and splits them into names and raw values; DecodeHeaderValue then
// replaces each encoded word that EncodedWordAt can read, using the Base64 or Q decoder and the
// word's charset. EscapeControls comes last when printing, because decoding can itself produce
// control characters. A decoder that meets malformed input returns nullopt, which leaves the word
// as it was written.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Gives -1 for "=" as well, so DecodeBase64 has to stop at the padding before asking.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string out;
  // Holds the bits read so far, `count` of them not yet written out. For "QQ==" the two values of
  // 16 make 1040 with count 12; count drops to 4 and 1040 >> 4 is 65, "A". The 4 bits left over
  // are ignored. Older bits shifted out of the top have already been written.
  uint32_t bits = 0;
  int count = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != '='; ++i) {
    const int v = Base64Value(text[i]);
    if (v < 0)
      return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  // Once padding has begun nothing but "=" may follow. Its length is not checked, so text without
  // padding decodes too.
  for (; i < text.size(); ++i) {
    if (text[i] != '=')
      return std::nullopt;
  }
  return out;
}

// Yields raw bytes, not characters: "=E9" becomes 14 * 16 + 9 = 233, which gets its meaning from
// the word's charset later.
std::optional<std::string> DecodeQ(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      out += ' ';
    } else if (text[i] == '=') {
      // Both hex digits must lie inside the text; "=4" at the end makes the whole word unreadable.
      if (i + 2 >= text.size())
        return std::nullopt;
      const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0)
        return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The encoded word that starts at `at` ("=?charset?B|Q?text?="): its text
// in UTF-8 and its length; nullopt when there is none or it cannot be read.
std::optional<std::pair<std::string, size_t>> EncodedWordAt(std::string_view v, size_t at) {
  if (v.substr(at, 2) != "=?")
    return std::nullopt;
  // In "=?UTF-8?B?QQ==?=" q1 is 7, the letter is at 8, the text starts at 10 and `end` is 14, so
  // the length returned is 16.
  const size_t q1 = v.find('?', at + 2);
  if (q1 == std::string_view::npos || q1 + 2 >= v.size() || v[q1 + 2] != '?')
    return std::nullopt;
  // The search starts past the third question mark, because with a Q text such as "=E9" that mark
  // and the "=" after it would look like the end of the word.
  const size_t end = v.find("?=", q1 + 3);
  if (end == std::string_view::npos)
    return std::nullopt;
  std::string charset(v.substr(at + 2, q1 - at - 2));
  if (size_t star = charset.find('*'); star != std::string::npos)
    charset.erase(star);  // an RFC 2231 language suffix
  const char encoding = v[q1 + 1];
  const std::string_view payload = v.substr(q1 + 3, end - q1 - 3);
  if (payload.find_first_of(" \t") != std::string_view::npos)
    return std::nullopt;
  std::optional<std::string> bytes;
  if (encoding == 'B' || encoding == 'b')
    bytes = DecodeBase64(payload);
  else if (encoding == 'Q' || encoding == 'q')
    bytes = DecodeQ(payload);
  // Also reached with an encoding letter other than B or Q, which leaves `bytes` empty.
  if (!bytes)
    return std::nullopt;
  const std::optional<ado::Charset> cs = ado::CharsetFromName(charset);
  if (!cs)
    return std::nullopt;
  return std::make_pair(ado::DecodeText(*bytes, *cs), end + 2 - at);
}

}  // namespace

std::string DecodeHeaderValue(std::string_view value) {
  std::string out;
  std::string pendingBlanks;  // blanks after an encoded word, dropped if another follows
  bool afterWord = false;
  for (size_t i = 0; i < value.size();) {
    if (auto word = EncodedWordAt(value, i)) {
      // `afterWord` stays true across blanks. The blank in "Re: WORD" is therefore written, while
      // one between two encoded words is dropped here.
      if (!afterWord)
        out += pendingBlanks;
      pendingBlanks.clear();
      out += word->first;
      i += word->second;
      afterWord = true;
      continue;
    }
    const char c = value[i++];
    if (c == ' ' || c == '\t') {
      pendingBlanks += c;
      continue;
    }
    out += pendingBlanks;
    pendingBlanks.clear();
    out += c;
    afterWord = false;
  }
  return out + pendingBlanks;
}

std::string EscapeControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Compared as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative and
    // count as control characters. They pass through unchanged.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

int PrintHeaders(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  static const char* kShown[] = {"From", "To", "Cc", "Subject", "Date"};
  int status = 0;
  for (const std::string& file : files) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Opening a folder for reading can succeed on Linux, so the stream's state alone would not
    // reveal one.
    if (std::filesystem::is_directory(file, ec) || !in) {
      err << "outlook-sim: " << file << ": cannot read the file: "
          << (std::filesystem::is_directory(file, ec) ? "it is a folder" : std::strerror(errno))
          << "\n";
      status = 1;
      continue;
    }
    out << "-- " << std::filesystem::path(file).filename().string() << "\n";
    for (const auto& [name, value] : HeaderFields(in)) {
      bool shown = false;
      for (const char* s : kShown)
        shown = shown || runtime::EqualsText(name, s);
      // Decoding has to come before escaping, since an encoded word may hold a CR LF that would
      // break the listing.
      if (shown)
        out << name << ": " << EscapeControls(DecodeHeaderValue(value)) << "\n";
    }
  }
  return status;
}

std::vector<std::pair<std::string, std::string>> HeaderFields(std::istream& in) {
  // The header, unfolded: a line starting with a blank continues the one before.
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      break;
    // The continuation keeps its leading blank, which separates it from the text before; between
    // two encoded words DecodeHeaderValue drops it again.
    if ((line[0] == ' ' || line[0] == '\t') && !lines.empty())
      lines.back() += line;
    else
      lines.push_back(line);
  }
  std::vector<std::pair<std::string, std::string>> fields;
  for (const std::string& field : lines) {
    const size_t colon = field.find(':');
    if (colon == std::string::npos)
      continue;
    std::string value = field.substr(colon + 1);
    // Takes off just the one customary blank after the colon; further ones belong to the value as
    // written.
    if (!value.empty() && value[0] == ' ')
      value.erase(0, 1);
    fields.emplace_back(field.substr(0, colon), std::move(value));
  }
  return fields;
}

std::optional<std::string> HeaderValue(const std::filesystem::path& eml, std::string_view name) {
  std::ifstream in(eml, std::ios::binary);
  if (!in)
    throw std::runtime_error(eml.string() + ": cannot read the file: " + std::strerror(errno));
  for (const auto& [field, value] : HeaderFields(in)) {
    if (runtime::EqualsText(field, name))
      return DecodeHeaderValue(value);
  }
  return std::nullopt;
}

}  // namespace corvane::outlooksim
