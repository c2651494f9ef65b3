// Charset conversion for streams and XML files.
#include "platform/ado/charsets.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/runtime/utf8.h"
#include "platform/win/text_encoding.h"

namespace corvane::ado {

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = Lower(c);
  return out;
}

// Next code point of UTF-8 text; an invalid byte gives U+FFFD.
char32_t NextUtf8(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int len = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) {
    len = 2;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    c = b & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto x = static_cast<unsigned char>(s[i + k]);
    if ((x & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (x & 0x3F);
  }
  i += len;
  return c;
}

void PutUnit(std::string& out, uint16_t u, bool bigEndian) {
  if (bigEndian) {
    out.push_back(static_cast<char>(u >> 8));
    out.push_back(static_cast<char>(u & 0xFF));
  } else {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
}

}  // namespace

std::optional<Charset> CharsetFromName(std::string_view name) {
  const std::string n = LowerAscii(name);
  if (n == "unicode" || n == "utf-16" || n == "utf-16le")
    return Charset::Utf16LE;
  if (n == "unicodefffe" || n == "utf-16be")
    return Charset::Utf16BE;
  if (n == "utf-8" || n == "utf8")
    return Charset::Utf8;
  if (n == "us-ascii" || n == "ascii")
    return Charset::Ascii;
  if (n == "windows-1252" || n == "cp1252")
    return Charset::Windows1252;
  if (n == "iso-8859-1" || n == "latin1" || n == "iso_8859-1")
    return Charset::Latin1;
  return std::nullopt;
}

std::string_view ByteOrderMark(Charset cs) {
  switch (cs) {
    case Charset::Utf16LE:
      return "\xFF\xFE";
    case Charset::Utf16BE:
      return "\xFE\xFF";
    case Charset::Utf8:
      return "\xEF\xBB\xBF";
    default:
      return "";
  }
}

std::string EncodeText(std::string_view utf8, Charset cs) {
  std::string out;
  out.reserve(cs == Charset::Utf16LE || cs == Charset::Utf16BE ? utf8.size() * 2 : utf8.size());
  if (cs == Charset::Utf8)
    return std::string(utf8);
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    switch (cs) {
      case Charset::Utf16LE:
      case Charset::Utf16BE: {
        const bool be = cs == Charset::Utf16BE;
        if (c >= 0x10000) {
          const char32_t v = c - 0x10000;
          PutUnit(out, static_cast<uint16_t>(0xD800 | (v >> 10)), be);
          PutUnit(out, static_cast<uint16_t>(0xDC00 | (v & 0x3FF)), be);
        } else {
          PutUnit(out, static_cast<uint16_t>(c), be);
        }
        break;
      }
      case Charset::Ascii:
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        break;
      case Charset::Latin1:
        out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
        break;
      case Charset::Windows1252: {
        const std::optional<uint8_t> byte = win::Cp1252Byte(c);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
        break;
      }
      case Charset::Utf8:
        break;
    }
  }
  return out;
}

std::string DecodeText(std::string_view bytes, Charset cs) {
  std::string out;
  out.reserve(bytes.size());
  switch (cs) {
    case Charset::Utf8: {
      // Valid text is copied in runs; only invalid bytes are replaced.
      size_t run = 0;
      for (size_t i = 0; i < bytes.size();) {
        // Eight ASCII bytes at a time.
        if (i + 8 <= bytes.size()) {
          uint64_t word = 0;
          std::memcpy(&word, bytes.data() + i, 8);
          if ((word & 0x8080808080808080ull) == 0) {
            i += 8;
            continue;
          }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
          ++i;
          continue;
        }
        const size_t at = i;
        const char32_t c = NextUtf8(bytes, i);
        if (c == 0xFFFD && !(i - at == 3 && bytes.substr(at, 3) == "\xEF\xBF\xBD")) {
          out.append(bytes.data() + run, at - run);
          runtime::utf8::Append(out, 0xFFFD);
          run = i;
        }
      }
      out.append(bytes.data() + run, bytes.size() - run);
      return out;
    }
    case Charset::Utf16LE:
    case Charset::Utf16BE: {
      const bool be = cs == Charset::Utf16BE;
      auto unit = [&](size_t i) -> uint16_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return be ? static_cast<uint16_t>((a << 8) | b) : static_cast<uint16_t>((b << 8) | a);
      };
      size_t i = 0;
      while (i + 1 < bytes.size()) {
        const uint16_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < bytes.size()) {
          const uint16_t l = unit(i);
          if (l >= 0xDC00 && l < 0xE000) {
            i += 2;
            runtime::utf8::Append(
                out, 0x10000 + ((static_cast<char32_t>(u - 0xD800) << 10) | (l - 0xDC00)));
            continue;
          }
        }
        runtime::utf8::Append(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
      }
      if (i < bytes.size())
        runtime::utf8::Append(out, 0xFFFD);
      return out;
    }
    case Charset::Ascii:
      for (unsigned char b : bytes)
        runtime::utf8::Append(out, b < 0x80 ? b : 0xFFFD);
      return out;
    case Charset::Latin1:
      for (unsigned char b : bytes)
        runtime::utf8::Append(out, b);
      return out;
    case Charset::Windows1252:
      for (unsigned char b : bytes) {
        // The five bytes the code page leaves unassigned read as U+FFFD.
        const char32_t c = win::Cp1252CodePoint(b);
        runtime::utf8::Append(out, (c >= 0x80 && c < 0xA0) ? char32_t{0xFFFD} : c);
      }
      return out;
  }
  return out;
}

std::optional<std::string> DecodeXmlBytes(std::string_view bytes, std::string* charsetName) {
  auto starts = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
  auto named = [&](const char* n) {
    if (charsetName)
      *charsetName = n;
  };
  if (starts("\xEF\xBB\xBF")) {
    named("utf-8");
    return DecodeText(bytes.substr(3), Charset::Utf8);
  }
  if (starts("\xFF\xFE")) {
    named("unicode");
    return DecodeText(bytes.substr(2), Charset::Utf16LE);
  }
  if (starts("\xFE\xFF")) {
    named("unicodeFFFE");
    return DecodeText(bytes.substr(2), Charset::Utf16BE);
  }
  // UTF-16 without a mark: "<" followed or preceded by a zero byte.
  if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '\0') {
    named("unicode");
    return DecodeText(bytes, Charset::Utf16LE);
  }
  if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '<') {
    named("unicodeFFFE");
    return DecodeText(bytes, Charset::Utf16BE);
  }
  // The declaration's encoding, when the document begins with one.
  if (starts("<?xml")) {
    const size_t end = bytes.find("?>");
    const std::string_view decl =
        bytes.substr(0, end == std::string_view::npos ? bytes.size() : end);
    const size_t e = decl.find("encoding");
    if (e != std::string_view::npos) {
      size_t q = decl.find_first_of("'\"", e);
      if (q != std::string_view::npos) {
        const size_t q2 = decl.find(decl[q], q + 1);
        if (q2 != std::string_view::npos) {
          const std::string_view name = decl.substr(q + 1, q2 - q - 1);
          const auto cs = CharsetFromName(name);
          if (!cs)
            return std::nullopt;
          if (charsetName)
            *charsetName = std::string(name);
          // A declaration naming UTF-16 over single-byte text is read as UTF-8.
          if (*cs == Charset::Utf16LE || *cs == Charset::Utf16BE)
            return DecodeText(bytes, Charset::Utf8);
          return DecodeText(bytes, *cs);
        }
      }
    }
  }
  named("utf-8");
  return DecodeText(bytes, Charset::Utf8);
}

}  // namespace corvane::ado
