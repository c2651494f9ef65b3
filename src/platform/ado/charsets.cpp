// Charset conversion for streams and XML files.
#include "platform/ado/charsets.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/runtime/utf8.h"
#include "platform/win/text_encoding.h"

namespace corvane::ado {

namespace {

// Converts text between UTF-8, the form used in memory, and the byte charsets a stream or an XML
// document may use. Encoding and decoding both go through code points: NextUtf8 reads one from
// UTF-8, and the target charset decides which bytes it becomes. For XML, the charset is first
// detected from the leading bytes, and the rest is then decoded with it. ChunkDecoder gives input
// that arrives in pieces the same treatment, holding back an unfinished character in pending_
// between calls, so chunks must be passed in order and the final one marked as last.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds A to Z only and leaves other bytes alone, so the result does not depend on the process
// locale.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = Lower(c);
  return out;
}

// Next code point of UTF-8 text; an invalid byte gives U+FFFD.
char32_t NextUtf8(std::string_view s, size_t& i) {
  // The caller must ensure i < s.size(), because the first byte is read without a check. i moves
  // forward by at least one on every path, which is what lets the callers' loops end.
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int len = 0;
  char32_t c = 0;
  // The lead byte's top bits give the sequence length and its low bits start the value. E2 82 AC:
  // E2 gives length 3 and value 2, then 82 makes it 0x82, then AC makes it 0x20AC, the euro sign.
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
  // A sequence that runs past the end uses up just its lead byte. The bytes after it are then
  // looked at on their own, so one bad lead cannot swallow valid text behind it.
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto x = static_cast<unsigned char>(s[i + k]);
    // Continuation bytes have the form 10xxxxxx. On any other byte i still stands at the lead, so
    // stepping by one resumes right after it and the unexpected byte is read again as a possible
    // start.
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
  // The name is folded once, so the literals below must be written in lower case: "unicodefffe"
  // matches the "unicodeFFFE" that DetectXmlCharset reports.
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
  // An upper bound that avoids regrowth. In UTF-16 one to three UTF-8 bytes become two bytes and
  // four become four, so twice the input is enough; the single-byte charsets write one byte per
  // character.
  out.reserve(cs == Charset::Utf16LE || cs == Charset::Utf16BE ? utf8.size() * 2 : utf8.size());
  if (cs == Charset::Utf8)
    return std::string(utf8);
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    switch (cs) {
      case Charset::Utf16LE:
      case Charset::Utf16BE: {
        const bool be = cs == Charset::Utf16BE;
        // Code points from 0x10000 up need a surrogate pair. U+1F600 leaves v = 0xF600; its upper
        // ten bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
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
      // UTF-8 has already returned above; the case keeps the switch complete over the enum.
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
          // The mask tests the top bit of all eight bytes at once, so byte order does not matter.
          // memcpy is used because the position may not be aligned for a 64-bit read.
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
        // U+FFFD can also be a real character in the input, encoded as EF BF BD. Such a sequence
        // consumed three bytes and stays in the run, while a failed decode consumed one. For "a",
        // FF, "b" the run "a" is copied, U+FFFD is added, and the new run starts at "b".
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
        // A high surrogate joins the next unit only if that unit is a low one: D83D DE00 gives
        // 0x10000 + 0xF600 = U+1F600. Otherwise i has moved past the first unit alone, and the
        // second is decoded in its own right.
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
      // An odd byte is left over when the length is not a multiple of two; it reads as one U+FFFD.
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
        // Assigned bytes of the code page do not map into 0x80 to 0x9F, so a result in that range
        // marks an unassigned byte.
        runtime::utf8::Append(out, (c >= 0x80 && c < 0xA0) ? char32_t{0xFFFD} : c);
      }
      return out;
  }
  return out;
}

std::optional<XmlCharset> DetectXmlCharset(std::string_view bytes) {
  // substr shortens itself to the input, so a document shorter than the mark compares unequal
  // instead of reading past the end.
  auto starts = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
  if (starts("\xEF\xBB\xBF"))
    return XmlCharset{Charset::Utf8, 3, "utf-8"};
  if (starts("\xFF\xFE"))
    return XmlCharset{Charset::Utf16LE, 2, "unicode"};
  if (starts("\xFE\xFF"))
    return XmlCharset{Charset::Utf16BE, 2, "unicodeFFFE"};
  // UTF-16 without a mark: "<" followed or preceded by a zero byte.
  if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '\0')
    return XmlCharset{Charset::Utf16LE, 0, "unicode"};
  if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '<')
    return XmlCharset{Charset::Utf16BE, 0, "unicodeFFFE"};
  // The declaration's encoding, when the document begins with one.
  if (starts("<?xml")) {
    // The search stays inside the declaration, so the word "encoding" later in the document has no
    // effect. Without a closing "?>" the whole input is searched.
    const size_t end = bytes.find("?>");
    const std::string_view decl =
        bytes.substr(0, end == std::string_view::npos ? bytes.size() : end);
    const size_t e = decl.find("encoding");
    if (e != std::string_view::npos) {
      size_t q = decl.find_first_of("'\"", e);
      if (q != std::string_view::npos) {
        // The closing quote must be the same character as the opening one.
        const size_t q2 = decl.find(decl[q], q + 1);
        if (q2 != std::string_view::npos) {
          const std::string_view name = decl.substr(q + 1, q2 - q - 1);
          const auto cs = CharsetFromName(name);
          if (!cs)
            return std::nullopt;
          // A declaration naming UTF-16 over single-byte text is read as UTF-8.
          if (*cs == Charset::Utf16LE || *cs == Charset::Utf16BE)
            return XmlCharset{Charset::Utf8, 0, std::string(name)};
          return XmlCharset{*cs, 0, std::string(name)};
        }
      }
    }
  }
  return XmlCharset{Charset::Utf8, 0, "utf-8"};
}

