// Outlook's start-up and shutdown of its COM add-ins, over the registry's
// add-in list, activation and the Office add-in host.
#include "sim/addin_loader.h"

#include <algorithm>

#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/com/name_compare.h"
#include "platform/office/ribbon_host.h"
#include "platform/win/registry.h"

namespace corvane::sim {
namespace {

using win::HKEY;

// Plays Outlook's part in starting and stopping COM add-ins. LoadAtStartup gathers the registered
// entries into results_, sends those with the start-up LoadBehavior through LoadOne and then tells
// the host that start-up is complete. LoadOne records the outcome in the entry itself, as loaded
// or as a reason in words, and LoadFailures later filters that same list. Destroying the loader
// shuts the host down.
constexpr uint32_t kLoadBehaviorStartup = 3;

std::string Text(const HKEY& root, const std::string& key, std::string_view name) {
  win::RegValue value;
  if (win::RegGetValue(root, key, name, value) != win::ERROR_SUCCESS)
    return {};
  return value.Text();
}

// The entries under one root's add-in key, in the registry's order.
void ReadEntries(const HKEY& root, const char* hiveName, std::vector<AddinLoadResult>& out) {
  HKEY addins;
  if (win::RegOpenKeyEx(root, kOutlookAddinsKey, 0, win::KEY_READ, addins) != win::ERROR_SUCCESS)
    return;
  for (uint32_t index = 0;; ++index) {
    std::string name;
    uint32_t chars = win::kMaxKeyNameChars + 1;
    win::LSTATUS status = win::RegEnumKeyEx(addins, index, name, chars);
    if (status == win::ERROR_NO_MORE_ITEMS)
      break;
    // The index still advances after a failed read, so one unreadable key does not end the
    // listing.
    if (status != win::ERROR_SUCCESS)
      continue;
    // The first entry for a ProgID wins. As the user's hive is read before the machine's, a user
    // entry with LoadBehavior 2 keeps a machine entry with 3 from being loaded.
    const bool seen = std::any_of(out.begin(), out.end(), [&](const AddinLoadResult& r) {
      return com::NamesEqual(r.progId, name);
    });
    if (seen)
      continue;
    const std::string key = std::string(kOutlookAddinsKey) + "\\" + name;
    AddinLoadResult entry;
    entry.progId = name;
    entry.hive = hiveName;
    entry.friendlyName = Text(root, key, "FriendlyName");
    win::RegValue behavior;
    // A missing value, or one that is not a DWORD, leaves loadBehavior as the entry was created.
    if (win::RegGetValue(root, key, "LoadBehavior", behavior) == win::ERROR_SUCCESS &&
        behavior.type == win::REG_DWORD)
      entry.loadBehavior = behavior.Number();
    out.push_back(std::move(entry));
  }
  win::RegCloseKey(addins);
}

// Outlook stops loading an add-in that failed (LoadBehavior 2).
void DisableAtStartup(const AddinLoadResult& entry) {
  // Only the user's own entry is rewritten. A failed add-in from the machine hive keeps its
  // LoadBehavior and so is due again at the next start.
  if (entry.hive != "HKEY_CURRENT_USER")
    return;
  HKEY key;
  if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER,
                        std::string(kOutlookAddinsKey) + "\\" + entry.progId, 0, win::KEY_SET_VALUE,
                        key) != win::ERROR_SUCCESS)
    return;
  win::RegSetValueEx(
      key, "LoadBehavior",
      win::RegValue::Dword(static_cast<uint32_t>(office::kLoadBehaviorAfterFailure)));
  win::RegCloseKey(key);
}

}  // namespace

AddinLoader::AddinLoader(com::ObjectPtr application, std::shared_ptr<office::RibbonHost> ribbons)
    : host_(std::make_unique<office::AddInHost>(
          std::move(application), std::move(ribbons),
          [](const std::string& progId) { return com::CreateObject(progId); })) {}

AddinLoader::~AddinLoader() {
  Shutdown();
}

