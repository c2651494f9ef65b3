// crvConnect: the add-in's connection class, the object Outlook creates by
// its ProgID ("Corvane.crvConnect") and connects through the add-in
// connection interface.
//
// So far it holds the connection itself: OnConnection keeps Outlook's
// application object and the add-in instance's ProgID in the application
// globals of its apartment, OnDisconnection lets them go. The start-up and
// shutdown steps, the window events, the ribbon callbacks and the members
// called across apartments come beside these.
#pragma once

#include <string>

#include "platform/com/dispatch.h"
#include "platform/office/addin_connection.h"

namespace corvane::host {

class crvConnect : public com::DispatchObject, public office::IDTExtensibility2 {
 public:
  crvConnect();
  std::string TypeName() const override { return "crvConnect"; }

  void OnConnection(const com::ObjectPtr& application, office::ext_ConnectMode connectMode,
                    const com::ObjectPtr& addInInst, com::SafeArray& custom) override;
  void OnDisconnection(office::ext_DisconnectMode removeMode, com::SafeArray& custom) override;
  // These three do nothing.
  void OnAddInsUpdate(com::SafeArray& custom) override;
  void OnStartupComplete(com::SafeArray& custom) override;
  void OnBeginShutdown(com::SafeArray& custom) override;
};

}  // namespace corvane::host
