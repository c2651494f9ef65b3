// Opening a web address, a mail link or a file through the Windows shell,
// owned by the window in front.
//
// ShellOpen opens whatever it is given; it is for targets of the add-in's
// own configuration (the product texts). ShellOpenChecked is for addresses
// that come from outside (an update server's reply): it opens only http,
// https and mailto targets, so a reply cannot make the shell run a local
// program or open a network path.
#pragma once

#include <string_view>

#include "platform/com/variant.h"

namespace corvane::common {

// Opens the target (a text); the shell's result is not examined.
void ShellOpen(const com::Variant& target);

// Whether a target is an http://, https:// or mailto: address (letters
// case-insensitive, blanks around it ignored) with something after the
// scheme and no control characters.
bool IsWebOrMailTarget(std::string_view target);

// Opens the target when IsWebOrMailTarget holds; false (and nothing opened)
// otherwise.
bool ShellOpenChecked(std::string_view target);

}  // namespace corvane::common
