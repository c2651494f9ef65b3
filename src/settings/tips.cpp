// The tips window and its entry point.
#include "settings/tips.h"

#include <string>

#include "common/registry_access.h"
#include "platform/forms/constants.h"
#include "platform/runtime/text.h"

namespace corvane::settings {

frmTips::frmTips() : forms::Form("frmTips") {}

bool IsTipDisabled(int16_t tip) {
  const std::string stored = common::GetSettingValue(kDisabledTipsName, "");
  if (runtime::Trim(stored).empty())
    return false;
  return runtime::InStr(";" + stored, ";" + std::to_string(tip) + ";", runtime::Compare::Text) > 0;
}

void DisplayTip(int16_t tip) {
  if (tip != 0 && IsTipDisabled(tip))
    return;
  auto& tips = forms::Default<frmTips>();
  tips.Load();
  tips.mnCurTip = tip != 0 ? tip : 1;
  tips.Show(forms::vbModal);
}

}  // namespace corvane::settings
