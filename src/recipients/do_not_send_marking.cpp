// The do-not-send step of the list loading.
#include "recipients/do_not_send_marking.h"

#include "donotsend/cls_do_not_send_list.h"
#include "platform/ado/recordset.h"

namespace corvane::recipients {

// The load's own result is not tested: a table that did not load has no
// rows to mark with (its message has been shown).
void MarkDoNotSendRows(const std::shared_ptr<ado::Recordset>& rs, const std::string& emailColumn) {
  auto list = std::make_shared<donotsend::clsDoNotSendList>();
  list->LoadDoNotSendList();
  if (list->RecordCount() > 0) {
    com::Variant recipients(std::static_pointer_cast<com::Object>(rs));
    std::string column = emailColumn;
    list->SetDoNotSendToIn_RS(recipients, column);
  }
}

}  // namespace corvane::recipients
