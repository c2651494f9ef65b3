// The stand-in Outlook's Application and NameSpace.
#include "sim/application_impl.h"

#include "platform/com/apartment.h"
#include "platform/com/name_compare.h"
#include "platform/forms/errors.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "sim/account_impl.h"
#include "sim/folder_impl.h"
#include "sim/item_impl.h"
#include "sim/msg_binding.h"
#include "sim/profile.h"
#include "sim/recipients_impl.h"
#include "sim/store_impl.h"
#include "sim/transport.h"

namespace corvane::sim {

// Runs an Outlook application and its MAPI session over one shared session state. Start installs
// the profile's clock, locale and registry, publishes the application, namespace and windows in
// that state, registers the class factory, and then deals with mail left over from an earlier
// session. The namespace turns entry ids into a store and a row before it builds folder or item
// objects, while the application places new items in a default folder or one the caller gives.
// Both Invoke methods map late-bound names onto the typed methods and leave unmatched names to the
// base class.
com::CLSID OutlookApplicationClsid() {
  return *com::GUID::Parse("{0006F03A-0000-0000-C000-000000000046}");
}

// ---- SimNameSpace ----

outlook::FoldersPtr SimNameSpace::Folders() {
  return std::make_shared<RootFoldersImpl>(state_);
}

outlook::StoresPtr SimNameSpace::Stores() {
  return std::make_shared<StoresImpl>(state_);
}

outlook::StorePtr SimNameSpace::DefaultStore() {
  return std::make_shared<StoreImpl>(state_, state_->DefaultStore());
}

outlook::FolderPtr SimNameSpace::GetDefaultFolder(outlook::OlDefaultFolders folder) {
  return DefaultFolderOf(state_, state_->DefaultStore(), folder);
}

// Finds the store an entry id belongs to and hands its row back through the reference, which is
// written only on success. The id must parse and be of the wanted kind, so a message id passed to
// GetFolderFromID raises not found instead of being read as a folder row.
std::shared_ptr<MessageStore> SimNameSpace::StoreFor(std::string_view entryId,
                                                     std::optional<std::string_view> storeId,
                                                     int64_t& row, uint32_t kind) {
  auto parsed = ParseEntryId(entryId);
  if (!parsed || parsed->kind() != kind)
    outlook::RaiseNotFound();
  std::shared_ptr<MessageStore> store;
  if (storeId) {
    // A caller's store id has to agree with the store key inside the entry id. A mismatch raises
    // not found; the store named in the entry id is not tried instead.
    store = state_->StoreById(*storeId);
    if (!store || store->Key() != parsed->store)
      outlook::RaiseNotFound();
  } else {
    store = state_->StoreByKey(parsed->store);
    if (!store)
      outlook::RaiseNotFound();
  }
  // Raises for a store that cannot be opened, before the callers read any row from it.
  store->CheckAvailable();
  row = parsed->row();
  return store;
}

outlook::FolderPtr SimNameSpace::GetFolderFromID(std::string_view entryId,
                                                 std::optional<std::string_view> storeId) {
  int64_t row = 0;
  auto store = StoreFor(entryId, storeId, row, kNidFolder);
  // The id may be well formed and name an available store while the folder itself does not exist
  // there.
  if (!store->Folder(row))
    outlook::RaiseNotFound();
  return state_->MakeFolder(store, row);
}

outlook::OutlookItemPtr SimNameSpace::GetItemFromID(std::string_view entryId,
                                                    std::optional<std::string_view> storeId) {
  int64_t row = 0;
  auto store = StoreFor(entryId, storeId, row, kNidMessage);
  auto item = state_->OpenItem(store, row);
  if (!item)
    outlook::RaiseNotFound();
  return item;
}

// Builds the recipient from the profile's settings on each call, filling the Resolution directly
// instead of looking the name up.
outlook::RecipientPtr SimNameSpace::CurrentUser() {
  auto row = std::make_shared<Row>();
  Resolution r;
  r.name = state_->settings.userName;
  r.address = state_->settings.userAddress;
  r.addressType = state_->settings.userAddressType;
  // A user of another address type still has the SMTP address given.
  if (r.addressType != "SMTP")
    r.smtpAddress = r.address;
  ApplyResolution(row->props, r);
  return std::make_shared<RecipientImpl>(nullptr, state_, row, true);
}

outlook::RecipientPtr SimNameSpace::CreateRecipient(std::string_view recipientName) {
  return std::make_shared<RecipientImpl>(
      nullptr, state_, MakeRecipientRow(recipientName, outlook::OlMailRecipientType::olTo));
}

outlook::AccountsPtr SimNameSpace::Accounts() {
  return std::make_shared<AccountsImpl>(state_);
}

com::ObjectPtr SimNameSpace::MAPIOBJECT() {
  // Created on first use and then kept, so repeated calls return the same object. The token holds
  // the session weakly and does not extend its life.
  if (!mapiObject_)
    mapiObject_ = std::make_shared<MapiSessionToken>(state_);
  return mapiObject_;
}

// The picker offers every folder of every store that opens, each store's
// root first and then its folders depth first, by their FolderPath; the UI
// host answers with one of those paths or cancels.
outlook::FolderPtr SimNameSpace::PickFolder() {
  forms::FolderPickRequest request;
  request.title = "Select Folder";
  std::vector<outlook::FolderPtr> offered;
  for (const auto& store : state_->stores) {
    try {
      store->CheckAvailable();
    } catch (const com::ComError&) {
      continue;  // a store that cannot be opened shows no folders
    }
    // The vector serves as a stack. Children are pushed in reverse so that the first one is popped
    // first: children 5 and 7 go on as 7, 5, and all of 5's subfolders are listed before 7.
    std::vector<int64_t> pending{store->RootId()};
    while (!pending.empty()) {
      const int64_t id = pending.back();
      pending.pop_back();
      // Both lists grow together, so a path and its folder share the same index; the lookup of the
      // answer below depends on that.
      offered.push_back(state_->MakeFolder(store, id));
      request.folders.push_back(offered.back()->FolderPath());
      const std::vector<int64_t> children = store->Children(id);
      pending.insert(pending.end(), children.rbegin(), children.rend());
    }
  }
  const std::optional<std::string> picked = forms::CurrentUiHost().PickFolder(request);
  // Cancelling returns null. An answer that matches none of the offered paths raises further down,
  // so a mistaken script is not taken for a cancel.
  if (!picked)
    return nullptr;
  for (size_t i = 0; i < offered.size(); ++i) {
    if (runtime::EqualsText(request.folders[i], *picked))
      return offered[i];
  }
  throw forms::UiScriptError("The folder picker was answered with \"" + *picked +
                             "\", which is no folder it offered.");
}

com::Variant SimNameSpace::Invoke(std::string_view name, com::CallKind kind,
                                  std::span<com::Variant> args) {
  using com::NamesEqual;
  if (NamesEqual(name, "Type"))
    return Type();
  if (NamesEqual(name, "Class"))
    return static_cast<int32_t>(Class());
  if (NamesEqual(name, "MAPIOBJECT"))
    return MAPIOBJECT();
  if (NamesEqual(name, "GetDefaultFolder") && !args.empty())
    return com::ObjectPtr(
        GetDefaultFolder(static_cast<outlook::OlDefaultFolders>(runtime::CLng(args[0]))));
  if (NamesEqual(name, "GetItemFromID") && !args.empty()) {
    std::string entry = runtime::CStr(args[0]);
    // An empty Variant as the store id counts as omitted, and the store is then found from the
    // entry id alone. The local string must outlive the call because only a view of it is passed.
    if (args.size() > 1 && !args[1].IsEmpty()) {
      std::string store = runtime::CStr(args[1]);
      return com::ObjectPtr(GetItemFromID(entry, std::string_view(store)));
    }
    return com::ObjectPtr(GetItemFromID(entry, std::nullopt));
  }
  return Object::Invoke(name, kind, args);
}

// ---- SimApplication ----

SimApplication::SimApplication(std::shared_ptr<Profile> profile)
    : profile_(std::move(profile)), state_(profile_->State()) {}

// Brings the session up in dependency order: the clock, locale and registry come first, so that
// the windows, the class registration and the first delivery already run under the profile's
// settings.
std::shared_ptr<SimApplication> SimApplication::Start(std::shared_ptr<Profile> profile) {
  if (!profile)
    outlook::Raise(outlook::err::kInvalidArgument, "No profile.");
  auto app = std::shared_ptr<SimApplication>(new SimApplication(profile));
  const ProfileSettings& s = app->state_->settings;
  // Without a clock in the settings clock_ stays null, and the clock already in force is left in
  // place.
  if (s.clock) {
    app->clock_ = std::make_shared<runtime::FixedClock>(com::Date{*s.clock});
    app->scopedClock_.emplace(app->clock_);
  }
  if (!s.locale.empty()) {
    runtime::Locale locale = runtime::Locale::ByName(s.locale);
    // A locale that comes back without a name is not installed, which leaves the current one in
    // force.
    if (!locale.name.empty())
      app->scopedLocale_.emplace(std::move(locale));
  }
  app->scopedRegistry_.emplace(std::make_shared<win::Registry>(profile->RegistryFolder()));
  app->ns_ = std::make_shared<SimNameSpace>(app->state_);
  // The namespace reaches the application through the state, so both are entered there before the
  // windows are built and before anything is delivered.
  app->state_->application = app;
  app->state_->nameSpace = app->ns_;
  app->windows_ = std::make_shared<WindowManager>(app->state_);
  app->state_->windows = app->windows_;
  app->windows_->ConnectKeyboard(win::CurrentKeyboard());

  app->officeClasses_.emplace();
  com::CLSID clsid = OutlookApplicationClsid();
  com::RegisterProgID("Outlook.Application", clsid);
  // The factory and the timer callback both hang on objects the application owns. A strong pointer
  // in either would form a cycle, and the destructor that stops the timer and revokes the
  // registration would not run.
  std::weak_ptr<SimApplication> weak = app;
  app->classRegistration_ = com::RegisterClassFactory(
      clsid, com::MakeClassFactory([weak]() -> com::ObjectPtr { return weak.lock(); }),
      com::CreateIn::RegisteringApartment);

  app->deliveryTimer_.SetInterval(1000);
  // Only com::ComError is absorbed here; another kind of exception leaves the callback. Once the
  // application is gone the lock fails and the tick does nothing.
  app->deliveryTimer_.OnTimer([weak] {
    if (auto a = weak.lock()) {
      try {
        a->DeliverDue();
      } catch (const com::ComError&) {
        // A delivery that fails stays in the Outbox for the next pass.
      }
    }
  });
  app->deliveryTimer_.SetEnabled(true);
  // What a session killed on the way left: its deliveries settled, then the
  // Outbox sent.
  RecoverDeliveries(app->state_);
  // Makes a first pass at once instead of waiting for the timer. A COM failure in it must not stop
  // Start from returning the running application.
  try {
    app->DeliverDue();
  } catch (const com::ComError&) {
    // A delivery that fails stays in the Outbox for the next pass.
  }
  return app;
}

// The body runs before the members are destroyed, so the timer and the factory are shut off while
// the object is still whole. The registry, locale and clock scopes then end in the reverse of the
// order in which Start opened them.
SimApplication::~SimApplication() {
  deliveryTimer_.SetEnabled(false);
  classRegistration_.Revoke();
}

std::string SimApplication::Version() const {
  return state_->settings.outlookVersion;
}

outlook::NameSpacePtr SimApplication::GetNamespace(std::string_view type) {
  if (!com::NamesEqual(type, "MAPI"))
    outlook::Raise(outlook::err::kInvalidArgument, "The namespace type is not valid.");
  return ns_;
}

// The item type gives a message class, and the class picks the default folder. A store without
// that folder falls back to its default folder of kind 16, and only when both are absent is not
// found raised.
outlook::OutlookItemPtr SimApplication::CreateItem(outlook::OlItemType type) {
  std::string mc = MessageClassOf(type);
  auto store = state_->DefaultStore();
  store->CheckAvailable();
  auto folder = store->DefaultFolder(DefaultFolderKindOf(mc));
  if (!folder)
    folder = store->DefaultFolder(16);
  if (!folder)
    outlook::RaiseNotFound("default folder");
  return state_->NewItem(store, *folder, mc);
}

outlook::OutlookItemPtr SimApplication::CreateItemFromTemplate(const std::filesystem::path& path,
                                                               const outlook::FolderPtr& folder) {
  std::shared_ptr<MessageStore> store = state_->DefaultStore();
  std::optional<int64_t> target;
  if (folder) {
    // Only a FolderImpl can supply the store and row id needed here, so a folder of another
    // implementation raises a type mismatch.
    auto impl = std::dynamic_pointer_cast<FolderImpl>(folder);
    if (!impl)
      outlook::RaiseTypeMismatch();
    store = impl->StoreRef();
    target = impl->Id();
  }
  store->CheckAvailable();
  // The file is loaded before the target is settled, because without a given folder the message
  // class inside it chooses the default folder.
  ItemData data = ItemDataFromMsgFile(path, *store);
  if (!target) {
    target =
        store->DefaultFolder(DefaultFolderKindOf(data.props.Text(outlook::tags::PR_MESSAGE_CLASS)));
    if (!target)
      target = store->DefaultFolder(16);
    if (!target)
      outlook::RaiseNotFound("default folder");
  }
  return MakeItemObject(state_, store, *target, 0, std::move(data));
}

std::shared_ptr<outlook::Explorers> SimApplication::Explorers() {
  return windows_->Explorers();
}
std::shared_ptr<outlook::Inspectors> SimApplication::Inspectors() {
  return windows_->Inspectors();
}
std::shared_ptr<outlook::Explorer> SimApplication::ActiveExplorer() {
  return windows_->ActiveExplorer();
}
std::shared_ptr<outlook::Inspector> SimApplication::ActiveInspector() {
  return windows_->ActiveInspector();
}

std::shared_ptr<outlook::Explorer> SimApplication::OpenExplorer(const outlook::FolderPtr& folder) {
  auto explorer = windows_->AddExplorer(folder);
  explorer->Display();
  return explorer;
}

// Creates the object in the main apartment, whichever apartment the caller is in. The caller's
// apartment is noted before the scope switches, and the scope closes before the object is
// marshalled back.
com::ObjectPtr SimApplication::CreateObject(std::string_view progId) {
  com::Apartment& main = com::Apartment::Main();
  com::Apartment& caller = com::Apartment::Current();
  com::ObjectPtr object;
  {
    com::ApartmentScope scope(main);
    object = com::CreateObject(progId);
  }
  return com::Marshal(object, main, caller);
}

std::vector<std::filesystem::path> SimApplication::DeliverDue() {
  return DeliverDueMessages(state_);
}

com::Variant SimApplication::Invoke(std::string_view name, com::CallKind kind,
                                    std::span<com::Variant> args) {
  using com::NamesEqual;
  if (NamesEqual(name, "Version"))
    return Version();
  if (NamesEqual(name, "Name"))
    return Name();
  if (NamesEqual(name, "Class"))
    return static_cast<int32_t>(Class());
  if (NamesEqual(name, "Session"))
    return com::ObjectPtr(Session());
  // A method name that arrives without its required argument skips its branch and ends in the base
  // Invoke, so args[0] is read only when it exists.
  if (NamesEqual(name, "GetNamespace") && !args.empty())
    return com::ObjectPtr(GetNamespace(runtime::CStr(args[0])));
  if (NamesEqual(name, "CreateItem") && !args.empty())
    return com::ObjectPtr(CreateItem(static_cast<outlook::OlItemType>(runtime::CLng(args[0]))));
  if (NamesEqual(name, "Explorers"))
    return com::ObjectPtr(Explorers());
  if (NamesEqual(name, "Inspectors"))
    return com::ObjectPtr(Inspectors());
  if (NamesEqual(name, "ActiveExplorer"))
    return com::ObjectPtr(ActiveExplorer());
  if (NamesEqual(name, "ActiveInspector"))
    return com::ObjectPtr(ActiveInspector());
  if (NamesEqual(name, "CreateItemFromTemplate") && !args.empty()) {
    outlook::FolderPtr folder;
    // A second argument that is missing, is no object or is not a folder leaves this null, and the
    // template then goes to a default folder.
    if (args.size() > 1 && args[1].IsObject())
      folder = std::dynamic_pointer_cast<outlook::Folder>(args[1].AsObject());
    return com::ObjectPtr(CreateItemFromTemplate(runtime::CStr(args[0]), folder));
  }
  if (NamesEqual(name, "CreateObject") && !args.empty())
    return CreateObject(runtime::CStr(args[0]));
  return Object::Invoke(name, kind, args);
}

}  // namespace corvane::sim
