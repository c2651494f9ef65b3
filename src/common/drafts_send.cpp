// The drafts command's entry.
#include "common/drafts_send.h"

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/trace.h"
#include "merge/frm_draft_send.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/windows.h"

namespace corvane::common {

namespace {

// Opens the send dialog for the e-mails selected in the active Outlook window. The selection is
// counted twice: the first count turns a missing application, window or selection, raised as error
// 91, into a request to select something, and the second runs under the error reporter and
// supplies the number shown.
int32_t SelectedCount() {
  auto app = outlook::As<outlook::Application>(Globals().gOutlookApp);
  if (!app)
    throw com::ComError(91);
  outlook::ExplorerPtr explorer = app->ActiveExplorer();
  if (!explorer)
    throw com::ComError(91);
  outlook::SelectionPtr selection = explorer->Selection();
  if (!selection)
    throw com::ComError(91);
  return selection->Count();
}

void NothingSelected() {
  forms::MsgBox("Please select the emails that you want to send first!", forms::vbInformation,
                "No emails selected - " + AppTitle());
}

}  // namespace

void DraftsSend() {
  WriteLog("basGlobals.DraftsSend");
  try {
    SelectedCount();
  } catch (const com::ComError&) {
    NothingSelected();
    return;
  }
  ReportErrors("basGlobals.DraftsSend", [] {
    const int32_t count = SelectedCount();
    // A selection can exist and still be empty, so 0 leads to the same request.
    if (count < 1) {
      NothingSelected();
      return;
    }
    auto& dialog = forms::Default<merge::frmDraftSend>();
    dialog.Load();
    // Set before Show, because a modal Show returns only once the dialog is dismissed.
    dialog.lblxEmailSelected.SetCaption(std::to_string(count) +
                                        " email(s) are ready to be sent from the Drafts folder.");
    dialog.Show(forms::vbModal);
  });
}

}  // namespace corvane::common
