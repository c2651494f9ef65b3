// crvConnect's connection events: the application object and the ProgID
// kept at connection and released at disconnection.
#include "host/crv_connect.h"

#include <string>
#include <utility>

#include "common/app_globals.h"
#include "common/trace.h"
#include "platform/runtime/conversions.h"

namespace corvane::host {

crvConnect::crvConnect() = default;

void crvConnect::OnConnection(const com::ObjectPtr& application,
                              office::ext_ConnectMode /*connectMode*/,
                              const com::ObjectPtr& addInInst, com::SafeArray& /*custom*/) {
  common::WriteLog("crvConnect.AddinInstance_OnConnection");
  // The instance object is read late bound, as an add-in designer's
  // AddInInst is: only its automation interface is known here. It is read
  // first, so a failure leaves nothing of the connection behind.
  std::string progId =
      runtime::CStr(com::CallByName(addInInst, "ProgId", com::CallKind::PropertyGet));
  common::AppGlobals& g = common::Globals();
  g.gOutlookApp = application;
  g.gProgID = std::move(progId);
}

void crvConnect::OnDisconnection(office::ext_DisconnectMode /*removeMode*/,
                                 com::SafeArray& /*custom*/) {
  common::WriteLog("crvConnect.AddinInstance_OnDisconnection");
  common::AppGlobals& g = common::Globals();
  g.gOutlookApp.reset();
  g.gProgID.clear();
}

void crvConnect::OnAddInsUpdate(com::SafeArray& /*custom*/) {}

void crvConnect::OnStartupComplete(com::SafeArray& /*custom*/) {}

void crvConnect::OnBeginShutdown(com::SafeArray& /*custom*/) {}

}  // namespace corvane::host
