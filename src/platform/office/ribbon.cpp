// The ribbon ids Outlook asks for, IRibbonUI and IRibbonControl.
#include "platform/office/ribbon.h"

#include <array>

#include "platform/office/ribbon_host.h"
#include "platform/runtime/conversions.h"

namespace corvane::office {

namespace {

constexpr std::array<std::string_view, 12> kRibbonIds = {
    ribbon_id::kExplorer,           ribbon_id::kMailCompose, ribbon_id::kMailRead,
    ribbon_id::kPostCompose,        ribbon_id::kPostRead,    ribbon_id::kContact,
    ribbon_id::kDistributionList,   ribbon_id::kAppointment, ribbon_id::kMeetingRequestSend,
    ribbon_id::kMeetingRequestRead, ribbon_id::kTask,        ribbon_id::kReport,
};

}  // namespace

std::span<const std::string_view> OutlookRibbonIds() {
  return kRibbonIds;
}

bool HasRibbon(std::string_view ribbonId, int32_t outlookMajorVersion) {
  if (ribbonId == ribbon_id::kExplorer)
    return outlookMajorVersion >= 14;
  for (std::string_view id : kRibbonIds) {
    if (id == ribbonId)
      return outlookMajorVersion >= 12;
  }
  return false;
}

IRibbonExtensibility::~IRibbonExtensibility() = default;

RibbonUI::RibbonUI(std::weak_ptr<RibbonHost> host, int64_t documentKey)
    : host_(std::move(host)), documentKey_(documentKey) {
  Members()
      .Method("Invalidate", 0,
              [this](std::span<com::Variant>) {
                Invalidate();
                return com::Variant();
              })
      .Method("InvalidateControl", 1,
              [this](std::span<com::Variant> a) {
                InvalidateControl(runtime::CStr(a[0]));
                return com::Variant();
              })
      .Method("InvalidateControlMso", 1, [this](std::span<com::Variant> a) {
        InvalidateControlMso(runtime::CStr(a[0]));
        return com::Variant();
      });
}

void RibbonUI::Invalidate() {
  if (auto host = host_.lock())
    host->Invalidate(documentKey_, nullptr);
}

void RibbonUI::InvalidateControl(const std::string& controlId) {
  if (auto host = host_.lock())
    host->Invalidate(documentKey_, &controlId);
}

void RibbonUI::InvalidateControlMso(const std::string& /*controlId*/) {
  // Built-in controls have no add-in callbacks to ask again.
}

RibbonControl::RibbonControl(std::string id, std::string tag, com::ObjectPtr context)
    : id_(std::move(id)), tag_(std::move(tag)), context_(std::move(context)) {
  Members()
      .Property("Id", [this] { return com::Variant(id_); })
      .Property("Tag", [this] { return com::Variant(tag_); })
      .Property("Context", [this] { return com::Variant(context_); });
}

}  // namespace corvane::office
