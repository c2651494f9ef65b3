// Display-name parsing: clean names from an address-book display name
// written last name first ("Smith, John"), followed by a note in
// parentheses ("John Smith (Sales)"), or followed by the address or the
// word E-MAIL in parentheses, as the address book shows contact entries.
//
// Searches for ",", " ", "@", "(" and ")" compare exactly; the bracketed
// word E-MAIL is found without regard to case. Every result is trimmed of
// blanks. None keeps state or raises.
#pragma once

#include <string>
#include <string_view>

namespace corvane::merge {

// The name without a trailing part in parentheses. Only the bracket and what
// follows it go (with the blanks before it), so "Smith(Sales)" gives
// "Smith"; a final ")" with no "(" goes alone.
std::string DisplayNameBracketStrip(std::string_view name);
// The name without a bracketed group holding an "@" and without the
// bracketed word E-MAIL; text after either is kept, joined by one blank.
std::string DisplayNameAddressStrip(std::string_view name);
// The text after the first "," or, without one, before the first blank.
std::string FirstNameFromDisplayName(std::string_view name);
// The text before the first "," or, without one, after the last blank; ""
// for a one-word name.
std::string LastNameFromDisplayName(std::string_view name);

}  // namespace corvane::merge
