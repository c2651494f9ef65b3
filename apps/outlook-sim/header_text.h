// Header lines of .eml files as a person reads them: unfolded, with their
// RFC 2047 encoded words ("=?UTF-8?B?...?=", "=?UTF-8?Q?...?=") decoded into
// UTF-8, and any control character left in a value shown escaped ("\r",
// "\n", "\x01"), so that a listing never adds or breaks lines.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::outlooksim {

// A header's value with its encoded words decoded. Words in UTF-8, US-ASCII,
// ISO-8859-1 and Windows-1252 become UTF-8; a word in another charset, or one
// that is not well-formed, is kept as written. Blanks between two encoded words go.
std::string DecodeHeaderValue(std::string_view value);

// The text with CR, LF, tab and the other control characters escaped.
std::string EscapeControls(std::string_view text);

// The header fields read from the start of a message up to its first empty
// line, unfolded, as (name, value) with the value as written (not decoded).
std::vector<std::pair<std::string, std::string>> HeaderFields(std::istream& in);

// The decoded value of the message's first header field of that name (any
// letter case); nullopt when it has none. Throws std::runtime_error when
// the file cannot be read.
std::optional<std::string> HeaderValue(const std::filesystem::path& eml, std::string_view name);

// The command "headers FILE...": for each file its name, then its From, To,
// Cc, Subject and Date lines decoded. 0, or 1 when a file cannot be read
// (the reason on `err`; the other files are still listed).
int PrintHeaders(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace corvane::outlooksim
