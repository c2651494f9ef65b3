// Outlook's version text and the activation of its active inspector.
#include "common/outlook_version.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/trace.h"
#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/outlook/application.h"
#include "platform/runtime/conversions.h"

namespace corvane::common {

namespace {

// Version through the typed interface in Outlook's own apartment, by name
// through a proxy anywhere else.
std::string VersionOf(const com::ObjectPtr& app) {
  if (auto typed = std::dynamic_pointer_cast<outlook::Application>(app))
    return typed->Version();
  return runtime::CStr(com::CallByName(app, "Version", com::CallKind::PropertyGet));
}

}  // namespace

com::ObjectPtr& OutlookAppEnsure() {
  // The reference binds to the global slot itself, so the object created below is stored there and
  // the next call in this apartment finds it.
  com::ObjectPtr& app = Globals().gOutlookApp;
  if (!app)
    app = com::CreateObject("Outlook.Application", "localhost");
  return app;
}

std::string GetOutlookVersion() {
  WriteLog("GetOutlookVersion");
  std::string version = VersionOf(OutlookAppEnsure());
  // With no dot, find returns npos and substr then keeps the whole text; "12.0.0.6680" gives "12".
  return version.substr(0, version.find('.'));
}

int16_t GetOutlookVersionNumber() {
  return runtime::CInt(com::Variant(GetOutlookVersion()));
}

bool ActiveInspectorActivate() {
  WriteLog("ActiveInspectorActivate");
  ResumeNext steps("basGlobals.ActiveInspectorActivate");
  com::ObjectPtr app;
  steps.Step([&] { app = OutlookAppEnsure(); });
  // An error from the first step is dropped here, so the result depends on the activation step
  // alone.
  steps.Clear();
  steps.Step([&] {
    com::Variant inspector = com::CallByName(app, "ActiveInspector", com::CallKind::PropertyGet);
    com::CallByName(inspector.AsObject(), "Activate", com::CallKind::Method);
  });
  // The number has to be read before the Clear below resets it; any error raised in the step
  // above, whether in the lookup or the activation, makes the result true.
  bool failed = steps.Number() != 0;
  steps.Clear();
  return failed;
}

}  // namespace corvane::common
