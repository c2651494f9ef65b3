// AddInHost: how an Office application connects its COM add-ins and tells
// them of start-up and shutdown, as Office does.
//
// Load hands an add-in object (made from its ProgID's class) its instance
// object and calls OnConnection(application, mode, instance, custom). When
// OnConnection returns an error the add-in is not loaded: the host records
// the failure, marks the instance "Not loaded. A runtime error occurred
// during the loading of the COM Add-in.", keeps no reference to the object
// and calls nothing else on it (no ribbon, no further events, no
// OnDisconnection). Outlook shows no message for it; it also stops loading
// the add-in at start-up (LoadBehavior 3 becomes 2) - the registry's owner
// does that from the failure record (kLoadBehaviorAfterFailure).
//
// An add-in loaded at start-up gets OnStartupComplete when the host has
// started; one loaded later (COMAddIn.Connect) does not. Every loaded add-in
// gets OnAddInsUpdate whenever the set of loaded add-ins changes after
// start-up. A
// user unload calls OnDisconnection(ext_dm_UserClosed); the host's shutdown
// calls OnBeginShutdown on every add-in, then OnDisconnection
// (ext_dm_HostShutdown) on each in load order. Errors the add-in returns
// from these events are recorded and go no further: the host carries on, as
// Office does. An add-in that implements IRibbonExtensibility is handed to
// the ribbon host when it has connected and taken from it when it is
// disconnected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/office/addin_connection.h"

namespace corvane::office {

class RibbonHost;

inline constexpr int32_t kLoadBehaviorAfterFailure = 2;

// An error an add-in returned to the host from one of its events.
struct AddInFailure {
  std::string progId;
  std::string event;  // "OnConnection", "OnDisconnection", ...
  int32_t number = 0;
  std::string description;
  std::string source;
};

class AddInHost {
 public:
  // `ribbons` may be null (an Office without ribbons: Outlook 2003 and
  // earlier). `create` makes an add-in object from its ProgID, for a
  // COMAddIn.Connect = True on an add-in that is not loaded; without it such
  // a request raises 429.
  AddInHost(com::ObjectPtr application, std::shared_ptr<RibbonHost> ribbons = {},
            std::function<com::ObjectPtr(const std::string& progId)> create = {});
  ~AddInHost();
  AddInHost(const AddInHost&) = delete;
  AddInHost& operator=(const AddInHost&) = delete;

  // Connects `addIn`. Returns its instance object; Connect() on it tells
  // whether OnConnection succeeded. An object that does not implement
  // IDTExtensibility2 fails as E_NOINTERFACE. Loading a ProgID that is
  // already loaded raises 5.
  COMAddInPtr Load(com::ObjectPtr addIn, const std::string& progId,
                   const std::string& description = {}, ext_ConnectMode mode = ext_cm_Startup);
  // Start-up has finished: OnStartupComplete to every loaded add-in (once).
  void StartupComplete();
  // The person unloads an add-in (COM Add-Ins dialog): OnDisconnection
  // (ext_dm_UserClosed). False when it was not loaded.
  bool Unload(std::string_view progId);
  // The host closes: OnBeginShutdown to all, then OnDisconnection
  // (ext_dm_HostShutdown) to each, in load order. Runs once; the
  // destructor runs it when it has not run.
  void Shutdown();

  bool IsLoaded(std::string_view progId) const;
  // The loaded add-in object of a ProgID, null when it is not loaded.
  com::ObjectPtr AddInObject(std::string_view progId) const;
  // Application.COMAddIns.
  const COMAddInsPtr& COMAddIns() const { return addIns_; }

  // Every error an add-in returned, in order.
  const std::vector<AddInFailure>& Failures() const { return failures_; }
  // The add-ins that failed to load (their OnConnection failures).
  std::vector<AddInFailure> LoadFailures() const;

 private:
  struct Loaded {
    COMAddInPtr instance;
    com::ObjectPtr object;
  };
  void Record(const std::string& progId, std::string_view event, int32_t number,
              std::string description, std::string source);
  template <class F>
  bool Call(const std::string& progId, std::string_view event, F&& call);
  void Disconnect(size_t index, ext_DisconnectMode mode);
  void NotifyUpdate();
  void HandleConnect(const std::string& progId, bool connect);

  com::ObjectPtr application_;
  std::shared_ptr<RibbonHost> ribbons_;
  std::function<com::ObjectPtr(const std::string&)> create_;
  COMAddInsPtr addIns_;
  std::vector<Loaded> loaded_;
  std::vector<AddInFailure> failures_;
  bool started_ = false;
  bool shutDown_ = false;
};

}  // namespace corvane::office
