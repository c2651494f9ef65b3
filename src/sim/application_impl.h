// The stand-in Outlook: SimApplication (Outlook's Application over a
// profile) and SimNameSpace (the "MAPI" session).
//
// Starting the application makes the profile's machine current for its
// lifetime: the profile's clock, locale and registry hives are installed,
// and "Outlook.Application" is registered so that CreateObject returns this
// running instance (through its class factory, which holds it weakly: the
// registration does not keep Outlook alive). Submitted messages are
// delivered when they are sent, when DeliverDue is called, and from the
// message pump (DoEvents) once a second of the clock.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/com/activation.h"
#include "platform/outlook/application.h"
#include "platform/outlook/mapi_session.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/pump.h"
#include "platform/win/machine_registry.h"
#include "sim/office_classes.h"
#include "sim/session_state.h"
#include "sim/windows_impl.h"

namespace corvane::sim {

class Profile;

class SimNameSpace : public outlook::NameSpace {
 public:
  explicit SimNameSpace(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}

  std::string Type() const override { return "MAPI"; }
  outlook::ApplicationPtr Application() const override { return state_->App(); }
  outlook::FoldersPtr Folders() override;
  outlook::StoresPtr Stores() override;
  outlook::StorePtr DefaultStore() override;
  outlook::FolderPtr GetDefaultFolder(outlook::OlDefaultFolders folder) override;
  outlook::FolderPtr GetFolderFromID(std::string_view entryId,
                                     std::optional<std::string_view> storeId) override;
  outlook::OutlookItemPtr GetItemFromID(std::string_view entryId,
                                        std::optional<std::string_view> storeId) override;
  outlook::RecipientPtr CurrentUser() override;
  outlook::RecipientPtr CreateRecipient(std::string_view recipientName) override;
  outlook::AccountsPtr Accounts() override;
  outlook::AddressListsPtr AddressLists() override;
  outlook::AddressListPtr GetGlobalAddressList() override;
  outlook::SelectNamesDialogPtr GetSelectNamesDialog() override;
  com::ObjectPtr MAPIOBJECT() override;
  outlook::FolderPtr PickFolder() override;
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

 private:
  std::shared_ptr<MessageStore> StoreFor(std::string_view entryId,
                                         std::optional<std::string_view> storeId, int64_t& row,
                                         uint32_t kind);
  std::shared_ptr<SessionState> state_;
  com::ObjectPtr mapiObject_;
};

// The opaque MAPIOBJECT: it carries the session it names.
class MapiSessionToken : public outlook::MapiObject {
 public:
  explicit MapiSessionToken(std::weak_ptr<SessionState> state) : state_(std::move(state)) {}
  std::shared_ptr<SessionState> Session() const { return state_.lock(); }
  // The MAPI level of the session (mapi_session_impl.cpp).
  std::shared_ptr<outlook::MapiSession> OpenMapiSession() override;

 private:
  std::weak_ptr<SessionState> state_;
};

class SimApplication : public outlook::Application {
 public:
  // Starts Outlook on a profile (see profile.h).
  static std::shared_ptr<SimApplication> Start(std::shared_ptr<Profile> profile);
  ~SimApplication() override;

  std::string Version() const override;
  std::string Name() const override { return "Outlook"; }
  outlook::NameSpacePtr Session() override { return ns_; }
  outlook::NameSpacePtr GetNamespace(std::string_view type) override;
  outlook::OutlookItemPtr CreateItem(outlook::OlItemType type) override;
  outlook::OutlookItemPtr CreateItemFromTemplate(
      const std::filesystem::path& path, const outlook::FolderPtr& folder = nullptr) override;
  com::ObjectPtr CreateObject(std::string_view progId) override;
  ItemSendEvent& ItemSend() override { return itemSend_; }
  std::shared_ptr<outlook::Explorers> Explorers() override;
  std::shared_ptr<outlook::Inspectors> Inspectors() override;
  std::shared_ptr<outlook::Explorer> ActiveExplorer() override;
  std::shared_ptr<outlook::Inspector> ActiveInspector() override;
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // ---- the stand-in's controls ----
  // The windows: a person opens an explorer with OpenExplorer (NewExplorer,
  // then it is displayed); Word as the e-mail editor is WindowsRef().UseWord.
  WindowManager& WindowsRef() { return *windows_; }
  std::shared_ptr<outlook::Explorer> OpenExplorer(const outlook::FolderPtr& folder);
  sim::Faults& Faults() { return state_->faults; }
  // The profile's clock when it has one (tests move it), else null.
  const std::shared_ptr<runtime::FixedClock>& Clock() const { return clock_; }
  // Delivers every submitted message that is due; returns the .eml files.
  std::vector<std::filesystem::path> DeliverDue();
  const std::shared_ptr<SessionState>& State() const { return state_; }
  const std::shared_ptr<Profile>& ProfileRef() const { return profile_; }

 private:
  SimApplication(std::shared_ptr<Profile> profile);

  std::shared_ptr<Profile> profile_;
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<SimNameSpace> ns_;
  ItemSendEvent itemSend_;
  std::shared_ptr<WindowManager> windows_;
  std::shared_ptr<runtime::FixedClock> clock_;
  std::optional<runtime::ScopedClock> scopedClock_;
  std::optional<runtime::ScopedLocale> scopedLocale_;
  std::optional<win::ScopedRegistry> scopedRegistry_;
  com::ClassRegistration classRegistration_;
  // Excel, Access and DAO, installed with Outlook's Office.
  std::optional<OfficeClasses> officeClasses_;
  runtime::PumpTimer deliveryTimer_;
};

// The class id "Outlook.Application" is registered under.
com::CLSID OutlookApplicationClsid();

}  // namespace corvane::sim
