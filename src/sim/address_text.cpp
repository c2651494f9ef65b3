// Recipient texts.
#include "sim/address_text.h"

#include "platform/runtime/text.h"

namespace corvane::sim {

// Breaks typed recipient text into names and addresses. A line is cut at semicolons, and a piece
// parses to a name with an address only when the SMTP check accepts it.
bool LooksLikeSmtp(std::string_view t) {
  if (t.empty())
    return false;
  size_t at = t.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= t.size())
    return false;
  if (t.find('@', at + 1) != std::string_view::npos)
    return false;
  for (char c : t)
    if (c == ' ' || c == '\t' || c == '<' || c == '>' || c == ';' || c == ',' || c == '"')
      return false;
  return true;
}

AddressText ParseAddressText(std::string_view entry) {
  std::string e = runtime::Trim(entry);
  size_t lt = e.rfind('<');
  if (lt != std::string::npos && !e.empty() && e.back() == '>') {
    std::string addr = runtime::Trim(e.substr(lt + 1, e.size() - lt - 2));
    std::string name = runtime::Trim(e.substr(0, lt));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
      name = name.substr(1, name.size() - 2);
    if (LooksLikeSmtp(addr))
      return {name.empty() ? addr : name, addr};
  }
  // A bracketed text whose address failed the check also fails here because of its "<", and so
  // ends as a bare name.
  if (LooksLikeSmtp(e))
    return {e, e};
  return {e, ""};
}

std::vector<std::string> SplitRecipientLine(std::string_view line) {
  std::vector<std::string> out;
  for (auto& piece : runtime::Split(line, ";")) {
    std::string t = runtime::Trim(piece);
    if (!t.empty())
      out.push_back(t);
  }
  return out;
}

}  // namespace corvane::sim
