// frmAddUnsubcribeWords: its window and Close (see frm_add_unsubcribe_words.h).
#include "donotsend/frm_add_unsubcribe_words.h"

#include "common/app_globals.h"

namespace corvane::donotsend {

frmAddUnsubcribeWords::frmAddUnsubcribeWords() : forms::Form("frmAddUnsubcribeWords") {
  cmdClose.SetCaption("&Close");
  cmdClose.SetDefault(true);
  cmdClose.SetCancel(true);
  cmdClose.OnClick = [this] { Unload(); };
}

void frmAddUnsubcribeWords::Form_Load() {
  SetCaption("Unsubscribe Key Words - " + common::AppTitle());
}

}  // namespace corvane::donotsend