const std::vector<AddinLoadResult>& AddinLoader::LoadAtStartup() {
  // A second call returns the first call's results and loads nothing again. The flag is set before
  // the work begins, so a call made while an add-in is loading also gets the list as it stands.
  if (started_)
    return results_;
  started_ = true;
  ReadEntries(win::HKEY_CURRENT_USER, "HKEY_CURRENT_USER", results_);
  ReadEntries(win::HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", results_);
  // The loop takes each entry by reference because LoadOne writes the outcome into results_
  // itself; with copies, LoadFailures would find nothing.
  for (AddinLoadResult& entry : results_) {
    if (entry.loadBehavior != kLoadBehaviorStartup)
      continue;
    entry.attempted = true;
    LoadOne(entry);
    if (!entry.loaded)
      DisableAtStartup(entry);
  }
  host_->StartupComplete();
  return results_;
}

// Turns the ProgID into a class, creates the object and passes it to the host. Failures end up in
// entry.reason instead of being returned, and the caller tells success by entry.loaded.
void AddinLoader::LoadOne(AddinLoadResult& entry) {
  com::CLSID clsid;
  com::HRESULT hr = com::CLSIDFromProgID(entry.progId, clsid);
  com::ObjectPtr object;
  if (com::Failed(hr)) {
    entry.reason =
        "its ProgID is not registered (no HKEY_CLASSES_ROOT\\" + entry.progId + "\\CLSID)";
  } else {
    // The empty value name reads the key's default value, which holds the library's path. It is
    // read before creation so that the failure text can name the library.
    entry.library =
        Text(win::HKEY_CLASSES_ROOT, "CLSID\\" + clsid.ToString() + "\\InprocServer32", "");
    hr = com::CoCreateInstance(clsid, object);
    if (com::Failed(hr)) {
      entry.reason = "its class " + clsid.ToString() + " cannot be created (" +
                     com::HResultName(hr) +
                     (entry.library.empty() ? std::string(", no InprocServer32")
                                            : ", library " + entry.library) +
                     ")";
    }
  }
  // An add-in that could not be created is still listed among the host's COMAddIns, as not
  // connected and with the run-time error status.
  if (!object) {
    auto instance = std::make_shared<office::COMAddIn>(entry.progId, entry.friendlyName);
    instance->SetConnected(false, std::string(office::kStatusRuntimeError));
    host_->COMAddIns()->Add(instance);
    return;
  }
  // The host's failure list may already hold entries from earlier add-ins. With two there
  // beforehand, the search below starts at index 2 and skips them.
  const size_t failuresBefore = host_->Failures().size();
  try {
    office::COMAddInPtr instance =
        host_->Load(std::move(object), entry.progId, entry.friendlyName, office::ext_cm_Startup);
    entry.loaded = instance && instance->Connect();
  } catch (const com::ComError& e) {
    entry.reason = "the add-in host refused it: " + e.Description();
    return;
  }
  if (entry.loaded)
    return;
  const auto& failures = host_->Failures();
  // This general reason stands unless the host recorded a failure for this ProgID during the load;
  // the first such record then replaces it.
  entry.reason = "OnConnection failed";
  for (size_t i = failuresBefore; i < failures.size(); ++i) {
    if (failures[i].progId == entry.progId) {
      entry.reason = failures[i].event + " returned error " + std::to_string(failures[i].number) +
                     (failures[i].description.empty() ? "" : ": " + failures[i].description);
      break;
    }
  }
}

void AddinLoader::Shutdown() {
  // The destructor calls this as well, so after an explicit shutdown the host's own Shutdown is
  // called once more.
  if (host_)
    host_->Shutdown();
}

std::vector<AddinLoadResult> AddinLoader::LoadFailures() const {
  std::vector<AddinLoadResult> failed;
  for (const AddinLoadResult& r : results_) {
    // Entries that were not due at start-up were never attempted, so they do not count as
    // failures.
    if (r.attempted && !r.loaded)
      failed.push_back(r);
  }
  return failed;
}

}  // namespace corvane::sim
