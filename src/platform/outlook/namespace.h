// NameSpace "MAPI": the session. Stores, their root folders, the default
// folders, look-up by entry id, the current user and MAPIOBJECT, the token a
// safe-item session binds to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class NameSpace : public com::Object {
 public:
  std::string TypeName() const override { return "NameSpace"; }
  OlObjectClass Class() const { return OlObjectClass::olNamespace; }

  virtual std::string Type() const = 0;  // "MAPI"
  virtual ApplicationPtr Application() const = 0;

  // The stores' root folders, in profile order.
  virtual FoldersPtr Folders() = 0;
  virtual StoresPtr Stores() = 0;
  virtual StorePtr DefaultStore() = 0;
  // A default folder of the default store; raises when it has none.
  virtual FolderPtr GetDefaultFolder(OlDefaultFolders folder) = 0;
  // Look-up by entry id, optionally in the store with that store id. An
  // unknown or deleted id, or a store id that names no store, raises. An
  // item that is open comes back as that same object.
  virtual FolderPtr GetFolderFromID(std::string_view entryId,
                                    std::optional<std::string_view> storeId = std::nullopt) = 0;
  virtual OutlookItemPtr GetItemFromID(std::string_view entryId,
                                       std::optional<std::string_view> storeId = std::nullopt) = 0;

  // The profile's user as a resolved recipient.
  virtual RecipientPtr CurrentUser() = 0;
  // A recipient made from a name or address text, unresolved.
  virtual RecipientPtr CreateRecipient(std::string_view recipientName) = 0;
  virtual AccountsPtr Accounts() = 0;

  // The address book: its lists, the Global Address List (raises when the
  // profile has none) and a new Select Names dialog.
  virtual AddressListsPtr AddressLists() = 0;
  virtual AddressListPtr GetGlobalAddressList() = 0;
  virtual SelectNamesDialogPtr GetSelectNamesDialog() = 0;

  // An opaque token naming this session; a safe-item session handed it works
  // on the same profile.
  virtual com::ObjectPtr MAPIOBJECT() = 0;

  // Asks the user for a folder; nullptr when the user cancels.
  virtual FolderPtr PickFolder() = 0;
};

}  // namespace corvane::outlook
