// The add-in connection interface (IDTExtensibility2 of the add-in
// designer library) and the add-in instance object that Office hands an
// add-in at connection (COMAddIn).
//
// An add-in's connection class implements IDTExtensibility2 beside being a
// com::Object; the host reaches the interface by a cast of the object it
// created, as Office asks the object for the interface. An event "returns
// an error" to the host by raising com::ComError; anything else thrown is
// an error too (E_UNEXPECTED with its text).
//
// COMAddIn is what the add-in reads late bound (`AddInInst.ProgId`): its
// ProgId, Description, Connect (whether the add-in is connected; assigning
// it asks the host to connect or disconnect the add-in, as the COM Add-Ins
// dialog does), Object and Guid. COMAddIns is Application.COMAddIns: the
// add-ins the host knows, 1-based by index or by ProgID.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/office/constants.h"

namespace corvane::office {

class IDTExtensibility2 {
 public:
  virtual ~IDTExtensibility2();

  virtual void OnConnection(const com::ObjectPtr& application, ext_ConnectMode connectMode,
                            const com::ObjectPtr& addInInst, com::SafeArray& custom) = 0;
  virtual void OnDisconnection(ext_DisconnectMode removeMode, com::SafeArray& custom) = 0;
  virtual void OnAddInsUpdate(com::SafeArray& custom) = 0;
  virtual void OnStartupComplete(com::SafeArray& custom) = 0;
  virtual void OnBeginShutdown(com::SafeArray& custom) = 0;
};

// The COM Add-Ins dialog's status texts.
inline constexpr std::string_view kStatusLoaded = "Loaded";
inline constexpr std::string_view kStatusNotLoaded = "Not loaded";
inline constexpr std::string_view kStatusRuntimeError =
    "Not loaded. A runtime error occurred during the loading of the COM Add-in.";

class COMAddIn : public com::DispatchObject {
 public:
  COMAddIn(std::string progId, std::string description, std::string guid = {});
  std::string TypeName() const override { return "COMAddIn"; }

  const std::string& ProgId() const { return progId_; }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string v) { description_ = std::move(v); }
  const std::string& Guid() const { return guid_; }
  bool Connect() const { return connected_; }
  // Asks the host to connect (true) or disconnect (false) the add-in; a
  // request the host refuses raises the host's error. Without a host the
  // flag is only recorded.
  void SetConnect(bool connect);
  // The object the add-in publishes to other programs (Nothing by default).
  const com::ObjectPtr& Object() const { return object_; }
  void SetObject(com::ObjectPtr v) { object_ = std::move(v); }
  // The COM Add-Ins dialog's status: kStatusLoaded, kStatusNotLoaded or
  // kStatusRuntimeError.
  const std::string& Status() const { return status_; }

  // Host side.
  void SetConnected(bool connected, std::string status);
  void SetConnectHandler(std::function<void(bool connect)> handler) {
    connectHandler_ = std::move(handler);
  }

 private:
  std::string progId_;
  std::string description_;
  std::string guid_;
  bool connected_ = false;
  std::string status_{kStatusNotLoaded};
  com::ObjectPtr object_;
  std::function<void(bool)> connectHandler_;
};

using COMAddInPtr = std::shared_ptr<COMAddIn>;

class COMAddIns : public com::DispatchObject {
 public:
  COMAddIns();
  std::string TypeName() const override { return "COMAddIns"; }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // By 1-based index or by ProgID (without regard to case); raises 9
  // "Subscript out of range" for an index or ProgID it does not hold.
  COMAddInPtr Item(const com::Variant& indexOrProgId) const;
  COMAddInPtr Find(std::string_view progId) const;  // null when absent
  const std::vector<COMAddInPtr>& All() const { return items_; }

  // Host side: the add-in's instance object, kept once per ProgID.
  void Add(COMAddInPtr addIn);

 private:
  std::vector<COMAddInPtr> items_;
};

using COMAddInsPtr = std::shared_ptr<COMAddIns>;

}  // namespace corvane::office
