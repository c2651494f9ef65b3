// Recipient texts as the user types them: a line of entries separated by
// ";", each an address ("ann@example.com"), a name with an address
// ("Ann Lee <ann@example.com>", the name optionally in double quotes) or a
// bare name to resolve.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::sim {

struct AddressText {
  std::string name;
  std::string address;  // "" for a bare name
};

// True for "local@domain" with no blanks, one "@", a dot-free-or-not domain
// that is not empty.
bool LooksLikeSmtp(std::string_view text);
AddressText ParseAddressText(std::string_view entry);
// The entries of a line split at ";", blanks trimmed, empty ones dropped.
std::vector<std::string> SplitRecipientLine(std::string_view line);

}  // namespace corvane::sim
