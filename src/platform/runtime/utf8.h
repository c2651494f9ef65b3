// UTF-8 helpers behind the text rules: splitting a text into characters
// (code points) while keeping its bytes, case mapping of single code points,
// and encoding code points back to UTF-8.
//
// A byte that does not begin a valid UTF-8 sequence counts as one character of
// its own and is kept as it is, so cutting or searching a damaged text never
// changes the bytes that are there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::runtime::utf8 {

// A stray byte b decodes to kStrayBase + b (a code point no valid text holds).
inline constexpr char32_t kStrayBase = 0x110000;

struct Characters {
  std::vector<char32_t> codes;  // one per character
  std::vector<size_t> offsets;  // byte offset of each character, plus the text's size at the end
};

Characters Decode(std::string_view s);
// The code point at byte offset i, and the byte length of its sequence.
char32_t DecodeAt(std::string_view s, size_t i, size_t& length);
void Append(std::string& out, char32_t code);
std::string Encode(const std::vector<char32_t>& codes);

char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
// The folding used by text compare: the upper case of a character.
inline char32_t Fold(char32_t c) {
  return ToUpper(c);
}

}  // namespace corvane::runtime::utf8
