// SessionState: the running stand-in Outlook behind the object model: the
// profile's settings, its message stores (in profile order), the failure
// knobs, the clock, the transport's outgoing folder, and the look-ups every
// object needs (a store by record key or store id, an open item by id).
//
// Objects of the model hold it by shared pointer; it holds the Application
// and the NameSpace weakly, so they die when the add-in lets them go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/variant.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"
#include "platform/runtime/clock.h"
#include "sim/faults.h"
#include "sim/message_store.h"

namespace corvane::sim {

class AddressBook;
class ItemImpl;
class OutgoingFiles;
class WindowManager;

struct AccountSpec {
  std::string displayName;
  std::string smtpAddress;
  std::string userName;  // the display name the From line shows
  outlook::OlAccountType type = outlook::OlAccountType::olPop3;
};

struct ProfileSettings {
  std::string outlookVersion = "16.0.0.4266";
  int32_t editorType = 4;  // OlEditorType of compose windows: 4 Word, 2 HTML, 1 plain, 3 RTF
  std::string userName = "Outlook User";
  std::string userAddress = "user@example.com";
  // The address type of the current user ("SMTP"; "GOOG" under Google Apps Sync).
  std::string userAddressType = "SMTP";
  std::string locale = "en-US";
  std::optional<double> clock;  // a fixed time the profile starts at
  std::vector<AccountSpec> accounts;
};

// What a name resolves to in the profile.
struct Resolution {
  std::string name;
  std::string address;
  std::string addressType = "SMTP";
  int32_t objectKind = 0;   // 0 one-off, 1 contact, 2 distribution list, 3 directory entry
  std::string itemEntryId;  // the contact or list, or the directory entry
  std::string smtpAddress;  // a directory entry's SMTP address (its address is its DN)
};

class SessionState : public std::enable_shared_from_this<SessionState> {
 public:
  ProfileSettings settings;
  std::filesystem::path profileFolder;
  std::filesystem::path outgoingFolder;
  std::shared_ptr<OutgoingFiles> outgoingFiles;  // the transport's files there, made on first use
  std::vector<std::shared_ptr<MessageStore>> stores;
  size_t defaultStore = 0;
  Faults faults;
  std::shared_ptr<runtime::Clock> clock;  // null: the process clock
  // The directory (the Global Address List); null when the profile has none.
  std::shared_ptr<AddressBook> addressBook;
  std::vector<std::string> displayed;  // entry id or subject of each item displayed
  std::weak_ptr<outlook::Application> application;
  std::weak_ptr<outlook::NameSpace> nameSpace;
  std::weak_ptr<WindowManager> windows;  // the application's explorers and inspectors

  com::Date Now() const;

  std::shared_ptr<MessageStore> DefaultStore() const;
  std::shared_ptr<MessageStore> StoreByKey(const RecordKey& key) const;
  std::shared_ptr<MessageStore> StoreById(std::string_view storeId) const;

  // The live object of a stored item (the open one when it is open).
  std::shared_ptr<ItemImpl> OpenItem(const std::shared_ptr<MessageStore>& store, int64_t id);
  // A new, unsaved item of a message class, to be saved in that folder.
  std::shared_ptr<ItemImpl> NewItem(const std::shared_ptr<MessageStore>& store, int64_t folder,
                                    std::string_view messageClass);
  outlook::FolderPtr MakeFolder(const std::shared_ptr<MessageStore>& store, int64_t id);

  outlook::ApplicationPtr App() const { return application.lock(); }
  outlook::NameSpacePtr NS() const { return nameSpace.lock(); }

  // Resolves a name against the contacts and lists of every contact folder
  // and the directory's users and lists: exactly one match of full name,
  // file-as, display name, alias or address. The contacts are looked up in
  // an index per store, made again when the store's items or contact
  // folders changed, so resolving many names stays linear.
  std::optional<Resolution> ResolveName(std::string_view name);

 private:
  struct ContactNameIndex {
    uint64_t generation = 0;
    std::vector<int64_t> folders;
    // Case-folded texts to what each contact or list they name resolves to.
    std::unordered_map<std::string, std::vector<Resolution>> byText;
  };
  const ContactNameIndex& ContactNames(const std::shared_ptr<MessageStore>& store);
  std::map<const MessageStore*, ContactNameIndex> contactNames_;
};

}  // namespace corvane::sim
