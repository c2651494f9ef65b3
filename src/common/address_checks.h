// E-mail address checks and the comma-separated list helper: pure text
// functions, no state, no error handling of their own.
#pragma once

#include <string>

#include "platform/com/variant.h"

namespace corvane::common {

// A quick test whether a text looks like one e-mail address: trimmed, it has
// a character before an "@", the character after that "@" is not ".", later
// a "." is followed by a character other than ".", and the untrimmed text
// holds exactly one "@".
bool IsEmailAddressLike(const std::string& text);

// The stricter test for addresses a person types: no double quote, no "..",
// none of the characters !#$%^&*()=+{}[]|\;:'/?>,< and no blank, a non-empty
// part before the one "@", and a domain whose first "." is neither its first
// nor its last character. The text is not trimmed.
bool IsEmailAddressValid(const std::string& text);

// Removes the first entry of a comma-separated list that equals `entry`
// (both compared trimmed of blanks, by character code). The former last
// entry takes the removed entry's place. Both arguments come back trimmed;
// the result is the new list text, trimmed.
com::Variant CsvListItemRemove(std::string& list, std::string& entry);

}  // namespace corvane::common