std::optional<std::string> DecodeXmlBytes(std::string_view bytes, std::string* charsetName) {
  const std::optional<XmlCharset> cs = DetectXmlCharset(bytes);
  if (!cs)
    return std::nullopt;
  if (charsetName)
    *charsetName = cs->name;
  // The mark is cut off before decoding; otherwise it would appear as a U+FEFF character at the
  // start of the text.
  return DecodeText(bytes.substr(cs->skip), cs->charset);
}

size_t ChunkDecoder::CompletePart(std::string_view bytes) const {
  switch (charset_) {
    case Charset::Utf8: {
      // A sequence cut at the end waits for its other bytes.
      const size_t n = bytes.size();
      // A sequence has at most four bytes, so an unfinished one has its lead within the last
      // three. With E2 82 at the end, 82 is passed over and E2 needs three bytes but has two, so
      // both are held back.
      for (size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(bytes[n - back]);
        if (b < 0x80)
          return n;
        if (b >= 0xC0) {
          const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
          return len > back ? n - back : n;
        }
      }
      return n;
    }
    case Charset::Utf16LE:
    case Charset::Utf16BE: {
      // Rounds down to whole units; a single odd byte is held back.
      size_t n = bytes.size() & ~size_t{1};
      if (n >= 2) {
        const auto a = static_cast<unsigned char>(bytes[n - 2]);
        const auto b = static_cast<unsigned char>(bytes[n - 1]);
        const unsigned high = charset_ == Charset::Utf16BE ? a : b;
        if (high >= 0xD8 && high < 0xDC)
          n -= 2;  // a high surrogate waits for its low half
      }
      return n;
    }
    default:
      return bytes.size();
  }
}

std::string_view ChunkDecoder::Decode(std::string_view bytes, bool last, std::string& out) {
  // UTF-8 that is valid passes as it is, without a copy.
  if (charset_ == Charset::Utf8 && pending_.empty()) {
    // With last set nothing is held back, so a character that is still incomplete is decoded as it
    // stands.
    const size_t complete = last ? bytes.size() : CompletePart(bytes);
    if (win::IsValidUtf8(bytes.substr(0, complete))) {
      pending_.assign(bytes.substr(complete));
      return bytes.substr(0, complete);
    }
  }
  out.clear();
  std::string_view all = bytes;
  std::string joined;
  if (!pending_.empty()) {
    // The held bytes go in front of the new ones, so a cut character is whole again. joined is
    // declared outside the block because all views it until the end of the call.
    joined = pending_ + std::string(bytes);
    pending_.clear();
    all = joined;
  }
  const size_t complete = last ? all.size() : CompletePart(all);
  out += DecodeText(all.substr(0, complete), charset_);
  pending_.assign(all.substr(complete));
  return out;
}

}  // namespace corvane::ado
