// The MAPI level of an Outlook session, for a library that works below the
// object model (the safe-item library): the stores as MAPI describes them,
// messages opened from the store in their saved state (not an open item's
// unsaved edits), and the store's named-property map.
//
// A NameSpace's MAPIOBJECT is a MapiObject; handing it over binds the
// library to that session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/proptag.h"

namespace corvane::outlook {

struct MapiStoreInfo {
  std::string entryId;  // hex, the store id
  std::string displayName;
  std::string providerDll;  // "mspst.dll", "emsmdb.dll", ...
  std::string serviceName;  // "MSPST MS", "MSEMS", "NRTMS", ...
  std::string filePath;     // personal folders: the data file; else ""
  bool personalFolders = false;
  bool available = true;  // false: the store cannot be opened
  OlExchangeStoreType exchangeStoreType = OlExchangeStoreType::olNotExchange;
  std::string rootFolderId;     // hex entry id of the top of the folders
  std::string ipmRootFolderId;  // hex entry id of the top of the visible folders
};

// A message as it is saved in its store. Props reads and writes a copy;
// SaveChanges writes the copy back as one transaction.
class MapiMessage {
 public:
  virtual ~MapiMessage() = default;
  virtual std::string EntryID() const = 0;
  virtual std::string StoreID() const = 0;
  virtual std::string ParentEntryID() const = 0;
  virtual PropertyAccessorPtr Props() = 0;
  virtual int32_t RecipientCount() = 0;
  virtual PropertyAccessorPtr RecipientProps(int32_t index) = 0;  // 1-based
  virtual int32_t AttachmentCount() = 0;
  virtual void SaveChanges() = 0;
  // Removes the message from its store for good (no move to Deleted Items);
  // a message no longer there raises MAPI_E_NOT_FOUND (0x8004010F).
  virtual void Delete() = 0;
  // The profile's account the message is set to go out from; nullptr when
  // none is set (the default account sends) or it left the profile.
  virtual AccountPtr Account() = 0;
  // nullptr clears the choice.
  virtual void SetAccount(const AccountPtr& account) = 0;
  // Saves the changes and hands the message to the transport, as it now is
  // in the store (an item open in Outlook with unsaved edits goes without
  // them, and its object is of a sent item afterwards). A refusal of the
  // transport raises and leaves the message where it is, unsent.
  virtual void Submit() = 0;
  // Sets or clears one bit of PR_MESSAGE_FLAGS (msgflag::kUnsent, kRead).
  // The sent state (kUnsent) can be given only before the first save; a
  // later try raises MAPI_E_COMPUTED (0x8004011A). A bit given so is kept by
  // a later CopyTo onto this message.
  virtual void SetMessageFlag(int32_t flag, bool on) = 0;
  // Copies every property, the recipients and the attachments onto target,
  // replacing what it had, except the target's identity (entry, record and
  // search keys, store and folder). The sent and read bits of the message
  // flags follow one rule: a bit the target was given (SetMessageFlag)
  // stays as given; one it never was given is taken from this message. The
  // target is written by its own SaveChanges.
  virtual void CopyTo(MapiMessage& target) = 0;
};

class MapiSession {
 public:
  virtual ~MapiSession() = default;
  // The Outlook session this is the MAPI level of.
  virtual NameSpacePtr OutlookSession() = 0;
  virtual std::vector<MapiStoreInfo> Stores() = 0;
  // The saved state of a message; an unknown or deleted id raises
  // MAPI_E_NOT_FOUND (0x8004010F).
  virtual std::unique_ptr<MapiMessage> OpenMessage(std::string_view entryId,
                                                   std::optional<std::string_view> storeId) = 0;
  // A new message of the class in a folder (unsent and read, in no store
  // until its first SaveChanges, which gives it its entry id).
  virtual std::unique_ptr<MapiMessage> NewMessage(std::string_view folderEntryId,
                                                  std::string_view storeId,
                                                  std::string_view messageClass) = 0;
  // A message read from an Outlook message file, as the file holds it (its
  // flags too), in no store. Its SaveChanges files it as a new message in
  // the default store's folder for its class; its Delete discards it before
  // that and is refused (MAPI_E_NO_SUPPORT) after. A missing or damaged
  // file raises (0x80004005).
  virtual std::unique_ptr<MapiMessage> OpenMsgFile(const std::filesystem::path& path) = 0;
  // The id of a named property in a store's map (made when create is set;
  // 0 when absent). name "" with a lid names it by number.
  virtual uint16_t IdFromName(std::string_view storeId, const com::GUID& set, std::string_view name,
                              int32_t lid, bool create) = 0;
  // The directory entry (Global Address List) whose legacy DN or SMTP
  // address is the text, without regard to case, as the address book's
  // own look-up finds it; nullptr when none answers to it or the profile
  // has no directory.
  virtual AddressEntryPtr DirectoryEntryOfAddress(std::string_view text) = 0;
};

class MapiObject : public com::Object {
 public:
  std::string TypeName() const override { return "Unknown"; }
  // The session named; raises when that Outlook has gone.
  virtual std::shared_ptr<MapiSession> OpenMapiSession() = 0;
};

}  // namespace corvane::outlook
