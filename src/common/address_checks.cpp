// E-mail address checks and the comma-separated list helper.
#include "common/address_checks.h"

#include <string_view>
#include <vector>

#include "platform/runtime/text.h"

namespace corvane::common {

namespace {

// The characters refused by IsEmailAddressValid besides the double quote.
constexpr std::string_view kRefusedCharacters = "!#$%^&*()=+{}[]|\\;:'/?>,< ";

}  // namespace

bool IsEmailAddressLike(const std::string& text) {
  if (!runtime::Like(runtime::Trim(text), "?*@[!.]*.[!.]*"))
    return false;
  return !runtime::Like(text, "*@*@*");
}

bool IsEmailAddressValid(const std::string& text) {
  if (runtime::InStr(text, "\"") > 0)
    return false;
  if (runtime::InStr(text, "..") > 0)
    return false;
  if (text.find_first_of(kRefusedCharacters) != std::string::npos)
    return false;
  const int64_t a = runtime::InStr(text, "@");
  // Positions count from 1, so this refuses both a missing "@" (0) and a leading one (1).
  if (a < 2)
    return false;
  const std::string domain = runtime::Mid(text, a + 1);
  if (runtime::InStr(domain, "@") > 0)
    return false;
  const int64_t p = runtime::InStr(domain, ".");
  const std::string rest = p > 0 ? runtime::Mid(domain, p + 1) : domain;
  if (p >= runtime::Len(domain) || rest.empty())
    return false;
  const std::string left = p > 0 ? runtime::Left(domain, p - 1) : "";
  // The left part is empty for "bob@.com" and also for "bob@localhost", where the domain has no
  // dot, so both are refused.
  return !left.empty();
}

com::Variant CsvListItemRemove(std::string& list, std::string& entry) {
  list = runtime::Trim(list);
  entry = runtime::Trim(entry);
  if (list.empty())
    return com::Variant(std::string());
  std::vector<std::string> items = runtime::Split(list, ",");
  // The size serves as the mark for "not found", as no index reaches it.
  size_t found = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    if (runtime::Trim(items[i]) == entry) {
      found = i;
      break;
    }
  }
  std::string result;
  if (found == items.size()) {
    result = list;
  } else if (items.size() > 1) {
    // Removing "a" from "a,b,c" gives "c,b". When the match is itself the last entry, it is simply
    // popped; a sole entry skips this branch and leaves the result empty.
    items[found] = items.back();
    items.pop_back();
    result = runtime::Join(items, ",");
  }
  return com::Variant(runtime::Trim(result));
}

}  // namespace corvane::common
