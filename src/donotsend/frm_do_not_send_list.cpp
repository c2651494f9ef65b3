// frmDoNotSendList: its design.
#include "donotsend/frm_do_not_send_list.h"

namespace corvane::donotsend {

frmDoNotSendList::frmDoNotSendList() : forms::Form("frmDoNotSendList") {
  SetCaption("Do Not Send List - Corvane for Outlook");
}

}  // namespace corvane::donotsend
