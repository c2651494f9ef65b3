// AddinLoader: how the stand-in Outlook finds and loads its COM add-ins at
// start-up, and lets them go at shutdown, as Outlook does.
//
// Outlook's list of add-ins is the registry: one sub-key per ProgID under
// Software\Microsoft\Office\Outlook\Addins, of HKEY_CURRENT_USER first and
// then of HKEY_LOCAL_MACHINE (a ProgID in both is the user's). An add-in
// whose LoadBehavior is 3 (connected, load at start-up) is created by its
// ProgID through activation (the class id of HKCR\<ProgID>\CLSID, the
// library of its InprocServer32, that library's DllGetClassObject) and
// connected by the Office add-in host (OnConnection with its instance
// object, whose ProgId is the key's name, ext_cm_Startup). When every
// add-in has been tried, the loaded ones get OnStartupComplete.
//
// An add-in that cannot be created, or whose OnConnection returns an error,
// is not loaded: its instance shows the COM Add-ins dialog's runtime-error
// status, the reason is kept for the report, and its LoadBehavior becomes 2
// (not loaded at the next start) in HKEY_CURRENT_USER, as Outlook disables
// an add-in that failed; Outlook shows no message for it. A machine-wide
// entry is left as it is (a user cannot change it).
//
// Shutdown: OnBeginShutdown to every loaded add-in, then OnDisconnection
// (ext_dm_HostShutdown), through the host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/office/addin_host.h"

namespace corvane::office {
class RibbonHost;
}

namespace corvane::sim {

inline constexpr const char* kOutlookAddinsKey = "Software\\Microsoft\\Office\\Outlook\\Addins";

// One add-in entry of the registry and what became of it.
struct AddinLoadResult {
  std::string progId;
  std::string hive;  // "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE"
  std::string friendlyName;
  uint32_t loadBehavior = 0;
  bool attempted = false;  // LoadBehavior asked for loading at start-up
  bool loaded = false;
  std::string library;  // the InprocServer32 of its class, when registered
  std::string reason;   // why it did not load ("" when it did or was not tried)
};

class AddinLoader {
 public:
  // `application` is handed to every add-in; `ribbons` is null for an
  // Outlook without ribbons.
  AddinLoader(com::ObjectPtr application, std::shared_ptr<office::RibbonHost> ribbons = {});
  ~AddinLoader();
  AddinLoader(const AddinLoader&) = delete;
  AddinLoader& operator=(const AddinLoader&) = delete;

  // Start-up: loads the add-ins the registry lists, then OnStartupComplete.
  // Runs once; returns every entry found, in the order tried.
  const std::vector<AddinLoadResult>& LoadAtStartup();
  // Shutdown (once; the destructor runs it when it has not run).
  void Shutdown();

  const std::vector<AddinLoadResult>& Results() const { return results_; }
  // The entries that were to load and did not.
  std::vector<AddinLoadResult> LoadFailures() const;
  office::AddInHost& Host() { return *host_; }

 private:
  void LoadOne(AddinLoadResult& entry);

  std::unique_ptr<office::AddInHost> host_;
  std::vector<AddinLoadResult> results_;
  bool started_ = false;
};

}  // namespace corvane::sim
