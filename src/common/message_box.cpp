// The message box owned by the foreground window.
#include "common/message_box.h"

#include "platform/forms/ui_host.h"
#include "platform/win/desktop.h"

namespace corvane::common {

int32_t MsgBoxTop(const std::string& text, int32_t flags, const std::string& title) {
  win::HWND owner = win::GetForegroundWindow();
  int32_t answer = forms::MsgBoxOwned(owner, text, flags, title);
  // Without a window in front this does nothing.
  win::SetForegroundWindow(owner);
  return answer;
}

}  // namespace corvane::common
