// The character sets a Stream's Charset can name, and conversion between
// them and UTF-8 (the platform's text form): "unicode" (UTF-16 little
// endian, ADO's default), "unicodeFFFE" / "utf-16be", "utf-8", "us-ascii",
// "windows-1252" and "iso-8859-1". Names compare without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::ado {

enum class Charset { Utf16LE, Utf16BE, Utf8, Ascii, Windows1252, Latin1 };

std::optional<Charset> CharsetFromName(std::string_view name);
// The byte-order mark a stream of this charset begins with ("" for none).
std::string_view ByteOrderMark(Charset cs);
// UTF-8 text to bytes; a character the charset cannot hold becomes "?".
std::string EncodeText(std::string_view utf8, Charset cs);
// Bytes to UTF-8 text; bytes that are not valid in the charset become U+FFFD.
std::string DecodeText(std::string_view bytes, Charset cs);

// How an XML document's bytes are encoded: from its byte-order mark (skip
// bytes), else from its declaration's encoding (UTF-8 when it names none).
// nullopt when the declaration names a charset we cannot read.
struct XmlCharset {
  Charset charset = Charset::Utf8;
  size_t skip = 0;   // the byte-order mark's length
  std::string name;  // as the document names it ("utf-8", "unicode", "windows-1252")
};
std::optional<XmlCharset> DetectXmlCharset(std::string_view bytes);

// Decodes a byte stream that comes in chunks, as DecodeText decodes it whole:
// a character cut at a chunk's end waits for the next chunk.
class ChunkDecoder {
 public:
  explicit ChunkDecoder(Charset charset) : charset_(charset) {}
  // The UTF-8 text of the chunk's complete characters (with last, of
  // everything left): a view of the chunk itself when it is valid UTF-8,
  // else of `out`, which it fills. Valid until the next call.
  std::string_view Decode(std::string_view bytes, bool last, std::string& out);

 private:
  size_t CompletePart(std::string_view bytes) const;
  Charset charset_;
  std::string pending_;
};

// The text of an XML document's bytes: the charset from its byte-order mark,
// else from its declaration's encoding (UTF-8 when it names none), converted
// to UTF-8. nullopt when the declaration names a charset we cannot read.
std::optional<std::string> DecodeXmlBytes(std::string_view bytes,
                                          std::string* charsetName = nullptr);

}  // namespace corvane::ado
