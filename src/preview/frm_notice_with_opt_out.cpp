// NoticeWithOptOut: the load and OK shared by the two opt-out notices.
#include "preview/frm_notice_with_opt_out.h"

#include <utility>

#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "platform/com/variant.h"
#include "platform/runtime/conversions.h"

namespace corvane::preview {

NoticeWithOptOut::NoticeWithOptOut(std::string name, forms::CheckBox& box, std::string setting)
    : forms::Form(std::move(name)), box_(box), setting_(std::move(setting)) {
  cmdOk.SetCaption("&OK");
  cmdOk.SetDefault(true);
  cmdOk.OnClick = [this] {
    common::SaveSettingValue(setting_, box_.Value() == forms::vbChecked ? "True" : "False");
    Unload();
  };
}

void NoticeWithOptOut::Form_Load() {
  SetCaption(common::AppTitle());
  // The whole-number part of the version: 12 (Outlook 2007) and later.
  const bool ribbonOutlook =
      runtime::Fix(runtime::CDbl(com::Variant(common::GetOutlookVersion()))) > 11;
  imgol03Nol07Img(0).SetVisible(ribbonOutlook);
  imgol03Nol07Img(1).SetVisible(!ribbonOutlook);
}

}  // namespace corvane::preview
