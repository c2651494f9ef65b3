// The sending-account list of the account combo boxes.
#include "common/accts_list_fill.h"

#include <string>

#include "common/trace.h"
#include "merge/send_using_pref_acct.h"
#include "platform/forms/list_controls.h"

namespace corvane::common {

void AcctsListFill(forms::ComboBox& combo) {
  WriteLog("basGlobals.AcctsListFill");
  combo.Clear();
  const std::string names = merge::GetAccountNamesList();
  // Each name is followed by ";": what follows the last one is no name.
  size_t start = 0;
  for (size_t end = names.find(';'); end != std::string::npos; end = names.find(';', start)) {
    if (end > start)
      combo.AddItem(names.substr(start, end - start));
    start = end + 1;
  }
  // No account found, or only accounts without a name: the one choice that
  // sends through the default account, so the list is never empty.
  if (combo.ListCount() == 0) {
    combo.Clear();
    combo.AddItem(merge::kDefaultAccountEntry);
    return;
  }
  if (merge::IsExchangeStorePresent())
    combo.AddItem(merge::kSendOnBehalfEntry);
}

}  // namespace corvane::common
