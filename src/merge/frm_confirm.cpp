// frmConfirm: its design, the list it shows and the copy to the clipboard.
#include "merge/frm_confirm.h"

#include <cstring>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/form_helpers.h"
#include "platform/com/com_error.h"
#include "platform/forms/constants.h"
#include "platform/runtime/text.h"
#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"

namespace corvane::merge {

namespace {

// VB's error when the clipboard cannot be had.
constexpr int32_t kCannotOpenClipboard = 521;
constexpr uint32_t kGmemMoveable = 0x0002;
// Both scroll bars (VB's vbBoth).
constexpr int32_t kBothScrollBars = 3;

[[noreturn]] void ClipboardFailed() {
  throw com::ComError(kCannotOpenClipboard, "Can't open Clipboard", "frmConfirm");
}

// What VB's Clipboard.Clear and Clipboard.SetText do: the clipboard is
// emptied for the owner window and the text handed over as CF_TEXT.
void ClipboardReplaceText(win::HWND owner, const std::string& text) {
  if (!win::OpenClipboard(owner))
    ClipboardFailed();
  bool handedOver = false;
  if (win::EmptyClipboard()) {
    win::HGLOBAL block = win::GlobalAlloc(kGmemMoveable, text.size() + 1);
    if (uint8_t* p = block ? win::GlobalLock(block) : nullptr) {
      std::memcpy(p, text.c_str(), text.size() + 1);
      win::GlobalUnlock(block);
      handedOver = static_cast<bool>(win::SetClipboardData(win::CF_TEXT, block));
    }
    if (block && !handedOver)
      win::GlobalFree(block);
  }
  win::CloseClipboard();
  if (!handedOver)
    ClipboardFailed();
}

}  // namespace

frmConfirm::frmConfirm() : forms::Form("frmConfirm") {
  SetCaption("Invalid e-mails");
  Label1.SetCaption(
      "E-mails were not created to the following contacts as they appear to have invalid e-mail "
      "addresses:");
  txtInvalidEmailAddr.SetMultiLine(true);
  txtInvalidEmailAddr.SetScrollBars(kBothScrollBars);
  txtInvalidEmailAddr.SetLocked(true);
  cmdCopy.SetCaption("C&opy to Clipboard");
  cmdOK.SetCaption("&Close");

  cmdCopy.OnClick = [this] { cmdCopy_Click(); };
  cmdOK.OnClick = [this] { Unload(); };
}

void frmConfirm::Form_Load() {
  common::FormResourceStringsApply(*this);
  SetCaption(Caption() + " - " + common::AppTitle());
  txtInvalidEmailAddr.SetText(runtime::Trim(common::Globals().InvalidAddressList));
}

void frmConfirm::cmdCopy_Click() {
  txtInvalidEmailAddr.SetSelStart(0);
  txtInvalidEmailAddr.SetSelLength(runtime::Len(txtInvalidEmailAddr.Text()));
  common::ReportErrors("frmConfirm.cmdCopy_Click", [&] {
    ClipboardReplaceText(static_cast<win::HWND>(hWnd()), txtInvalidEmailAddr.Text());
  });
}

}  // namespace corvane::merge
