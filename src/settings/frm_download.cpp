// The download prompt (see frm_download.h).
#include "settings/frm_download.h"

#include "common/shell_open.h"
#include "platform/net/http_get.h"
#include "settings/cls_auto_update.h"

namespace corvane::settings {

frmDownload::frmDownload() : forms::Form("frmDownload") {
  SetCaption("Download Updates");
  cmdYes.SetCaption("&Yes");
  cmdYes.SetDefault(true);
  cmdNo.SetCaption("&No");
  cmdNo.SetCancel(true);
  cmdYes.OnClick = [this] {
    { clsAutoUpdate repair; }
    const std::string address = strDownload;
    Unload();
    // The address comes from the service's reply: only a web page is opened.
    if (net::IsHttpAddress(address))
      common::ShellOpen(com::Variant(address));
  };
  cmdNo.OnClick = [this] {
    { clsAutoUpdate repair; }
    Unload();
  };
}

void frmDownload::Form_Load() {
  { clsAutoUpdate repair; }
  lblPromptDownload.SetCaption(strUpdatedMessage +
                               "\r\n\r\nWould you like to go to the download page.");
}

}  // namespace corvane::settings
