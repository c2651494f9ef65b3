// Store and Stores: the message stores of the profile (a personal-folders
// file, an Exchange mailbox, ...).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class Store : public com::Object {
 public:
  std::string TypeName() const override { return "Store"; }
  OlObjectClass Class() const { return OlObjectClass::olStore; }

  virtual std::string DisplayName() const = 0;
  // Hex text of the wrapped store entry id (flags, provider UID, provider DLL).
  virtual std::string StoreID() const = 0;
  virtual std::string FilePath() const = 0;  // the data file; "" for a mailbox
  virtual bool IsDataFileStore() const = 0;
  virtual OlExchangeStoreType ExchangeStoreType() const = 0;
  virtual FolderPtr GetRootFolder() = 0;
  virtual FolderPtr GetDefaultFolder(OlDefaultFolders folder) = 0;
  virtual PropertyAccessorPtr PropertyAccessor() = 0;
};

class Stores : public com::Object {
 public:
  std::string TypeName() const override { return "Stores"; }
  virtual int32_t Count() = 0;
  // 1-based index, or a display name (case-insensitive); raises when absent.
  virtual StorePtr Item(int32_t index) = 0;
  virtual StorePtr Item(std::string_view displayName) = 0;
};

}  // namespace corvane::outlook
