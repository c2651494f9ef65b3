// Connecting add-ins and telling them of start-up and shutdown.
#include "platform/office/addin_host.h"

#include <algorithm>
#include <exception>

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/office/ribbon_host.h"

namespace corvane::office {

// Keeps the list of connected add-ins and takes each through its connection events. Load calls
// OnConnection and on success enters the object in loaded_ and the ribbon host; Disconnect takes
// it out of both and then calls OnDisconnection. Events run through Call, which turns errors into
// entries in failures_, so one add-in's error does not keep the others from hearing. An event may
// call back into the host, so loops walk a copy of loaded_ and ask IsLoaded again before each
// call.
AddInHost::AddInHost(com::ObjectPtr application, std::shared_ptr<RibbonHost> ribbons,
                     std::function<com::ObjectPtr(const std::string& progId)> create)
    : application_(std::move(application)),
      ribbons_(std::move(ribbons)),
      create_(std::move(create)),
      addIns_(std::make_shared<office::COMAddIns>()) {}

AddInHost::~AddInHost() {
  Shutdown();
  // The handlers hold a bare pointer to this host, while instance objects are shared and may
  // outlive it. Clearing them keeps a later Connect assignment from reaching a destroyed host.
  for (const auto& addIn : addIns_->All())
    addIn->SetConnectHandler({});
}

void AddInHost::Record(const std::string& progId, std::string_view event, int32_t number,
                       std::string description, std::string source) {
  failures_.push_back(
      {progId, std::string(event), number, std::move(description), std::move(source)});
}

// Runs one event of an add-in; an error it returns is recorded and the
// answer is false.
template <class F>
bool AddInHost::Call(const std::string& progId, std::string_view event, F&& call) {
  // A ComError keeps its own number and source; another std::exception is filed as kE_Unexpected
  // with the ProgID as source. Anything not derived from either passes through to the caller.
  try {
    call();
    return true;
  } catch (const com::ComError& e) {
    Record(progId, event, e.Number(), e.Description(), e.Source());
  } catch (const std::exception& e) {
    Record(progId, event, com::err::kE_Unexpected, e.what(), progId);
  }
  return false;
}

COMAddInPtr AddInHost::Load(com::ObjectPtr addIn, const std::string& progId,
                            const std::string& description, ext_ConnectMode mode) {
  if (IsLoaded(progId))
    throw com::ComError(com::err::kInvalidProcedureCall,
                        "The add-in \"" + progId + "\" is already loaded", "AddInHost");
  // The instance object stays in the collection after an unload, so a second load reuses the one
  // callers may hold. An empty description, as HandleConnect passes, leaves the old text.
  COMAddInPtr instance = addIns_->Find(progId);
  if (!instance) {
    instance = std::make_shared<COMAddIn>(progId, description);
    addIns_->Add(instance);
  } else if (!description.empty()) {
    instance->SetDescription(description);
  }
  instance->SetConnectHandler([this, progId](bool connect) { HandleConnect(progId, connect); });

  // A null object gives a null cast too, so it is recorded as kE_NoInterface like an object of the
  // wrong kind.
  auto* connection = dynamic_cast<IDTExtensibility2*>(addIn.get());
  bool connected = false;
  if (!connection) {
    Record(progId, "OnConnection", com::err::kE_NoInterface,
           std::string(com::DescriptionOf(com::err::kE_NoInterface)), progId);
  } else {
    com::SafeArray custom;
    connected = Call(progId, "OnConnection",
                     [&] { connection->OnConnection(application_, mode, instance, custom); });
  }
  if (!connected) {
    // Not loaded: no reference is kept and nothing else is called.
    instance->SetConnected(false, std::string(kStatusRuntimeError));
    return instance;
  }
  instance->SetConnected(true, std::string(kStatusLoaded));
  // Entered before the ribbon host and NotifyUpdate are called, so IsLoaded is already true if
  // they call back, and the new add-in gets the update as well.
  loaded_.push_back({instance, addIn});
  if (ribbons_)
    ribbons_->AddAddIn(progId, addIn);
  // Loaded after start-up: no OnStartupComplete (that is for add-ins loaded
  // at start-up), but every loaded add-in hears that the set changed.
  if (started_)
    NotifyUpdate();
  return instance;
}

void AddInHost::StartupComplete() {
  if (started_ || shutDown_)
    return;
  // Set before the events: an add-in loaded from inside one is then treated as loaded after
  // start-up. It is not in the copy below, so it gets OnStartupComplete from nowhere.
  started_ = true;
  auto snapshot = loaded_;
  for (const auto& l : snapshot) {
    if (!IsLoaded(l.instance->ProgId()))
      continue;
    // Not null here, since Load enters only objects that passed this same cast.
    auto* connection = dynamic_cast<IDTExtensibility2*>(l.object.get());
    com::SafeArray custom;
    Call(l.instance->ProgId(), "OnStartupComplete", [&] { connection->OnStartupComplete(custom); });
  }
}

void AddInHost::NotifyUpdate() {
  auto snapshot = loaded_;
  for (const auto& l : snapshot) {
    if (!IsLoaded(l.instance->ProgId()))
      continue;
    auto* connection = dynamic_cast<IDTExtensibility2*>(l.object.get());
    com::SafeArray custom;
    Call(l.instance->ProgId(), "OnAddInsUpdate", [&] { connection->OnAddInsUpdate(custom); });
  }
}

void AddInHost::Disconnect(size_t index, ext_DisconnectMode mode) {
  // The copy keeps the instance and object alive through OnDisconnection, after erase has dropped
  // the list's references. With the entry gone first, an Unload of the same ProgID from inside the
  // event finds nothing to do.
  Loaded l = loaded_[index];
  loaded_.erase(loaded_.begin() + static_cast<std::ptrdiff_t>(index));
  const std::string progId = l.instance->ProgId();
  if (ribbons_)
    ribbons_->RemoveAddIn(progId);
  l.instance->SetConnected(false, std::string(kStatusNotLoaded));
  auto* connection = dynamic_cast<IDTExtensibility2*>(l.object.get());
  com::SafeArray custom;
  Call(progId, "OnDisconnection", [&] { connection->OnDisconnection(mode, custom); });
}

bool AddInHost::Unload(std::string_view progId) {
  for (size_t i = 0; i < loaded_.size(); ++i) {
    if (com::NamesEqual(loaded_[i].instance->ProgId(), progId)) {
      // The list may have changed in more ways than the one erase, so the loop ends here and does
      // not go on with i.
      Disconnect(i, ext_dm_UserClosed);
      if (started_ && !shutDown_)
        NotifyUpdate();
      return true;
    }
  }
  return false;
}

void AddInHost::Shutdown() {
  if (shutDown_)
    return;
  // Set before the events, so a nested Shutdown returns at once, Unload sends no updates and
  // HandleConnect creates no add-ins.
  shutDown_ = true;
  auto snapshot = loaded_;
  for (const auto& l : snapshot) {
    if (!IsLoaded(l.instance->ProgId()))
      continue;
    auto* connection = dynamic_cast<IDTExtensibility2*>(l.object.get());
    com::SafeArray custom;
    Call(l.instance->ProgId(), "OnBeginShutdown", [&] { connection->OnBeginShutdown(custom); });
  }
  // Taking the front until none is left keeps load order and stays right when an add-in unloads
  // another from its own event.
  while (!loaded_.empty())
    Disconnect(0, ext_dm_HostShutdown);
}

void AddInHost::HandleConnect(const std::string& progId, bool connect) {
  if (!connect) {
    Unload(progId);
    return;
  }
  if (IsLoaded(progId))
    return;
  if (shutDown_ || !create_)
    throw com::ComError(com::err::kCantCreateObject, "COMAddIn");
  com::ObjectPtr object = create_(progId);
  if (!object)
    throw com::ComError(com::err::kCantCreateObject, "COMAddIn");
  // A failing OnConnection does not raise out of Load, so the assignment succeeds and Connect
  // still reads False.
  Load(std::move(object), progId, {}, ext_cm_AfterStartup);
}

bool AddInHost::IsLoaded(std::string_view progId) const {
  // Null can stand for "not loaded" because Load never enters a null object.
  return AddInObject(progId) != nullptr;
}

com::ObjectPtr AddInHost::AddInObject(std::string_view progId) const {
  for (const auto& l : loaded_) {
    if (com::NamesEqual(l.instance->ProgId(), progId))
      return l.object;
  }
  return nullptr;
}

std::vector<AddInFailure> AddInHost::LoadFailures() const {
  std::vector<AddInFailure> out;
  // Each failed attempt has its own entry, so an add-in that failed twice is listed twice.
  std::copy_if(failures_.begin(), failures_.end(), std::back_inserter(out),
               [](const AddInFailure& f) { return f.event == "OnConnection"; });
  return out;
}

}  // namespace corvane::office
